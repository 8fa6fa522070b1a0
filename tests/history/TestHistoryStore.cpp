/*
 * Drives a HistoryStore against real database files and checks that the places holding the draws
 * agree: the cache and omission state in memory, the history database, the workbench copy in
 * filnum.mdb and the exported text. Most tests build a Session, write through its store, then read
 * the files back through separate Database objects, so a value that reached memory but not the
 * disk shows up. Expected numbers come either from constants or from Replay, which works them out
 * again from the raw draws. A restart is played by letting one Session go out of scope before the
 * next is built, so tests that damage or remove files do it between two such scopes. The later
 * tests stop a child process in the middle of a write and check what the next start makes of the
 * files.
 */
#include "data/Database.h"
#include "data/DrawColumns.h"
#include "data/DrawParameters.h"
#include "data/HistoryCache.h"
#include "data/OmissionState.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "history/HistoryDownload.h"
#include "history/HistoryMessages.h"
#include "history/HistoryStore.h"
#include "history/HistoryText.h"
#include "support/ChildProcess.h"
#include "support/CpuTimer.h"
#include "support/DatabaseRows.h"
#include "support/HistorySample.h"
#include "support/SqliteSyncWatch.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

#include <unistd.h>

// Lets a ParsedDraw travel through QVariant, which is how Qt Test stores data columns;
// refusesDrawsOutsideThePools has a column of this type.
Q_DECLARE_METATYPE(ParsedDraw)

namespace {

// The name is part of the folder, the database file and the text file, so tests using the default
// profile also put non-ASCII paths to work.
const QString Player = QStringLiteral("测试玩家");

// One entered profile as the main window holds it: the shared cache and
// omission state and the store working on them.
struct Session
{
    // Members are built in the order they are declared, so cache and omissions exist before the
    // store that works on them and are destroyed after it. Moving store above them would break
    // that.
    explicit Session(const QString &profile = Player, int redMax = 33, int blueMax = 16)
        : store(profile, cache, omissions)
    {
        // The pools are set before open(), so the limits are already in place while the stored
        // history is being read.
        store.setPools(redMax, blueMax);
        opened = store.open();
    }

    HistoryCache cache;
    OmissionState omissions;
    HistoryStore store;
    HistoryStore::OpenResult opened;
};

QString historyPath(const QString &profile = Player)
{
    return ProgramFolder::historyDatabasePath(profile);
}

QString workbenchPath(const QString &profile = Player)
{
    return ProgramFolder::profileFile(profile, QStringLiteral("filnum.mdb"));
}

QString selectionsPath(const QString &profile = Player)
{
    return ProgramFolder::profileFile(profile, QStringLiteral("numsave.mdb"));
}

// Reads through a Database of its own rather than through the store, so the answer is what the
// file holds and not what the session remembers.
QVariant queryValue(const QString &path, const QString &sql, const QVariantList &args = {})
{
    Database db(path);
    return db.scalar(sql, args);
}

// A table name cannot be a bound parameter in SQL, so it is put into the statement text. The
// brackets keep it an identifier.
int rowCount(const QString &path, const QString &table)
{
    return queryValue(path, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
}

// A file that cannot be opened gives the same empty array as an empty file. A test that must tell
// the two apart has to check that the file exists first, as deleteTheOnlyDraw does.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY in a helper returns from the helper alone: the test is marked as failed, but its caller
// runs on. The file is closed, and so written out, when the QFile goes out of scope at the end.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Short form for test data. The values are passed on unchecked, because some tests need draws that
// break the rules.
ParsedDraw draw(int issue, std::array<int, 6> reds, int blue)
{
    return ParsedDraw{issue, reds, blue};
}

// What the history must hold, worked out here step by step without the
// program's parameter or omission code.
struct Replay
{
    struct Expected
    {
        int Znum, Zynum, intYljz, Cnum, CnumB, Fcodp, Lxnum, Qnum3;
    };

    // Works out the expected parameters from the state before this draw, then moves the state on,
    // so draws must be fed in order with none left out. For a first draw of 6 8 14 15 24 25, Znum
    // is 92 and Zynum 0. The 15 differences have 12 distinct values, so Fcodp is 12 - 5 = 7. Lxnum
    // is 1 from 14,15, and Qnum3 is 3 from 6, 15 and 24.
    Expected next(std::array<int, 6> reds, int blue)
    {
        // Sorts the by-value copy, leaving the caller's array alone. The differences and the run
        // count below need ascending numbers.
        std::sort(reds.begin(), reds.end());
        Expected e{};
        int largest = 0;
        int smallest = 100;
        for (int r : reds) {
            e.Znum += r;
            // Reads the omission before it is aged further down. After the ageing step a drawn red
            // would already count as 0 and Zynum would always be 0.
            e.Zynum += red[r];
            largest = std::max(largest, red[r]);
            smallest = std::min(smallest, red[r]);
            // previous starts as six zeros, which no valid red equals, so the first draw gets a
            // Cnum of 0 without a special case.
            e.Cnum += int(std::count(previous.begin(), previous.end(), r));
            // Two conditions are added, not joined: 33 counts 1, 34 counts 1 and 36 would count 2.
            // With redMax at 33 the second condition never adds anything for valid draws.
            e.Qnum3 += (r % 3 == 0) + (r >= 34);
        }
        e.intYljz = largest - smallest;
        // The comparison adds 1 when the blue repeats. previousBlue starts at 0, outside the blue
        // pool, so the first draw adds nothing.
        e.CnumB = e.Cnum + (blue == previousBlue);
        std::set<int> differences;
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < j; ++i)
                differences.insert(reds[j] - reds[i]);
        // Six different reds give 15 pairs but at least 5 distinct differences, as in 1 2 3 4 5 6,
        // so the result starts at 0 and reaches 10 when no two differences are equal.
        e.Fcodp = int(differences.size()) - 5;
        int run = 0;
        for (int i = 0; i < 5; ++i) {
            // Counts neighbouring pairs, not numbers: 8 9 10 gives a run of 2. A gap sets the run
            // back to 0, and the longest run is kept.
            run = reds[i + 1] - reds[i] == 1 ? run + 1 : 0;
            e.Lxnum = std::max(e.Lxnum, run);
        }
        // Ages the pool numbers alone, as a read of many draws does. Numbers above redMax stay 0,
        // so this is no model for a typed draw, which ages all 38 reds.
        for (int n = 1; n <= redMax; ++n)
            ++red[n];
        // Must follow the ageing loop: the drawn reds were just raised by 1 and are now set to 0.
        // The other way round they would end at 1.
        for (int r : reds) {
            red[r] = 0;
            ++redCount[r];
        }
        for (int n = 1; n <= blueMax; ++n)
            ++blueOmission[n];
        blueOmission[blue] = 0;
        ++blueCount[blue];
        previous = reds;
        previousBlue = blue;
        ++draws;
        return e;
    }

    int redMax = 33;
    int blueMax = 16;
    // Sized 39 and 19 so that a number is its own index, up to red 38 and blue 18. Index 0 is not
    // used.
    std::array<int, 39> red{};
    std::array<int, 19> blueOmission{};
    std::array<int, 39> redCount{};
    std::array<int, 19> blueCount{};
    std::array<int, 6> previous{};
    int previousBlue = 0;
    int draws = 0;
};

int cacheValue(const HistoryCache &cache, const char *column, int draw)
{
    return cache.value(QString::fromLatin1(column), draw);
}

// Tied to the history of the default profile. A test with a second profile has to query that one's
// path itself.
int storedValue(const QString &column, int draw)
{
    return queryValue(historyPath(), QStringLiteral("SELECT [%1] FROM [fig] WHERE [Idx] = ?1").arg(column), {draw})
        .toInt();
}

// Every parameter column of every row equals the cache element of that draw.
bool tableMatchesCache(const HistoryCache &cache, QString *mismatch)
{
    // The checks below go by position: column 0 is Idx, 1 to 8 are fig0 to fig7, and the
    // parameters start at 9. The two column lists must keep that order, and the parameters must
    // follow the order of HistoryCache::columnName.
    const QStringList columns = DrawColumns::numberColumns() + DrawColumns::parameterColumns();
    QStringList bracketed;
    for (const QString &c : columns)
        bracketed << QLatin1Char('[') + c + QLatin1Char(']');
    const QList<QVariantList> table =
        rows(historyPath(), QStringLiteral("SELECT %1 FROM [fig] ORDER BY [Idx]").arg(bracketed.join(',')));
    // Comparing the counts first also keeps table.at(d - 1) within range in the loop below.
    if (table.size() != cache.drawCount()) {
        *mismatch = QStringLiteral("%1 rows, %2 draws").arg(table.size()).arg(cache.drawCount());
        return false;
    }
    for (int d = 1; d <= cache.drawCount(); ++d) {
        const QVariantList &row = table.at(d - 1);
        // With the rows sorted by Idx, row d must carry Idx d. This catches a gap or a repeated
        // index even when the row count is right: without Idx 5, the fifth row would hold 6.
        if (row.at(0).toInt() != d) {
            *mismatch = QStringLiteral("Idx of row %1").arg(d);
            return false;
        }
        // Position 0 is the issue, 1 to 6 are the reds in ascending order and 7 is the blue, in
        // the cache array as well as in fig0 to fig7.
        for (int k = 0; k < 8; ++k) {
            if (row.at(k + 1).toInt() != cache.numbers(d)[size_t(k)]) {
                *mismatch = QStringLiteral("fig%1 of draw %2").arg(k).arg(d);
                return false;
            }
        }
        for (int c = 0; c < HistoryCache::columnCount(); ++c) {
            if (row.at(9 + c).toInt() != cache.value(c, d)) {
                *mismatch = QStringLiteral("%1 of draw %2").arg(HistoryCache::columnName(c)).arg(d);
                return false;
            }
        }
    }
    return true;
}

// The draws as the workbench copy holds them and as the history holds them:
// idx / Idx and fig0..fig7, in stored order.
QList<QVariantList> workbenchCopyRows(const QString &profile = Player)
{
    // Sorted by rowid and not by idx, so rows written in the wrong order count as a difference
    // too.
    return rows(ProgramFolder::profileFile(profile, QStringLiteral("filnum.mdb")),
                QStringLiteral("SELECT [idx],[fig0],[fig1],[fig2],[fig3],[fig4],[fig5],[fig6],[fig7] FROM [fig] "
                               "ORDER BY rowid"));
}

// Gives the same nine values in the same places as workbenchCopyRows, so the two lists can be
// compared directly although the index column is spelled differently.
QList<QVariantList> historyDrawRows(const QString &profile = Player)
{
    return rows(ProgramFolder::historyDatabasePath(profile),
                QStringLiteral("SELECT [Idx],[fig0],[fig1],[fig2],[fig3],[fig4],[fig5],[fig6],[fig7] FROM [fig] "
                               "ORDER BY rowid"));
}

// Returns one row as a list in which number n sits at position n - 1. With newest set, the highest
// rowid comes first; otherwise the sort direction is left empty, which SQL takes as ascending. An
// empty table gives an empty list, so callers must have stored a draw before indexing into it.
QList<int> omissionRow(const QString &table, int count, bool newest = true)
{
    QStringList columns;
    for (int n = 1; n <= count; ++n)
        columns << OmissionRow::columnName(n);
    const QList<QVariantList> result =
        rows(historyPath(), QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid %3 LIMIT 1")
                                .arg(columns.join(','), table, newest ? QStringLiteral("DESC") : QString()));
    QList<int> values;
    if (!result.isEmpty())
        for (const QVariant &v : result.first())
            values << v.toInt();
    return values;
}

// Callers take position n - 1 for number n, which holds while the rows lie in number order.
// appendsTheRealHistory checks that order for the 33 reds of the pool.
QList<ProbabilityRow> probabilityRows(const QString &table)
{
    QList<ProbabilityRow> result;
    for (const QVariantList &row :
         rows(historyPath(), QStringLiteral("SELECT [Number],[gailv],[Glnum] FROM [%1] ORDER BY rowid").arg(table)))
        result.append({row.at(0).toInt(), row.at(1).toDouble(), row.at(2).toInt()});
    return result;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without the suffix. Qt
// Test runs init() and cleanup() around each data row as well, so rows of one test cannot see each
// other's files.
class TestHistoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each run starts in a new home with no profile folder, which recoversMissingFolder relies on.
    // Sessions are locals of the test functions and are gone before cleanup() drops the home.
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void sampleHasTheRealHistory();
    void appendsTheRealHistory();
    void appendInPartsEqualsOneAppend();
    void restartSeesTheSameHistory();
    void failedAppendChangesNothing_data();
    void failedAppendChangesNothing();
    void refusesDrawsOutsideThePools_data();
    void refusesDrawsOutsideThePools();
    void refusesBeyondCapacity();
    void emptyAppendRewritesProbabilities();
    void drawWithoutIssueGetsItsIndex();
    void manualEntry_data();
    void manualEntry();
    void manualEntryIgnoresTypedOrder();
    void manualEntryOnEmptyHistory();
    void manualEntryAgesEveryNumber();
    void editNumber_data();
    void editNumber();
    void editIssue_data();
    void editIssue();
    void editMovesCounts();
    void paracountIsStable();
    void deleteTwice();
    void deleteTheOnlyDraw();
    void clearKeepsTextAndWorkbench();
    void textFileBytes();
    void textFileOfTheStore();
    void recoversMissingFolder();
    void restoresOnlyTheMissingHistory();
    void movesDamagedHistoryAside_data();
    void movesDamagedHistoryAside();
    void unreadableFileEndsTheProgram_data();
    void unreadableFileEndsTheProgram();
    void reportsShortProbabilityTables();
    void addsLostTablesBack();
    void workbenchCopyIsRebuiltAtOpen_data();
    void workbenchCopyIsRebuiltAtOpen();
    void killedWritesLeaveNoLastingDrift_data();
    void killedWritesLeaveNoLastingDrift();
    void emptyDatabaseFileIsMovedAside_data();
    void emptyDatabaseFileIsMovedAside();
    void repairNeverCopiesADamagedTemplate();
    void leftoversAreRemovedAtOpen();
    void historyTextNeverFollowsALink_data();
    void historyTextNeverFollowsALink();
    void historyTextIsNeverLeftCut();

private:
    std::unique_ptr<TestHome> m_home;
};

// Pins the sample that other tests lean on. They hard-code issues such as 2013013 or 2026097 and
// positions in the list, so a changed sample fails here first instead of giving puzzling errors
// elsewhere.
void TestHistoryStore::sampleHasTheRealHistory()
{
    QCOMPARE(realHistoryDraws().size(), 2054);
    QCOMPARE(realHistoryDraws().first(), draw(2013001, {6, 8, 14, 15, 24, 25}, 6));
    QCOMPARE(realHistoryDraws().last(), draw(2026096, {1, 4, 16, 22, 26, 31}, 4));
}

// Checks in two steps: the cache is compared with Replay at seven draws, then the whole table is
// compared with the cache. Omissions, probabilities, the workbench copy and the next issue follow
// from the end state.
void TestHistoryStore::appendsTheRealHistory()
{
    Session s;
    QVERIFY(s.opened.ready());
    CpuTimer timer;
    const HistoryOutcome outcome = s.store.appendParsedDraws(realHistoryDraws());
    // Taken right after the append, so the limit below covers that call and not the checks that
    // follow.
    const qint64 elapsed = timer.elapsedMs();
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    QVERIFY(outcome.warnings.isEmpty());
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("append took %1 ms").arg(elapsed)));
    QCOMPARE(s.cache.drawCount(), 2054);

    Replay replay;
    // Covers the first draw, which has nothing before it, the ones right after it, a few in the
    // middle and the last two.
    const QSet<int> spotChecks{1, 2, 3, 77, 1000, 2053, 2054};
    for (int d = 1; d <= 2054; ++d) {
        const ParsedDraw &parsed = realHistoryDraws().at(d - 1);
        const Replay::Expected e = replay.next(parsed.reds, parsed.blue);
        // The skip comes after replay.next(), since omissions and counts build up over each draw,
        // whether or not it is checked.
        if (!spotChecks.contains(d))
            continue;
        QCOMPARE(s.cache.issue(d), parsed.issue);
        QCOMPARE(cacheValue(s.cache, "Znum", d), e.Znum);
        QCOMPARE(cacheValue(s.cache, "Zynum", d), e.Zynum);
        QCOMPARE(cacheValue(s.cache, "intYljz", d), e.intYljz);
        QCOMPARE(cacheValue(s.cache, "Cnum", d), e.Cnum);
        QCOMPARE(cacheValue(s.cache, "CnumB", d), e.CnumB);
        QCOMPARE(cacheValue(s.cache, "Fcodp", d), e.Fcodp);
        QCOMPARE(cacheValue(s.cache, "Lxnum", d), e.Lxnum);
        QCOMPARE(cacheValue(s.cache, "Qnum3", d), e.Qnum3);
        // One parameter is read back from the file as well; the table comparison after the loop
        // does this for the rest.
        QCOMPARE(storedValue(QStringLiteral("Zynum"), d), e.Zynum);
    }
    QString mismatch;
    QVERIFY2(tableMatchesCache(s.cache, &mismatch), qPrintable(mismatch));

    // Omissions: only the pools age, so 34..38 stay 0 after a whole read.
    const QList<int> newestRed = omissionRow(QStringLiteral("Ylqs"), 38);
    // Replay leaves red[34] to red[38] at 0, so one loop checks both the aged pool numbers and the
    // untouched ones above it, in the table and in memory.
    for (int n = 1; n <= 38; ++n) {
        QCOMPARE(newestRed.at(n - 1), replay.red[n]);
        QCOMPARE(s.omissions.redOmission()[n], replay.red[n]);
    }
    const QList<int> newestBlue = omissionRow(QStringLiteral("YlqsB"), 18);
    // Blue numbers 17 and 18 lie above the pool and are expected to be 0 for the same reason.
    for (int n = 1; n <= 18; ++n)
        QCOMPARE(newestBlue.at(n - 1), replay.blueOmission[n]);
    // There is one omission row per draw, not just the newest state. deleteLast() depends on this
    // to step back to the row before.
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Ylqs")), 2054);
    QCOMPARE(queryValue(historyPath(), QStringLiteral("SELECT [Qihao] FROM [Ylqs] ORDER BY rowid LIMIT 1")).toInt(),
             2013001);

    const QList<ProbabilityRow> red = probabilityRows(QStringLiteral("Gailv"));
    for (int n = 1; n <= 33; ++n) {
        QCOMPARE(red.at(n - 1).Number, n);
        QCOMPARE(red.at(n - 1).Glnum, replay.redCount[n]);
        // Each draw has six reds, so the base is 2054 * 6 = 12324 numbers. A red drawn 411 times
        // would get 411 / 12324 * 100, about 3.33.
        QCOMPARE(red.at(n - 1).gailv, replay.redCount[n] / (2054.0 * 6) * 100);
        QCOMPARE(s.omissions.redProbability()[n], replay.redCount[n] / (2054.0 * 6) * 100);
    }
    const QList<ProbabilityRow> blue = probabilityRows(QStringLiteral("GailvB"));
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(blue.at(n - 1).Glnum, replay.blueCount[n]);
        // One blue per draw, so the base is the number of draws without the factor 6.
        QCOMPARE(blue.at(n - 1).gailv, replay.blueCount[n] / 2054.0 * 100);
    }

    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 2054);
    const QList<QVariantList> copy =
        rows(workbenchPath(), QStringLiteral("SELECT * FROM [fig] WHERE [idx] = 2054"));
    QCOMPARE(copy.size(), 1);
    // The copy has nine columns: index, issue, six reds and blue. The parameter columns exist in
    // the history alone.
    QCOMPARE(copy.first(), (QVariantList{2054LL, 2026096LL, 1LL, 4LL, 16LL, 22LL, 26LL, 31LL, 4LL}));
    QCOMPARE(s.store.nextIssue(), 2026097LL);
}

// Splitting a read must not change its result. Draw 121 is the critical one: its repeats and
// omissions depend on draw 120, which came with an earlier call.
void TestHistoryStore::appendInPartsEqualsOneAppend()
{
    const QString other = QStringLiteral("分批");
    {
        Session whole;
        QVERIFY(whole.store.appendParsedDraws(realHistoryDraws().mid(0, 300)).ok());
        Session parts(other);
        QVERIFY(parts.store.appendParsedDraws(realHistoryDraws().mid(0, 120)).ok());
        // An empty append between the two parts must leave the running state as it is.
        QVERIFY(parts.store.appendParsedDraws({}).ok());
        // mid(120, 180) takes positions 120 to 299, so 120 + 180 gives the same 300 draws as the
        // single append.
        QVERIFY(parts.store.appendParsedDraws(realHistoryDraws().mid(120, 180)).ok());
        QCOMPARE(parts.cache.drawCount(), 300);
        for (int d = 1; d <= 300; ++d)
            for (int c = 0; c < HistoryCache::columnCount(); ++c)
                QCOMPARE(parts.cache.value(c, d), whole.cache.value(c, d));
        QCOMPARE(parts.omissions.redOmission(), whole.omissions.redOmission());
        QCOMPARE(parts.omissions.redAppearCount(), whole.omissions.redAppearCount());
    }
    // Read after both sessions have ended, so this compares what stayed in the two files.
    QCOMPARE(rows(historyPath(other), QStringLiteral("SELECT * FROM [Ylqs] ORDER BY rowid")),
             rows(historyPath(), QStringLiteral("SELECT * FROM [Ylqs] ORDER BY rowid")));
}

// Compares a reopened history with the values noted before closing. The typed draw at the end
// matters: it ages reds 34 to 38 to 1, while a read leaves them at 0, so a start that worked the
// omissions out with the pool rule would not match.
void TestHistoryStore::restartSeesTheSameHistory()
{
    QList<int> values;
    OmissionState before;
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 500)).ok());
        QVERIFY(first.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9}).ok());
        // Draw 501 is the typed one and 17 an old one from the bulk read, so both ways of writing
        // are covered.
        for (int c = 0; c < HistoryCache::columnCount(); ++c)
            values << first.cache.value(c, 501) << first.cache.value(c, 17);
        // A copy is needed because the session and its omission state end with this block.
        before = first.omissions;
    }
    Session again;
    QVERIFY(again.opened.ready());
    // A normal restart must find its files in place and restore none of them.
    QVERIFY(again.opened.databases.restoredFiles.isEmpty());
    QCOMPARE(again.cache.drawCount(), 501);
    // Position 499 holds the 500th draw. A typed draw gets the issue after the newest one, hence
    // the 1.
    const int typedIssue = realHistoryDraws().at(499).issue + 1;
    QCOMPARE(again.cache.issue(501), typedIssue);
    QList<int> reloaded;
    for (int c = 0; c < HistoryCache::columnCount(); ++c)
        reloaded << again.cache.value(c, 501) << again.cache.value(c, 17);
    QCOMPARE(reloaded, values);
    QCOMPARE(again.omissions.redOmission(), before.redOmission());
    QCOMPARE(again.omissions.blueOmission(), before.blueOmission());
    QCOMPARE(again.omissions.redAppearCount(), before.redAppearCount());
    QCOMPARE(again.omissions.blueProbability(), before.blueProbability());
    QCOMPARE(again.store.nextIssue(), typedIssue + 1LL);
}

// Each row breaks the append of draws 11 to 15 at a different point, in one database or the other.
// The last column is a text the error message must contain.
void TestHistoryStore::failedAppendChangesNothing_data()
{
    QTest::addColumn<bool>("inWorkbench");   // the injection goes to filnum.mdb, else to the history
    QTest::addColumn<QString>("injection");
    QTest::addColumn<QString>("named");
    QTest::newRow("blue omission table dropped") << false << QStringLiteral("DROP TABLE [YlqsB]")
                                                 << QStringLiteral("YlqsB");
    // Fails after the rows of the first two new draws and the third's [fig]
    // and [Ylqs] rows were written.
    QTest::newRow("third new draw refused")
        << false
        << QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [YlqsB] WHEN NEW.[Qihao] = 2013013 "
                          "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
        << QStringLiteral("injected failure");
    // The copy cannot be written: the history must not move ahead of it.
    QTest::newRow("workbench copy refused")
        << true
        << QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [fig] WHEN NEW.[idx] = 14 "
                          "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
        << QStringLiteral("filnum.mdb");
    // Here the copy has no table left to write to, so the row count of the copy is skipped in the
    // test for this case.
    QTest::newRow("workbench copy table dropped") << true << QStringLiteral("DROP TABLE [fig]")
                                                  << QStringLiteral("filnum.mdb");
}

// An append either takes effect everywhere or nowhere. Ten draws are stored, a fault is placed in
// one database, and after the failed append of five more both files and the memory state must
// still stand at ten.
void TestHistoryStore::failedAppendChangesNothing()
{
    QFETCH(bool, inWorkbench);
    QFETCH(QString, injection);
    QFETCH(QString, named);
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 10)).ok());
    const OmissionState before = s.omissions;
    const QList<QVariantList> gailvBefore = rows(historyPath(), QStringLiteral("SELECT * FROM [Gailv]"));
    // The temporary Database is gone at the end of this statement, so the fault is in the file and
    // the second connection closed before the store writes again.
    Database(inWorkbench ? workbenchPath() : historyPath()).exec(injection);
    const HistoryOutcome outcome = s.store.appendParsedDraws(realHistoryDraws().mid(10, 5));
    QCOMPARE(outcome.kind, HistoryOutcome::Kind::Failed);
    QCOMPARE(outcome.title, QStringLiteral("数据库错误"));
    QVERIFY2(outcome.message.contains(named), qPrintable(outcome.message));
    // One sentence naming the file, never the statement that failed.
    QVERIFY2(!outcome.message.contains(QStringLiteral("INSERT")), qPrintable(outcome.message));
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 10);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Ylqs")), 10);
    // Probabilities are rewritten along with an append, so they must be rolled back with the rows.
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT * FROM [Gailv]")), gailvBefore);
    if (!injection.startsWith(QStringLiteral("DROP TABLE [fig]")))
        QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 10);
    QCOMPARE(s.cache.drawCount(), 10);
    // A rollback in the database does not undo changes in memory. These lines check that the
    // omission state did not move ahead of the file.
    QCOMPARE(s.omissions.redOmission(), before.redOmission());
    QCOMPARE(s.omissions.redAppearCount(), before.redAppearCount());
    QCOMPARE(s.omissions.blueAppearCount(), before.blueAppearCount());
    QCOMPARE(s.omissions.drawnNumberTotal(), before.drawnNumberTotal());
}

// Each row breaks a single rule against the default pools of 33 reds and 16 blues, with the values
// just outside the limits: 0 and 34 for a red, 0 and 17 for the blue.
void TestHistoryStore::refusesDrawsOutsideThePools_data()
{
    QTest::addColumn<ParsedDraw>("bad");
    QTest::newRow("red 0") << draw(2003002, {0, 5, 9, 12, 20, 30}, 3);
    QTest::newRow("red above RedMax") << draw(2003002, {1, 5, 9, 12, 20, 34}, 3);
    QTest::newRow("repeated red") << draw(2003002, {1, 5, 9, 9, 20, 30}, 3);
    QTest::newRow("blue 0") << draw(2003002, {1, 5, 9, 12, 20, 30}, 0);
    QTest::newRow("blue above BlueMax") << draw(2003002, {1, 5, 9, 12, 20, 30}, 17);
}

// The bad draw stands between two good ones. The batch is refused as a whole, so the good draw
// before it must not be stored either.
void TestHistoryStore::refusesDrawsOutsideThePools()
{
    QFETCH(ParsedDraw, bad);
    Session s;
    const HistoryOutcome outcome =
        s.store.appendParsedDraws({draw(2003001, {2, 8, 15, 21, 27, 30}, 5), bad, draw(2003003, {3, 8, 9, 10, 21, 33}, 5)});
    QCOMPARE(outcome.kind, HistoryOutcome::Kind::Refused);
    QCOMPARE(outcome.title, QStringLiteral("输入错误"));
    // The message gives the position counted from 1 and the issue, so the player can find the
    // line: the second of three draws, 2003002.
    QVERIFY(outcome.message.contains(QStringLiteral("第 2 组")));
    QVERIFY(outcome.message.contains(QStringLiteral("2003002")));
    QVERIFY(outcome.message.endsWith(HistoryMessages::AppendFormat));
    QCOMPARE(s.cache.drawCount(), 0);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 0);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Ylqs")), 0);
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 0);
    // A new OmissionState serves as the reference for a state that no draw has touched.
    QCOMPARE(s.omissions.redAppearCount(), OmissionState().redAppearCount());
}

void TestHistoryStore::refusesBeyondCapacity()
{
    Session s;
    // Only the count matters for the refusal; no row needs to exist.
    s.cache.setDrawCount(HistoryCache::Capacity - 2);
    // Three draws do not fit into two free places, so the limit is passed by exactly one.
    const HistoryOutcome appended = s.store.appendParsedDraws(realHistoryDraws().mid(0, 3));
    QCOMPARE(appended.kind, HistoryOutcome::Kind::Refused);
    QVERIFY(appended.message.contains(QStringLiteral("32767")));
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 0);
    // The refusal must leave the count at the value set above, neither raised nor reset.
    QCOMPARE(s.cache.drawCount(), HistoryCache::Capacity - 2);

    // A typed draw needs one free place, so the count is set to the full capacity here.
    s.cache.setDrawCount(HistoryCache::Capacity);
    const HistoryOutcome typed = s.store.enterNewestDraw({1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(typed.kind, HistoryOutcome::Kind::Refused);
    QCOMPARE(typed.title, HistoryMessages::EntryTitle);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 0);
}

// An append of nothing succeeds and still writes the probabilities. The test spoils them in the
// file to see them put back.
void TestHistoryStore::emptyAppendRewritesProbabilities()
{
    Session s;
    const HistoryOutcome nothing = s.store.appendParsedDraws({});
    QVERIFY(nothing.ok());
    // With no draws the base of the division would be 0; the rows must hold a plain 0 instead.
    for (const ProbabilityRow &row : probabilityRows(QStringLiteral("Gailv")))
        QCOMPARE(row.gailv, 0.0);

    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    const QList<ProbabilityRow> written = probabilityRows(QStringLiteral("GailvB"));
    {
        Database other(historyPath());
        // Sets all rows of the table to 99 behind the store's back. The next append must take the
        // values from the counts in memory, not from the table.
        other.exec(QStringLiteral("UPDATE [GailvB] SET [gailv] = 99, [Glnum] = 99"));
    }
    QVERIFY(s.store.appendParsedDraws({}).ok());
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 3);
    const QList<ProbabilityRow> rewritten = probabilityRows(QStringLiteral("GailvB"));
    QCOMPARE(rewritten.mid(0, 16), written.mid(0, 16));
    QCOMPARE(rewritten.at(16).Glnum, 99);   // numbers above the pool keep their rows
}

// An issue of 0 means the draw has none. The history and its copy then store the index as the
// issue, while the omission rows keep the 0.
void TestHistoryStore::drawWithoutIssueGetsItsIndex()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws({draw(0, {2, 8, 15, 21, 27, 30}, 5), draw(0, {3, 8, 9, 10, 21, 33}, 5)}).ok());
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT [fig0] FROM [fig] ORDER BY [Idx]")),
             (QList<QVariantList>{{1LL}, {2LL}}));
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT [Qihao] FROM [Ylqs] ORDER BY rowid")),
             (QList<QVariantList>{{0LL}, {0LL}}));
    QCOMPARE(rows(workbenchPath(), QStringLiteral("SELECT [fig0] FROM [fig] ORDER BY [idx]")),
             (QList<QVariantList>{{1LL}, {2LL}}));
    QCOMPARE(s.cache.issue(2), 2);
    QCOMPARE(s.store.nextIssue(), 3LL);
}

// Each row is six reds and a blue as typed. An empty message means the draw is accepted.
void TestHistoryStore::manualEntry_data()
{
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("red 00") << QList<int>{0, 7, 12, 19, 25, 31, 9} << HistoryMessages::EntryRange;
    QTest::newRow("red RedMax + 1") << QList<int>{3, 7, 12, 19, 25, 34, 9} << HistoryMessages::EntryRange;
    QTest::newRow("blue 00") << QList<int>{3, 7, 12, 19, 25, 31, 0} << HistoryMessages::EntryRange;
    QTest::newRow("blue BlueMax + 1") << QList<int>{3, 7, 12, 19, 25, 31, 17} << HistoryMessages::EntryRange;
    // The two sevens are not next to each other, so a check of neighbours in the typed order would
    // miss them.
    QTest::newRow("repeated reds") << QList<int>{3, 7, 12, 7, 25, 31, 9} << HistoryMessages::EntryRepeat;
    // Reds and blue are separate pools, so the same number may appear in both.
    QTest::newRow("blue equal to a red") << QList<int>{3, 7, 12, 19, 25, 31, 7} << QString();
    QTest::newRow("descending reds") << QList<int>{31, 25, 19, 12, 7, 3, 9} << QString();
}

// Refused input must leave memory and file at five draws. Accepted input must show up sorted, with
// the next issue, in the cache, the table and the text file.
void TestHistoryStore::manualEntry()
{
    QFETCH(QList<int>, typed);
    QFETCH(QString, message);
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 5)).ok());
    const OmissionState before = s.omissions;
    HistoryStore::TypedDraw numbers{};
    // TypedDraw has a fixed size, so each data row must supply no more than the seven numbers it
    // holds.
    std::copy(typed.begin(), typed.end(), numbers.begin());
    const HistoryOutcome outcome = s.store.enterNewestDraw(numbers);
    if (!message.isEmpty()) {
        QCOMPARE(outcome.kind, HistoryOutcome::Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("输入错误!!!"));
        QCOMPARE(outcome.message, message);
        QCOMPARE(s.cache.drawCount(), 5);
        QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 5);
        QCOMPARE(s.omissions.redOmission(), before.redOmission());
        return;
    }
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    QCOMPARE(s.cache.drawCount(), 6);
    QCOMPARE(s.cache.issue(6), 2013006);
    std::array<int, 6> reds{};
    std::copy(typed.begin(), typed.begin() + 6, reds.begin());
    // The expected reds are sorted because the store is meant to keep them ascending whatever
    // order was typed.
    std::sort(reds.begin(), reds.end());
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(s.cache.red(6, k), reds[size_t(k - 1)]);
    // fig1 and fig6 are the smallest and the largest red, so these two columns show that the
    // sorted order reached the file.
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT [fig0],[fig1],[fig6],[fig7] FROM [fig] WHERE [Idx] = 6")),
             (QList<QVariantList>{{2013006LL, qlonglong(reds[0]), qlonglong(reds[5]), qlonglong(typed[6])}}));
    // Position 5 is the line of the sixth draw. Splitting at the line feed leaves the carriage
    // return at the end, which is why the expected text ends with a space and \r.
    QCOMPARE(fileBytes(HistoryText::filePath(Player)).split('\n').at(5),
             QByteArray("2013006 ") + QByteArray::number(reds[0]).rightJustified(2, '0') + ' '
                 + QByteArray::number(reds[1]).rightJustified(2, '0') + ' '
                 + QByteArray::number(reds[2]).rightJustified(2, '0') + ' '
                 + QByteArray::number(reds[3]).rightJustified(2, '0') + ' '
                 + QByteArray::number(reds[4]).rightJustified(2, '0') + ' '
                 + QByteArray::number(reds[5]).rightJustified(2, '0') + ' '
                 + QByteArray::number(typed[6]).rightJustified(2, '0') + " \r");
}

// Two profiles get the same 40 draws and then the same numbers, once descending and once
// ascending. Any parameter worked out before sorting would differ in draw 41.
void TestHistoryStore::manualEntryIgnoresTypedOrder()
{
    const QString other = QStringLiteral("升序");
    Session descending;
    Session ascendingSession(other);
    QVERIFY(descending.store.appendParsedDraws(realHistoryDraws().mid(0, 40)).ok());
    QVERIFY(ascendingSession.store.appendParsedDraws(realHistoryDraws().mid(0, 40)).ok());
    QVERIFY(descending.store.enterNewestDraw({33, 21, 10, 9, 8, 3, 5}).ok());
    QVERIFY(ascendingSession.store.enterNewestDraw({3, 8, 9, 10, 21, 33, 5}).ok());
    for (int c = 0; c < HistoryCache::columnCount(); ++c)
        QCOMPARE(descending.cache.value(c, 41), ascendingSession.cache.value(c, 41));
    QCOMPARE(descending.cache.numbers(41), ascendingSession.cache.numbers(41));
}

// Follows the first draw of a new history, where there is no earlier draw to take an issue,
// omissions or repeats from.
void TestHistoryStore::manualEntryOnEmptyHistory()
{
    Session s;
    QCOMPARE(s.store.nextIssue(), 1LL);
    QCOMPARE(HistoryMessages::entryPrompt(s.store.nextIssue()), QStringLiteral("在右输入 1 历史号码:"));
    const HistoryOutcome outcome = s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9});
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    QCOMPARE(s.cache.issue(1), 1);
    QCOMPARE(s.store.nextIssue(), 2LL);
    // Issues are padded to four digits, so 1 becomes 0001, and the numbers to two.
    QCOMPARE(fileBytes(HistoryText::filePath(Player)), QByteArray("0001 03 07 12 19 25 31 09 \r\n"));
    QCOMPARE(cacheValue(s.cache, "Cnum", 1), 0);
    QCOMPARE(cacheValue(s.cache, "Zynum", 1), 0);

    // Every one of the 38 reds and 18 blues ages, whatever the pools.
    const QList<int> red = omissionRow(QStringLiteral("Ylqs"), 38);
    // All omissions start at 0, so after one draw a number is either 0 because it was drawn or 1
    // because it was not.
    for (int n = 1; n <= 38; ++n)
        QCOMPARE(red.at(n - 1), QList<int>({3, 7, 12, 19, 25, 31}).contains(n) ? 0 : 1);
    const QList<int> blue = omissionRow(QStringLiteral("YlqsB"), 18);
    for (int n = 1; n <= 18; ++n)
        QCOMPARE(blue.at(n - 1), n == 9 ? 0 : 1);
    const QList<ProbabilityRow> gailv = probabilityRows(QStringLiteral("Gailv"));
    QCOMPARE(gailv.at(2).Number, 3);
    QCOMPARE(gailv.at(2).Glnum, 1);
    // One appearance among the six reds of a single draw: 1 / 6 * 100, about 16.67.
    QCOMPARE(gailv.at(2).gailv, 100.0 / 6);
    // Position 37 is number 38. It lies above the pool but still has a row, with zero values.
    QCOMPARE(gailv.at(37), (ProbabilityRow{38, 0.0, 0}));
    // A single draw has a single blue, so number 9 stands at 1 / 1 * 100 = 100.
    QCOMPARE(probabilityRows(QStringLiteral("GailvB")).at(8), (ProbabilityRow{9, 100.0, 1}));
    QCOMPARE(rows(workbenchPath(), QStringLiteral("SELECT * FROM [fig]")),
             (QList<QVariantList>{{1LL, 1LL, 3LL, 7LL, 12LL, 19LL, 25LL, 31LL, 9LL}}));
}

// Shows the two ageing rules side by side on numbers above the pools: four draws read leave red 34
// at 0, and two typed draws then raise it to 2.
void TestHistoryStore::manualEntryAgesEveryNumber()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 4)).ok());
    QCOMPARE(omissionRow(QStringLiteral("Ylqs"), 38).at(33), 0);   // a read ages the pool only
    QVERIFY(s.store.enterNewestDraw({1, 2, 3, 4, 5, 6, 1}).ok());
    QVERIFY(s.store.enterNewestDraw({1, 2, 3, 4, 5, 7, 1}).ok());
    QCOMPARE(omissionRow(QStringLiteral("Ylqs"), 38).at(33), 2);
    QCOMPARE(omissionRow(QStringLiteral("YlqsB"), 18).at(17), 2);
    QCOMPARE(s.omissions.redOmission()[38], 2);
    // This total counts draws, not numbers: four read and two typed give 6, not 36.
    QCOMPARE(s.omissions.drawnNumberTotal(), 6);
}

// Columns are counted as in the table on screen: 1 is the issue, 2 to 7 are the reds and 8 is the
// blue. Column 4 is therefore the third red, 6 here, which must stay strictly between its
// neighbours 5 and 12.
void TestHistoryStore::editNumber_data()
{
    // Draw 2 is 01 05 06 12 20 30 + 09; the pools are 33 and 16.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");   // 0: refused
    QTest::newRow("红3 equal to 红2") << 4 << QStringLiteral("05") << 0;
    QTest::newRow("红3 equal to 红4") << 4 << QStringLiteral("12") << 0;
    QTest::newRow("红3 just above 红2") << 4 << QStringLiteral("07") << 7;
    QTest::newRow("红3 just below 红4") << 4 << QStringLiteral("11") << 11;
    // 6.5 becomes 6, the even neighbour, while 7.5 below becomes 8. The result 6 is what the cell
    // already holds, and the edit still counts as accepted.
    QTest::newRow("红3 half to even down") << 4 << QStringLiteral("6.5") << 6;
    QTest::newRow("红3 half to even up") << 4 << QStringLiteral("7.5") << 8;
    QTest::newRow("红1 zero") << 2 << QStringLiteral("0") << 0;
    QTest::newRow("红1 not a number") << 2 << QStringLiteral("abc") << 0;
    QTest::newRow("红6 RedMax + 1") << 7 << QStringLiteral("34") << 0;
    QTest::newRow("红6 RedMax") << 7 << QStringLiteral("33") << 33;
    QTest::newRow("blue 0") << 8 << QStringLiteral("0") << 0;
    QTest::newRow("blue BlueMax + 1") << 8 << QStringLiteral("17") << 0;
    QTest::newRow("blue BlueMax") << 8 << QStringLiteral("16") << 16;
}

// Refused edits must leave the cache and the table as they were; accepted ones must reach the
// cache, the history and the workbench copy. The edited draw lies between two others, so its
// parameters have a draw before it.
void TestHistoryStore::editNumber()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, stored);
    Session s;
    QVERIFY(s.store.appendParsedDraws({draw(2003001, {2, 8, 15, 21, 27, 30}, 5), draw(2003002, {1, 5, 6, 12, 20, 30}, 9),
                                       draw(2003003, {3, 8, 9, 10, 21, 33}, 5)})
                .ok());
    // A copy taken before the edit, to compare against after a refusal.
    const HistoryCache::DrawNumbers before = s.cache.numbers(2);
    // Screen columns start at 1 and the fields at fig0, so column 4 is stored in fig3.
    const QString figColumn = QStringLiteral("fig%1").arg(column - 1);
    const HistoryOutcome outcome = s.store.editCell(2, column, text);
    if (stored == 0) {
        QCOMPARE(outcome.kind, HistoryOutcome::Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("输入错误!!!"));
        QCOMPARE(outcome.message, QStringLiteral("输入历史号的大小务必在当地的选号范围之内,并且按照由小到大的顺序排列."));
        QCOMPARE(s.cache.numbers(2), before);
        QCOMPARE(storedValue(figColumn, 2), before[size_t(column - 1)]);
        return;
    }
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    // The cell is reported with the stored number as text, not with what was typed: 07 comes back
    // as 7.
    QCOMPARE(outcome.changedCells, (QList<HistoryOutcome::Cell>{{2, column, QString::number(stored)}}));
    QCOMPARE(s.cache.numbers(2)[size_t(column - 1)], stored);
    QCOMPARE(storedValue(figColumn, 2), stored);
    QCOMPARE(queryValue(workbenchPath(), QStringLiteral("SELECT [%1] FROM [fig] WHERE [idx] = 2").arg(figColumn)).toInt(),
             stored);
    QString mismatch;
    // An edited number changes parameters too, so the whole row must still match the cache.
    QVERIFY2(tableMatchesCache(s.cache, &mismatch), qPrintable(mismatch));
}

// A new issue must be positive and above the one in the row before; the rows after it are numbered
// on from there.
void TestHistoryStore::editIssue_data()
{
    // Rows 1..8 hold the issues 2013001..2013008.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("issue");   // 0: refused
    QTest::newRow("not a number") << 5 << QStringLiteral("abc") << 0;
    QTest::newRow("zero") << 5 << QStringLiteral("0") << 0;
    QTest::newRow("negative") << 5 << QStringLiteral("-5") << 0;
    QTest::newRow("equal to the row above") << 5 << QStringLiteral("2013004") << 0;
    QTest::newRow("below the row above") << 5 << QStringLiteral("2013003") << 0;
    // Row 5 itself would fit into an int, but row 8 would get 2147483646 + 3 = 2147483649, above
    // the largest value 2147483647. The check must cover the last row, not only the edited one.
    QTest::newRow("later rows would overflow") << 5 << QStringLiteral("2147483646") << 0;
    QTest::newRow("above the row above") << 5 << QStringLiteral("2013010") << 2013010;
    // The first row has no row above it, so any positive issue will do.
    QTest::newRow("first row, small") << 1 << QStringLiteral("5") << 5;
    QTest::newRow("newest row") << 8 << QStringLiteral("2013100") << 2013100;
}

// An accepted issue renumbers its row and the later ones. With 2013010 in row 5, rows 1 to 4 keep
// their issues and rows 5 to 8 become 2013010 to 2013013.
void TestHistoryStore::editIssue()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, issue);
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 8)).ok());
    const QList<QVariantList> omissionIssues = rows(historyPath(), QStringLiteral("SELECT [Qihao] FROM [Ylqs]"));
    const HistoryOutcome outcome = s.store.editCell(row, 1, text);
    if (issue == 0) {
        QCOMPARE(outcome.kind, HistoryOutcome::Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("输入错误!!!"));
        // All eight rows are checked after a refusal, since a renumbering that stopped halfway
        // would show in a later row.
        for (int d = 1; d <= 8; ++d) {
            QCOMPARE(s.cache.issue(d), 2013000 + d);
            QCOMPARE(storedValue(QStringLiteral("fig0"), d), 2013000 + d);
        }
        return;
    }
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    // One reported cell for each renumbered row: row 5 of 8 gives 4, row 8 gives 1.
    QCOMPARE(outcome.changedCells.size(), 8 - row + 1);
    for (int d = 1; d <= 8; ++d) {
        const int expected = d < row ? 2013000 + d : issue + (d - row);
        QCOMPARE(s.cache.issue(d), expected);
        QCOMPARE(storedValue(QStringLiteral("fig0"), d), expected);
        // Unlike an edited number, an edited issue does not go into the workbench copy; it keeps
        // the issues it was given at the append.
        QCOMPARE(queryValue(workbenchPath(), QStringLiteral("SELECT [fig0] FROM [fig] WHERE [idx] = ?1"), {d}).toInt(),
                 2013000 + d);
        if (d >= row)
            QCOMPARE(outcome.changedCells.at(d - row), (HistoryOutcome::Cell{d, 1, QString::number(expected)}));
    }
    // The omission rows keep their old issues as well.
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT [Qihao] FROM [Ylqs]")), omissionIssues);
    QCOMPARE(s.store.nextIssue(), (long long)(issue + (8 - row) + 1));
}

// Changing 6 to 7 must move one appearance from the old number to the new one, and the
// probabilities, the sum, both databases and the text must follow.
void TestHistoryStore::editMovesCounts()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws({draw(2003001, {1, 5, 6, 12, 20, 30}, 9), draw(2003002, {2, 8, 15, 21, 27, 30}, 5)})
                .ok());
    const int six = s.omissions.redAppearCount()[6];
    const int seven = s.omissions.redAppearCount()[7];
    const int znum = cacheValue(s.cache, "Znum", 1);
    QVERIFY(s.store.editCell(1, 4, QStringLiteral("07")).ok());
    QCOMPARE(s.omissions.redAppearCount()[6], six - 1);
    QCOMPARE(s.omissions.redAppearCount()[7], seven + 1);
    const QList<ProbabilityRow> gailv = probabilityRows(QStringLiteral("Gailv"));
    // Number 6 occurred only in the edited draw, so it falls back to a count and probability of 0.
    QCOMPARE(gailv.at(5), (ProbabilityRow{6, 0.0, 0}));
    QCOMPARE(gailv.at(6).Glnum, 1);
    // One appearance among 2 * 6 = 12 reds, about 8.33.
    QCOMPARE(gailv.at(6).gailv, 100.0 / 12);
    QCOMPARE(storedValue(QStringLiteral("fig3"), 1), 7);
    QCOMPARE(queryValue(workbenchPath(), QStringLiteral("SELECT [fig3] FROM [fig] WHERE [idx] = 1")).toInt(), 7);
    QCOMPARE(cacheValue(s.cache, "Znum", 1), znum + 1);
    QCOMPARE(storedValue(QStringLiteral("Znum"), 1), znum + 1);
    // 29 bytes are the seven digits of the issue with a space, then seven numbers of two digits
    // and a space: 8 + 7 * 3. The line end is left out.
    QCOMPARE(fileBytes(HistoryText::filePath(Player)).left(29), QByteArray("2003001 01 05 07 12 20 30 09 "));

    // An old value of 01 moves the count of number 1 too.
    QVERIFY(s.store.editCell(1, 2, QStringLiteral("2")).ok());
    // Number 1 was in the edited draw alone, so it drops to 0. Number 2 is also in the second draw
    // and reaches 2.
    QCOMPARE(s.omissions.redAppearCount()[1], 0);
    QCOMPARE(s.omissions.redAppearCount()[2], 2);
}

// recomputeParameters() works with the omissions as they stand now, not as they stood before the
// draw. Zynum may therefore change the first time, but running it again must change nothing more.
void TestHistoryStore::paracountIsStable()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 20)).ok());
    const int intYljz = cacheValue(s.cache, "intYljz", 20);
    QVERIFY(s.store.recomputeParameters(20).ok());
    // The newest draw's reds all have omission 0 now.
    QCOMPARE(cacheValue(s.cache, "Zynum", 20), 0);
    QCOMPARE(storedValue(QStringLiteral("Zynum"), 20), 0);
    // intYljz also stems from omissions, yet the recomputation leaves it at the value from the
    // append.
    QCOMPARE(cacheValue(s.cache, "intYljz", 20), intYljz);
    QCOMPARE(storedValue(QStringLiteral("intYljz"), 20), intYljz);

    QVERIFY(s.store.recomputeParameters(10).ok());
    // The row is noted after the first run, as that run may change it; only the second has to give
    // the same row.
    const QList<QVariantList> once = rows(historyPath(), QStringLiteral("SELECT * FROM [fig] WHERE [Idx] = 10"));
    QVERIFY(s.store.recomputeParameters(10).ok());
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT * FROM [fig] WHERE [Idx] = 10")), once);
    QString mismatch;
    QVERIFY2(tableMatchesCache(s.cache, &mismatch), qPrintable(mismatch));

    // There are 20 draws, so 21 is turned down as bad input. The missing row further down is a
    // failure instead.
    QCOMPARE(s.store.recomputeParameters(21).kind, HistoryOutcome::Kind::Refused);

    // A row that vanished from the table is reported; the cache keeps the draw.
    const QList<int> before = {cacheValue(s.cache, "Znum", 5), cacheValue(s.cache, "Cnum", 5), s.cache.red(5, 1)};
    Database(historyPath()).exec(QStringLiteral("DELETE FROM [fig] WHERE [Idx] = 5"));
    const HistoryOutcome missing = s.store.recomputeParameters(5);
    QCOMPARE(missing.kind, HistoryOutcome::Kind::Failed);
    QVERIFY(missing.message.contains(QStringLiteral("第 5 期")));
    // The update must reach the table before the cache takes it over; otherwise these values could
    // differ from the ones noted above.
    QCOMPARE((QList<int>{cacheValue(s.cache, "Znum", 5), cacheValue(s.cache, "Cnum", 5), s.cache.red(5, 1)}), before);
}

// Deletes two draws after an edit. Counts must drop by the numbers as they are now, so Replay gets
// draw 3 with its edited blue.
void TestHistoryStore::deleteTwice()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 10)).ok());
    QVERIFY(s.store.editCell(3, 8, QStringLiteral("16")).ok());   // counts must follow the edit
    QVERIFY(s.store.deleteLast().ok());
    QVERIFY(s.store.deleteLast().ok());
    QCOMPARE(s.cache.drawCount(), 8);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 8);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Ylqs")), 8);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("YlqsB")), 8);
    // Deleting touches the history only: the workbench copy still has its ten rows.
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 10);

    Replay replay;
    for (int d = 1; d <= 8; ++d) {
        // A copy, so that the blue can be changed without touching the shared sample.
        ParsedDraw parsed = realHistoryDraws().at(d - 1);
        if (d == 3)
            parsed.blue = 16;
        replay.next(parsed.reds, parsed.blue);
    }
    for (int n = 1; n <= 33; ++n) {
        QCOMPARE(s.omissions.redAppearCount()[n], replay.redCount[n]);
        QCOMPARE(probabilityRows(QStringLiteral("Gailv")).at(n - 1).Glnum, replay.redCount[n]);
    }
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(s.omissions.blueAppearCount()[n], replay.blueCount[n]);
    // The omissions are those of the newest row left, written when draw 8 was added.
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(s.omissions.redOmission()[n], replay.red[n]);
    QCOMPARE(s.omissions.drawnNumberTotal(), 8);
    QCOMPARE(fileBytes(HistoryText::filePath(Player)).count("\r\n"), 8);
    // The newest draw left is 2013008, and the next issue is counted from it again.
    QCOMPARE(s.store.nextIssue(), 2013009LL);
}

// With the last draw gone there is no omission row to step back to, so omissions and probabilities
// keep their values instead of going to zero. clear() differs in this and resets them.
void TestHistoryStore::deleteTheOnlyDraw()
{
    Session s;
    QVERIFY(s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9}).ok());
    const QList<QVariantList> gailv = rows(historyPath(), QStringLiteral("SELECT * FROM [Gailv]"));
    const OmissionState before = s.omissions;
    QVERIFY(s.store.deleteLast().ok());
    QCOMPARE(s.cache.drawCount(), 0);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 0);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Ylqs")), 0);
    QCOMPARE(rows(historyPath(), QStringLiteral("SELECT * FROM [Gailv]")), gailv);
    QCOMPARE(s.omissions.redOmission(), before.redOmission());
    QCOMPARE(s.omissions.redProbability(), before.redProbability());
    // Checked before the content, because fileBytes() gives an empty array for a missing file too.
    QVERIFY(QFileInfo::exists(HistoryText::filePath(Player)));
    QCOMPARE(fileBytes(HistoryText::filePath(Player)), QByteArray());
    QCOMPARE(s.store.nextIssue(), 1LL);
    QVERIFY(s.store.deleteLast().ok());   // nothing left: nothing happens
    QCOMPARE(s.cache.drawCount(), 0);
}

// clear() empties the draw and omission tables and resets the probabilities of the pool, but
// leaves the exported text and the workbench copy as they are.
void TestHistoryStore::clearKeepsTextAndWorkbench()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 10)).ok());
    // An append does not write the text file, so it is exported here to have something that
    // clear() could harm.
    QVERIFY(s.store.exportHistoryText().ok());
    const QByteArray text = fileBytes(HistoryText::filePath(Player));
    QCOMPARE(text.count("\r\n"), 10);
    {
        Database other(historyPath());
        // Marks number 35, above the pool of 33, to show that the reset stops at the pool.
        // Position 34 below is this number.
        other.exec(QStringLiteral("UPDATE [Gailv] SET [gailv] = 7 WHERE [Number] = 35"));
    }
    QVERIFY(s.store.clear().ok());
    QCOMPARE(s.cache.drawCount(), 0);
    for (const QString &table : {QStringLiteral("fig"), QStringLiteral("Ylqs"), QStringLiteral("YlqsB")})
        QCOMPARE(rowCount(historyPath(), table), 0);
    const QList<ProbabilityRow> gailv = probabilityRows(QStringLiteral("Gailv"));
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(gailv.at(n - 1), (ProbabilityRow{n, 0.0, 0}));
    QCOMPARE(gailv.at(34).gailv, 7.0);
    QCOMPARE(s.omissions.redOmission(), OmissionState().redOmission());
    QCOMPARE(s.omissions.blueAppearCount(), OmissionState().blueAppearCount());
    QCOMPARE(fileBytes(HistoryText::filePath(Player)), text);
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 10);
    QCOMPARE(s.store.nextIssue(), 1LL);

    QVERIFY(s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9}).ok());
    QCOMPARE(s.cache.issue(1), 1);
    QCOMPARE(s.omissions.drawnNumberTotal(), 1);
}

// Fixes the format byte by byte: an issue of 0 or less is left out, a short one is padded to four
// digits, a longer one is written in full, and each line ends with a space and CR LF.
void TestHistoryStore::textFileBytes()
{
    HistoryCache cache;
    // Parameter values do not appear in the text, so zeros are enough here.
    const int none[37] = {};
    cache.setDraw(1, 2003001, {5, 12, 17, 21, 28, 33}, 9, std::span<const int>(none));
    cache.setDraw(2, 0, {1, 2, 3, 4, 5, 6}, 16, std::span<const int>(none));
    cache.setDraw(3, 42, {10, 11, 12, 13, 14, 15}, 1, std::span<const int>(none));
    cache.setDraw(4, -3, {7, 8, 9, 30, 31, 32}, 2, std::span<const int>(none));
    cache.setDraw(5, 20031, {7, 8, 9, 30, 31, 32}, 2, std::span<const int>(none));
    cache.setDrawCount(5);
    QCOMPARE(HistoryText::render(cache), QByteArray("2003001 05 12 17 21 28 33 09 \r\n"
                                                    "01 02 03 04 05 06 16 \r\n"
                                                    "0042 10 11 12 13 14 15 01 \r\n"
                                                    "07 08 09 30 31 32 02 \r\n"
                                                    "20031 07 08 09 30 31 32 02 \r\n"));
    // The draw count decides what is written. The numbers set above are still in the cache but no
    // longer belong to the history.
    cache.setDrawCount(0);
    QCOMPARE(HistoryText::render(cache), QByteArray());

    // The folder is created when missing, and nothing but the file is left there.
    cache.setDrawCount(1);
    QVERIFY(!QFileInfo::exists(ProgramFolder::historyTextFolder()));
    QString error;
    QVERIFY2(HistoryText::write(Player, cache, &error), qPrintable(error));
    QCOMPARE(fileBytes(HistoryText::filePath(Player)), QByteArray("2003001 05 12 17 21 28 33 09 \r\n"));
    // Looks at the whole folder and not just at the file, so a temporary file left behind would
    // fail the test.
    QCOMPARE(QDir(ProgramFolder::historyTextFolder()).entryList(QDir::Files),
             QStringList{Player + QStringLiteral(" 双色号码.TXT")});
    // A profile name becomes part of a path. One that would lead out of the folder must be
    // refused, not written.
    QVERIFY(!HistoryText::write(QStringLiteral("../escape"), cache, &error));
}

// Checks when the store writes the text and what happens if it cannot: the draw is kept and the
// trouble is reported as a warning, not as a failure.
void TestHistoryStore::textFileOfTheStore()
{
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 2)).ok());
    QVERIFY(!QFileInfo::exists(HistoryText::filePath(Player)));   // a read does not write it
    QCOMPARE(s.store.historyTextPath(),
             ProgramFolder::root() + QStringLiteral("/双色历史号码/测试玩家 双色号码.TXT"));
    QVERIFY(s.store.exportHistoryText().ok());
    QCOMPARE(fileBytes(s.store.historyTextPath()),
             QByteArray("2013001 06 08 14 15 24 25 06 \r\n2013002 01 16 18 22 28 30 12 \r\n"));

    // A file that cannot be replaced is reported, and the old text stays whole.
    QFile::remove(s.store.historyTextPath());
    // A folder in the file's place blocks the replacement without depending on access rights.
    QVERIFY(QDir().mkdir(s.store.historyTextPath()));
    const HistoryOutcome entered = s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9});
    QVERIFY(entered.ok());
    QCOMPARE(entered.warnings.size(), 1);
    QVERIFY(entered.warnings.first().contains(QStringLiteral("双色号码.TXT")));
    QCOMPARE(s.cache.drawCount(), 3);
}

void TestHistoryStore::recoversMissingFolder()
{
    const QString folder = ProgramFolder::profileFolder(Player);
    QVERIFY(!QFileInfo::exists(folder));
    Session s;
    QVERIFY(s.opened.ready());
    // The list is compared as a whole, so the order of the three names counts as well.
    QCOMPARE(s.opened.databases.restoredFiles,
             (QStringList{Player + QStringLiteral(".mdb"), QStringLiteral("numsave.mdb"), QStringLiteral("filnum.mdb")}));
    QVERIFY(s.opened.databases.notice.isEmpty());
    QVERIFY(!QFileInfo::exists(ProgramFolder::profileFile(Player, QStringLiteral("filnumR.mdb"))));
    QVERIFY(!QFileInfo::exists(ProgramFolder::profileFile(Player, QStringLiteral("Gailv.mdb"))));
    QCOMPARE(s.cache.drawCount(), 0);
    QVERIFY(s.cache.paramsLoaded());
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
}

// Each database is restored on its own. The history is removed first, then the workbench file, and
// the player's saved selection must survive both.
void TestHistoryStore::restoresOnlyTheMissingHistory()
{
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    // Done while no session is open. The row stands for data of the player's own, which a restore
    // must not overwrite.
    Database(selectionsPath()).run(QStringLiteral("INSERT INTO [SAVE]([Name]) VALUES ('我的选号')"));
    QVERIFY(QFile::remove(historyPath()));
    Session s;
    QVERIFY(s.opened.ready());
    QCOMPARE(s.opened.databases.restoredFiles, QStringList{Player + QStringLiteral(".mdb")});
    QCOMPARE(s.cache.drawCount(), 0);
    QCOMPARE(rowCount(selectionsPath(), QStringLiteral("SAVE")), 1);
    // The workbench copy follows the history it was made from, never the old one.
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 0);
    QVERIFY(s.opened.databases.workbenchCopyRebuilt);

    // Only the workbench database missing: the history keeps its draws.
    s.store.close();
    // A closed store answers a write with a failure. It is also closed so that the workbench file
    // can be removed without an open connection to it.
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 1)).kind == HistoryOutcome::Kind::Failed);
    QVERIFY(QFile::remove(workbenchPath()));
    Session again;
    QCOMPARE(again.opened.databases.restoredFiles, QStringList{QStringLiteral("filnum.mdb")});
    // The history is empty at this point, so the new copy must be empty too.
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 0);
    QCOMPARE(rowCount(selectionsPath(), QStringLiteral("SAVE")), 1);
}

void TestHistoryStore::movesDamagedHistoryAside_data()
{
    QTest::addColumn<QString>("damage");   // a table to drop, or empty for a file that is no database
    QTest::newRow("without Ylqs") << QStringLiteral("Ylqs");
    QTest::newRow("without fig") << QStringLiteral("fig");
    QTest::newRow("not a database") << QString();
}

// A damaged history is renamed and a new one put in its place. The old file must be kept, as it
// may hold draws, and the notice must tell the player where it went.
void TestHistoryStore::movesDamagedHistoryAside()
{
    QFETCH(QString, damage);
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    QByteArray damagedBytes;
    if (damage.isEmpty()) {
        // Repeated to give a file of some size whose content is not a database, so opening it
        // fails for its content and not for being empty.
        damagedBytes = QByteArray("这不是数据库 ").repeated(200);
        writeBytes(historyPath(), damagedBytes);
    } else {
        Database(historyPath()).exec(QStringLiteral("DROP TABLE [%1]").arg(damage));
    }
    Session s;
    QVERIFY(s.opened.ready());
    const QString moved = s.opened.databases.movedHistoryPath;
    QVERIFY(moved.startsWith(historyPath() + QStringLiteral(".damaged-")));
    QVERIFY(QFileInfo::exists(moved));
    QVERIFY(s.opened.databases.notice.contains(QDir::toNativeSeparators(moved)));
    QCOMPARE(s.opened.databases.noticeTitle, HistoryMessages::RepairTitle);
    // This list names files that were missing. A damaged file that was replaced is reported
    // through its new path instead.
    QCOMPARE(s.opened.databases.restoredFiles, QStringList());
    if (damage.isEmpty()) {
        QCOMPARE(fileBytes(moved), damagedBytes);
    } else {
        QVERIFY(s.opened.databases.notice.contains(damage));
        // Where fig itself was dropped there is nothing to count; otherwise the three draws must
        // still be in the moved file.
        if (damage != QStringLiteral("fig"))
            QCOMPARE(rowCount(moved, QStringLiteral("fig")), 3);
    }
    QCOMPARE(s.cache.drawCount(), 0);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 0);
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 2)).ok());
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 2);
}

void TestHistoryStore::unreadableFileEndsTheProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("numsave.mdb") << QStringLiteral("numsave.mdb");
    QTest::newRow("filnum.mdb") << QStringLiteral("filnum.mdb");
}

// Unlike the history, these two files are not replaced when their content is no database: the
// start reports Fatal, leaves the store closed and changes nothing on disk.
void TestHistoryStore::unreadableFileEndsTheProgram()
{
    QFETCH(QString, file);
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    const QByteArray garbage = QByteArray("not a database at all ").repeated(100);
    writeBytes(ProgramFolder::profileFile(Player, file), garbage);
    Session s;
    QCOMPARE(s.opened.databases.status, ProfileDatabases::Opened::Status::Fatal);
    QCOMPARE(s.opened.databases.errorText,
             QStringLiteral("数据库读写错误,程序即将退出!请您删除该用户名,然后新建用户进入."));
    QCOMPARE(s.opened.databases.errorTitle, QStringLiteral("数据库错误"));
    QVERIFY(!s.store.isOpen());
    QCOMPARE(fileBytes(ProgramFolder::profileFile(Player, file)), garbage);
    QCOMPARE(rowCount(historyPath(), QStringLiteral("fig")), 3);
}

void TestHistoryStore::reportsShortProbabilityTables()
{
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
        // Shows that a complete table is reported as complete, so the opposite result further down
        // comes from the deletion.
        QVERIFY(first.opened.probabilityRowsComplete);
    }
    Database(historyPath()).exec(QStringLiteral("DELETE FROM [Gailv] WHERE [Number] > 20"));
    Session s;
    QVERIFY(s.opened.ready());
    QVERIFY(!s.opened.probabilityRowsComplete);
    QCOMPARE(s.cache.drawCount(), 3);
    // Writers still store the draw; the rows that exist are rewritten.
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(3, 1)).ok());
    // The rows 21 and up stay missing: the append updates existing rows and adds none.
    QCOMPARE(rowCount(historyPath(), QStringLiteral("Gailv")), 20);
}

// Drops one lesser table from each database. They are added back in place without a notice, while
// a history without fig or Ylqs is moved aside.
void TestHistoryStore::addsLostTablesBack()
{
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    Database(selectionsPath()).run(QStringLiteral("INSERT INTO [SAVE]([Name]) VALUES ('我的选号')"));
    Database(selectionsPath()).exec(QStringLiteral("DROP TABLE [SAVEdan]"));
    Database(workbenchPath()).exec(QStringLiteral("DROP TABLE [Xhmb]"));
    Database(historyPath()).exec(QStringLiteral("DROP TABLE [GailvtmpB]"));
    Session s;
    QVERIFY(s.opened.ready());
    QVERIFY(s.opened.databases.notice.isEmpty());
    QCOMPARE(s.cache.drawCount(), 3);
    QVERIFY(Database(selectionsPath()).tableExists(QStringLiteral("SAVEdan")));
    QVERIFY(Database(workbenchPath()).tableExists(QStringLiteral("Xhmb")));
    // The table must come back with its 18 rows, not merely exist.
    QCOMPARE(rowCount(historyPath(), QStringLiteral("GailvtmpB")), 18);
    QCOMPARE(rowCount(selectionsPath(), QStringLiteral("SAVE")), 1);
    QCOMPARE(rowCount(workbenchPath(), QStringLiteral("fig")), 3);
}

// ------------------------------------------------ the copy and the files

void TestHistoryStore::workbenchCopyIsRebuiltAtOpen_data()
{
    QTest::addColumn<QString>("drift");   // run on filnum.mdb between two starts; empty: none
    QTest::newRow("in step") << QString();
    QTest::newRow("newest draws missing") << QStringLiteral("DELETE FROM [fig] WHERE [idx] > 1000");
    // The newest 500 rows and the first 500 stay in place, so comparing the newest draw alone
    // would not notice the gap.
    QTest::newRow("a hole of 1,054 draws") << QStringLiteral("DELETE FROM [fig] WHERE [idx] BETWEEN 501 AND 1554");
    // The highest idx and the newest draw look right here; the doubled number of rows gives it
    // away.
    QTest::newRow("every idx twice") << QStringLiteral("INSERT INTO [fig] SELECT * FROM [fig]");
    // The expression always picks another blue within 1 to 16: 4 becomes 5 and 16 becomes 1. The
    // row count and the indexes stay right, so only comparing the numbers finds this.
    QTest::newRow("newest draw differs")
        << QStringLiteral("UPDATE [fig] SET [fig7] = [fig7] % 16 + 1 WHERE [idx] = (SELECT MAX([idx]) FROM [fig])");
    QTest::newRow("empty") << QStringLiteral("DELETE FROM [fig]");
}

// The start must find a copy that drifted from the history and build it again, and must leave one
// in step alone. The flag is checked both ways, or a start that always rebuilt would pass.
void TestHistoryStore::workbenchCopyIsRebuiltAtOpen()
{
    QFETCH(QString, drift);
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws()).ok());
    }
    const QList<QVariantList> history = historyDrawRows();
    QCOMPARE(workbenchCopyRows(), history);
    if (!drift.isEmpty())
        Database(workbenchPath()).exec(drift);

    Session s;
    QVERIFY(s.opened.ready());
    QCOMPARE(s.opened.databases.workbenchCopyRebuilt, !drift.isEmpty());
    QCOMPARE(workbenchCopyRows(), history);
    // Later writes keep it so.
    QVERIFY(s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9}).ok());
    QCOMPARE(workbenchCopyRows(), historyDrawRows());
}

void TestHistoryStore::killedWritesLeaveNoLastingDrift_data()
{
    QTest::addColumn<bool>("replaceAll");
    // Killed the first time this file's log reaches the disk during the write.
    // The history's log is written first: its first sync is within the
    // history's part of the commit. The copy's log follows: by its first sync
    // the history's part is committed and the copy's is not.
    QTest::addColumn<QString>("syncedFile");
    QTest::newRow("append, killed between history and copy") << false << QStringLiteral("filnum.mdb");
    QTest::newRow("replacement, killed between history and copy") << true << QStringLiteral("filnum.mdb");
    QTest::newRow("append, killed while the history commits") << false << Player + QStringLiteral(".mdb");
}

// A write commits to the history first and to the copy second. A kill between the two leaves the
// history ahead, and the next start must mend this from the history. A kill within the history's
// part must leave the old 300 draws.
void TestHistoryStore::killedWritesLeaveNoLastingDrift()
{
    QFETCH(bool, replaceAll);
    QFETCH(QString, syncedFile);
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 300)).ok());
    }
    // The child stops inside the write, right after the named file's log was
    // synced to disk, and is killed there with SIGKILL.
    const QByteArray stopAt = (QStringLiteral("/") + syncedFile + QStringLiteral("-wal")).toUtf8();
    const bool killed = ChildProcess::killAfter(1, [&](const std::function<void()> &report) {
        // Opening the databases may sync the log as well. The watch is disarmed until the write
        // begins, so the stop falls inside the write.
        bool armed = false;
        SqliteSyncWatch::install([&](const char *path) {
            // The pattern begins with a slash, so it matches a whole file name at the end of the
            // path.
            if (!armed || !QByteArray(path).endsWith(stopAt))
                return;
            // Reports first, then waits without end, so the process never gets past this sync.
            // pause() returns after a handled signal, hence the loop.
            report();
            for (;;)
                pause();
        });
        Session child;
        // Leaves without reporting, so a child that could not open its databases is not taken for
        // one stopped in the write.
        if (!child.opened.ready())
            return;
        armed = true;
        if (replaceAll)
            child.store.replaceAllDraws(realHistoryDraws().mid(1000, 50));
        else
            child.store.appendParsedDraws(realHistoryDraws().mid(300, 50));
    });
    QVERIFY(killed);

    // The history's part was committed, the copy's was not: the start finds
    // them apart and builds the copy again.
    const bool apart = syncedFile == QStringLiteral("filnum.mdb");
    Session s;
    QVERIFY(s.opened.ready());
    QCOMPARE(s.opened.databases.workbenchCopyRebuilt, apart);
    // Where the history was committed, it holds the 50 replacement draws or 300 + 50 = 350;
    // otherwise the write is lost as a whole and 300 remain.
    QCOMPARE(s.cache.drawCount(), apart ? (replaceAll ? 50 : 350) : 300);
    QCOMPARE(workbenchCopyRows(), historyDrawRows());
    QString mismatch;
    QVERIFY2(tableMatchesCache(s.cache, &mismatch), qPrintable(mismatch));
    // Later appends keep the two in step.
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(1100, 10)).ok());
    QCOMPARE(workbenchCopyRows(), historyDrawRows());
}

void TestHistoryStore::emptyDatabaseFileIsMovedAside_data()
{
    QTest::addColumn<QString>("file");   // empty: the history database
    QTest::addColumn<QString>("title");
    QTest::newRow("history") << QString() << HistoryMessages::RepairTitle;
    QTest::newRow("filnum.mdb") << QStringLiteral("filnum.mdb") << HistoryMessages::WorkbenchRepairTitle;
}

// SQLite takes a file of zero bytes for a valid database without tables, so opening it gives no
// error. The missing tables must be noticed instead, and then filnum.mdb is moved aside too, not
// reported as fatal.
void TestHistoryStore::emptyDatabaseFileIsMovedAside()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    const QString path = file.isEmpty() ? historyPath() : ProgramFolder::profileFile(Player, file);
    // A log left beside the file could bring back pages of the old database, and the file would
    // not be empty for SQLite.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    writeBytes(path, QByteArray());

    Session s;
    QVERIFY(s.opened.ready());
    const ProfileDatabases::Opened &opened = s.opened.databases;
    const QString moved = file.isEmpty() ? opened.movedHistoryPath : opened.movedWorkbenchPath;
    QVERIFY(moved.startsWith(path + QStringLiteral(".damaged-")));
    // The empty file itself is moved, so it has no bytes in its new place either.
    QCOMPARE(QFileInfo(moved).size(), 0);
    QCOMPARE(opened.noticeTitle, title);
    QVERIFY(opened.notice.contains(QDir::toNativeSeparators(path)));
    QVERIFY(opened.notice.contains(HistoryMessages::DatabaseHoldsNoTable));
    QVERIFY(opened.notice.contains(QDir::toNativeSeparators(moved)));
    // The file in its place is whole; a new copy of the history follows it.
    QCOMPARE(s.cache.drawCount(), file.isEmpty() ? 0 : 3);
    QCOMPARE(workbenchCopyRows(), historyDrawRows());
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(3, 2)).ok());
    QCOMPARE(workbenchCopyRows(), historyDrawRows());
}

void TestHistoryStore::repairNeverCopiesADamagedTemplate()
{
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    // The template beside the program and the profile's history both damaged:
    // a repair from the template would only copy the damage.
    const QByteArray damage = QByteArray("坏了 ").repeated(300);
    writeBytes(TemplateDatabases::templatePath(DatabaseKind::History), damage);
    writeBytes(historyPath(), damage);
    // The first start repairs and says so. The second must have nothing to repair, which shows
    // that the first put a whole database in place and not the damaged template.
    for (int start = 1; start <= 2; ++start) {
        Session s;
        QVERIFY2(s.opened.ready(), qPrintable(s.opened.databases.errorText));
        QCOMPARE(s.opened.databases.notice.isEmpty(), start == 2);
        // On the second start these two draws are already stored, and the append still accepts
        // them: it does not refuse repeated issues.
        QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 2)).ok());
    }
}

void TestHistoryStore::leftoversAreRemovedAtOpen()
{
    {
        Session first;
        QVERIFY(first.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    }
    // Downloads the player turned down or that were refused, and whole writes
    // that a crash cut off.
    const QStringList leftovers = {HistoryDownload::MainDatabaseName,
                                   HistoryDownload::MainDatabaseName + QStringLiteral("-journal"),
                                   HistoryDownload::FallbackDatabaseName,
                                   HistoryDownload::FallbackDatabaseName + QStringLiteral("-wal"),
                                   Player + QStringLiteral(".mdb.new"), QStringLiteral("filnum.mdb.new"),
                                   QStringLiteral("numsave.mdb.new")};
    for (const QString &name : leftovers)
        writeBytes(ProgramFolder::profileFile(Player, name), "left over");
    // Has the same ending as the databases but is none of the known names, so removal must go by
    // name and not by pattern.
    writeBytes(ProgramFolder::profileFile(Player, QStringLiteral("我的笔记.mdb")), "mine");

    Session s;
    QVERIFY(s.opened.ready());
    for (const QString &name : leftovers)
        QVERIFY2(!QFileInfo::exists(ProgramFolder::profileFile(Player, name)), qPrintable(name));
    QCOMPARE(fileBytes(ProgramFolder::profileFile(Player, QStringLiteral("我的笔记.mdb"))), QByteArray("mine"));
    QCOMPARE(s.cache.drawCount(), 3);
}

void TestHistoryStore::historyTextNeverFollowsALink_data()
{
    QTest::addColumn<QString>("link");   // "file": the text is a link; "folder": its folder is
    QTest::addColumn<bool>("inside");    // the link leads into the program folder
    QTest::newRow("text links outside") << QStringLiteral("file") << false;
    QTest::newRow("text links to the history database") << QStringLiteral("file") << true;
    QTest::newRow("folder links outside") << QStringLiteral("folder") << false;
}

// Writing through a link would overwrite a file elsewhere, or the history database itself. The
// store must refuse with a warning, leave the target alone and still keep the typed draw.
void TestHistoryStore::historyTextNeverFollowsALink()
{
    QFETCH(QString, link);
    QFETCH(bool, inside);
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 3)).ok());
    QTemporaryDir outside;
    const QByteArray precious = "someone else's file";
    // The outside file has the name of the history text, so a write through the linked folder
    // would hit exactly this file.
    QString target = inside ? historyPath() : outside.filePath(s.store.profileName() + QStringLiteral(" 双色号码.TXT"));
    if (!inside)
        writeBytes(target, precious);
    const QByteArray targetBefore = fileBytes(target);
    if (link == QStringLiteral("file")) {
        // The append wrote no text, so the folder does not exist yet and has to be made before a
        // link can be placed in it.
        QVERIFY(QDir().mkpath(ProgramFolder::historyTextFolder()));
        QVERIFY(QFile::link(target, s.store.historyTextPath()));
    } else {
        // Works because that folder is still missing: the link takes its place.
        QVERIFY(QFile::link(outside.path(), ProgramFolder::historyTextFolder()));
    }

    const HistoryOutcome entered = s.store.enterNewestDraw({3, 7, 12, 19, 25, 31, 9});
    QVERIFY(entered.ok());
    QCOMPARE(entered.warnings.size(), 1);
    QVERIFY2(entered.warnings.first().contains(HistoryMessages::NotAPlainFile), qPrintable(entered.warnings.first()));
    // For the link to the history database, the typed draw is in the -wal log beside it while the
    // session is open, so the main file's bytes stay the same unless the text is written over
    // them.
    QCOMPARE(fileBytes(target), targetBefore);
    QCOMPARE(s.cache.drawCount(), 4);
}

// A line takes 31 bytes, so the first text has 3100 and the second, with 300 draws, would need
// 9300. The child is limited to 3200, enough for the old text but not for the new one, and must
// fail while the old file stays whole.
void TestHistoryStore::historyTextIsNeverLeftCut()
{
    // Small enough to pass through the file's write buffer, where a write cut
    // short would only show when the buffer is written out.
    Session s;
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(0, 100)).ok());
    QVERIFY(s.store.exportHistoryText().ok());
    const QByteArray before = fileBytes(s.store.historyTextPath());
    QVERIFY(s.store.appendParsedDraws(realHistoryDraws().mid(100, 200)).ok());
    // An open SQLite connection must not be carried into a forked child. The cache keeps its draws
    // after closing, and that is all the child needs.
    s.store.close();

    // The disk fills up while the longer text is written.
    const int written = ChildProcess::run(
        [&s] {
            QString error;
            // The child can hand back a number only, so success becomes 1 and failure 0; the error
            // text stays behind in the child.
            return HistoryText::write(Player, s.cache, &error) ? 1 : 0;
        },
        before.size() + 100);
    QCOMPARE(written, 0);
    QCOMPARE(fileBytes(s.store.historyTextPath()), before);
    // Just the old text may be in the folder: the partly written new one must have been removed.
    QCOMPARE(QDir(ProgramFolder::historyTextFolder()).entryList(QDir::Files).size(), 1);
}

// Runs the tests with a core application, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "TestHistoryStore.moc"
