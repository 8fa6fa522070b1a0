/*
 * Runs the draw simulation inside a real main window and checks its controls, labels, charts and
 * stored tickets. Each test calls open() first, ticks reds on the board, sets a random source if
 * the draws matter, and presses commands by name. Most tests then push ticks through runTicks()
 * instead of waiting for the timer; it returns how many ticks ran and runs none while the
 * simulation is paused. Answers to the offer shown at the end of a run are queued beforehand,
 * because the offer comes up inside the tick that ends the run.
 */
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "board/DrawSimulation.h"
#include "data/SettingsStore.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/MainToolbar.h"
#include "main/SimulationCharts.h"
#include "main/SimulationController.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModelContents.h"
#include "support/WorkbenchTestWindows.h"
#include "support/Screenshots.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <random>

namespace {
// state() picks the expected tooltip by comparing the button's text with Continue, so both
// captions must match the window's text exactly, mnemonic included.
const QString StartCaption = QStringLiteral("开始(&S)");
const QString Continue = QStringLiteral("继续(&G)");

// What the nine simulation controls, the generation entries and the timer show.
struct ControlState
{
    // A field stays false if an earlier check in state() failed and ended the reading; the test is
    // already marked failed then.
    bool timer = false;
    bool start = false;
    bool pause = false;
    bool reset = false;
    bool generation = false;
    QString startCaption;
};

// Returns the first count numbers, so a longer pick contains each shorter one; beyond 11 there are
// no more to give. The order matters: 5 comes first, and theRunStopsWhenStable expects it at list
// place 1, although 2 is ticked as well when eight reds are asked for.
QList<int> reds(int count)
{
    static const QList<int> order = {5, 12, 18, 23, 27, 30, 31, 2, 9, 14, 16};
    return order.mid(0, count);
}

} // namespace

class TestSimulation : public QObject
{
    Q_OBJECT

private:
    // Built by open() and dropped by cleanup(). The accessors below dereference it, so a test has
    // to call open() before using them.
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *open(int redMax = 33)
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("摇奖测试"), redMax, 16);
        return m_fixture->open();
    }
    // Looked up through the fixture on each call, so no helper holds on to a window pointer across
    // m_fixture->restart().
    MainWindow *window() const { return m_fixture->window(); }
    BoardSelection &board() const { return m_fixture->session().board(); }
    SimulationController &control() const { return window()->simulationControl(); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }
    QAction *key(const QString &name) const { return window()->toolbar()->buttonByKey(name); }
    // findChild gives null for an unknown name, and the callers use the result directly, so the
    // name has to match an object name in the main window.
    template<typename T = QWidget>
    T *widget(const QString &name) const
    {
        return window()->findChild<T *>(name);
    }
    QString text(const QString &label) const { return widget<QLabel>(label)->text(); }

    // redClick toggles a number: ticking the same list a second time unticks it, which
    // untickingTheLastRedStopsTheRun uses.
    void tick(const QList<int> &numbers)
    {
        for (int n : numbers)
            board().redClick(n);
    }

    // Each control group must move together: the state is only read when the
    // three members (or two) agree.
    static bool together(QList<bool> members, bool &state)
    {
        // The first member's value is stored even when the others differ. For {true, true, false}
        // the state becomes true, but the count of 2 against 3 members makes the result false.
        state = members.first();
        return members.count(state) == members.size();
    }

    // Reads button, menu entry and toolbar key of each command as one group and fails the test if
    // they disagree. Do not use it where a group is meant to differ, as in
    // markingABankerLeavesTheStartKeyAlone.
    ControlState state() const
    {
        ControlState s;
        s.timer = window()->simulationTimer()->isActive();
        // QVERIFY and QCOMPARE expand to a plain return on failure, which does not compile in a
        // function that returns a value. The lambda gives them a void function to leave.
        [&] {
            QVERIFY(together({widget("ComSta")->isEnabled(), entry("meuSta")->isEnabled(), key("sta")->isEnabled()},
                             s.start));
            QVERIFY(together({widget("ComSpd")->isEnabled(), entry("meuSup")->isEnabled(), key("sup")->isEnabled()},
                             s.pause));
            QVERIFY(together({widget("ComRst")->isEnabled(), entry("meuRst")->isEnabled(), key("rst")->isEnabled()},
                             s.reset));
            QVERIFY(together({entry("meuAgarr")->isEnabled(), key("fx")->isEnabled()}, s.generation));
            QCOMPARE(entry("meuSta")->text(), widget<QPushButton>("ComSta")->text());
            QCOMPARE(key("sta")->toolTip(), widget<QPushButton>("ComSta")->text() == Continue
                                                ? QStringLiteral("继续摇奖分析")
                                                : QStringLiteral("开始摇奖分析"));
        }();
        s.startCaption = widget<QPushButton>("ComSta")->text();
        return s;
    }

    // The prefix chooses the way in: "Com" a button, "meu" a menu entry, anything else a toolbar
    // key. An entry such as mnuMilt fits neither prefix and is triggered directly. The enabled
    // check is needed because a disabled button or action ignores the call, and the test would
    // carry on as if the command had run.
    void press(const QString &command)
    {
        if (command.startsWith(QLatin1String("Com"))) {
            auto *button = widget<QPushButton>(command);
            QVERIFY2(button->isEnabled(), qPrintable(command));
            button->click();
        } else if (command.startsWith(QLatin1String("meu"))) {
            QVERIFY2(entry(command)->isEnabled(), qPrintable(command));
            entry(command)->trigger();
        } else {
            QVERIFY2(key(command)->isEnabled(), qPrintable(command));
            key(command)->trigger();
        }
    }

    // Draws always the first list place: the ranking settles at once.
    void drawTheFirstPlaceOnly()
    {
        const int redMax = m_fixture->session().redMax();
        // With 33 reds the value is 0.5 / 33, about 0.015. Scaled to a list of up to 33 places it
        // stays at 0.5 or less, so it falls in the first place however many reds are ticked.
        control().setRandomSource([redMax] { return 0.5 / redMax; });
    }

    void drawSeeded(unsigned seed)
    {
        // The random source may be copied, and the shared pointer lets the copies draw from one
        // engine, so the sequence goes on instead of restarting. The standard fixes the output of
        // mt19937 but not that of the distribution, so tests should compare relations and not
        // particular drawn numbers.
        auto engine = std::make_shared<std::mt19937>(seed);
        control().setRandomSource([engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); });
    }

    // What the simulation did from one press of a command until its timer
    // stopped: how many runs began (a run begins at tick 1), and the ranking
    // the display showed whenever a run stored a ticket.
    struct Runs
    {
        int started = 0;
        QList<QList<int>> stored;
    };

    // Ticks are run one by one so that no run start and no stored ticket slips past between two
    // looks. The limit of 400000 ticks ends the loop if the ranking does not settle; the counts
    // then differ from what the test expects.
    Runs runUntilStopped(const QString &command)
    {
        Runs runs;
        press(command);
        int ticks = 0;
        while (window()->simulationTimer()->isActive() && ticks < 400000) {
            // Taken before the tick: a changed count afterwards means this very tick stored a
            // ticket, and the labels still show the ranking it was stored from.
            const int done = board().TicketsDone;
            ticks += control().runTicks(1);
            if (control().simulation().tickCount() == 1)
                ++runs.started;
            if (board().TicketsDone != done) {
                QList<int> ranking;
                for (int slot = 0; slot < 6; ++slot)
                    ranking << text(QStringLiteral("Label2(%1)").arg(slot)).toInt();
                runs.stored << ranking;
            }
        }
        return runs;
    }

    // The multi-pick rows the workbench that the offer's OK opens shows.
    QList<QList<int>> rowsOfTheHandOver(QString *form)
    {
        // The form name is written through the pointer only if a workbench opens. Otherwise the
        // rows stay empty and a warning is logged, since QVERIFY cannot be used in a function that
        // returns a value; the caller's comparison then fails.
        auto *launcher = window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
        QList<QList<int>> rows;
        bool opened = false;
        const auto waitForTheHandOver = [&] {
            // The offer's OK hands over once the ending tick has returned.
            if (!QTest::qWaitFor([&] { return opened; }))
                qWarning("no workbench opened");
        };
        WorkbenchTestWindows::asItOpens(*launcher, waitForTheHandOver, [&](WorkbenchWindow &workbench) {
            opened = true;
            if (!workbench.waitUntilLoaded())
                qWarning("the workbench did not finish loading");
            *form = workbench.objectName();
            rows = shownRows(*workbench.gridModel());
        });
        return rows;
    }

    // Every stored ticket with every ticked blue, numbered by ticket.
    static QList<QList<int>> ticketRows(const QList<QList<int>> &tickets, const QList<int> &blues)
    {
        // The blues run fastest. Two tickets with blues 3 and 7 give four rows: ticket 1 with 3,
        // ticket 1 with 7, ticket 2 with 3, ticket 2 with 7.
        QList<QList<int>> rows;
        for (int t = 0; t < tickets.size(); ++t)
            for (int blue : blues)
                rows << (QList<int>{t + 1} + tickets.at(t) + QList<int>{blue});
        return rows;
    }

private slots:
    void initTestCase()
    {
    }

    void cleanup()
    {
        // Runs after each data row too, so no board state, queued answer or running timer is
        // carried over into the next one.
        m_fixture.reset();
    }

    void aFreshWindowOffersNothingToRun()
    {
        open();
        const ControlState s = state();
        QVERIFY(!s.timer && !s.start && !s.pause && !s.reset && !s.generation);
        QCOMPARE(s.startCaption, StartCaption);
        QCOMPARE(window()->simulationTimer()->interval(), 10);
        for (const QString &name : MainMenus::stabilityEntries())
            QVERIFY2(entry(name)->isEnabled(), qPrintable(name));
        for (const char *name : {"meuSta", "meuSup", "meuRst"})
            QVERIFY(entry(name)->statusTip().isEmpty());
    }

    // The rows show that the same command differs by where it is given. Start by button or key
    // enables Reset and turns generation off, while the menu entry leaves both as they were. The
    // caption changes to Continue with a pause and stays so when the run goes on.
    void commandsMoveTheControls_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("pickSize");
        QTest::addColumn<QStringList>("commands");
        // timer, start, pause, reset, generation, caption of Start
        QTest::addColumn<QList<bool>>("expected");
        QTest::addColumn<QString>("caption");

        const QList<bool> running = {true, false, true, true, false};
        const QList<bool> paused = {false, true, false, true, true};
        QTest::newRow("board ticks enough reds") << 8 << 6 << QStringList{}
                                                 << QList<bool>{false, true, false, false, false} << StartCaption;
        QTest::newRow("Start") << 8 << 6 << QStringList{"ComSta"} << running << StartCaption;
        QTest::newRow("key sta") << 8 << 6 << QStringList{"sta"} << running << StartCaption;
        QTest::newRow("menu Start leaves Reset, enables generation")
            << 8 << 6 << QStringList{"meuSta"} << QList<bool>{true, false, true, false, true} << StartCaption;
        QTest::newRow("Pause") << 8 << 6 << QStringList{"ComSta", "ComSpd"} << paused << Continue;
        QTest::newRow("key sup") << 8 << 6 << QStringList{"sta", "sup"} << paused << Continue;
        QTest::newRow("menu Pause") << 8 << 6 << QStringList{"ComSta", "meuSup"} << paused << Continue;
        QTest::newRow("continue") << 8 << 6 << QStringList{"ComSta", "ComSpd", "ComSta"} << running << Continue;
        // Reset is also a way to go on: after a pause it starts the timer again, and the caption
        // stays at Continue.
        QTest::newRow("Reset after Pause") << 8 << 6 << QStringList{"ComSta", "ComSpd", "ComRst"} << running
                                           << Continue;
        QTest::newRow("key rst while running") << 8 << 6 << QStringList{"ComSta", "rst"} << running << StartCaption;
        QTest::newRow("menu Reset after Pause keeps generation")
            << 8 << 6 << QStringList{"ComSta", "ComSpd", "meuRst"} << QList<bool>{true, false, true, true, true}
            << Continue;
        QTest::newRow("menu Start after Pause") << 8 << 6 << QStringList{"ComSta", "ComSpd", "meuSta"}
                                                << QList<bool>{true, false, true, true, true} << Continue;
        // Seven reds with a pick size of 7 leave nothing to choose, so the timer does not start.
        // Start is nevertheless off and Pause on, and the next row shows that Pause then brings
        // Start back.
        QTest::newRow("refused: pick size covers the reds")
            << 7 << 7 << QStringList{"ComSta"} << QList<bool>{false, false, true, false, true} << StartCaption;
        QTest::newRow("refused by key, then Pause")
            << 7 << 7 << QStringList{"sta", "ComSpd"} << QList<bool>{false, true, false, false, true} << Continue;
        QTest::newRow("menu Start runs without looking at the pick size")
            << 7 << 7 << QStringList{"meuSta"} << QList<bool>{true, false, true, false, true} << StartCaption;
    }

    void commandsMoveTheControls()
    {
        QFETCH(int, ticked);
        QFETCH(int, pickSize);
        QFETCH(QStringList, commands);
        QFETCH(QList<bool>, expected);
        QFETCH(QString, caption);
        open();
        tick(reds(ticked));
        // Set after the ticks and directly on the board, so that the pick size of the row is the
        // one in force when the first command is pressed.
        board().PickSize = pickSize;
        for (const QString &command : commands) {
            // A failed check inside press() leaves only press(), so the loop has to ask whether
            // the test has failed before it sends the next command.
            press(command);
            if (QTest::currentTestFailed())
                return;
        }
        const ControlState s = state();
        QCOMPARE((QList<bool>{s.timer, s.start, s.pause, s.reset, s.generation}), expected);
        QCOMPARE(s.startCaption, caption);
        QCOMPARE(entry("meuSta")->text(), caption);
    }

    void theTimerDrivesTheRun()
    {
        open();
        tick(reds(8));
        press("ComSta");
        // The one wait here for ticks from the real timer, so the event loop must run; the
        // generous timeout only matters on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(control().simulation().tickCount() >= 20, 60000);
        press("ComSpd");
        const qint32 paused = control().simulation().tickCount();
        // 100 ms would be about ten ticks at the timer's 10 ms interval, so an unchanged count
        // shows that the pause really holds.
        QTest::qWait(100);
        QCOMPARE(control().simulation().tickCount(), paused);
        QCOMPARE(text("Label11"), QString::number(paused));
    }

    void pauseAndContinueKeepTheCountsResetClearsThem()
    {
        open();
        tick(reds(8));
        drawSeeded(7);
        press("ComSta");
        QCOMPARE(control().runTicks(25), 25);
        QCOMPARE(text("Label11"), QStringLiteral("25"));
        press("ComSpd");
        // A paused run takes no ticks, so the five asked for are not made up later: 25 + 0 + 5
        // gives 30.
        QCOMPARE(control().runTicks(5), 0);
        press("ComSta");
        QCOMPARE(control().runTicks(5), 5);
        QCOMPARE(control().simulation().tickCount(), 30);
        // Each tick adds one trend segment per picked number, here 30 ticks times 6 slots, or 180.
        // The pause adds none and takes none away.
        QCOMPARE(control().charts().trendSegmentCount(), 30 * 6);

        // Reset while running does not stop: the next tick starts from zero.
        press("ComRst");
        QVERIFY(window()->simulationTimer()->isActive());
        QCOMPARE(control().simulation().tickCount(), 0);
        QCOMPARE(control().charts().trendSegmentCount(), 0);
        for (int slot = 0; slot < 16; ++slot)
            QCOMPARE(board().SimResult[std::size_t(slot)], 0);
        QCOMPARE(control().runTicks(1), 1);
        QCOMPARE(text("Label11"), QStringLiteral("1"));
    }

    void aTickShowsDrawRankingAndBars()
    {
        open();
        tick(reds(10));
        drawSeeded(11);
        press("ComSta");
        control().runTicks(1);
        // One tick draws six numbers, so the hit counts over all 33 must add up to 6. Label1 and
        // Label2 count their slots from 0, whereas Label6 is numbered by the red itself, from 1.
        qint64 shown = 0;
        for (int slot = 0; slot < 6; ++slot) {
            QCOMPARE(text(QStringLiteral("Label1(%1)").arg(slot)),
                     QString::number(control().simulation().drawnNumber(slot)));
            QCOMPARE(text(QStringLiteral("Label2(%1)").arg(slot)), QString::number(board().SimResult[slot]));
        }
        for (int n = 1; n <= 33; ++n) {
            const double percent = control().simulation().percent(n);
            QCOMPARE(text(QStringLiteral("Label6(%1)").arg(n)), SimulationCharts::percentText(percent));
            shown += control().simulation().hitCount(n);
        }
        QCOMPARE(shown, qint64(6));
        // Slot 6 would be a seventh number; with a pick size of 6 its labels have to stay empty.
        QVERIFY(text("Label1(6)").isEmpty());
        QVERIFY(text("Label2(6)").isEmpty());
    }

    // The rows fit a bar that is half full at the even share, 100 / redCount, and runs from empty
    // one point below to full one point above. For ten reds the share is 10, so 10.5 gives (10.5 -
    // 10 + 1) / 2 = 0.75, and 40 is cut at 1. The text shows up to 15 significant digits.
    void percentTextAndBarReach_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("redCount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("fill");
        QTest::newRow("drawn once in a tick of six") << 100.0 / 6 << 6 << "16.6666666666667" << 0.5;
        QTest::newRow("never drawn") << 0.0 << 10 << "0" << 0.0;
        QTest::newRow("even share of ten") << 10.0 << 10 << "10" << 0.5;
        QTest::newRow("one point above fills") << 11.0 << 10 << "11" << 1.0;
        QTest::newRow("far above is cut") << 40.0 << 10 << "40" << 1.0;
        QTest::newRow("one point below shows none") << 9.0 << 10 << "9" << 0.0;
        QTest::newRow("half a point above") << 10.5 << 10 << "10.5" << 0.75;
    }

    void percentTextAndBarReach()
    {
        QFETCH(double, percent);
        QFETCH(int, redCount);
        QFETCH(QString, shown);
        QFETCH(double, fill);
        open();
        // Sets number 4 directly without any run, so text and fill depend on the given percentage
        // and count alone.
        control().charts().showPercent(4, percent, redCount);
        QCOMPARE(text("Label6(4)"), shown);
        QCOMPARE(control().charts().barFill(4), fill);
    }

    void theTrendStartsAgainAfter5000Ticks()
    {
        open();
        tick(reds(8));
        drawSeeded(3);
        // The high stop count keeps the run from ending as stable before the 5000 ticks this test
        // needs.
        window()->setSimulationStopCount(30000);
        press("ComSta");
        QCOMPARE(control().runTicks(4999), 4999);
        QCOMPARE(control().charts().trendSegmentCount(), 4999 * 6);
        // The 5000th tick clears the trend and leaves it empty; the 5001st is the first to draw
        // again, with its six segments.
        control().runTicks(1);
        QCOMPARE(control().charts().trendSegmentCount(), 0);
        control().runTicks(1);
        QCOMPARE(control().charts().trendSegmentCount(), 6);
    }

    void theRunStopsWhenStable()
    {
        open();
        tick(reds(8));
        press("meuSpd1");   // 50: 70 unchanged ticks
        drawTheFirstPlaceOnly();
        // Queued before the run starts, because the offer is shown and answered within runTicks().
        m_fixture->dialogs().answerMessage(Dialogs::Cancel);
        QSignalSpy arrange(&control(), &SimulationController::arrangeRequested);
        press("ComSta");
        // The first tick sets the ranking and the next 70 leave it unchanged, so the run ends at
        // 71 and the rest of the 1000 ticks asked for do not run.
        QCOMPARE(control().runTicks(1000), 71);

        // A run that ends by itself leaves the controls exactly as a pause does, which is why
        // Start then reads Continue.
        const ControlState s = state();
        QCOMPARE((QList<bool>{s.timer, s.start, s.pause, s.reset, s.generation}),
                 (QList<bool>{false, true, false, true, true}));
        QCOMPARE(s.startCaption, Continue);
        QCOMPARE(key("sta")->toolTip(), QStringLiteral("继续摇奖分析"));
        QCOMPARE(m_fixture->dialogs().shown().size(), 1);
        const ScriptedDialogs::Shown &offer = m_fixture->dialogs().shown().first();
        QCOMPARE(offer.text, SimulationController::OfferText);
        QCOMPARE(offer.title, QStringLiteral("通告"));
        QCOMPARE(offer.buttons, Dialogs::Ok | Dialogs::Cancel);
        QCOMPARE(offer.icon, Dialogs::Icon::Question);
        QCOMPARE(arrange.count(), 0);
        QCOMPARE(text("Label11"), QStringLiteral("71"));
        // Only 5 (list place 1) ever came out, and 5 is one of the seeds 0..5:
        // the seeds at 0 percent, the number 0 among them, fill the result.
        const QList<int> result(board().SimResult.begin(), board().SimResult.begin() + 6);
        QCOMPARE(result, (QList<int>{0, 1, 2, 3, 4, 5}));
        for (int slot = 0; slot < 6; ++slot)
            QCOMPARE(text(QStringLiteral("Label2(%1)").arg(slot)), QString::number(slot));
        // Tickets and their places are both counted from 1, the result from 0: places 1 to 6 of
        // ticket 1 hold SimResult 0 to 5.
        QCOMPARE(board().TicketList[1][1], board().SimResult[0]);
        QCOMPARE(board().TicketList[1][6], board().SimResult[5]);

        // Continuing resumes the same run; OK in the next offer asks for generation.
        press("ComSta");
        QVERIFY(window()->simulationTimer()->isActive());
        // The ranking still cannot change, yet the run is not stopped a second time at 70: all 500
        // ticks run, and 71 + 500 makes 571.
        QCOMPARE(control().runTicks(500), 500);
        QCOMPARE(control().simulation().tickCount(), 571);
    }

    // The same run as in theRunStopsWhenStable but answered with OK: the request for generation
    // must be sent exactly once, and a result must be there for it to use.
    void okInTheOfferAsksForGeneration()
    {
        open();
        tick(reds(8));
        press("meuSpd1");
        drawTheFirstPlaceOnly();
        m_fixture->dialogs().answerMessage(Dialogs::Ok);
        QSignalSpy arrange(&control(), &SimulationController::arrangeRequested);
        press("ComSta");
        control().runTicks(1000);
        QCOMPARE(arrange.count(), 1);
        // The first slot may rightly be 0, as the seeds include 0, so the check accepts a number
        // in either of the first two slots.
        QVERIFY(board().SimResult[0] != 0 || board().SimResult[1] != 0);
    }

    void aMultiTicketRequestRunsUntilAllTicketsAreStored()
    {
        open();
        tick(reds(9));
        press("meuSpd1");
        drawSeeded(2026);
        // Asked for before Start, so the run that follows goes on until three tickets are stored.
        // Seeded draws are used so that the numbers settle on ticked reds.
        board().requestTickets(3);
        press("ComSta");
        int ticks = 0;
        // Each call may cross an automatic reset, so the total is summed here and not taken from
        // tickCount(), which starts again with each run. The limit ends the loop if a ranking
        // never settles.
        while (window()->simulationTimer()->isActive() && ticks < 200000)
            ticks += control().runTicks(1000);
        QVERIFY(!window()->simulationTimer()->isActive());
        QCOMPARE(board().TicketsDone, 3);
        QCOMPARE(m_fixture->dialogs().shown().size(), 1);   // one offer, after the third run
        for (int ticket = 1; ticket <= 3; ++ticket) {
            const BoardSelection::Ticket &stored = board().TicketList[std::size_t(ticket)];
            for (int place = 1; place <= 6; ++place)
                QVERIFY(reds(9).contains(stored[std::size_t(place)]));
        }
        // Elements 1 to 6 are the six places of the ticket. The result on the board is the one
        // from the last run, so it has to equal ticket 3.
        const QList<int> last(board().TicketList[3].begin() + 1, board().TicketList[3].begin() + 7);
        QCOMPARE(last, QList<int>(board().SimResult.begin(), board().SimResult.begin() + 6));
        // The automatic resets cleared the chart and the counts between runs.
        QVERIFY(control().simulation().tickCount() < ticks);
    }

    // Follows a request from the menu through to the workbench: the answer sets the count, three
    // runs store three tickets, and OK hands them over with both ticked blues. A second, smaller
    // request then has to begin again at ticket 1.
    void theMultiTicketRequestFromTheMenuListsItsTickets()
    {
        open();
        tick(reds(9));
        board().blueClick(3);
        board().blueClick(7);
        press("meuSpd1");
        drawSeeded(2029);
        QAction *request = entry("mnuMilt");
        QVERIFY(request->isEnabled());
        QVERIFY(!LaterFeature::isMarked(request));
        ScriptedDialogs &dialogs = m_fixture->dialogs();
        // The input box opens inside trigger(), so its answer has to be waiting.
        dialogs.answerInput(QStringLiteral("3"));
        request->trigger();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("请输入单词摇奖生成注数！"));
        QCOMPARE(dialogs.shown().first().title, QStringLiteral("摇奖注数设置"));
        QCOMPARE(dialogs.shown().first().proposal, QStringLiteral("1"));
        QCOMPARE(board().TicketCount, 3);
        QVERIFY(board().TicketListMode);
        QCOMPARE(board().PickSize, 6);

        // Three runs, two automatic resets between them, one offer at the end.
        dialogs.clear();
        dialogs.answerMessage(Dialogs::Ok);
        const Runs first = runUntilStopped("ComSta");
        QCOMPARE(first.started, 3);
        QCOMPARE(first.stored.size(), 3);
        QCOMPARE(board().TicketsDone, 3);
        QCOMPARE(dialogs.messageTexts(), QStringList{SimulationController::OfferText});
        // The tickets on the board are compared with what the display showed when each was stored,
        // so a ticket overwritten or stored in the wrong place is noticed.
        for (int t = 1; t <= 3; ++t) {
            const BoardSelection::Ticket &ticket = board().TicketList[std::size_t(t)];
            QCOMPARE(QList<int>(ticket.begin() + 1, ticket.begin() + 7), first.stored.at(t - 1));
        }
        QString form;
        // Three tickets with two blues each make six rows. The hand-over also switches the ticket
        // list mode off, so the second request has to switch it on again.
        QCOMPARE(rowsOfTheHandOver(&form), ticketRows(first.stored, {3, 7}));
        QCOMPARE(form, QStringLiteral("GAgan"));
        QVERIFY(!board().TicketListMode);

        // A second request stores from the first place again.
        dialogs.clear();
        dialogs.answerInput(QStringLiteral("2"));
        request->trigger();
        QCOMPARE(board().TicketsDone, 0);
        QVERIFY(board().TicketListMode);
        dialogs.answerMessage(Dialogs::Ok);
        // Started with Reset and not Start: Start would continue the old count, so the first run
        // would not pass tick 1 and runUntilStopped would count one run too few.
        const Runs second = runUntilStopped("ComRst");
        QCOMPARE(second.started, 2);
        QCOMPARE(board().TicketsDone, 2);
        for (int t = 1; t <= 2; ++t) {
            const BoardSelection::Ticket &ticket = board().TicketList[std::size_t(t)];
            QCOMPARE(QList<int>(ticket.begin() + 1, ticket.begin() + 7), second.stored.at(t - 1));
        }
        QCOMPARE(dialogs.messageTexts().count(SimulationController::OfferText), 1);
        // Two tickets give four rows; ticket 3 of the first request must not appear among them.
        QCOMPARE(rowsOfTheHandOver(&form), ticketRows(second.stored, {3, 7}));
    }

    void aMultiTicketAnswerIsAWholeCount_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("count");        // 0: refused
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("请输入整数数字");
        const QString outOfRange = QStringLiteral("摇奖注数应在1到11520注之间，请重新设置。");
        QTest::newRow("3") << "3" << 3 << "";
        // A half is rounded to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Rounding
        // halves up would give 3 for the first.
        QTest::newRow("2.5 to even") << "2.5" << 2 << "";
        QTest::newRow("3.5 to even") << "3.5" << 4 << "";
        QTest::newRow("the last place") << "11520" << 11520 << "";
        QTest::newRow("letters") << "abc" << 0 << notANumber;
        QTest::newRow("empty") << "" << 0 << notANumber;
        QTest::newRow("zero") << "0" << 0 << outOfRange;
        QTest::newRow("negative") << "-2" << 0 << outOfRange;
        // 11520 is the last valid place, so one more is refused with the range message rather than
        // the one for text that is no number.
        QTest::newRow("beyond the ticket list") << "11521" << 0 << outOfRange;
        // 40000 does not fit a signed 16-bit number, whose largest value is 32767; it must get the
        // ordinary range message and not wrap round.
        QTest::newRow("beyond 16 bits") << "40000" << 0 << outOfRange;
    }

    void aMultiTicketAnswerIsAWholeCount()
    {
        QFETCH(QString, answer);
        QFETCH(int, count);
        QFETCH(QString, message);
        open();
        // Values no row expects are set beforehand, so a refused answer can be seen to leave both
        // as they were, and an accepted one to replace the count and set the stored tickets to 0.
        board().TicketCount = 9;
        board().TicketsDone = 4;
        m_fixture->dialogs().answerInput(answer);
        entry("mnuMilt")->trigger();
        QCOMPARE(board().TicketCount, count ? count : 9);
        QCOMPARE(board().TicketsDone, count ? 0 : 4);
        QCOMPARE(board().TicketListMode, count != 0);
        QCOMPARE(m_fixture->dialogs().messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(m_fixture->dialogs().shown().last().title, QStringLiteral("输入错误"));
        }
    }

    void cancellingTheMultiTicketRequestChangesNothing()
    {
        open();
        // nullopt stands for Cancel. It is handled like an empty answer: the same message appears
        // and no count is set.
        m_fixture->dialogs().answerInput(std::nullopt);
        entry("mnuMilt")->trigger();
        QCOMPARE(board().TicketCount, 0);
        QVERIFY(!board().TicketListMode);
        QCOMPARE(m_fixture->dialogs().messageTexts(), QStringList{QStringLiteral("请输入整数数字")});
    }

    void untickingTheLastRedStopsTheRun()
    {
        open();
        tick(reds(7));
        drawSeeded(5);
        press("ComSta");
        QCOMPARE(control().runTicks(20), 20);
        tick(reds(7));   // all unticked while it runs
        QCOMPARE(board().redCount(), 0);
        // runTicks() counts the tick that finds no reds and stops the timer, but the simulation
        // does not, so its own count stays at 20.
        QCOMPARE(control().runTicks(1000), 1);
        const ControlState s = state();
        QVERIFY(!s.timer);
        QVERIFY(!s.pause);
        QVERIFY(!s.start);   // nothing ticked: the board keeps Start off
        QCOMPARE(control().simulation().tickCount(), 20);
        // Reset runs the timer, and the next tick ends it again.
        press("ComRst");
        QCOMPARE(control().runTicks(1000), 1);
        QVERIFY(!window()->simulationTimer()->isActive());
    }

    // Clearing the reds stops the timer at once, without waiting for a tick. Pause stays enabled
    // here, unlike when the last red is unticked during a run.
    void theRedClearStopsTheRun()
    {
        open();
        tick(reds(8));
        press("ComSta");
        board().clearRed();
        const ControlState s = state();
        QVERIFY(!s.timer);
        QVERIFY(!s.start);
        QVERIFY(s.pause);
    }

    void markingABankerLeavesTheStartKeyAlone()
    {
        open();
        tick(reds(6));
        board().blueClick(3);
        QVERIFY(!widget("ComSta")->isEnabled());
        // Six reds are too few for Start; the banker makes a seventh number and enables the button
        // and the menu entry. The toolbar key does not follow, so the three are checked singly and
        // not through state().
        board().toggleBanker(33);   // six drags and one banker
        QVERIFY(widget("ComSta")->isEnabled());
        QVERIFY(entry("meuSta")->isEnabled());
        QVERIFY(!key("sta")->isEnabled());
    }

    // The stop count is the stored value times 1.4, as in 50 to 70 or 2500 to 3500. The last row
    // is the exception: 30000 is used as it is.
    void stabilityEntriesStoreTheirValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wd");
        QTest::addColumn<int>("stopCount");
        QTest::newRow("50") << "meuSpd1" << "50" << 70;
        QTest::newRow("100") << "meuSpd2" << "100" << 140;
        QTest::newRow("200") << "meuSpd3" << "200" << 280;
        QTest::newRow("400") << "meuSpd4" << "400" << 560;
        QTest::newRow("600") << "meuSpd5" << "600" << 840;
        QTest::newRow("800") << "meuSpd6" << "800" << 1120;
        QTest::newRow("1000") << "meuSpd7" << "1000" << 1400;
        QTest::newRow("1500") << "meuSpd9" << "1500" << 2100;
        QTest::newRow("2500") << "meuSpd10" << "2500" << 3500;
        QTest::newRow("无穷大") << "meuSpd8" << "30000" << 30000;
    }

    void stabilityEntriesStoreTheirValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, wd);
        QFETCH(int, stopCount);
        open();
        // Another entry is chosen first, so the check mark has to move; in the row for meuSpd3
        // itself, choosing it twice must leave it checked.
        press("meuSpd3");
        press(name);
        QCOMPARE(SettingsStore::forProfile(m_fixture->profile()).value("Initial", "Wd"), wd);
        QCOMPARE(window()->simulationStopCount(), stopCount);
        QCOMPARE(int(window()->stabilityFactor()), wd.toInt());
        for (const QString &entryName : MainMenus::stabilityEntries())
            QCOMPARE(entry(entryName)->isChecked(), entryName == name);

        // The next start reads the same value back and ticks the same entry.
        m_fixture->restart();
        QCOMPARE(window()->simulationStopCount(), stopCount);
        for (const QString &entryName : MainMenus::stabilityEntries())
            QCOMPARE(entry(entryName)->isChecked(), entryName == name);
    }

    void aStabilityChoiceDoesNotStopARun()
    {
        open();
        tick(reds(8));
        drawTheFirstPlaceOnly();
        press("ComSta");
        // After 100 ticks the ranking has been unchanged for 99, beyond the 70 chosen next. Having
        // passed that number, the run goes through all 1000 further ticks.
        control().runTicks(100);
        press("meuSpd1");   // 70, already passed: the run goes on
        QCOMPARE(control().runTicks(1000), 1000);
        QVERIFY(window()->simulationTimer()->isActive());
    }

    void shutDownSavesTheRealResult()
    {
        open();
        tick(reds(8));
        press("meuSpd1");
        drawSeeded(99);
        m_fixture->dialogs().answerMessage(Dialogs::Cancel);
        press("ComSta");
        while (window()->simulationTimer()->isActive())
            control().runTicks(1000);
        // Copied before the window closes, so the saved values are compared with the result as it
        // stood at the end of the run.
        const std::array<int, BoardSelection::SimResultSize> result = board().SimResult;
        QVERIFY(result[0] != 0);
        window()->close();
        const SettingsStore store = SettingsStore::forProfile(m_fixture->profile());
        // Seven values are stored under the keys "0" to "6", one more than the six picked numbers.
        for (int k = 0; k <= 6; ++k)
            QCOMPARE(store.value("Initial", QString::number(k)), QString::number(result[std::size_t(k)]));
    }

    void screenshotOfARunningSimulation()
    {
        open();
        tick({3, 7, 9, 12, 15, 18, 21, 24, 26, 29, 32});
        // The high stop count keeps the run going through all 1800 ticks, so the picture shows an
        // active simulation with a well-filled trend.
        window()->setSimulationStopCount(30000);
        drawSeeded(4242);
        press("ComSta");
        control().runTicks(1800);
        QVERIFY(window()->simulationTimer()->isActive());
        window()->simulationTimer()->stop();   // hold the picture still while grabbing
        // Lets waiting paint events through, so the picture shows the state after the last tick.
        QCoreApplication::processEvents();
        QVERIFY(Screenshots::save(*window(), QStringLiteral("Simulation.png")));
        QVERIFY(control().charts().trendSegmentCount() > 0);
    }
};

// Creates the application object and runs the private slots as tests; the .moc include below is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSimulation)
#include "TestSimulation.moc"
