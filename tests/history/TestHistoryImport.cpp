/*
 * Drives the history text import from raw bytes to stored rows: first the line scanner and the
 * whole and append readers on their own, then the commands that ask, pick a file, rename it, read
 * it and replace or extend the history. The command tests write a text into the history folder,
 * queue the dialog answers, run a command and look at its return value, the dialogs shown, the
 * cache and the database rows. Tests of refused input take a Snapshot before the command and
 * compare it afterwards, so a partial write shows up as a difference. Answers have to be queued
 * before the command runs, because the command asks for them while it works.
 */
#include "data/Database.h"
#include "data/DisplayFormats.h"
#include "data/DrawColumns.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "data/ProgramFolder.h"
#include "history/HistoryImportCommands.h"
#include "history/HistoryImportMessages.h"
#include "history/HistoryMessages.h"
#include "history/HistoryStore.h"
#include "history/HistoryTextParser.h"
#include "platform/DesktopServices.h"
#include "platform/ScriptedDialogs.h"
#include "support/DatabaseRows.h"
#include "support/HistoryImportSession.h"
#include "support/HistorySample.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <memory>

// Lets addColumn and QFETCH carry the parser's Status through a QVariant. It has to stand outside
// any namespace and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(HistoryTextParser::Status)

namespace {

// The profile name goes into file names and database paths, so a Chinese name makes these tests
// cover non-ASCII paths as well.
const QString Player = QStringLiteral("读号玩家");
const QString RealHistory = QStringLiteral("ssq-history-2013-2026.txt");

struct Session : HistoryImportSession
{
    // With the default profile a session, snapshot() and workingText() all mean the same player. A
    // test that passes another profile here must pass it to those helpers too.
    explicit Session(const QString &profile = Player) : HistoryImportSession(profile) {}
};

// Returns an empty array when the file cannot be opened, so comparing the result with a non-empty
// text also fails if the file is missing. It cannot tell a missing file from an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString textFolder()
{
    // The folder may not exist yet in a fresh home, and opening a file for writing does not create
    // its parent folders.
    QDir().mkpath(ProgramFolder::historyTextFolder());
    return ProgramFolder::historyTextFolder();
}

// A file in the history text folder holding `bytes`.
QString playerFile(const QString &name, const QByteArray &bytes)
{
    const QString path = textFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // Truncate lets a test replace a text of the same name, and comparing the byte count catches a
    // short write. The helper returns a value, so QVERIFY, which expands to a bare return, cannot
    // be used here; qFatal ends the run instead.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString workingText(const QString &profile = Player)
{
    // The name under which an import leaves the text it has read. It contains the profile, so the
    // working texts of two players lie side by side in one folder.
    return textFolder() + QLatin1Char('/') + profile + QStringLiteral(" 双色号码.TXT");
}

// Writes a draw in the form the scanner reads back, for example issue 2013001 with reds 1 to 6 and
// blue 7 as "2013001 01 02 03 04 05 06 07". The padding matters because the scanner takes numbers
// as pairs of digits and finds none in "1 2 3".
QByteArray lineOf(const ParsedDraw &draw)
{
    QByteArray line = QByteArray::number(draw.issue);
    for (int red : draw.reds)
        line += ' ' + QByteArray::number(red).rightJustified(2, '0');
    line += ' ' + QByteArray::number(draw.blue).rightJustified(2, '0');
    return line;
}

// The last draw gets a line end too, and an empty list gives an empty text.
QByteArray textOf(const QList<ParsedDraw> &draws, const QByteArray &lineEnd = "\r\n")
{
    QByteArray text;
    for (const ParsedDraw &draw : draws)
        text += lineOf(draw) + lineEnd;
    return text;
}

// Everything a failed command must leave as it was: the stored rows of the
// history tables and the workbench copy, and the cache.
struct Snapshot
{
    QList<QVariantList> fig;
    // Holds the rows of Ylqs followed by those of YlqsB, so a consistent history has two entries
    // here for each draw.
    QList<QVariantList> ylqs;
    QList<QVariantList> workbench;
    QList<QVariantList> gailv;
    int drawCount = 0;
    QList<HistoryCache::DrawNumbers> cached;

    // The defaulted comparison covers each member, so a field added to Snapshot takes part in the
    // "nothing changed" checks as soon as snapshot() fills it.
    bool operator==(const Snapshot &) const = default;
};

// The rows are read from the files of `profile` but the cached numbers from `session`, so both
// must belong to the same player or the two halves describe different histories.
Snapshot snapshot(const Session &session, const QString &profile = Player)
{
    Snapshot s;
    const QString history = ProgramFolder::historyDatabasePath(profile);
    const QString workbench = ProgramFolder::profileFile(profile, QStringLiteral("filnum.mdb"));
    // Ordering by rowid gives a repeatable sequence; without it two equal tables could compare as
    // different lists.
    s.fig = rows(history, QStringLiteral("SELECT * FROM [fig] ORDER BY rowid"));
    s.ylqs = rows(history, QStringLiteral("SELECT * FROM [Ylqs] ORDER BY rowid"))
             + rows(history, QStringLiteral("SELECT * FROM [YlqsB] ORDER BY rowid"));
    s.gailv = rows(history, QStringLiteral("SELECT * FROM [Gailv] ORDER BY rowid"));
    s.workbench = rows(workbench, QStringLiteral("SELECT * FROM [fig] ORDER BY rowid"));
    s.drawCount = session.cache.drawCount();
    // The cache numbers its draws from 1 up to and including drawCount().
    for (int d = 1; d <= session.cache.drawCount(); ++d)
        s.cached << session.cache.numbers(d);
    return s;
}

// Scripts the whole import: OK to its question, then `path` in the file dialog.
void scriptImport(ScriptedDialogs &dialogs, const QString &path)
{
    dialogs.answerMessage(Dialogs::Ok);
    dialogs.answerOpenFile(path);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. init() and cleanup() run around each of those rows, not once per slot, so rows cannot see
// each other's files.
class TestHistoryImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void scansLines_data();
    void scansLines();
    void wholeReadingNumbersIssues();
    void appendReading_data();
    void appendReading();
    void lineEnds();

    void importsTheRealHistoryWhole();
    void appendTakesOnlyNewerIssues();
    void badLineChangesNothing_data();
    void badLineChangesNothing();
    void textWithoutDrawsChangesNothing_data();
    void textWithoutDrawsChangesNothing();
    void utf16TextIsNamedAsSuch_data();
    void utf16TextIsNamedAsSuch();
    void readsGb18030();
    void refusesMoreThanTheHistoryKeeps_data();
    void refusesMoreThanTheHistoryKeeps();
    void storesRedsAscending();
    void failedReplaceLeavesTheHistory();
    void takenWorkingNameAsksToSetItAside();
    void cancelledOrForeignFileDoesNothing();
    void editorCommand();

private:
    // Owned for the length of one test row: made in init(), before a Session opens its files, and
    // released in cleanup().
    std::unique_ptr<TestHome> m_home;
};

void TestHistoryImport::init()
{
    m_home = std::make_unique<TestHome>();
    // The set-aside file name and the rename question contain the current date and time, so the
    // clock is held at 3 May 2026, 09:05:30 to make both predictable. The single-digit day, month
    // and hour also show that they are written without leading zeros.
    DisplayFormats::pinNow(QDateTime(QDate(2026, 5, 3), QTime(9, 5, 30)));
}

void TestHistoryImport::cleanup()
{
    // A null QDateTime ends the pinning, so the time set here does not reach code that runs later.
    DisplayFormats::pinNow(QDateTime());
    // editorCommand() installs a launcher that holds a reference to a local list. Clearing it
    // here, which also happens after a failed check, keeps later tests from calling into a list
    // that no longer exists.
    DesktopServices::setLauncher({});
    m_home.reset();
}

// ------------------------------------------------------------ the scanner

void TestHistoryImport::scansLines_data()
{
    // The values streamed into a row must follow the order and exact types of these columns. That
    // is why the issues carry the LL suffix and the number lists are built as QList<int>.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<long long>("issue");
    QTest::addColumn<QList<int>>("numbers");

    const QList<int> oneToSeven{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("issue first") << "2003001 01 02 03 04 05 06 07" << 7 << 2003001LL << oneToSeven;
    QTest::newRow("commas") << "2003001,01,02,03,04,05,06,07" << 7 << 2003001LL << oneToSeven;
    QTest::newRow("issue last") << "01 02 03 04 05 06 07 2003001" << 7 << 2003001LL << oneToSeven;
    // Text around the numbers is passed over, and neither full-width commas nor Chinese labels
    // disturb the pairing of digits.
    QTest::newRow("Chinese between") << QStringLiteral("第2003001期 红01、02，03 04 05 06 蓝07") << 7 << 2003001LL
                                     << oneToSeven;
    // 99 is the provisional issue that scansLines() passes in; it comes back whenever the line has
    // no seven-digit issue of its own.
    QTest::newRow("no issue takes the provisional") << "01 02 03 04 05 06 07" << 7 << 99LL << oneToSeven;
    // The first seven digits form the issue 2003001, the following "5" is dropped, and pairing
    // resumes at "01". Were the 5 kept, the pairs would shift to 50, then 1 and a blank.
    QTest::newRow("char after the issue is skipped") << "2003001501 02 03 04 05 06 07" << 7 << 2003001LL
                                                     << oneToSeven;
    // The scanner does not judge ranges. Refusing a 00 is left to the later rule check, which
    // badLineChangesNothing() covers.
    QTest::newRow("00 is a number") << "00 00 00 00 00 00 00" << 7 << 99LL << QList<int>(7, 0);
    QTest::newRow("single digits give none") << "1 2 3 4 5 6 7" << 0 << 99LL << QList<int>();
    // Six digits are no issue, so "200301" splits into 20, 03 and 01; with the seven numbers after
    // it that makes ten. The count goes on past seven, while only the first seven values are
    // compared here.
    QTest::newRow("six-digit issue gives ten") << "200301 01 02 03 04 05 06 07" << 10 << 99LL
                                               << QList<int>{20, 3, 1, 1, 2, 3, 4};
    QTest::newRow("blanks only") << "       " << 0 << 99LL << QList<int>();
    // The final "7" has no second digit to pair with, so the line ends with six numbers and is not
    // accepted.
    QTest::newRow("last char starts nothing") << "2003001 01 02 03 04 05 06 7" << 6 << 2003001LL
                                              << QList<int>{1, 2, 3, 4, 5, 6};
    // The point breaks the run of digits: 20, 03 and 01 come from "2003.01", and six more follow,
    // which gives nine numbers and no issue.
    QTest::newRow("decimal point is no issue") << "2003.01 01 02 03 04 05 06" << 9 << 99LL
                                               << QList<int>{20, 3, 1, 1, 2, 3, 4};
}

void TestHistoryImport::scansLines()
{
    QFETCH(QString, line);
    QFETCH(int, count);
    QFETCH(long long, issue);
    QFETCH(QList<int>, numbers);

    const HistoryTextParser::ScannedLine scanned = HistoryTextParser::scanLine(line, 99);
    QCOMPARE(scanned.count, count);
    QCOMPARE(scanned.issue, issue);
    // A line counts as a draw only with exactly seven numbers, six reds and the blue; ten are
    // refused just as six are.
    QCOMPARE(scanned.accepted(), count == 7);
    // Runs over the expected list, so rows that expect no numbers check only the count and the
    // issue.
    for (int k = 0; k < numbers.size(); ++k)
        QCOMPARE(scanned.numbers[size_t(k)], numbers.at(k));
}

void TestHistoryImport::wholeReadingNumbersIssues()
{
    // Lines without an issue take the previous draw's issue plus one: the first becomes 0 + 1 = 1,
    // the third line brings its own 2003010, and the fourth becomes 2003011. Blank lines are
    // skipped without using up an issue.
    const QStringList lines{QStringLiteral("01 02 03 04 05 06 07"), QString(),
                            QStringLiteral("2003010 01 02 03 04 05 06 07"), QStringLiteral("11 12 13 14 15 16 08"),
                            QString()};
    const HistoryTextParser::Result read = HistoryTextParser::readWhole(lines);
    QVERIFY(read.ok());
    QCOMPARE(read.draws.size(), 3);
    QCOMPARE(read.draws.at(0).issue, 1);   // the draw before the first has issue 0
    QCOMPARE(read.draws.at(1).issue, 2003010);
    QCOMPARE(read.draws.at(2).issue, 2003011);
    // Line numbers start at 1 and count the blank line, so a message built from them points at the
    // line a text editor shows.
    QCOMPARE(read.lineNumbers, (QList<int>{1, 3, 4}));
    QCOMPARE(read.draws.at(2), (ParsedDraw{2003011, {11, 12, 13, 14, 15, 16}, 8}));
}

void TestHistoryImport::appendReading_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<HistoryTextParser::Status>("status");
    QTest::addColumn<QList<int>>("issues");
    QTest::addColumn<int>("failingLine");

    using S = HistoryTextParser::Status;
    // Despite its name this line has the same issue as the last one passed to readAppend(),
    // 2004001. The rows that use it therefore show that an equal issue is skipped too and only a
    // greater one is taken.
    const QString older = QStringLiteral("2004001 01 02 03 04 05 06 07");
    const QString newer = QStringLiteral("2004014 01 02 03 04 05 06 07");
    QTest::newRow("older skipped, newer taken") << QStringList{older, newer} << S::Read << QList<int>{2004014} << 0;
    // Each line is compared with the fixed 2004001 and not with the draw read before it. So
    // 2004002 is taken after 2004014, and the second 2004014 is kept as well.
    QTest::newRow("any order, repeats kept")
        << QStringList{newer, older, QStringLiteral("2004002 11 12 13 14 15 16 01"), newer} << S::Read
        << QList<int>{2004014, 2004002, 2004014} << 0;
    // The first line is good, yet no issue is expected back: an error on a later line empties the
    // result, so a caller cannot take half a text by mistake.
    QTest::newRow("two-digit start") << QStringList{newer, QStringLiteral("01 02 03 04 05 06 07")} << S::FormatError
                                     << QList<int>() << 2;
    // Appending treats an eighth number as a format error, whereas a whole reading reports the
    // same line as a wrong count.
    QTest::newRow("eighth number") << QStringList{QStringLiteral("2004015 01 02 03 04 05 06 07 08")}
                                   << S::FormatError << QList<int>() << 1;
    // The failing line is number 3: the skipped older draw and the blank line both count.
    QTest::newRow("six numbers") << QStringList{older, QString(), QStringLiteral("2004015 01 02 03 04 05 06")}
                                 << S::CountError << QList<int>() << 3;
    // 2003999 is below 2004001, so the line is passed over on its issue alone and the "xx" after
    // it raises no error.
    QTest::newRow("older bad line is never scanned") << QStringList{QStringLiteral("2003999 xx")} << S::Read
                                                     << QList<int>() << 0;
}

void TestHistoryImport::appendReading()
{
    QFETCH(QStringList, lines);
    QFETCH(HistoryTextParser::Status, status);
    QFETCH(QList<int>, issues);
    QFETCH(int, failingLine);

    const HistoryTextParser::Result read = HistoryTextParser::readAppend(lines, 2004001, 10);
    QCOMPARE(read.status, status);
    QCOMPARE(read.lineNumber, failingLine);
    QList<int> got;
    for (const ParsedDraw &draw : read.draws)
        got << draw.issue;
    QCOMPARE(got, issues);
}

void TestHistoryImport::lineEnds()
{
    // CR LF, a lone CR and a lone LF each end a line; the last line needs none.
    const QByteArray bytes = "2013001 01 02 03 04 05 06 07\r\n2013002 02 03 04 05 06 07 08\r"
                             "2013003 03 04 05 06 07 08 09\n\n2013004 04 05 06 07 08 09 10";
    const QStringList lines = HistoryTextParser::linesOf(bytes);
    // Four lines with draws and the empty one between the two line feeds make five; the CR LF pair
    // counts as one end.
    QCOMPARE(lines.size(), 5);

    Session session;
    const QString path = playerFile(QStringLiteral("混合行尾.txt"), bytes);
    scriptImport(session.dialogs, path);
    QVERIFY(session.commands->readWholeText());
    QCOMPARE(session.cache.drawCount(), 4);
    for (int d = 1; d <= 4; ++d) {
        QCOMPARE(session.cache.issue(d), 2013000 + d);
        // The four lines have the blues 7, 8, 9 and 10, so draw d has blue 6 + d.
        QCOMPARE(session.cache.blue(d), 6 + d);
    }
}

// ----------------------------------------------------------- the commands

void TestHistoryImport::importsTheRealHistoryWhole()
{
    Session session;
    QVERIFY(session.opened.ready());
    const QByteArray text = fileBytes(projectDataFile(RealHistory));
    // The import renames the file it reads, so it is given a copy in the history folder and the
    // project's data file stays where it is.
    const QString chosen = playerFile(QStringLiteral("开奖号码.txt"), text);
    scriptImport(session.dialogs, chosen);

    QVERIFY(session.commands->readWholeText());
    // The whole import counts as a single change, however many draws it brings.
    QCOMPARE(session.changes, 1);
    QCOMPARE(session.dialogs.shown().first().text, HistoryImportMessages::WholeQuestion);
    QCOMPARE(session.dialogs.shown().at(1).kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(session.dialogs.shown().at(1).text, ProgramFolder::historyTextFolder());
    QCOMPARE(session.dialogs.shown().size(), 2);   // nothing more to say on success

    const QList<ParsedDraw> &expected = realHistoryDraws();
    QCOMPARE(session.cache.drawCount(), int(expected.size()));
    for (int d = 1; d <= session.cache.drawCount(); ++d) {
        // Draws are numbered from 1 in the cache but from 0 in the list, hence the d - 1.
        QCOMPARE(session.cache.issue(d), expected.at(d - 1).issue);
        QCOMPARE(session.cache.blue(d), expected.at(d - 1).blue);
    }
    const Snapshot stored = snapshot(session);
    QCOMPARE(stored.fig.size(), expected.size());
    // The snapshot joins Ylqs and YlqsB, so the expected total is two rows for each draw.
    QCOMPARE(stored.ylqs.size(), 2 * expected.size());
    // The workbench copy holds exactly the new history: Idx and fig0..fig7.
    QCOMPARE(stored.workbench.size(), expected.size());
    // Column 0 is the running number, which ends at the draw count, and column 1 the issue. A copy
    // that still held older rows would fail here or in the size check above.
    QCOMPARE(stored.workbench.last().at(0).toInt(), int(expected.size()));
    QCOMPARE(stored.workbench.last().at(1).toInt(), expected.last().issue);

    // The chosen file took the working name; its backup lies beside it.
    QVERIFY(!QFileInfo::exists(chosen));
    QCOMPARE(fileBytes(workingText()), text);
    // The backup keeps the full original name, suffix included, and adds to it: "开奖号码.txt By
    // 读号玩家.TXT".
    QCOMPARE(fileBytes(chosen + QStringLiteral(" By ") + Player + QStringLiteral(".TXT")), text);

    // A second whole import of the same text gives the same history, not twice
    // as many draws, and the same derived rows.
    scriptImport(session.dialogs, workingText());
    QVERIFY(session.commands->readWholeText());
    QCOMPARE(snapshot(session), stored);
}

void TestHistoryImport::appendTakesOnlyNewerIssues()
{
    const QByteArray text = fileBytes(projectDataFile(RealHistory));
    Snapshot whole;
    {
        // The reference history gets its own profile, so its database and working text do not
        // touch those of the player tested below. The block ends that session before the second
        // one starts.
        Session session(QStringLiteral("整体"));
        scriptImport(session.dialogs, playerFile(QStringLiteral("整体.txt"), text));
        QVERIFY(session.commands->readWholeText());
        whole = snapshot(session, QStringLiteral("整体"));
    }

    Session session;
    // Seeding through the store leaves no working text behind, so the append that follows finds
    // the name free and is not asked to set a file aside.
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 2000)).ok());
    QCOMPARE(session.cache.drawCount(), 2000);
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerOpenFile(playerFile(QStringLiteral("追加.txt"), text));
    QVERIFY(session.commands->appendText());
    QCOMPARE(session.dialogs.shown().first().text, HistoryImportMessages::AppendQuestion);

    // The draws after the 2,000th came in, in order, once; the result is the
    // history a whole import of the file gives.
    QCOMPARE(session.cache.drawCount(), int(realHistoryDraws().size()));
    // Draw 2001 in the cache is index 2000 in the list, the first one that the seeding left out.
    QCOMPARE(session.cache.issue(2001), realHistoryDraws().at(2000).issue);
    QCOMPARE(snapshot(session), whole);

    // Nothing newer in the file: nothing is added.
    session.dialogs.answerMessage(Dialogs::Ok);
    // The first append renamed the chosen file, so the same text is now found under the working
    // name.
    session.dialogs.answerOpenFile(workingText());
    session.commands->appendText();
    QCOMPARE(session.cache.drawCount(), int(realHistoryDraws().size()));
}

void TestHistoryImport::badLineChangesNothing_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QString count = HistoryImportMessages::CountMessage;
    const QString format = HistoryMessages::AppendFormat;
    // Only a fragment of the message, because the checks look for it inside a longer text that
    // also names the line.
    const QString pools = QStringLiteral("不符合当前的选号规则");
    QTest::newRow("whole: six numbers") << false << QByteArray("2026098 01 02 03 04 05 06")
                                        << HistoryImportMessages::CountTitle << count;
    // A whole reading has one complaint for too few and too many numbers; the append rows below
    // expect the format message for eight.
    QTest::newRow("whole: eight numbers") << false << QByteArray("2026098 01 02 03 04 05 06 07 08")
                                          << HistoryImportMessages::CountTitle << count;
    // 34 is one above the highest red; storesRedsAscending() imports a 33 without complaint. In
    // the same way blue 16 is accepted there and 17 is refused here.
    QTest::newRow("whole: red outside the pool") << false << QByteArray("2026098 01 02 03 04 05 34 07")
                                                 << HistoryMessages::AppendTitle << pools;
    QTest::newRow("whole: repeated red") << false << QByteArray("2026098 01 02 03 04 05 05 07")
                                         << HistoryMessages::AppendTitle << pools;
    QTest::newRow("whole: blue 17") << false << QByteArray("2026098 01 02 03 04 05 06 17")
                                    << HistoryMessages::AppendTitle << pools;
    // The scanner reads 00 as a number, so this line has the right count and fails only on the
    // number rules.
    QTest::newRow("whole: red 00") << false << QByteArray("2026098 00 02 03 04 05 06 07")
                                   << HistoryMessages::AppendTitle << pools;
    QTest::newRow("append: six numbers") << true << QByteArray("2026098 01 02 03 04 05 06")
                                         << HistoryImportMessages::CountTitle << count;
    QTest::newRow("append: eight numbers") << true << QByteArray("2026098 01 02 03 04 05 06 07 08")
                                           << HistoryMessages::AppendTitle << format;
    // A whole reading would give this line the next issue, but an append needs the issue to decide
    // whether the draw is newer.
    QTest::newRow("append: no leading issue") << true << QByteArray("01 02 03 04 05 06 07")
                                              << HistoryMessages::AppendTitle << format;
    QTest::newRow("append: blue 17") << true << QByteArray("2026098 01 02 03 04 05 06 17")
                                     << HistoryMessages::AppendTitle << pools;
}

void TestHistoryImport::badLineChangesNothing()
{
    QFETCH(bool, append);
    QFETCH(QByteArray, badLine);
    QFETCH(QString, title);
    QFETCH(QString, message);

    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws()).ok());
    // Taken after the seeding and before the command, so it describes the history that has to
    // survive.
    const Snapshot before = snapshot(session);

    // Good lines after the stored ones, the bad one as line 4, good ones after.
    const QByteArray text = "2026097 01 02 03 04 05 06 07\r\n2026098 01 02 03 04 05 06 08\r\n\r\n" + badLine
                            + "\r\n2026099 01 02 03 04 05 06 09\r\n";
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerOpenFile(playerFile(QStringLiteral("坏行.txt"), text));
    // Both commands return false when nothing was imported, which lets one test body serve either
    // of them.
    QVERIFY(!(append ? session.commands->appendText() : session.commands->readWholeText()));

    // The seeding above went straight to the store and is not counted, so zero means that the
    // command itself reported no change.
    QCOMPARE(session.changes, 0);
    // The question and the file dialog come first; the error message is the last thing shown.
    const ScriptedDialogs::Shown &shown = session.dialogs.shown().last();
    QCOMPARE(shown.title, title);
    QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
    // The player learns which line it was.
    QVERIFY2(shown.text.contains(QStringLiteral("第 4 行")), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QString::fromLatin1(badLine)), qPrintable(shown.text));
    // Stored and shown history as they were.
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::textWithoutDrawsChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("append");
    QTest::newRow("empty file") << QByteArray() << false;
    // CR LF, LF and CR give three line ends with nothing between them, so the file has bytes but
    // no draw.
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r") << false;
    // Appending nothing from an empty file must say so, not pass for done.
    QTest::newRow("empty file appended") << QByteArray() << true;
    QTest::newRow("only line ends appended") << QByteArray("\r\n\n\r") << true;
}

void TestHistoryImport::textWithoutDrawsChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, append);
    Session session;
    // The history must not be empty beforehand, or a command that wiped it would go unnoticed.
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 50)).ok());
    const Snapshot before = snapshot(session);

    scriptImport(session.dialogs, playerFile(QStringLiteral("空.txt"), text));
    QVERIFY(!(append ? session.commands->appendText() : session.commands->readWholeText()));
    QCOMPARE(session.dialogs.lastMessage(), HistoryImportMessages::NoDrawInText);
    QCOMPARE(session.dialogs.shown().last().icon, Dialogs::Icon::Critical);
    QCOMPARE(session.changes, 0);
    QCOMPARE(snapshot(session), before);

    // The store itself never replaces the history by nothing either.
    QCOMPARE(session.store.replaceAllDraws({}).kind, HistoryOutcome::Kind::Refused);
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::utf16TextIsNamedAsSuch_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<bool>("append");
    QTest::newRow("little-endian with mark") << "UTF-16LE" << true << false;
    QTest::newRow("big-endian with mark") << "UTF-16BE" << true << false;
    // Without a byte order mark the encoding can be recognised only from the bytes of the text
    // itself.
    QTest::newRow("little-endian without mark") << "UTF-16LE" << false << false;
    QTest::newRow("little-endian appended") << "UTF-16LE" << true << true;
}

void TestHistoryImport::utf16TextIsNamedAsSuch()
{
    QFETCH(QString, encoding);
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, append);
    QStringEncoder encoder(encoding.toLatin1().constData(),
                           byteOrderMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    // The draw text is plain ASCII, so going through Latin-1 loses nothing before it is encoded as
    // UTF-16.
    const QByteArray bytes = encoder.encode(QString::fromLatin1(textOf(realHistoryDraws().mid(0, 20))));
    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 10)).ok());
    const Snapshot before = snapshot(session);

    scriptImport(session.dialogs, playerFile(QStringLiteral("宽字符.txt"), bytes));
    QVERIFY(!(append ? session.commands->appendText() : session.commands->readWholeText()));
    // The message names the working path although another file was chosen: the renaming comes
    // before the reading and is not undone when the reading fails. The snapshot below covers the
    // database and cache, not the text files.
    QCOMPARE(session.dialogs.lastMessage(), HistoryImportMessages::Utf16Text.arg(QDir::toNativeSeparators(workingText())));
    QCOMPARE(session.dialogs.shown().last().title, HistoryMessages::AppendTitle);
    QCOMPARE(session.changes, 0);
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::readsGb18030()
{
    QStringEncoder encoder("GB18030");
    const QString good = QStringLiteral("第2013001期 红球：06 08 14 15 24 25 蓝球：06\r\n"
                                        "第2013002期 红球：01 16 18 22 28 30 蓝球：12\r\n");
    const QByteArray bytes = encoder.encode(good);
    // Stops the test here if the encoding produced nothing, as with a Qt build that lacks this
    // codec, instead of letting it go on with an empty file.
    QVERIFY(!bytes.isEmpty());

    Session session;
    scriptImport(session.dialogs, playerFile(QStringLiteral("国标.txt"), bytes));
    QVERIFY(session.commands->readWholeText());
    QCOMPARE(session.cache.drawCount(), 2);
    QCOMPARE(session.cache.issue(2), 2013002);
    // Draws and reds are both counted from 1, so this is the sixth red of the second line, 30.
    QCOMPARE(session.cache.red(2, 6), 30);

    // A bad line of such a file is named in readable Chinese.
    const QString bad = QStringLiteral("第2013003期 红球：01 16 18");
    // (The first file now carries the working name; this time it is chosen itself.)
    scriptImport(session.dialogs, playerFile(QFileInfo(workingText()).fileName(), encoder.encode(good + bad)));
    QVERIFY(!session.commands->readWholeText());
    // Finding the Chinese labels in the message shows that it was built from the decoded text and
    // not from the raw bytes.
    QVERIFY2(session.dialogs.lastMessage().contains(bad), qPrintable(session.dialogs.lastMessage()));
    QCOMPARE(session.cache.drawCount(), 2);
}

void TestHistoryImport::refusesMoreThanTheHistoryKeeps_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("lines");
    // One line above the limit is enough to be refused.
    QTest::newRow("whole") << false << HistoryCache::Capacity + 1;
    // These lines alone would fit, but with the 20 draws already stored they make Capacity + 10.
    // The limit therefore has to be checked against the sum and not against the file.
    QTest::newRow("append") << true << HistoryCache::Capacity - 10;
}

void TestHistoryImport::refusesMoreThanTheHistoryKeeps()
{
    QFETCH(bool, append);
    QFETCH(int, lines);

    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 20)).ok());
    const Snapshot before = snapshot(session);

    QList<ParsedDraw> many;
    // i % 27 runs from 0 to 26, so the reds stay distinct and between 1 and 33 and the blue
    // between 1 and 16. Issues from 3000000 up are newer than the stored ones, so an append skips
    // none of them. The number of draws is then the only reason left to refuse the text.
    for (int i = 0; i < lines; ++i)
        many.append({3000000 + i, {1 + i % 27, 2 + i % 27, 3 + i % 27, 4 + i % 27, 5 + i % 27, 7 + i % 27}, 1 + i % 16});
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerOpenFile(playerFile(QStringLiteral("太多.txt"), textOf(many)));
    QVERIFY(!(append ? session.commands->appendText() : session.commands->readWholeText()));

    QCOMPARE(session.dialogs.shown().last().title, HistoryMessages::AppendTitle);
    QVERIFY2(session.dialogs.lastMessage().contains(QString::number(HistoryCache::Capacity)),
             qPrintable(session.dialogs.lastMessage()));
    QCOMPARE(snapshot(session), before);

    // The store refuses the same, whoever asks.
    QCOMPARE(session.store.replaceAllDraws(many + many.mid(0, 1) + many).kind, HistoryOutcome::Kind::Refused);
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::storesRedsAscending()
{
    Session session;
    scriptImport(session.dialogs,
                 playerFile(QStringLiteral("倒序.txt"), "2013001 33 25 18 09 05 01 07\r\n2013002 02 01 04 03 06 05 16\r\n"));
    QVERIFY(session.commands->readWholeText());
    // Read from the database and not from the cache, so the order is proved where it is stored.
    // fig1 to fig6 are the reds and fig7 the blue.
    const QList<QVariantList> fig = rows(ProgramFolder::historyDatabasePath(Player),
                                         QStringLiteral("SELECT [fig1],[fig2],[fig3],[fig4],[fig5],[fig6],[fig7] "
                                                        "FROM [fig] ORDER BY [Idx]"));
    QCOMPARE(fig.size(), 2);
    QCOMPARE(fig.at(0), (QVariantList{1, 5, 9, 18, 25, 33, 7}));
    QCOMPARE(fig.at(1), (QVariantList{1, 2, 3, 4, 5, 6, 16}));
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(session.cache.red(1, k), fig.at(0).at(k - 1).toInt());
}

void TestHistoryImport::failedReplaceLeavesTheHistory()
{
    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 100)).ok());
    const Snapshot before = snapshot(session);
    {
        // The blue omission rows are written last; make them fail.
        Database db(ProgramFolder::historyDatabasePath(Player));
        // The trigger is part of the database file, so it also stops inserts made through the
        // session's own connection. By the time it fires, the earlier steps of the replacement
        // have run, which makes a missing rollback visible.
        db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [YlqsB] BEGIN SELECT RAISE(ABORT, 'full'); END"));
    }
    scriptImport(session.dialogs, playerFile(QStringLiteral("全部.txt"), fileBytes(projectDataFile(RealHistory))));
    QVERIFY(!session.commands->readWholeText());
    // The failure is reported under the database title, unlike a text that cannot be read.
    QCOMPARE(session.dialogs.shown().last().title, HistoryMessages::DatabaseTitle);
    // The deletes went back with the failed insert: one transaction.
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::takenWorkingNameAsksToSetItAside()
{
    Session session;
    const QByteArray old = "2013001 01 02 03 04 05 06 07\r\n";
    const QByteArray fresh = textOf(realHistoryDraws().mid(0, 30));
    // Occupies the working name before the import, which is what leads to the rename question.
    playerFile(Player + QStringLiteral(" 双色号码.TXT"), old);
    const QString chosen = playerFile(QStringLiteral("新号码.TXT"), fresh);   // capitals are accepted
    // The date comes from the time pinned in init() and has no leading zeros. The blank before
    // ".TXT" belongs to the name.
    const QString aside = textFolder() + QLatin1Char('/') + Player + QStringLiteral(" 2026-5-3日前 双色号码 .TXT");
    // A text set aside earlier the same day has the same name, so the renaming has to replace it
    // and not fail on it.
    playerFile(QFileInfo(aside).fileName(), "an earlier set-aside text");

    // Cancel: nothing is read or renamed.
    scriptImport(session.dialogs, chosen);
    // The second message answer: scriptImport() has already queued the OK for the import question,
    // and this one is for the rename question after the file dialog.
    session.dialogs.answerMessage(Dialogs::Cancel);
    QVERIFY(!session.commands->readWholeText());
    const QString question = session.dialogs.lastMessage();
    // Date and time follow each other without a blank: "2026/5/3" and "9:05:30" give
    // "2026/5/39:05:30".
    QCOMPARE(question, HistoryImportMessages::renameQuestion(Player, QStringLiteral("2026/5/39:05:30")));
    QCOMPARE(fileBytes(workingText()), old);
    QCOMPARE(session.cache.drawCount(), 0);

    // OK: the working text moves aside, over the set-aside text of the day; still nothing read.
    scriptImport(session.dialogs, chosen);
    session.dialogs.answerMessage(Dialogs::Ok);
    // False although the player agreed: setting the old text aside ends the command, and the
    // chosen file keeps its own name until the next attempt.
    QVERIFY(!session.commands->readWholeText());
    QVERIFY(!QFileInfo::exists(workingText()));
    QCOMPARE(fileBytes(aside), old);
    QCOMPARE(session.cache.drawCount(), 0);

    // The next attempt with the same file reads it.
    scriptImport(session.dialogs, chosen);
    QVERIFY(session.commands->readWholeText());
    QCOMPARE(session.cache.drawCount(), 30);
    QCOMPARE(fileBytes(workingText()), fresh);
}

void TestHistoryImport::cancelledOrForeignFileDoesNothing()
{
    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 10)).ok());
    const Snapshot before = snapshot(session);

    session.dialogs.answerMessage(Dialogs::Cancel);   // the question
    QVERIFY(!session.commands->readWholeText());
    // Only the question was shown, so a Cancel there ends the command before the file dialog
    // opens.
    QCOMPARE(session.dialogs.shown().size(), 1);

    // Clearing also empties the record of shown dialogs, so the counts and indexes below start
    // again from zero.
    session.dialogs.clear();
    session.dialogs.answerMessage(Dialogs::Ok);
    // An empty path is what a file dialog returns when the player cancels it.
    session.dialogs.answerOpenFile(QString());   // the dialog cancelled
    QVERIFY(!session.commands->appendText());

    session.dialogs.clear();
    // The content is a valid history, so only the file's suffix can be the reason for not reading
    // it.
    const QString doc = playerFile(QStringLiteral("号码.doc"), textOf(realHistoryDraws()));
    scriptImport(session.dialogs, doc);
    QVERIFY(!session.commands->readWholeText());
    QCOMPARE(session.dialogs.shown().size(), 2);   // no message: the command just ends
    QVERIFY(QFileInfo::exists(doc));
    QCOMPARE(snapshot(session), before);
}

void TestHistoryImport::editorCommand()
{
    Session session;
    QList<QUrl> opened;
    // Records the address instead of starting a program, and returns true as a successful launch
    // would. The list is captured by reference, so the launcher must not be called once this test
    // has returned.
    DesktopServices::setLauncher([&opened](const QUrl &url) {
        opened << url;
        return true;
    });

    // No history text yet: the question; Cancel ends it.
    session.dialogs.answerMessage(Dialogs::Ok);
    // Answers the second message. The first OK only acknowledges the notice that names the text's
    // path.
    session.dialogs.answerMessage(Dialogs::Cancel);
    QVERIFY(!session.commands->editText());
    QCOMPARE(session.dialogs.shown().at(0).title, HistoryImportMessages::EditTitle);
    QCOMPARE(session.dialogs.shown().at(0).text,
             HistoryImportMessages::editNotice(QDir::toNativeSeparators(session.store.historyTextPath())));
    QCOMPARE(session.dialogs.shown().at(1).title, HistoryImportMessages::EditMissingTitle);
    QVERIFY(opened.isEmpty());

    // OK there starts the whole import, which asks its own question first.
    session.dialogs.clear();
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerMessage(Dialogs::Ok);
    // The three answers go, in order, to the edit notice, the missing-text question and the
    // import's own question, which is why the import question is looked up at index 2 below.
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerOpenFile(playerFile(QStringLiteral("本地.txt"), textOf(realHistoryDraws().mid(0, 5))));
    // True here because the call led to an import.
    QVERIFY(session.commands->editText());
    QCOMPARE(session.dialogs.shown().at(2).text, HistoryImportMessages::WholeQuestion);
    QCOMPARE(session.cache.drawCount(), 5);

    // With the text present the editor opens it.
    QVERIFY(QFileInfo::exists(session.store.historyTextPath()));
    session.dialogs.clear();
    // Opening the text in the editor gives false: the history has not changed by then, so the
    // return value does not say whether the editor started.
    QVERIFY(!session.commands->editText());
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(session.store.historyTextPath())});
}

// Supplies main() with an application object. The class has Q_OBJECT inside a .cpp file, so the
// moc output included below is needed for the program to link.
QTEST_MAIN(TestHistoryImport)
#include "TestHistoryImport.moc"
