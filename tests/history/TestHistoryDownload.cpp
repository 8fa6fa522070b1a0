/*
 * Tests fetching a history of draws over HTTP, as a text or as a database, from a Python server on
 * this machine, with the dialogs answered from a script. A typical test stores an old history,
 * puts files into the served folder, queues its answers, runs a download command and then checks
 * the returned flag, the dialogs shown and a Snapshot of files and cache. The server and its
 * folder live for the whole run, while the home and the served files are renewed for each data
 * row. Answers must be queued before the command runs, because it returns only after its dialogs
 * are over.
 */
#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "data/ProgramFolder.h"
#include "history/HistoryDownload.h"
#include "history/HistoryImportCommands.h"
#include "history/HistoryImportMessages.h"
#include "history/HistoryStore.h"
#include "history/HistoryText.h"
#include "history/DownloadProgressDialog.h"
#include "platform/ScriptedDialogs.h"
#include "support/DatabaseRows.h"
#include "support/HistoryImportSession.h"
#include "support/HistorySample.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QNetworkProxy>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString Player = QStringLiteral("下载玩家");

// A real HTTP server on 127.0.0.1 serving a folder: a subclass of Python's
// http.server (tests/fixtures/download_server.py) on a free port, started and
// waited for, and stopped at the end. Behind the address prefixes "/trickle",
// "/cut<N>" and "/short" it sends slowly, cuts the text or closes early.
class LocalServer
{
public:
    ~LocalServer() { stop(); }

    // Returns true once a connection to the port succeeds. On failure it returns false with the
    // reason in `why`, which initTestCase uses as its skip message.
    bool start(const QString &folder, QString *why)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            *why = QStringLiteral("python3 is not installed");
            return false;
        }
        // The port is picked here and not by the server, because both the script's argument and
        // address() need to know it.
        m_port = freePort();
        m_process.setProgram(python);
        m_process.setArguments({fixtureFile(QStringLiteral("download_server.py")), QString::number(m_port), folder});
        // Its request log would drown the test output.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            *why = QStringLiteral("http.server did not start");
            return false;
        }
        // A started process is not yet a listening one, so the port is probed until it answers.
        // One pass waits up to 300 ms for the connection and then 100 ms before the next try, for
        // 60 seconds at most.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            // A script that has already exited can no longer begin to listen, so this ends the
            // wait early instead of using up the whole minute.
            if (m_process.state() != QProcess::Running) {
                *why = QStringLiteral("http.server ended");
                return false;
            }
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (probe.waitForConnected(300))
                return true;
            QTest::qWait(100);
        }
        *why = QStringLiteral("http.server does not accept connections");
        return false;
    }

    // Called from cleanupTestCase and again from the destructor, so a process that has already
    // ended, or was not started, must be accepted.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QString address(const QString &misbehaviour = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + misbehaviour;
    }

    // A port of 127.0.0.1 on which nothing listens.
    static quint16 freePort()
    {
        // Port 0 lets the system choose an unused port. The listening socket closes when `server`
        // goes out of scope on return, which leaves the port free for the Python server, or silent
        // for the tests that want no answer.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// A file that cannot be opened gives an empty array, so a Snapshot treats a missing file and an
// empty one alike.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders above the file first, so callers can name paths that do not exist yet. A
// failed write ends the whole run, because comparisons made against a half-prepared folder would
// mean nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A session whose download has explicit time limits from the start. The default profile is the one
// whose files snapshot() reads by default, so a session for another profile must be matched by the
// same name there.
struct Session : HistoryImportSession
{
    explicit Session(const QString &profile = Player) : HistoryImportSession(profile)
    {
        commands->download().setTimeouts(5000, 30000);
    }
};

// What a download must leave alone when it fails or is cancelled.
struct Snapshot
{
    // Whole rows of the history database, computed columns included, so a changed parameter shows
    // even where the drawn numbers are the same.
    QList<QVariantList> fig;
    // The rows of three tables joined in a fixed order; a row that changes in one of them makes
    // the lists differ.
    QList<QVariantList> omissionRows;
    QList<QVariantList> workbench;
    // The state in memory, kept beside the files so that a test also notices a cache that was
    // replaced while the files stayed.
    QList<HistoryCache::DrawNumbers> cached;
    QByteArray historyText;
    QByteArray downloadedText;

    // The generated comparison goes through the members one by one, so a single differing row,
    // draw or byte makes two snapshots unequal.
    bool operator==(const Snapshot &) const = default;
};

QString downloadedTextPath()
{
    return ProgramFolder::historyTextFolder() + QLatin1Char('/') + HistoryDownload::TextName;
}

// Reads the files by their paths but the draws from the session's cache, so `profile` must be the
// one the session was opened with; otherwise the result mixes two histories.
Snapshot snapshot(const Session &session, const QString &profile = Player)
{
    Snapshot s;
    const QString history = ProgramFolder::historyDatabasePath(profile);
    // Sorting by rowid gives the rows a fixed order, so two equal tables compare as equal lists.
    s.fig = rows(history, QStringLiteral("SELECT * FROM [fig] ORDER BY rowid"));
    s.omissionRows = rows(history, QStringLiteral("SELECT * FROM [Ylqs] ORDER BY rowid"))
                     + rows(history, QStringLiteral("SELECT * FROM [YlqsB] ORDER BY rowid"))
                     + rows(history, QStringLiteral("SELECT * FROM [Gailv] ORDER BY rowid"));
    s.workbench = rows(ProgramFolder::profileFile(profile, QStringLiteral("filnum.mdb")),
                       QStringLiteral("SELECT * FROM [fig] ORDER BY rowid"));
    // Draws are numbered from 1, and drawCount() itself is the last valid number; with no draws
    // the loop does not run.
    for (int d = 1; d <= session.cache.drawCount(); ++d)
        s.cached << session.cache.numbers(d);
    s.historyText = fileBytes(HistoryText::filePath(profile));
    s.downloadedText = fileBytes(downloadedTextPath());
    return s;
}

// A history database in the program's own format holding `draws`, as a maker
// would publish it; every parameter column is then spoiled, so that a
// download that trusted them would be caught.
QByteArray publishedDatabase(const QList<ParsedDraw> &draws)
{
    // A new profile name for each call, because one test may need two published databases, as
    // serveEverySource() does, and the second must not be built on top of the first.
    static int serial = 0;
    const QString maker = QStringLiteral("发布%1").arg(++serial);
    {
        // This block ends the store's life before the same file is opened again below to be
        // altered.
        HistoryCache cache;
        OmissionState omissions;
        HistoryStore store(maker, cache, omissions);
        // The ranges are 33 reds and 16 blues, set before the store is opened. The tests count a
        // red of 34 and a blue of 17 as unusable, one step past these limits.
        store.setPools(33, 16);
        if (!store.open().ready() || !store.replaceAllDraws(draws).ok())
            qFatal("cannot build the published database");
    }
    const QString path = ProgramFolder::historyDatabasePath(maker);
    {
        Database db(path);
        // There is no WHERE, so every row gets the same wrong values. A download that copied these
        // columns would then differ from the reference history in `fig`.
        db.exec(QStringLiteral("UPDATE [fig] SET [Znum] = 999, [Cnum] = 99, [intYljz] = 77"));
    }
    return fileBytes(path);
}

// The same database with one stored number changed behind the program's back.
QByteArray withStoredValue(const QByteArray &database, const QString &update)
{
    // Works on a copy in a folder that is deleted on return; the bytes are read before that
    // happens. `update` may be any statement, and one caller uses it to delete all the draws.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.mdb"));
    writeFile(path, database);
    {
        Database db(path);
        db.exec(update);
    }
    return fileBytes(path);
}

// Writes one line per draw: the issue, the reds and the blue, with numbers padded to two digits.
// Issue 2026001 with reds 1, 2, 3, 4, 5, 33 and blue 7 becomes "2026001 01 02 03 04 05 33 07" and
// a CR LF, 30 bytes in all.
QByteArray textOf(const QList<ParsedDraw> &draws)
{
    QByteArray text;
    for (const ParsedDraw &draw : draws) {
        text += QByteArray::number(draw.issue);
        for (int red : draw.reds)
            text += ' ' + QByteArray::number(red).rightJustified(2, '0');
        text += ' ' + QByteArray::number(draw.blue).rightJustified(2, '0') + "\r\n";
    }
    return text;
}

// Presses "取消" in the download's progress window as soon as the window
// shows that bytes arrive, as a player watching it would.
class CancelWhenBytesArrive
{
public:
    // Looks for the window every 10 ms. The object must exist before the download command is
    // called, since that call does not return until the download is over; the ticks arrive through
    // the event loop running meanwhile.
    CancelWhenBytesArrive()
    {
        QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
        m_look.start(10);
    }

    bool pressed() const { return m_pressed; }
    QString shownText() const { return m_shownText; }

private:
    void look()
    {
        // Windows of other kinds, hidden ones and one that has received nothing yet are passed
        // over, so the click falls into a running transfer and not into the connecting phase. If
        // none fits, the next tick looks again.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<DownloadProgressDialog *>(window);
            if (!progress || progress->objectName() != QStringLiteral("DownloadProgress") || !progress->isVisible()
                || progress->receivedBytes() == 0)
                continue;
            // The label is read before the click, because pressing the button may close the window
            // and take its text along.
            m_shownText = progress->findChild<QLabel *>(QStringLiteral("lblReceived"))->text();
            QPushButton *cancel = progress->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            QCOMPARE(cancel->text(), QStringLiteral("取消"));
            // The timer is stopped and the press recorded before the click is sent, so a tick that
            // comes while the click is being handled cannot press a second time.
            m_look.stop();
            m_pressed = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
            return;
        }
    }

    QTimer m_look;
    bool m_pressed = false;
    QString m_shownText;
};

// Encodes as UTF-16 with a byte order mark in front. The digits, spaces and line ends of textOf()
// take two bytes each, so a line of 30 bytes becomes 60, plus 2 for the mark.
QByteArray utf16Of(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// The history a profile gets from `draws` when it reads them itself.
Snapshot historyBuiltLocally(const QList<ParsedDraw> &draws)
{
    // Each reference gets a profile of its own, apart from Player, so building it does not touch
    // the history under test.
    static int serial = 0;
    const QString profile = QStringLiteral("参照%1").arg(++serial);
    Session reference(profile);
    if (!reference.store.replaceAllDraws(draws).ok())
        qFatal("cannot build the reference history");
    // The profile has to be passed on here: without it snapshot() would read the files of Player
    // beside the reference's cache.
    return snapshot(reference, profile);
}

} // namespace

// Qt Test calls initTestCase() once, then init(), the test and cleanup() for each data row. The
// server thus outlives the rows, and a row that needs a file must put it there itself.
class TestHistoryDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void withoutServerSaysSo_data();
    void withoutServerSaysSo();
    void textDownloadOffersTheImport();
    void failedTextDownloadKeepsEverything_data();
    void failedTextDownloadKeepsEverything();
    void databaseDownloadRebuildsTheHistory_data();
    void databaseDownloadRebuildsTheHistory();
    void failedDatabaseDownloadKeepsEverything_data();
    void failedDatabaseDownloadKeepsEverything();
    void cancelKeepsEverything();
    void trickleIsCancelledInTheProgressWindow_data();
    void trickleIsCancelledInTheProgressWindow();
    void transferBelowTheMinimumRateEnds_data();
    void transferBelowTheMinimumRateEnds();
    void shorterDownloadIsNamedAndKeptByDefault_data();
    void shorterDownloadIsNamedAndKeptByDefault();

private:
    // The path is joined without a separator, so `serverPath` must begin with a slash. The same
    // constant then serves as the path on disk and as the path in the address.
    QString served(const QString &serverPath) const { return m_served.path() + serverPath; }
    void serve(const QString &serverPath, const QByteArray &bytes) { writeFile(served(serverPath), bytes); }
    void serveNothing();
    // A text and both databases, each a valid history.
    void serveEverySource();
    // A profile with a stored history, its text file and an earlier downloaded text.
    void prepareOldHistory(Session &session);

    // Declared before the server, and so destroyed after it: the process is stopped before its
    // folder is removed.
    QTemporaryDir m_served;
    LocalServer m_server;
    std::unique_ptr<TestHome> m_home;
    // Filled by LocalServer::start() with the reason it failed; it stays empty when the server
    // runs.
    QString m_skip;
};

void TestHistoryDownload::initTestCase()
{
    // Only 127.0.0.1 is ever spoken to, and directly.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_served.isValid());
    // Skipping here skips all the tests, so a machine without Python reports them as skipped and
    // not as failed.
    if (!m_server.start(m_served.path(), &m_skip))
        QSKIP(qPrintable(m_skip));
}

void TestHistoryDownload::cleanupTestCase()
{
    m_server.stop();
}

void TestHistoryDownload::init()
{
    // The new home is built before the assignment would drop an old one. The reset in cleanup() is
    // what keeps two homes from existing at the same time.
    m_home = std::make_unique<TestHome>();
    serveNothing();
}

void TestHistoryDownload::cleanup()
{
    m_home.reset();
}

void TestHistoryDownload::serveNothing()
{
    // The whole tree is removed, so that no file served for an earlier row can turn an expected
    // 404 into a successful download. On the first call there is nothing to remove.
    QDir(m_served.path() + QStringLiteral("/download")).removeRecursively();
    QDir().mkpath(m_served.path() + QStringLiteral("/download/lshm/TXT"));
}

// The three histories have different lengths, 40, 400 and 500 draws. With both databases present,
// a failure of either one comes from how the server sends it and not from a missing file.
void TestHistoryDownload::serveEverySource()
{
    serve(HistoryDownload::TextPath, textOf(realHistoryDraws().mid(0, 40)));
    serve(HistoryDownload::MainDatabasePath, publishedDatabase(realHistoryDraws().mid(0, 400)));
    serve(HistoryDownload::FallbackDatabasePath, publishedDatabase(realHistoryDraws().mid(0, 500)));
}

// Stores the first 300 draws. The text is exported after that, because it is written from the
// stored history. The address set at the end is the plain one, so a test that wants a prefix or a
// dead port must set its own after this call.
void TestHistoryDownload::prepareOldHistory(Session &session)
{
    QVERIFY(session.opened.ready());
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(0, 300)).ok());
    QVERIFY(session.store.exportHistoryText().ok());
    // Deliberately not a valid history: these bytes still being there later proves that a failed
    // download did not replace the file.
    writeFile(downloadedTextPath(), "an earlier download\r\n");
    session.commands->download().setServerAddress(m_server.address());
}

// ------------------------------------------------------------------ server

void TestHistoryDownload::withoutServerSaysSo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("none set") << QString() << QStringLiteral("还没有设置历史号码下载服务器的地址");
    // The second address is well formed and names a host, so it can be refused only for its
    // scheme.
    QTest::newRow("not a web address") << QStringLiteral("ftp://127.0.0.1/") << QStringLiteral("不是可以使用的网址");
}

void TestHistoryDownload::withoutServerSaysSo()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    // No answers are queued and no history is prepared: both commands have to stop with one
    // message each before they ask or store anything.
    Session session;
    session.commands->download().setServerAddress(address);
    QVERIFY(!session.commands->downloadText());
    QVERIFY(!session.commands->downloadDatabase());
    const QList<ScriptedDialogs::Shown> &shown = session.dialogs.shown();
    QCOMPARE(shown.size(), 2);   // no question: there is nothing to download from
    for (const ScriptedDialogs::Shown &s : shown) {
        QCOMPARE(s.title, HistoryImportMessages::UpdateTitle);
        QVERIFY2(s.text.contains(message), qPrintable(s.text));
    }
}

// ------------------------------------------------------------- the text

void TestHistoryDownload::textDownloadOffersTheImport()
{
    Session session;
    prepareOldHistory(session);
    const QByteArray text = fileBytes(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")));
    serve(HistoryDownload::TextPath, text);

    // OK to the download, OK to reading it, OK to the import's question; the
    // import's dialog opens where the downloaded text lies.
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerOpenFile(downloadedTextPath());
    // The profile's own text is in the folder already: move it aside first.
    QFile::remove(HistoryText::filePath(Player));
    QVERIFY(session.commands->downloadText());

    const QList<ScriptedDialogs::Shown> &shown = session.dialogs.shown();
    QCOMPARE(shown.at(0).text, HistoryImportMessages::TextDownloadQuestion);
    // The question names what the download holds.
    QCOMPARE(shown.at(1).text, HistoryImportMessages::textDownloadedQuestion(int(realHistoryDraws().size()),
                                                                             realHistoryDraws().first().issue,
                                                                             realHistoryDraws().last().issue));
    // The stored 300 draws are the beginning of the downloaded history, so nothing would be lost
    // and Cancel is not the default. The test of shorter downloads checks the opposite case.
    QVERIFY(!(shown.at(1).buttons & Dialogs::DefaultToCancel));
    QCOMPARE(shown.at(2).text, HistoryImportMessages::WholeQuestion);
    QCOMPARE(shown.at(3).kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(shown.at(3).text, QFileInfo(downloadedTextPath()).absolutePath());
    QCOMPARE(session.cache.drawCount(), int(realHistoryDraws().size()));
    // The download and the import it leads to count as one change of the history, not two.
    QCOMPARE(session.changes, 1);
    // The downloaded bytes, exactly, became the working text; no temporary file is left.
    QCOMPARE(fileBytes(HistoryText::filePath(Player)), text);
    QVERIFY(!QFileInfo::exists(ProgramFolder::historyTextFolder() + QLatin1Char('/')
                               + HistoryDownload::TextTemporaryName));

    // Cancel at the offer keeps the fresh download for later.
    serve(HistoryDownload::TextPath, textOf(realHistoryDraws().mid(0, 7)));
    // Clears the first part's dialogs, so that the two answers queued next belong to the second
    // download.
    session.dialogs.clear();
    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerMessage(Dialogs::Cancel);
    QVERIFY(!session.commands->downloadText());
    // The two results differ on purpose: the file now holds 7 draws, while the history still holds
    // all of them, since cancelling concerns the reading and not the download.
    QCOMPARE(fileBytes(downloadedTextPath()), textOf(realHistoryDraws().mid(0, 7)));
    QCOMPARE(session.cache.drawCount(), int(realHistoryDraws().size()));
}

void TestHistoryDownload::failedTextDownloadKeepsEverything_data()
{
    QTest::addColumn<QByteArray>("body");   // empty: nothing served
    QTest::addColumn<QString>("misbehaviour");   // the server's address prefix
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("reason");

    const QByteArray text = textOf(realHistoryDraws().mid(0, 40));
    QTest::newRow("404") << QByteArray() << QString() << false << QStringLiteral("HTTP 404");
    QTest::newRow("cut mid-line") << text.left(text.size() / 2 + 9) << QString() << false
                                  << QStringLiteral("第 21 行");
    QTest::newRow("a web page") << QByteArray("<html><body>维护中</body></html>") << QString() << false
                                << QStringLiteral("第 1 行");
    // Everything about this line is well formed except the sixth red, so only a check of the range
    // can refuse it.
    QTest::newRow("a red of 34") << QByteArray("2026001 01 02 03 04 05 34 07\r\n") << QString() << false
                                 << QStringLiteral("第 1 行");
    QTest::newRow("server down") << QByteArray() << QString() << true << QStringLiteral("网络错误");
    QTest::newRow("UTF-16 text") << utf16Of(text) << QString() << false << HistoryImportMessages::Utf16Download;
    // The body is a valid history, so reading the text cannot reveal the fault; the connection
    // ending before the announced length has to count as an error.
    QTest::newRow("closed before the announced length") << text << QStringLiteral("/short") << false
                                                        << QStringLiteral("网络错误");
}

void TestHistoryDownload::failedTextDownloadKeepsEverything()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, misbehaviour);
    QFETCH(bool, serverDown);
    QFETCH(QString, reason);

    Session session;
    prepareOldHistory(session);
    if (!body.isEmpty())
        serve(HistoryDownload::TextPath, body);
    // Must follow prepareOldHistory(), which sets the plain address and would undo this one.
    session.commands->download().setServerAddress(m_server.address(misbehaviour));
    if (serverDown)
        session.commands->download().setServerAddress(QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort()));
    // Taken after all the preparation, so that any difference found later was made by the
    // download.
    const Snapshot before = snapshot(session);

    // Answers the question before the download. The failure message is the second dialog and gets
    // no queued answer.
    session.dialogs.answerMessage(Dialogs::Ok);
    QVERIFY(!session.commands->downloadText());
    const ScriptedDialogs::Shown &failure = session.dialogs.shown().last();
    QCOMPARE(failure.title, Dialogs::programTitle());
    QVERIFY(failure.text.startsWith(HistoryImportMessages::DownloadFailed));
    QVERIFY2(failure.text.contains(reason), qPrintable(failure.text));
    QCOMPARE(session.dialogs.shown().size(), 2);   // no offer to read anything
    QCOMPARE(snapshot(session), before);
    QVERIFY(!QFileInfo::exists(ProgramFolder::historyTextFolder() + QLatin1Char('/')
                               + HistoryDownload::TextTemporaryName));
}

// --------------------------------------------------------- the database

void TestHistoryDownload::databaseDownloadRebuildsTheHistory_data()
{
    // `mainSource` is a key into the table of variants in the test; `fromFallback` tells which of
    // the two sources must supply the history.
    QTest::addColumn<QString>("mainSource");
    QTest::addColumn<bool>("fromFallback");

    QTest::newRow("main source") << "whole" << false;
    QTest::newRow("main missing") << "missing" << true;
    QTest::newRow("main cut short") << "half" << true;
    QTest::newRow("main cut at a page") << "page short" << true;
    QTest::newRow("main not a database") << "web page" << true;
    QTest::newRow("main has a blue of 17") << "blue 17" << true;
    QTest::newRow("main has a repeated red") << "repeated red" << true;
    QTest::newRow("main without draws") << "no draws" << true;
}

void TestHistoryDownload::databaseDownloadRebuildsTheHistory()
{
    QFETCH(QString, mainSource);
    QFETCH(bool, fromFallback);

    // The main source holds draws 0 to 1499 and the fallback draws 100 to 1299. Their first and
    // last issues both differ, so the question's text alone already tells which source was used.
    const QList<ParsedDraw> mainDraws = realHistoryDraws().mid(0, 1500);
    const QList<ParsedDraw> fallbackDraws = realHistoryDraws().mid(100, 1200);
    const QByteArray main = publishedDatabase(mainDraws);
    // An empty value means that the file is not served at all. The two cut variants still begin
    // like a database, so it takes more than a look at the start to refuse them; the changed ones
    // are intact files with unusable contents.
    const QHash<QString, QByteArray> variants{
        {QStringLiteral("whole"), main},
        {QStringLiteral("missing"), QByteArray()},
        {QStringLiteral("half"), main.left(main.size() / 2)},
        {QStringLiteral("page short"), main.left(main.size() - 4096)},
        {QStringLiteral("web page"), QByteArray("<html>404</html>")},
        {QStringLiteral("blue 17"), withStoredValue(main, QStringLiteral("UPDATE [fig] SET [fig7] = 17 WHERE [Idx] = 700"))},
        {QStringLiteral("repeated red"),
         withStoredValue(main, QStringLiteral("UPDATE [fig] SET [fig2] = [fig1] WHERE [Idx] = 3"))},
        {QStringLiteral("no draws"), withStoredValue(main, QStringLiteral("DELETE FROM [fig]"))},
    };
    // value() returns an empty array for an unknown key, so a misspelled row name would pass
    // silently as the "missing" case.
    QVERIFY(variants.contains(mainSource));
    const QList<ParsedDraw> &expected = fromFallback ? fallbackDraws : mainDraws;
    const Snapshot reference = historyBuiltLocally(expected);

    Session session;
    prepareOldHistory(session);
    if (!variants.value(mainSource).isEmpty())
        serve(HistoryDownload::MainDatabasePath, variants.value(mainSource));
    serve(HistoryDownload::FallbackDatabasePath, publishedDatabase(fallbackDraws));

    session.dialogs.answerMessage(Dialogs::Ok);   // the notice
    session.dialogs.answerMessage(Dialogs::Ok);   // the question
    QVERIFY(session.commands->downloadDatabase());
    QCOMPARE(session.changes, 1);

    const QList<ScriptedDialogs::Shown> &shown = session.dialogs.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, HistoryImportMessages::DatabaseDownloadNotice);
    QCOMPARE(shown.at(1).title, HistoryImportMessages::UpdateTitle);
    QCOMPARE(shown.at(1).text, HistoryImportMessages::databaseQuestion(expected.first().issue, expected.last().issue));

    // The history is the downloaded draws, with every parameter, omission and
    // count worked out here: the spoiled columns of the file are not taken.
    const Snapshot after = snapshot(session);
    // The members are compared one by one because the snapshots cannot be equal as a whole: this
    // profile has the earlier downloaded text from prepareOldHistory(), and the reference was
    // taken before that was written.
    QCOMPARE(after.fig, reference.fig);
    QCOMPARE(after.omissionRows, reference.omissionRows);
    QCOMPARE(after.workbench, reference.workbench);
    QCOMPARE(after.cached, reference.cached);
    QCOMPARE(after.workbench.size(), expected.size());
    QCOMPARE(after.workbench.first().size(), 9);   // idx, fig0..fig7 only
    // The profile's history text lists exactly the downloaded draws.
    QCOMPARE(after.historyText, HistoryText::render(session.cache));
    // Counting the draws by parsing the file is a second check, independent of the renderer that
    // the line above relies on.
    QCOMPARE(parseHistorySample(after.historyText).size(), expected.size());
    // The downloaded files were used up.
    const QString used = fromFallback ? HistoryDownload::FallbackDatabaseName : HistoryDownload::MainDatabaseName;
    // SQLite may keep "-wal" and "-shm" files beside a database, so the check covers these as well
    // as the file itself.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QVERIFY(!QFileInfo::exists(ProgramFolder::profileFile(Player, used + suffix)));
    // A reopened profile sees the same history.
    session.store.close();
    session.cache.invalidate();
    QVERIFY(session.store.open().ready());
    QCOMPARE(snapshot(session).cached, reference.cached);
}

void TestHistoryDownload::failedDatabaseDownloadKeepsEverything_data()
{
    QTest::addColumn<int>("mainCut");       // bytes taken off the end; -1: not served, -2: a web page
    QTest::addColumn<int>("fallbackCut");
    QTest::addColumn<bool>("serverDown");

    QTest::newRow("both missing") << -1 << -1 << false;
    QTest::newRow("main cut, fallback missing") << 20000 << -1 << false;
    // One missing byte must be enough to refuse the main file, and the fallback lacks its last
    // 4096 bytes.
    QTest::newRow("both cut") << 1 << 4096 << false;
    QTest::newRow("both web pages") << -2 << -2 << false;
    QTest::newRow("server down") << -1 << -1 << true;
}

void TestHistoryDownload::failedDatabaseDownloadKeepsEverything()
{
    QFETCH(int, mainCut);
    QFETCH(int, fallbackCut);
    QFETCH(bool, serverDown);

    const QByteArray database = publishedDatabase(realHistoryDraws().mid(0, 800));
    // Turns a row's number into a body: -1 gives nothing to serve, -2 a web page, and any other
    // value the database without that many bytes at its end. A cut of 1 thus leaves all but the
    // last byte.
    const auto source = [&database](int cut) {
        if (cut == -1)
            return QByteArray();
        if (cut == -2)
            return QByteArray("<html/>");
        return database.left(database.size() - cut);
    };
    const QByteArray mainSource = source(mainCut);
    const QByteArray fallbackSource = source(fallbackCut);

    Session session;
    prepareOldHistory(session);
    if (!mainSource.isEmpty())
        serve(HistoryDownload::MainDatabasePath, mainSource);
    if (!fallbackSource.isEmpty())
        serve(HistoryDownload::FallbackDatabasePath, fallbackSource);
    if (serverDown)
        session.commands->download().setServerAddress(QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort()));
    const Snapshot before = snapshot(session);

    // One answer, for the notice. The question about storing must not come up, as neither source
    // yields a usable history.
    session.dialogs.answerMessage(Dialogs::Ok);
    QVERIFY(!session.commands->downloadDatabase());
    QCOMPARE(session.changes, 0);
    const QList<ScriptedDialogs::Shown> &shown = session.dialogs.shown();
    QCOMPARE(shown.size(), 2);   // the notice and one failure, no question
    QCOMPARE(shown.last().title, Dialogs::programTitle());
    QVERIFY(shown.last().text.startsWith(HistoryImportMessages::DownloadFailed));
    // Both sources were tried and are named.
    QVERIFY(shown.last().text.contains(HistoryImportMessages::MainSource));
    QVERIFY(shown.last().text.contains(HistoryImportMessages::FallbackSource));
    QCOMPARE(snapshot(session), before);
    QVERIFY(session.store.isOpen());
}

void TestHistoryDownload::cancelKeepsEverything()
{
    Session session;
    prepareOldHistory(session);
    const QByteArray database = publishedDatabase(realHistoryDraws().mid(0, 900));
    // The main file is whole, so no fallback is needed. The two answers below accept the notice
    // and then refuse the question about storing.
    serve(HistoryDownload::MainDatabasePath, database);
    const Snapshot before = snapshot(session);

    session.dialogs.answerMessage(Dialogs::Ok);
    session.dialogs.answerMessage(Dialogs::Cancel);
    QVERIFY(!session.commands->downloadDatabase());
    QCOMPARE(session.changes, 0);
    QCOMPARE(snapshot(session), before);
    // The unconfirmed download stays in the profile folder, as it arrived.
    QCOMPARE(fileBytes(ProgramFolder::profileFile(Player, HistoryDownload::MainDatabaseName)), database);
}

// ------------------------------------------------------ hostile servers

void TestHistoryDownload::trickleIsCancelledInTheProgressWindow_data()
{
    // One switch runs the same test over both commands, since the progress window has to work
    // alike for the text and the database.
    QTest::addColumn<bool>("database");
    QTest::newRow("text") << false;
    QTest::newRow("database") << true;
}

void TestHistoryDownload::trickleIsCancelledInTheProgressWindow()
{
    QFETCH(bool, database);
    Session session;
    prepareOldHistory(session);
    serveEverySource();
    // A byte every 0.2 seconds: the idle time never runs out.
    session.commands->download().setServerAddress(m_server.address(QStringLiteral("/trickle")));
    const Snapshot before = snapshot(session);

    // Starts watching before the command is called, because that call blocks until the transfer
    // has ended.
    CancelWhenBytesArrive player;
    session.dialogs.answerMessage(Dialogs::Ok);   // the question, or the notice
    // The choice is made before anything is called, so just one of the two commands runs; both
    // report a cancelled download as false.
    QVERIFY(!(database ? session.commands->downloadDatabase() : session.commands->downloadText()));

    QVERIFY(player.pressed());
    QVERIFY2(player.shownText().startsWith(QStringLiteral("已收到 ")), qPrintable(player.shownText()));
    // Stopped by the player: no failure to report, no other source tried.
    QCOMPARE(session.dialogs.shown().size(), 1);
    QCOMPARE(session.changes, 0);
    QCOMPARE(snapshot(session), before);
    // Unlike a complete download that is not confirmed, a partial one must leave no file behind,
    // neither the temporary text nor either database.
    for (const QString &left : {ProgramFolder::historyTextFolder() + QLatin1Char('/') + HistoryDownload::TextTemporaryName,
                                ProgramFolder::profileFile(Player, HistoryDownload::MainDatabaseName),
                                ProgramFolder::profileFile(Player, HistoryDownload::FallbackDatabaseName)})
        QVERIFY2(!QFileInfo::exists(left), qPrintable(left));
    // A progress window that is already hidden but not yet deleted may still be in the list, so
    // only a visible one counts as a failure.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible() || !qobject_cast<DownloadProgressDialog *>(window));
}

void TestHistoryDownload::transferBelowTheMinimumRateEnds_data()
{
    QTest::addColumn<bool>("database");
    QTest::newRow("text") << false;
    QTest::newRow("database") << true;
}

void TestHistoryDownload::transferBelowTheMinimumRateEnds()
{
    QFETCH(bool, database);
    Session session;
    prepareOldHistory(session);
    // Both databases are served so that the second source also fails for its speed and not with a
    // 404; the count at the end depends on this.
    serveEverySource();
    session.commands->download().setServerAddress(m_server.address(QStringLiteral("/trickle")));
    // Five bytes a second against a thousand wanted; short windows keep the test short.
    session.commands->download().setMinimumRate(1000, 400);
    const Snapshot before = snapshot(session);

    session.dialogs.answerMessage(Dialogs::Ok);
    QVERIFY(!(database ? session.commands->downloadDatabase() : session.commands->downloadText()));
    const QString failure = session.dialogs.lastMessage();
    QVERIFY(failure.startsWith(HistoryImportMessages::DownloadFailed));
    // A slow main source leads on to the fallback, which is just as slow, so the database message
    // gives the reason twice. The text has a single source and gives it once.
    QCOMPARE(failure.count(QStringLiteral("下载速度太慢")), database ? 2 : 1);
    QCOMPARE(session.changes, 0);
    QCOMPARE(snapshot(session), before);
}

void TestHistoryDownload::shorterDownloadIsNamedAndKeptByDefault_data()
{
    QTest::addColumn<bool>("database");
    QTest::addColumn<int>("storedFrom");   // the stored history: draws storedFrom..storedFrom + storedCount - 1
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("servedCount");   // the server keeps draws 0..servedCount - 1
    QTest::addColumn<QString>("misbehaviour");
    QTest::addColumn<int>("arrivingCount");   // what arrives of them

    // The server holds 1000 draws but sends 300 whole lines. Each of them is valid, so the loss
    // shows only in comparison with the stored 1000 draws.
    QTest::newRow("text cut at a line end") << false << 0 << 1000 << 1000 << QStringLiteral("/cut300") << 300;
    // The stored history is draws 1500 to 1599 and the download draws 0 to 499. It has five times
    // as many draws but an older newest one, so comparing the counts alone would miss it.
    QTest::newRow("text of an older history, more draws") << false << 1500 << 100 << 500 << QString() << 500;
    QTest::newRow("database of fewer draws") << true << 0 << 1000 << 300 << QString() << 300;
}

void TestHistoryDownload::shorterDownloadIsNamedAndKeptByDefault()
{
    QFETCH(bool, database);
    QFETCH(int, storedFrom);
    QFETCH(int, storedCount);
    QFETCH(int, servedCount);
    QFETCH(QString, misbehaviour);
    QFETCH(int, arrivingCount);

    // prepareOldHistory() is not used here, because each row chooses its own stored draws.
    Session session;
    QVERIFY(session.store.replaceAllDraws(realHistoryDraws().mid(storedFrom, storedCount)).ok());
    session.commands->download().setServerAddress(m_server.address(misbehaviour));
    if (database)
        serve(HistoryDownload::MainDatabasePath, publishedDatabase(realHistoryDraws().mid(0, servedCount)));
    else
        serve(HistoryDownload::TextPath, textOf(realHistoryDraws().mid(0, servedCount)));
    const Snapshot before = snapshot(session);

    // OK to the first question; the one before storing is left to its default.
    session.dialogs.answerMessage(Dialogs::Ok);
    QVERIFY(!(database ? session.commands->downloadDatabase() : session.commands->downloadText()));

    const QList<ScriptedDialogs::Shown> &shown = session.dialogs.shown();
    QCOMPARE(shown.size(), 2);
    const ScriptedDialogs::Shown &question = shown.at(1);
    const int first = realHistoryDraws().first().issue;
    // What arrives begins at draw 0, so its newest is at index arrivingCount - 1: for 300 draws,
    // index 299.
    const int newest = realHistoryDraws().at(arrivingCount - 1).issue;
    const QString named = database ? HistoryImportMessages::databaseQuestion(first, newest)
                                   : HistoryImportMessages::textDownloadedQuestion(arrivingCount, first, newest);
    // The four placeholders are filled in order: newest issue and count of the download, then
    // newest issue and count of the stored history. In the second row the stored newest is at
    // index 1500 + 100 - 1 = 1599.
    const QString warning = HistoryImportMessages::DownloadShorter.arg(newest)
                                .arg(arrivingCount)
                                .arg(realHistoryDraws().at(storedFrom + storedCount - 1).issue)
                                .arg(storedCount);
    QCOMPARE(question.text, named + QStringLiteral("\n\n") + warning);
    QCOMPARE(question.title, HistoryImportMessages::UpdateTitle);
    QCOMPARE(question.icon, Dialogs::Icon::Warning);
    // With Cancel as the default, a player who just presses Enter keeps the longer history; the
    // unanswered dialog in this test takes the same way.
    QVERIFY(question.buttons & Dialogs::DefaultToCancel);
    QCOMPARE(session.changes, 0);
    const Snapshot after = snapshot(session);
    // The whole snapshots are not compared, because a downloaded text stays in its folder after a
    // refusal. What must not change is the history in the databases and in the cache.
    QCOMPARE(after.fig, before.fig);
    QCOMPARE(after.workbench, before.workbench);
    QCOMPARE(after.cached, before.cached);
}

// Qt Test's main creates the QApplication that the progress window needs. The generated file is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestHistoryDownload)
#include "TestHistoryDownload.moc"
