#include "support/MainWindowFixture.h"

#include "app/AppSession.h"
#include "app/EndSignals.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "data/Database.h"
#include "platform/ScriptedDialogs.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationStore.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

constexpr qint64 FullRows = 17721088;   // 33 reds × 16 blues

} // namespace

// However the program ends, the table just generated and the step just taken
// are on disk when it has ended: a later run finds them.
class TestProgramEnd : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    WorkbenchLauncher &launcher() const
    {
        return *window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    }

    // Generates 33 × 16 in GAgan, optionally inverts all, and closes the
    // window at once: the table's writes are still running.
    void generate(bool invertAll)
    {
        for (int n = 1; n <= 33; ++n)
            m_fixture->session().board().redClick(n);
        for (int n = 1; n <= 16; ++n)
            m_fixture->session().board().blueClick(n);
        QVERIFY(WorkbenchTestWindows::asItOpens(launcher(), [this] { launcher().listMultiPick(); },
                                                [&](WorkbenchWindow &workbench) {
            QVERIFY(workbench.waitUntilLoaded());
            QCOMPARE(workbench.objectName(), QStringLiteral("GAgan"));
            if (invertAll)
                workbench.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        }));
    }

    // Generates 9 reds × 1 blue in GAgan; once its rows are on disk another
    // program takes the file's write lock (held in `other`) and `act` runs;
    // then the window closes.
    void inASmallTableWhileAnotherProgramLocksIt(std::unique_ptr<Database> &other,
                                                 const std::function<void(WorkbenchWindow *)> &act)
    {
        for (int n = 1; n <= 9; ++n)
            m_fixture->session().board().redClick(n);
        m_fixture->session().board().blueClick(1);
        CombinationStore &store = launcher().store();
        QVERIFY(WorkbenchTestWindows::asItOpens(launcher(), [this] { launcher().listMultiPick(); },
                                                [&](WorkbenchWindow &workbench) {
            QVERIFY(workbench.waitUntilLoaded());
            QVERIFY(store.waitForWrites().isEmpty());
            other = std::make_unique<Database>(store.filePath(QStringLiteral("zuhe")));
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));
            act(&workbench);
        }));
    }

    // What the next run of the program finds.
    std::shared_ptr<const CombinationTable> nextRunsTable() const
    {
        CombinationStore later(launcher().store().folder());
        return later.read(QStringLiteral("zuhe"));
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("退出测试"), 33, 16);
        QVERIFY(m_fixture->open());
    }
    void cleanup()
    {
        m_fixture.reset();
        CombinationStore::setReportDelayForTests(std::chrono::milliseconds(0));
        CombinationFile::setBusyTimeout(10000);
    }

    void leavingThroughTheToolbar_data()
    {
        QTest::addColumn<bool>("afterAStep");
        QTest::newRow("right after generating") << false;
        QTest::newRow("right after a step") << true;
    }
    void leavingThroughTheToolbar()
    {
        QFETCH(bool, afterAStep);
        generate(afterAStep);
        window()->toolbar()->buttonByKey(QStringLiteral("ext"))->trigger();
        QCOMPARE(m_fixture->programEnds(), QList<int>{0});
        const auto table = nextRunsTable();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), FullRows);
        QCOMPARE(table->survivorCount(), afterAStep ? 0 : FullRows);
    }

    void aFatalEndDrainsToo()
    {
        generate(true);
        window()->endProgram(1);
        QCOMPARE(m_fixture->programEnds(), QList<int>{1});
        QCOMPARE(nextRunsTable()->survivorCount(), qint64(0));
    }

    // A file another program holds stalls the writer, not the window; the
    // next command waits for the write, and closing retries it.
    void aBusyFileStallsTheWriterNotTheWindow()
    {
        // The writer's report comes late: the window must not rely on it.
        CombinationStore::setReportDelayForTests(std::chrono::milliseconds(300));
        CombinationFile::setBusyTimeout(3000);
        CombinationStore &store = launcher().store();
        bool pendingAfterTheClick = false;
        bool noticeShown = false;
        std::unique_ptr<Database> other;
        inASmallTableWhileAnotherProgramLocksIt(other, [&](WorkbenchWindow *workbench) {
                workbench->show();
                auto *invert = workbench->findChild<QPushButton *>(QStringLiteral("Command2"));
                QTest::mouseClick(invert, Qt::LeftButton);
                pendingAfterTheClick = store.hasPendingWrites(QStringLiteral("zuhe"));
                auto *notice = workbench->findChild<QLabel *>(QStringLiteral("SavingNotice"));
                // Runs inside the next click's wait for the write.
                QTimer::singleShot(0, this, [&, notice] { noticeShown = notice->isVisible(); });
                // Waits for the first step's write (which fails once the
                // busy timeout passes), then takes the second step.
                QTest::mouseClick(invert, Qt::LeftButton);
                other->exec(QStringLiteral("ROLLBACK"));
            });
        CombinationFile::setBusyTimeout(10000);
        QVERIFY(pendingAfterTheClick);
        QVERIFY(noticeShown);
        QVERIFY(m_fixture->dialogs().messageTexts().join(QString()).contains(QStringLiteral("组合表zuhe保存失败")));
        // The window closed after the lock went: its retry wrote both steps.
        store.waitForWrites();
        QCOMPARE(store.unsavedWrites(), QStringList());
        QCOMPARE(nextRunsTable()->fliter(0), QStringLiteral("全部反选-全部反选-"));
    }

    // The step's write fails only after its window has closed, and the
    // writer reports it late: the session still shows it.
    void aFailureAfterTheWindowClosedIsStillShown()
    {
        CombinationStore::setReportDelayForTests(std::chrono::milliseconds(300));
        CombinationFile::setBusyTimeout(1000);
        CombinationStore &store = launcher().store();
        std::unique_ptr<Database> other;
        QSignalSpy failed(&store, &CombinationStore::writeFailed);
        inASmallTableWhileAnotherProgramLocksIt(other, [&](WorkbenchWindow *workbench) {
            workbench->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        QVERIFY(failed.count() > 0 || failed.wait(60000));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->dialogs().messageTexts().join(QString()).contains(QStringLiteral("组合表zuhe保存失败")), 60000);
        other->exec(QStringLiteral("ROLLBACK"));
        CombinationFile::setBusyTimeout(10000);
        store.retryFailedWrites();
        store.waitForWrites();
        QCOMPARE(store.unsavedWrites(), QStringList());
        QCOMPARE(nextRunsTable()->fliter(0), QStringLiteral("全部反选-"));
    }

    void aTerminationSignalEndsThroughTheSameWay()
    {
        EndSignals endSignals;
        connect(&endSignals, &EndSignals::endRequested, this, [this] { m_fixture->session().requestEnd(0); });
        generate(true);
        std::raise(SIGTERM);
        // The end drains the 17.7M-row table's writes first: on a machine
        // busy writing back a build that can take longer than QTRY's 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->programEnds(), QList<int>{0}, 60000);
        QCOMPARE(nextRunsTable()->survivorCount(), qint64(0));
    }
};

QTEST_MAIN(TestProgramEnd)
#include "TestProgramEnd.moc"
