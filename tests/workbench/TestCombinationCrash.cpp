/*
 * The executable plays two parts. As the test it stores a small table in a temporary home, starts
 * itself again as a child on the same folder, waits for the child to print a given line and kills
 * it. The child replaces the table by a large one, takes steps on it and prints its progress, so
 * each line tells the parent what has at least been reached. The parent then checks the file by
 * itself, reads the table through a new store and compares it with what the number of steps found
 * implies.
 */
#include "support/TestHome.h"

#include "data/Database.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cstdio>

// A player's session killed at any moment (power cut, kill -9): the table's
// file always opens whole afterwards, as the old version or as the new one
// with the first steps taken.

namespace {

// Steps has to stay below StepModulus: the steps then take out disjoint rows, which outAfterSteps
// relies on when it adds them up, and the rows with r % 7 == 6 survive them all.
constexpr int Steps = 6;
constexpr int StepModulus = 7;
// Its presence makes main run the child, and its value is the folder the child works in.
const char *const ChildVariable = "ZORVEL_CRASH_CHILD";

void say(const char *line, int step = -1)
{
    if (step >= 0)
        std::printf("%s %d\n", line, step);
    else
        std::printf("%s\n", line);
    // Standard output into a pipe is buffered in full, so without the flush the parent would wait
    // for a line still held in the child.
    std::fflush(stdout);
}

// Each row is six of the reds with one of the blues: 8 and 1 give 28 × 1 = 28 rows, 33 and 16 give
// 1107568 × 16 = 17721088.
std::shared_ptr<CombinationTable> multiPick(int reds, int blues)
{
    QList<int> pool, blueList;
    for (int r = 1; r <= reds; ++r)
        pool << r;
    for (int b = 1; b <= blues; ++b)
        blueList << b;
    return MultiPickGenerator::generate(CombinationBallSet::fullTicket(), pool, blueList).table;
}

// Step k takes out the rows r with r % 7 == k.
void takeStep(CombinationLease &lease, int k)
{
    CombinationTable &table = lease.table();
    CombinationBits rows(table.rowCount());
    for (qint64 r = k; r < table.rowCount(); r += StepModulus)
        rows.set(r);
    // The undo point is saved before the rows are marked, while the table does not have this step
    // yet.
    CombinationCommands::saveUndoPoint(table);
    CombinationCommands::markOut(table, rows,
                                 ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("步骤%1").arg(k)));
}

// The child: generates 33 × 16 and works on it, saying how far it got, until
// it is killed.
int runChild(const QString &folder)
{
    CombinationStore store(folder);
    CombinationLease lease = store.replace(QStringLiteral("zuhe"), multiPick(33, 16));
    say("generated");
    // Any message from the writes ends the child with 1, which the parent notices as a child no
    // longer running.
    if (!lease.waitForWrites().isEmpty())
        return 1;
    say("written");
    for (int k = 0; k < Steps; ++k) {
        takeStep(lease, k);
        lease.commitStep();
        // Said before waiting for the write, so that the parent can kill the child while the step
        // is still being written.
        say("committed", k);
        if (!lease.waitForWrites().isEmpty())
            return 1;
        say("stepwritten", k);
    }
    say("done");
    // Stays alive until killed. Returning would run the destructors of the lease and the store, an
    // orderly end instead of the one under test.
    for (;;)
        QThread::sleep(1);
}

qint64 outAfterSteps(qint64 rows, int steps)
{
    qint64 out = 0;
    // Counts the r below rows with r % 7 == k. With 28 rows each k from 0 to 5 gives 4, so six
    // steps take out 24. The guard is needed because for k past the last row the division
    // truncates to 0 and the + 1 would count a row that does not exist.
    for (int k = 0; k < steps; ++k)
        out += k < rows ? (rows - 1 - k) / StepModulus + 1 : 0;
    return out;
}

} // namespace

class TestCombinationCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAtAnyMomentLeavesAWholeVersion_data()
    {
        QTest::addColumn<QByteArray>("waitFor");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("leastSteps");   // -1: the old version may come back
        QTest::newRow("right after generating") << QByteArray("generated") << 0 << -1;
        QTest::newRow("during the whole write") << QByteArray("generated") << 300 << -1;
        QTest::newRow("late in the whole write") << QByteArray("generated") << 700 << -1;
        QTest::newRow("once the rows are written") << QByteArray("written") << 0 << 0;
        // Step 3 is the fourth, and the child takes it only after steps 0 to 2 are written, so 3
        // is the least that must be found whether or not this write finished.
        QTest::newRow("during a step write") << QByteArray("committed 3") << 0 << 3;
        QTest::newRow("between steps") << QByteArray("stepwritten 2") << 0 << 3;
        QTest::newRow("after every step") << QByteArray("done") << 0 << Steps;
    }
    void killedAtAnyMomentLeavesAWholeVersion()
    {
        QFETCH(QByteArray, waitFor);
        QFETCH(int, delayMs);
        QFETCH(int, leastSteps);
        TestHome home;
        {
            // The version before: a small table, wholly on disk.
            CombinationStore store(home.path());
            // The flush must report nothing before the child starts, and the scope ends this store
            // before the child opens its own on the folder.
            store.replace(QStringLiteral("zuhe"), multiPick(8, 1)).release();
            QCOMPARE(store.flush(), QStringList());
        }

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), home.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // The line break makes sure a whole line was read. Output is gathered in said, so a line
        // split over two reads is still found.
        while (!said.contains(waitFor + '\n')) {
            QVERIFY2(child.state() == QProcess::Running, said.constData());
            // The short timeout brings the loop back to the state check, so a child that ended
            // early fails the test instead of hanging it.
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        if (delayMs > 0)
            QThread::msleep(delayMs);
        child.kill();   // SIGKILL
        // The file is opened only once the process is gone and can no longer write to it or lock
        // it.
        QVERIFY(child.waitForFinished());

        const QString path = home.file(QStringLiteral("zuhe.tbl.mdb"));
        {
            // Checked directly through SQLite before a store touches the folder, which answers the
            // single row ok for a sound file. The scope closes the connection before the store
            // opens.
            Database db(path);
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }
        CombinationStore store(home.path());
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
        const auto table = store.read(QStringLiteral("zuhe"));
        QVERIFY2(table, qPrintable(store.errorString()));
        // 28 rows are the small table from before the child. It is accepted only where the child
        // had not yet reported the large one written, and no step was ever taken on it.
        if (table->rowCount() == 28) {
            QVERIFY2(leastSteps < 0, "the new version was lost after it was written");
            QCOMPARE(table->survivorCount(), qint64(28));
            return;
        }
        const qint64 rows = table->rowCount();
        QCOMPARE(rows, qint64(17721088));
        const int steps = table->reasons().stepCount();
        // The child keeps working until the kill lands, so more steps than the awaited line
        // promises may be found, up to all six.
        QVERIFY2(steps >= std::max(0, leastSteps) && steps <= Steps, qPrintable(QString::number(steps)));
        QCOMPARE(rows - table->survivorCount(), outAfterSteps(rows, steps));
        // The stride leaves 5 when divided by 7, so the samples run through all remainders: 0, 5,
        // 3, 1, 6, 4, 2. After 3 steps the rows with remainder 0 to 2 must be marked out and the
        // others not.
        for (qint64 r = 0; r < rows; r += 9973)
            QCOMPARE(table->unslt().test(r), r % StepModulus < steps);
        if (steps > 0)
            QCOMPARE(table->fliter(steps - 1), QStringLiteral("步骤%1").arg(steps - 1));
        // The last row holds the highest figures, 28 to 33 and then 16, so this also shows that
        // the end of the table was stored.
        for (int fig = 1; fig <= 6; ++fig)
            QCOMPARE(table->fig(rows - 1, fig), 27 + fig);
        QCOMPARE(table->fig(rows - 1, 7), 16);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Decided before any test runs, as the child is started without arguments and must not run the
    // tests itself.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return runChild(qEnvironmentVariable(ChildVariable));
    TestCombinationCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestCombinationCrash.moc"
