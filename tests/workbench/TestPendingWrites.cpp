/*
 * These tests check what becomes of a table write that fails, using real files in a temporary home
 * folder and scripted dialog answers. Each test gets a store from an AppSession, provokes a
 * failure with a database lock, a file size limit or a directory in the way, and then looks at
 * what is still pending. After that, draining the session makes the final attempt. The disk is
 * judged through a second store on the same folder, so the memory of the store under test can't
 * hide a missing write.
 */
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include "app/AppSession.h"
#include "data/Database.h"
#include "platform/ScriptedDialogs.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"

#include <QDir>
#include <QTest>


namespace {

// Builds every ticket of six reds out of 1..reds combined with one blue out of 1..blues, so row
// counts can be worked out by hand: multiPick(9, 2) gives 84 * 2 = 168 rows and multiPick(8, 1)
// gives 28. Tests tell the old table from the new one by these counts.
std::shared_ptr<CombinationTable> multiPick(int reds, int blues)
{
    QList<int> pool, blueList;
    for (int r = 1; r <= reds; ++r)
        pool << r;
    for (int b = 1; b <= blues; ++b)
        blueList << b;
    return MultiPickGenerator::generate(CombinationBallSet::fullTicket(), pool, blueList).table;
}

// What a later run of the program finds in the file.
std::shared_ptr<const CombinationTable> reopened(const QString &folder, const QString &name)
{
    // A new store has nothing pending, so the read shows the file's content even while the store
    // under test holds a newer table in memory.
    CombinationStore later(folder);
    return later.read(name);
}

} // namespace

// The way out of the program: writes that failed stay pending, are retried
// when the window closes and at the end, and the player decides about what
// still cannot be written.
class TestPendingWrites : public QObject
{
    Q_OBJECT

private:
    // Installed by pointer for the length of a test, then removed in cleanup(). Clearing it in
    // init() keeps answers and shown messages from leaking into the next test.
    ScriptedDialogs m_dialogs;

private Q_SLOTS:
    void init()
    {
        m_dialogs.clear();
        Dialogs::install(&m_dialogs);
        // A short busy timeout lets a write against a locked file give up quickly; cleanup() sets
        // 10000 again.
        CombinationFile::setBusyTimeout(200);
    }
    void cleanup()
    {
        Dialogs::install(nullptr);
        CombinationFile::setBusyTimeout(10000);
    }

    void aStepWrittenWhileTheFileIsLockedReachesTheDiskAtTheEnd()
    {
        TestHome home;
        AppSession session;
        const auto store = CombinationStore::forSession(session, home.path());
        // Asking again for the same session and folder must give the same store, otherwise
        // draining the session could miss the writes pending here.
        QCOMPARE(CombinationStore::forSession(session, home.path()), store);
        CombinationLease lease = store->replace(QStringLiteral("zuhe"), multiPick(9, 2));
        // The first version has to be on disk before the lock is taken, because the check under
        // the lock expects its 168 rows there.
        QCOMPARE(lease.waitForWrites(), QStringList());
        {
            // Another process holds the file past the busy timeout.
            Database other(store->filePath(QStringLiteral("zuhe")));
            // BEGIN IMMEDIATE takes SQLite's write lock but still admits readers, which is why
            // reopened() can read the old table while the step's write fails.
            other.exec(QStringLiteral("BEGIN IMMEDIATE"));
            CombinationCommands::invertAll(lease.table());
            QVERIFY(lease.commitStep());
            // The window closes with no later step: its retry fails as well.
            lease.release();
            QVERIFY(!store->waitForWrites().isEmpty());
            QCOMPARE(store->unsavedWrites().size(), 1);
            QVERIFY(store->unsavedWrites().first().contains(QStringLiteral("zuhe")));
            QCOMPARE(reopened(home.path(), QStringLiteral("zuhe"))->survivorCount(), qint64(168));
            other.exec(QStringLiteral("ROLLBACK"));
        }
        // The lock must be gone by now: this is the last attempt, and a failure here would bring
        // up a dialog.
        session.drainPendingWrites();
        QVERIFY(m_dialogs.shown().isEmpty());
        QCOMPARE(store->unsavedWrites(), QStringList());
        const auto table = reopened(home.path(), QStringLiteral("zuhe"));
        // Inverting a table in which all 168 rows survived leaves none, so 0 proves that the step
        // itself reached the file, along with its reason text.
        QCOMPARE(table->survivorCount(), qint64(0));
        QCOMPARE(table->fliter(0), QStringLiteral("全部反选-"));
    }

    // Another program holds the file locked past the busy timeout while the
    // player makes a new table: the file's version cannot be read, which is
    // no sign of a newer table on disk. The new table stays pending and is
    // listed, and once the lock is gone it is written (by the window's next
    // step, or at the end), numbered above the table the file held.
    void aNewTableMadeWhileTheFileIsLockedIsWrittenLater_data()
    {
        QTest::addColumn<bool>("windowStaysOpen");
        QTest::newRow("retried by the next step") << true;
        QTest::newRow("retried at the end") << false;
    }
    void aNewTableMadeWhileTheFileIsLockedIsWrittenLater()
    {
        QFETCH(bool, windowStaysOpen);
        TestHome home;
        {
            // Three replacements of the same name bring the file to version 3. The flush makes
            // sure this is on disk before the session under test starts.
            CombinationStore earlier(home.path());
            for (int i = 0; i < 3; ++i)
                earlier.replace(QStringLiteral("zuhe"), multiPick(7, 1)).release();
            QCOMPARE(earlier.flush(), QStringList());
        }
        AppSession session;
        const auto store = CombinationStore::forSession(session, home.path());
        const QString path = store->filePath(QStringLiteral("zuhe"));
        QCOMPARE(CombinationFile::versionOnDisk(path), std::optional<quint64>(3));
        CombinationLease lease;
        {
            Database other(path);
            // Unlike the lock in the test above, this one has to keep readers out too. In WAL mode
            // BEGIN EXCLUSIVE alone would still admit them, hence the exclusive locking mode, and
            // versionOnDisk() then returns an empty optional.
            other.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            QCOMPARE(CombinationFile::versionOnDisk(path), std::optional<quint64>());
            lease = store->replace(QStringLiteral("zuhe"), multiPick(9, 2));
            QVERIFY(!lease.isNull());
            const QStringList failures = lease.waitForWrites();
            QCOMPARE(failures.size(), 1);
            // The message must blame the file being in use. Taking the unreadable version for a
            // newer table on disk would be the wrong reason, which the next check rules out.
            QVERIFY2(failures.first().contains(QStringLiteral("占用")), qPrintable(failures.first()));
            QVERIFY2(!failures.first().contains(QStringLiteral("更新的组合表")), qPrintable(failures.first()));
            // With the window closed, releasing the lease triggers a retry that fails under the
            // lock. With it open, the lease is kept so that a later step can carry the write.
            if (!windowStaysOpen) {
                lease.release();
                QCOMPARE(store->waitForWrites().size(), 1);
            }
            QCOMPARE(store->unsavedWrites().size(), 1);
            QVERIFY(store->unsavedWrites().first().contains(QStringLiteral("zuhe")));
            // Still the table of the earlier run on disk.
            other.exec(QStringLiteral("ROLLBACK"));
        }
        // In exclusive locking mode SQLite keeps its file lock after ROLLBACK until the connection
        // closes, so this read has to come after the block that owns the other connection.
        QCOMPARE(CombinationFile::versionOnDisk(path), std::optional<quint64>(3));
        if (windowStaysOpen) {
            CombinationCommands::invertAll(lease.table());
            // The new table has never reached the disk, so this commit has to bring over all its
            // rows and not just the inversion; the row count at the end confirms it.
            QVERIFY(lease.commitStep());
            QCOMPARE(lease.waitForWrites(), QStringList());
            QCOMPARE(lease.version(), quint64(4));
            QVERIFY(lease.isCurrent());
            lease.release();
        }
        session.drainPendingWrites();
        QVERIFY(m_dialogs.shown().isEmpty());
        QCOMPARE(store->unsavedWrites(), QStringList());
        QCOMPARE(CombinationFile::versionOnDisk(path), std::optional<quint64>(4));
        const auto table = reopened(home.path(), QStringLiteral("zuhe"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), qint64(84 * 2));
        QCOMPARE(table->survivorCount(), windowStaysOpen ? qint64(0) : qint64(84 * 2));
    }

    void aWholeWriteThatFailedIsWrittenAtTheEnd()
    {
        TestHome home;
        AppSession session;
        const auto store = CombinationStore::forSession(session, home.path());
        store->replace(QStringLiteral("zuhe"), multiPick(8, 1)).release();
        QCOMPARE(store->flush(), QStringList());
        // The 28-row table is flushed before the limit is set, so only the replacement with 230230
        // * 8 = 1841840 rows runs into it.
        FileSizeLimit limit(256 * 1024);
        QVERIFY(limit.isSet());
        store->replace(QStringLiteral("zuhe"), multiPick(26, 8)).release();
        QVERIFY(!store->flush().isEmpty());
        limit.lift();
        QCOMPARE(reopened(home.path(), QStringLiteral("zuhe"))->rowCount(), qint64(28));
        // The table stayed in memory for the retry.
        QCOMPARE(store->read(QStringLiteral("zuhe"))->rowCount(), qint64(230230 * 8));
        session.drainPendingWrites();
        QVERIFY(m_dialogs.shown().isEmpty());
        QCOMPARE(reopened(home.path(), QStringLiteral("zuhe"))->rowCount(), qint64(230230 * 8));
    }

    void thePlayerIsAskedWhenTheLastRetryFails_data()
    {
        QTest::addColumn<bool>("retryOnceMore");
        QTest::newRow("leave without it") << false;
        QTest::newRow("retry, then leave") << true;
    }
    void thePlayerIsAskedWhenTheLastRetryFails()
    {
        QFETCH(bool, retryOnceMore);
        TestHome home;
        AppSession session;
        const auto store = CombinationStore::forSession(session, home.path());
        store->replace(QStringLiteral("zuhe"), multiPick(8, 1)).release();
        QCOMPARE(store->flush(), QStringList());
        // Something in the way of the new file.
        const QString path = store->filePath(QStringLiteral("zuhe"));
        // A directory occupying the name of the new file makes the write fail on each attempt
        // until it is removed.
        QVERIFY(QDir().mkpath(path + QStringLiteral(".new")));
        CombinationLease lease = store->replace(QStringLiteral("zuhe"), multiPick(12, 3));
        lease.release();
        store->flush();

        // Answers are used in the order they are queued. Yes causes one more attempt, which fails
        // on the same directory and asks again, so the run with a retry shows two messages and the
        // other shows one.
        if (retryOnceMore)
            m_dialogs.answerMessage(Dialogs::Yes);
        m_dialogs.answerMessage(Dialogs::No);
        session.drainPendingWrites();
        QCOMPARE(m_dialogs.shown().size(), retryOnceMore ? 2 : 1);
        const QString asked = m_dialogs.shown().last().text;
        QVERIFY2(asked.contains(QStringLiteral("组合表zuhe保存失败")), qPrintable(asked));
        QVERIFY(asked.contains(QStringLiteral("重试")));
        // Answering No gives the write up, so nothing is listed as unsaved although the 12-red
        // table never reached the disk.
        QCOMPARE(store->unsavedWrites(), QStringList());
        // Left without it: the previous version stays whole.
        QCOMPARE(reopened(home.path(), QStringLiteral("zuhe"))->rowCount(), qint64(28));
        QDir(path + QStringLiteral(".new")).removeRecursively();
    }

    void aRetryThatSucceedsAsksNothing()
    {
        TestHome home;
        AppSession session;
        const auto store = CombinationStore::forSession(session, home.path());
        const QString path = store->filePath(QStringLiteral("zuhe"));
        // Here no earlier version exists, so the 210 rows found at the end (six out of ten reds,
        // one blue) can only come from the retry.
        QVERIFY(QDir().mkpath(path + QStringLiteral(".new")));
        store->replace(QStringLiteral("zuhe"), multiPick(10, 1)).release();
        QVERIFY(!store->flush().isEmpty());
        QVERIFY(QDir(path + QStringLiteral(".new")).removeRecursively());
        session.drainPendingWrites();
        QVERIFY(m_dialogs.shown().isEmpty());
        QCOMPARE(reopened(home.path(), QStringLiteral("zuhe"))->rowCount(), qint64(210));
    }
};

// The test class is declared in this source file, so moc's output is included after it; without
// that its meta-object code would be missing at link time.
QTEST_MAIN(TestPendingWrites)
#include "TestPendingWrites.moc"
