/*
 * Drives the main window's combination commands as a user would and checks the workbench windows
 * they open: the tickets in the grid, the caption, the headers, the progress bar, the filter panel
 * and the stored table. A test ticks numbers on the shared board, issues a command through run(),
 * and compares the Seen record copied out while the window was open. Expected grids come from
 * nested loops written here or from literal rows. A second group of tests builds a WorkbenchWindow
 * directly to reach states the menus do not offer. One fixture serves the whole run, so init()
 * resets the board before each test, and tests that alter files or session settings put them back
 * themselves.
 */
#include "app/AppSession.h"
#include "app/Dialog.h"
#include "board/BoardSelection.h"
#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "data/SuggestedRanges.h"
#include "data/TemplateDatabases.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/MainToolbar.h"
#include "main/SimulationController.h"
#include "platform/HugeTableView.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModelContents.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "wheels/WheelDatabases.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Row = QList<int>;   // idx, fig1..fig7 (fig1..fig6 red-only), as the grid shows it

QList<int> range(int first, int last)
{
    // Both ends are included, so range(1, 7) gives seven numbers; a last below first gives an
    // empty list.
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// What a window showed while it was open.
struct Seen
{
    // Everything is copied by value, because the window has been closed by the time a test
    // compares these fields. An empty form means that no window opened.
    QString form;
    QString caption;
    QList<Row> rows;
    QStringList headers;
    bool modal = false;
    bool barShownWhileLoading = false;
    bool barShownAfterLoading = false;
    // The -1 stays when the window has no progress dialog, which tells "no bar at all" apart from
    // a bar that drew nothing and reports 0. The wheel and simulation tests rely on that
    // difference.
    qint64 barRows = -1;
    int barUnits = -1;
    QString loadFailure;
    std::function<void(WorkbenchWindow &)> extra;
};

// The multi-pick rows as the nested loops of the system write them.
QList<Row> multiPickRows(const QList<int> &pool, const QList<int> &blues)
{
    // Combinations are taken by position in the pool, not by value, so an unsorted pool keeps its
    // order. The pool 4 9 15 20 27 33 11 gives 4 9 15 20 27 33 first and 4 9 15 20 27 11 second. A
    // pool of fewer than six numbers gives no rows.
    QList<Row> rows;
    const int n = int(pool.size());
    // The index counts rows, not red combinations. With seven reds and two blues the first six
    // reds take 1 and 2, the next combination starts at 3, and the last row is 7 x 2 = 14.
    int idx = 0;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e)
                        for (int f = e + 1; f < n; ++f) {
                            const Row reds{pool[a], pool[b], pool[c], pool[d], pool[e], pool[f]};
                            // Without blues a combination gives one row of seven entries, and the
                            // blue loop below then adds nothing. With blues it gives one row of
                            // eight entries for each blue, in the order the blues were passed.
                            if (blues.isEmpty())
                                rows << (Row{++idx} + reds);
                            for (int blue : blues)
                                rows << (Row{++idx} + reds + Row{blue});
                        }
    return rows;
}

} // namespace

// The private helpers act on the shared fixture; the private slots are the tests, which QtTest
// finds through the meta-object and runs in the order they are declared. A slot ending in _data
// fills the table for the slot of the same name without that ending.
class TestWorkbenchGeneration : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and released in cleanupTestCase(). The accessors below reach
    // through it, so they can be used between those two calls and not outside them.
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    AppSession &session() const { return m_fixture->session(); }
    BoardSelection &board() const { return session().board(); }
    WorkbenchLauncher &launcher() const
    {
        // The launcher is looked up among the main window's children by object name, so it is
        // found afresh on each call and no pointer to it is kept between tests.
        return *window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }

    // Clicks the reds one by one in the order given. That order matters: simulationHandOver()
    // later expects the board's red list to hold the numbers in ticking order.
    void tickReds(const QList<int> &reds)
    {
        for (int n : reds)
            board().redClick(n);
    }
    // The order of the clicks matters here too: wheelIdxNumbersTheWheelTickets() ticks 3, 1, 2 and
    // expects the blues of each ticket in just that order.
    void tickBlues(const QList<int> &blues)
    {
        for (int n : blues)
            board().blueClick(n);
    }
    // This toggles, so naming a banker that is already marked would take the mark away again. The
    // tests call it once for each number, starting from the board that init() cleared.
    void markBankers(const QList<int> &bankers)
    {
        for (int n : bankers)
            board().toggleBanker(n);
    }

    // Runs a command of the main window that opens a workbench window, looks
    // at the window once it has loaded, and closes it.
    Seen run(const std::function<void()> &command, const std::function<void(WorkbenchWindow &)> &extra = {})
    {
        Seen seen;
        // The callback runs while the window is open, which is the one time its model, panel and
        // bar can be read. Whatever a test needs later has to be copied out there, into Seen or
        // into variables its own lambda captures.
        const bool opened = WorkbenchTestWindows::asItOpens(launcher(), command, [&](WorkbenchWindow &workbench) {
            const Dialog *bar = workbench.findChild<Dialog *>(QStringLiteral("Dialog"));
            // This has to be read before waitUntilLoaded(): that call runs the loading to its end,
            // and the bar is expected to be hidden afterwards.
            seen.barShownWhileLoading = bar && bar->isVisible();
            // A load that does not finish gives a warning and not a failure here, so the rows and
            // the caption are still recorded and the comparisons in the test report what is wrong.
            if (!workbench.waitUntilLoaded())
                qWarning("the workbench did not finish loading");
            seen.form = workbench.objectName();
            seen.caption = workbench.windowTitle();
            seen.modal = workbench.windowModality() == Qt::ApplicationModal;
            seen.loadFailure = workbench.loadFailure();
            seen.rows = shownRows(*workbench.gridModel());
            seen.headers = headers(*workbench.gridModel());
            // These are taken after loading, so rowsDone() and drawnUnits() hold their final
            // values. Windows without a bar skip the block and keep the -1 defaults.
            if (bar) {
                seen.barShownAfterLoading = bar->isVisible();
                seen.barRows = bar->steps().rowsDone();
                seen.barUnits = bar->steps().drawnUnits();
            }
            // The test's own look at the window comes last, when the table is complete and Seen is
            // already filled, so changes it makes to the window, such as the resize in shoot(), do
            // not affect the record.
            if (extra)
                extra(workbench);
        });
        // Makes sure the form is empty when nothing opened; anUnusableDatabaseEndsTheProgram()
        // tests for exactly that.
        if (!opened)
            seen.form.clear();
        return seen;
    }

    // Opens the combination menu (which enables its entries from the board)
    // and chooses an entry.
    void chooseFromCombinationMenu(const QString &name)
    {
        Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        // The entry has to be enabled, since a disabled action ignores trigger(). On failure
        // QVERIFY2 returns from this helper alone: the command is not issued, and the calling test
        // goes on to its own checks.
        QVERIFY2(entry(name)->isEnabled(), qPrintable(name));
        entry(name)->trigger();
    }

    // The fixed size keeps pictures comparable between runs. The window must be exposed and
    // pending events handled before the picture is taken, or it could show widgets that are not
    // yet laid out or painted.
    void shoot(WorkbenchWindow &workbench, const QString &name)
    {
        workbench.resize(1280, 800);
        workbench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&workbench));
        QCoreApplication::processEvents();
        QVERIFY(Screenshots::save(workbench, name + QStringLiteral(".png")));
    }

    // Gives the expected limits for a history column from the loaded draws, so the tests hold no
    // literal figures that would go stale when the history data changes.
    ParameterSummary historySummary(const QString &field) const
    {
        return SuggestedRanges::summarize(session().history(), HistoryCache::columnIndex(field), 0);
    }

private slots:
    // QtTest runs this once before the first test and skips the tests if it fails. The draw count
    // is checked against the source data because the panel's suggestions are later compared with
    // values computed from this history.
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("工作台测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
        QCOMPARE(session().history().drawCount(), int(MainWindowFixture::realHistory().size()));
    }

    // The one fixture is released here, after the last test, with the main window and session that
    // the tests shared.
    void cleanupTestCase()
    {
        m_fixture.reset();
    }

    // QtTest runs this before each test and before each data row, so rows do not inherit ticks
    // from one another. The two mode flags are cleared because they choose where the next
    // generation takes its numbers from, and the dialogs because tests read the last message
    // shown.
    void init()
    {
        board().clearRed();
        board().clearBlue();
        board().TicketListMode = false;
        board().UseSimResult = false;
        m_fixture->dialogs().clear();
    }

    // ---- opening from the main window ------------------------------------------------

    void listEntriesNeedSevenReds()
    {
        // Six reds make a single ticket and leave the list entry disabled; the seventh enables it.
        // The entries are updated in aboutToShow, so the signal is sent again after each change to
        // the board.
        tickReds({1, 2, 3, 4, 5, 6});
        Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY(!entry("mnuLst")->isEnabled());
        tickReds({7});
        Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY(entry("mnuLst")->isEnabled());
        QVERIFY(!LaterFeature::isMarked(entry("mnuLst")));
        QVERIFY(!entry("mnuDtlst")->isEnabled());
        // Turns the seventh number into a banker, which is what enables the banker entry; with
        // seven plain reds it was still disabled just above.
        markBankers({7});
        Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY(entry("mnuDtlst")->isEnabled());
        QVERIFY(!LaterFeature::isMarked(entry("meuAgarr")));
    }

    // The fullest check of the ordinary path: menu entry, sorted numbers, window, rows, progress
    // bar, panel suggestions and default modes. Seven reds give 7 combinations of six, and with
    // two blues 14 tickets.
    void multiPickOpensGAganWithEveryTicket()
    {
        // Ticked out of order: the command sorts them before the window reads them.
        tickReds({30, 3, 19, 8, 33, 12, 25});
        tickBlues({5, 9});
        // These variables receive copies from the lambda below, because the panel belongs to the
        // window and is gone once run() returns.
        QString text2Low, text2High, text2Values, text18Low, text18High, text18Values;
        QList<int> periodItems;
        QString lastPeriod;
        int lastPeriodData = 0;
        bool keep = false, rangeMode = false;
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); }, [&](WorkbenchWindow &w) {
            FilterPanel *panel = w.panel();
            text2Low = panel->control<QLineEdit>("Text2(0)")->text();
            text2High = panel->control<QLineEdit>("Text2(1)")->text();
            text2Values = panel->control<QLineEdit>("Text2(5)")->text();
            text18Low = panel->box(Parameter::BluePosition, BoxRole::Low)->text();
            text18High = panel->box(Parameter::BluePosition, BoxRole::High)->text();
            text18Values = panel->box(Parameter::BluePosition, BoxRole::Values)->text();
            for (int k = 0; k < 32; ++k)
                periodItems << panel->periodList(k)->count();
            lastPeriod = panel->periodList(20)->itemText(20);
            lastPeriodData = panel->periodList(20)->itemData(20).toInt();
            keep = w.keepMode();
            rangeMode = panel->control<QRadioButton>("Option22")->isChecked();
            shoot(w, QStringLiteral("GAgan"));
        });
        QCOMPARE(seen.form, QStringLiteral("GAgan"));
        QVERIFY(seen.modal);
        // The rows are first compared with the nested loops, then some again as literals, so that
        // a mistake in multiPickRows() itself would show. The third row has moved on to the next
        // reds, 33 in place of 30, since each combination runs through both blues first.
        QCOMPARE(seen.rows, multiPickRows({3, 8, 12, 19, 25, 30, 33}, {5, 9}));
        QCOMPARE(seen.rows.first(), (Row{1, 3, 8, 12, 19, 25, 30, 5}));
        QCOMPARE(seen.rows.at(1), (Row{2, 3, 8, 12, 19, 25, 30, 9}));
        QCOMPARE(seen.rows.at(2), (Row{3, 3, 8, 12, 19, 25, 33, 5}));
        QCOMPARE(seen.rows.last(), (Row{14, 8, 12, 19, 25, 30, 33, 9}));
        QVERIFY2(seen.caption.endsWith(QStringLiteral("合计：14注")), qPrintable(seen.caption));
        QCOMPARE(seen.headers, (QStringList{"号码索引", "1位", "2位", "3位", "4位", "5位", "6位", "蓝球"}));
        // The bar was on screen while generating, drew a segment per row and went.
        QVERIFY(seen.barShownWhileLoading);
        QVERIFY(!seen.barShownAfterLoading);
        // One segment per row holds for a table this small: 14 rows done and 14 units drawn.
        QCOMPARE(seen.barRows, qint64(14));
        QCOMPARE(seen.barUnits, 14);
        // The hand-over state the command left.
        QCOMPARE(board().redList()[1], 3);
        // The board's red list is counted from 1, so the sorted numbers stand at places 1 to 7,
        // with 3 at the first and 33 at the last.
        QCOMPARE(board().redList()[7], 33);
        QCOMPARE(board().PickSize, 7);
        QVERIFY(!board().UseSimResult);

        // The panel's suggestions come from the whole history.
        const ParameterSummary sums = historySummary("Znum");
        QCOMPARE(text2Low, QString::number(sums.minimum));
        QCOMPARE(text2High, QString::number(sums.maximum));
        QCOMPARE(text2Values, SuggestedRanges::frequentValuesText(sums, 20));
        // The list text has a blank at both ends as well as between the values, which is why the
        // count below skips empty parts when splitting.
        QVERIFY(text2Values.startsWith(' ') && text2Values.endsWith(' '));
        QCOMPARE(text2Values.split(' ', Qt::SkipEmptyParts).size(), 20);
        // The limits start outside the range of the blues, so the first draw replaces both. Draws
        // are counted from 1 up to and including drawCount().
        int lowestBlue = 99, highestBlue = 0;
        for (int draw = 1; draw <= session().history().drawCount(); ++draw) {
            lowestBlue = std::min(lowestBlue, session().history().blue(draw));
            highestBlue = std::max(highestBlue, session().history().blue(draw));
        }
        QCOMPARE(text18Low, QString::number(lowestBlue));
        QCOMPARE(text18High, QString::number(highestBlue));
        QCOMPARE(text18Values.split(' ', Qt::SkipEmptyParts).size(), 6);
        // All 32 period lists hold 21 entries, so index 20 is the last one; its text names 200
        // draws and its data carries the same number for the code.
        QCOMPARE(periodItems, QList<int>(32, 21));
        QCOMPARE(lastPeriod, QStringLiteral("前200期"));
        QCOMPARE(lastPeriodData, 200);
        QVERIFY(keep);
        QVERIFY(rangeMode);
    }

    // The same command opens the red-only form when no blue is ticked. Seven reds give 7 rows
    // without a blue column, and the panel lacks the controls that exist on the full form alone,
    // such as the period list 30.
    void withoutBlueTheRedOnlyWindowOpens()
    {
        tickReds({1, 2, 3, 4, 5, 6, 7});
        QString div5Values, sumLow;
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); }, [&](WorkbenchWindow &w) {
            div5Values = w.panel()->box(Parameter::Div5Count, BoxRole::Values)->text();
            sumLow = w.panel()->control<QLineEdit>("Text2(0)")->text();
            QVERIFY(!w.panel()->control("Text2(4)"));
            QVERIFY(!w.panel()->control("Combo1(30)"));
            shoot(w, QStringLiteral("GAganR"));
        });
        QCOMPARE(seen.form, QStringLiteral("GAganR"));
        QCOMPARE(seen.rows, multiPickRows(range(1, 7), {}));
        QCOMPARE(seen.rows.at(1), (Row{2, 1, 2, 3, 4, 5, 7}));
        QCOMPARE(seen.rows.last(), (Row{7, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(seen.headers, (QStringList{"号码索引", "1球", "2球", "3球", "4球", "5球", "6球"}));
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：7注")));
        QVERIFY(!seen.barShownAfterLoading);
        // The count of the "5整除个数" row is 0 in the design: a single blank.
        QCOMPARE(div5Values, QStringLiteral(" "));
        QCOMPARE(sumLow, QString::number(historySummary("Znum").minimum));
    }

    // Each ticket holds all the bankers and fills the places left from the other reds. One banker
    // with seven others gives 21 tickets (five out of seven), and two bankers with eight others
    // give 70 (four out of eight).
    void bankerDrag_data()
    {
        QTest::addColumn<QList<int>>("bankers");   // in marking order
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<QList<int>>("blues");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("count");
        // The first number of each expected row is the grid row to look at, counted from 0; the
        // rest is the row itself. This lets the longer tables be checked at their first and last
        // rows without listing them whole.
        QTest::addColumn<QList<Row>>("expected");   // {grid row, idx, figs…}
        QTest::newRow("two bankers") << QList<int>{21, 7} << QList<int>{3, 9, 15, 28} << QList<int>{5, 12}
                                     << "Gdanagan" << 2
                                     << QList<Row>{{0, 1, 3, 7, 9, 15, 21, 28, 5}, {1, 2, 3, 7, 9, 15, 21, 28, 12}};
        QTest::newRow("one banker") << QList<int>{10} << QList<int>{2, 5, 11, 20, 30, 33} << QList<int>{8}
                                    << "Gdanagan" << 6
                                    << QList<Row>{{0, 1, 2, 5, 10, 11, 20, 30, 8}, {1, 2, 2, 5, 10, 11, 20, 33, 8},
                                                  {2, 3, 2, 5, 10, 11, 30, 33, 8}, {3, 4, 2, 5, 10, 20, 30, 33, 8},
                                                  {4, 5, 2, 10, 11, 20, 30, 33, 8}, {5, 6, 5, 10, 11, 20, 30, 33, 8}};
        QTest::newRow("red one banker") << QList<int>{4} << QList<int>{1, 2, 3, 5, 6, 7, 8} << QList<int>{}
                                        << "GdanaganR" << 21
                                        << QList<Row>{{0, 1, 1, 2, 3, 4, 5, 6}, {1, 2, 1, 2, 3, 4, 5, 7},
                                                      {20, 21, 3, 4, 5, 6, 7, 8}};
        QTest::newRow("red two bankers") << QList<int>{20, 10} << range(1, 8) << QList<int>{} << "GdanaganR" << 70
                                         << QList<Row>{{0, 1, 1, 2, 3, 4, 10, 20}, {69, 70, 5, 6, 7, 8, 10, 20}};
    }

    // The bankers are marked before the other reds are ticked, and partly in descending order,
    // such as 21 before 7. The expected rows still have the numbers ascending, so the bankers must
    // be merged into place.
    void bankerDrag()
    {
        QFETCH(QList<int>, bankers);
        QFETCH(QList<int>, drags);
        QFETCH(QList<int>, blues);
        QFETCH(QString, form);
        QFETCH(int, count);
        QFETCH(QList<Row>, expected);
        markBankers(bankers);
        tickReds(drags);
        tickBlues(blues);
        // Six numbers in all are too few for the menu entry; the command itself still works.
        const Seen seen = run([this] { launcher().listBankerDrag(); });
        QCOMPARE(seen.form, form);
        QCOMPARE(seen.rows.size(), count);
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：%1注").arg(count)));
        // check.first() picks the grid row and mid(1) drops that number before comparing. For {69,
        // 70, 5, 6, 7, 8, 10, 20} row 69 must hold index 70 and the reds 5 to 20.
        for (const Row &check : expected)
            QCOMPARE(seen.rows.at(check.first()), check.mid(1));
        QCOMPARE(seen.barRows, qint64(count));
        QVERIFY(!seen.barShownAfterLoading);
    }

    // A wheel row holds positions counted from 1 in the chosen numbers. With the ten reds here, 10
    // 9 8 7 6 5 stands for 31 28 25 21 18 13.
    void wheel_data()
    {
        QTest::addColumn<QList<int>>("reds");
        QTest::addColumn<QList<int>>("blues");
        QTest::addColumn<bool>("bankerWheel");
        QTest::addColumn<QList<int>>("bankerWheelNumbers");
        QTest::addColumn<QList<Row>>("wheel");
        QTest::addColumn<QString>("form");
        // The grid sorts by the numbers and not by the index, so in the first case the ticket
        // starting with 2 comes before the one starting with 31, although its index is 2.
        QTest::addColumn<QList<Row>>("grid");   // in the grid's order (by the numbers)
        const QList<int> ten = {2, 5, 7, 11, 13, 18, 21, 25, 28, 31};
        QTest::newRow("positions keep their order")
            << ten << QList<int>{6} << false << QList<int>{} << QList<Row>{{10, 9, 8, 7, 6, 5}, {1, 3, 5, 7, 9, 10}}
            << "GAganRote" << QList<Row>{{2, 2, 7, 13, 21, 28, 31, 6}, {1, 31, 28, 25, 21, 18, 13, 6}};
        QTest::newRow("red-only")
            << ten << QList<int>{} << false << QList<int>{} << QList<Row>{{1, 3, 5, 7, 9, 10}}
            << "GAganRoteR" << QList<Row>{{1, 2, 7, 13, 21, 28, 31}};
        // A banker wheel takes its numbers from the hand-over, here six, and not from the five
        // reds on the board. Its tickets come out ascending: the positions 1 to 6 and 6 to 1 both
        // give 1 3 8 15 22 30, so the two rows differ in their index alone.
        QTest::newRow("banker wheel")
            << QList<int>{3, 8, 15, 22, 30} << QList<int>{4, 11} << true << QList<int>{3, 8, 15, 22, 30, 1}
            << QList<Row>{{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}} << "GAganRote"
            << QList<Row>{{1, 1, 3, 8, 15, 22, 30, 4}, {2, 1, 3, 8, 15, 22, 30, 4}, {1, 1, 3, 8, 15, 22, 30, 11},
                          {2, 1, 3, 8, 15, 22, 30, 11}};
    }

    // Builds the hand-over that the wheel screen would pass and opens the window from it directly,
    // without going through a menu.
    void wheel()
    {
        QFETCH(QList<int>, reds);
        QFETCH(QList<int>, blues);
        QFETCH(bool, bankerWheel);
        QFETCH(QList<int>, bankerWheelNumbers);
        QFETCH(QList<Row>, wheel);
        QFETCH(QString, form);
        QFETCH(QList<Row>, grid);
        tickReds(reds);
        tickBlues(blues);
        WheelHandOver handOver;
        handOver.wheelChosen = true;
        for (const Row &positions : wheel) {
            // The braces set the whole row to zero first, so the place after the six copied
            // positions has a defined value.
            WheelMapper::WheelRow row{};
            std::copy(positions.begin(), positions.end(), row.begin());
            handOver.chosenRows << row;
        }
        handOver.bankerWheelMode = bankerWheel;
        handOver.bankerWheelNumbers = bankerWheelNumbers;
        const Seen seen = run([&] { launcher().openWheel(handOver); });
        QCOMPARE(seen.form, form);
        QCOMPARE(seen.rows, grid);
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：%1注").arg(grid.size())));
        QCOMPARE(seen.barRows, qint64(-1));   // the wheel windows draw no progress
    }

    void wheelIdxNumbersTheWheelTickets()
    {
        // A chosen wheel of 14 rows with three blues: 42 rows, idx 1..14 three times each.
        tickReds(range(1, 10));
        // Ticked out of order on purpose: the table must keep 3, 1, 2 and not sort the blues.
        tickBlues({3, 1, 2});
        WheelHandOver handOver;
        handOver.wheelChosen = true;
        // The last position runs through 7, 8, 9, 10 and starts over, so some of the 14 rows are
        // equal. The index must number the wheel rows even so, and not the distinct tickets.
        for (int r = 0; r < 14; ++r)
            handOver.chosenRows << WheelMapper::WheelRow{1, 2, 3, 4, 5, 7 + (r % 4), 0};
        // The shared pointer keeps the table alive after the window has closed. The table is read
        // here instead of the grid because the grid sorts its rows, while the table keeps the
        // order of writing.
        std::shared_ptr<const CombinationTable> table;
        const Seen seen = run([&] { launcher().openWheel(handOver); },
                              [&](WorkbenchWindow &w) { table = w.table(); });
        QCOMPARE(seen.rows.size(), 42);
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：42注")));
        QVERIFY(table);
        for (qint64 row = 0; row < 42; ++row) {
            // Three blues follow each wheel row, so row / 3 + 1 is the index and row % 3 the blue.
            // Row 4 has index 2 and blue 1; the last row, 41, has index 14 and blue 2.
            QCOMPARE(table->idx(row), int(row / 3 + 1));
            QCOMPARE(table->fig(row, 7), (QList<int>{3, 1, 2}).at(row % 3));
        }
    }

    // Eight reds find a table of 3 wheel rows, and with two blues that makes 6 tickets. Nine reds
    // find no table, and the window then opens empty.
    void theBasicWheelOfTheRedCount_data()
    {
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("rows");
        QTest::newRow("a wheel for eight reds") << 8 << 6;
        QTest::newRow("no wheel for nine") << 9 << 0;
    }

    void theBasicWheelOfTheRedCount()
    {
        QFETCH(int, reds);
        QFETCH(int, rows);
        // A basic wheel database with a table for eight reds only.
        const QString path = WheelDatabases::path(WheelFamily::Basic);
        // Removes any database left at this path first, so that the table for eight reds is the
        // only one in it and the case of nine has nothing to find.
        QFile::remove(path);
        {
            // The inner block closes the database before the launcher reads the same file.
            Database db(path, Database::Mode::ReadWriteCreate);
            db.exec("CREATE TABLE [8](fig1 INTEGER, fig2 INTEGER, fig3 INTEGER, fig4 INTEGER, fig5 INTEGER, "
                    "fig6 INTEGER)");
            for (const Row &row : QList<Row>{{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {1, 2, 5, 6, 7, 8}})
                db.run("INSERT INTO [8] VALUES (?, ?, ?, ?, ?, ?)",
                       {row[0], row[1], row[2], row[3], row[4], row[5]});
        }
        // The reds start at 11, so positions and numbers cannot be confused: position 1 stands for
        // 11, and the first ticket reads 11 to 16.
        tickReds(range(11, 10 + reds));
        tickBlues({1, 2});
        const Seen seen = run([this] { launcher().openWheel(WheelHandOver{}); });
        // Removed before the comparisons, because a failing one returns from the test at once and
        // would leave the file behind for later tests.
        QFile::remove(path);
        QCOMPARE(seen.form, QStringLiteral("GAganRote"));
        QCOMPARE(seen.rows.size(), rows);
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：%1注").arg(rows)));
        if (rows)
            QCOMPARE(seen.rows.first(), (Row{1, 11, 12, 13, 14, 15, 16, 1}));
        // A red count without a wheel is not an error: an empty grid is the whole answer, and no
        // message is shown.
        QVERIFY(m_fixture->dialogs().shown().isEmpty());
    }

    // Prepared tickets take the place of the enumeration for one command, after which the mode is
    // off. Five tickets with three ticked blues give 15 rows; the next command with the same ticks
    // gives the ordinary 7 x 3 = 21.
    void ticketListReplacesTheEnumerationOnce()
    {
        tickReds(range(1, 7));
        tickBlues({2, 4, 6});
        board().requestTickets(5);
        board().TicketsDone = 5;
        // Tickets are stored from place 1 on, and so are the numbers within each. The final 9 is a
        // blue that must not appear in the grid, since the ticked blues 2, 4 and 6 are used
        // instead.
        for (int i = 1; i <= 5; ++i)
            board().TicketList[size_t(i)] = {0, i, i + 5, i + 10, i + 15, i + 20, i + 25, 9};
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); });
        QCOMPARE(seen.form, QStringLiteral("GAgan"));
        QCOMPARE(seen.rows.size(), 15);
        // The index numbers the tickets and not the rows: rows 0 to 2 all have index 1 and differ
        // in the blue, and row 14 is ticket 5 with the last blue.
        QCOMPARE(seen.rows.at(0), (Row{1, 1, 6, 11, 16, 21, 26, 2}));
        QCOMPARE(seen.rows.at(2), (Row{1, 1, 6, 11, 16, 21, 26, 6}));
        QCOMPARE(seen.rows.at(14), (Row{5, 5, 10, 15, 20, 25, 30, 6}));
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：15注")));
        QVERIFY(!board().TicketListMode);
        // The progress window goes when the list is written, like after a
        // generation, having drawn nothing.
        QVERIFY(seen.barShownWhileLoading);
        QVERIFY(!seen.barShownAfterLoading);
        QCOMPARE(seen.barUnits, 0);

        const Seen next = run([this] { chooseFromCombinationMenu("mnuLst"); });
        QCOMPARE(next.rows, multiPickRows(range(1, 7), {2, 4, 6}));
    }

    // Covers the largest number of blues a generation accepts;
    // aRefusedGenerationKeepsTheLastTable() shows that 19 are refused. Seven combinations times 18
    // blues give 126 tickets.
    void eighteenBlues()
    {
        session().setBlueMax(18);
        tickReds(range(1, 7));
        tickBlues(range(1, 18));
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); });
        QCOMPARE(seen.rows, multiPickRows(range(1, 7), range(1, 18)));
        QVERIFY(seen.caption.endsWith(QStringLiteral("合计：126注")));
        // The session is shared with the tests that follow, so the limit goes back to 16.
        session().setBlueMax(16);
    }

    // Three ways lead to the same hand-over, and each must give the same window and rows: the menu
    // entry, the toolbar button, and the offer when a simulation ends.
    void simulationHandOver_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu") << "meuAgarr";
        QTest::newRow("toolbar") << "fx";
        QTest::newRow("offer at the end of a run") << "offer";
    }

    // The rows must come from the simulation's result and not from the ticked reds. The result
    // leaves out the ticked 1, so a mix-up of the two lists would show in the grid.
    void simulationHandOver()
    {
        QFETCH(QString, command);
        tickReds({20, 1, 15, 9, 33, 27, 4, 11});
        tickBlues({7});
        // The seven numbers count from place 0 here, unlike the board's red list. They are not
        // fully sorted, with 11 last, and the grid is expected to keep that order.
        board().SimResult = {4, 9, 15, 20, 27, 33, 11, 0};
        board().PickSize = 7;
        const QList<int> ticked = {20, 1, 15, 9, 33, 27, 4, 11};
        Seen seen;
        if (command == QLatin1String("offer")) {
            seen = run([this] {
                Q_EMIT window()->simulationControl().arrangeRequested();
                // Runs the event loop so that a reaction queued by the signal takes place while
                // run() is still waiting for a window to open.
                QCoreApplication::processEvents();
            });
        } else {
            QAction *action =
                command == QLatin1String("fx") ? window()->toolbar()->buttonByKey(command) : entry(command);
            // Enabled by hand because trigger() does nothing on a disabled action, and
            // aboutToShow, which normally sets the state, is not sent here.
            action->setEnabled(true);
            seen = run([action] { action->trigger(); });
        }
        QCOMPARE(seen.form, QStringLiteral("GAgan"));
        QCOMPARE(seen.rows, multiPickRows({4, 9, 15, 20, 27, 33, 11}, {7}));
        QVERIFY(board().UseSimResult);
        QCOMPARE(board().PickSize, 7);
        // The hand-over leaves the ticked numbers alone: the red list still has them in ticking
        // order, unsorted, from place 1 on.
        for (int place = 1; place <= ticked.size(); ++place)
            QCOMPARE(board().redList()[size_t(place)], ticked.at(place - 1));
        // The hand-over shows no progress window.
        QCOMPARE(seen.barRows, qint64(-1));

        // A list command afterwards combines the ticked numbers again.
        const Seen list = run([this] { chooseFromCombinationMenu("mnuLst"); });
        // The list command goes back to the board although UseSimResult was set just before. It
        // combines all eight ticked numbers, sorted, which gives 28 rows instead of 7.
        QCOMPARE(list.rows, multiPickRows({1, 4, 9, 11, 15, 20, 27, 33}, {7}));
    }

    // With a banker marked, the same command opens the banker form. The result supplies the six
    // other numbers, and five of them join the banker 10 in each ticket, which gives 6 tickets,
    // the first being 1 2 3 4 5 10.
    void simulationHandOverWithBankers()
    {
        markBankers({10});
        tickReds(range(1, 6));
        board().SimResult = {1, 2, 3, 4, 5, 6};
        board().PickSize = 6;
        QVERIFY(board().BankerMode);
        entry("meuAgarr")->setEnabled(true);
        const Seen seen = run([this] { entry("meuAgarr")->trigger(); });
        QCOMPARE(seen.form, QStringLiteral("GdanaganR"));
        QCOMPARE(seen.rows.size(), 6);
        QCOMPARE(seen.rows.first(), (Row{1, 1, 2, 3, 4, 5, 10}));
    }

    // ---- the table outlives the window ---------------------------------------------

    void theTableIsPersisted()
    {
        // Seven reds with two blues again, so 14 tickets are expected back from the file.
        tickReds({2, 6, 11, 17, 23, 29, 33});
        tickBlues({1, 16});
        std::shared_ptr<const CombinationTable> shown;
        run([this] { chooseFromCombinationMenu("mnuLst"); }, [&](WorkbenchWindow &w) { shown = w.table(); });
        QVERIFY(shown);
        // Tables are written in the background, so the store is flushed before the file is read.
        // An empty list from flush() means that no write failed.
        QVERIFY(launcher().store().flush().isEmpty());
        // Another store on the profile folder reads the file the window left.
        CombinationStore reader(launcher().store().folder());
        // A second store has nothing in memory from the first, so what it returns must have come
        // from the file.
        const std::shared_ptr<const CombinationTable> read = reader.read(QStringLiteral("zuhe"));
        QVERIFY2(read, qPrintable(reader.errorString()));
        QCOMPARE(read->rowCount(), shown->rowCount());
        QVERIFY(read->sameContent(*shown));
        // No filter has been applied, so all 14 tickets count as survivors.
        QCOMPARE(read->survivorCount(), qint64(14));
    }

    // Stores a good table first, then asks for one blue too many. The refusal must leave the
    // stored table as it was, with the same version and the same 7 rows.
    void aRefusedGenerationKeepsTheLastTable()
    {
        tickReds(range(1, 7));
        tickBlues({1});
        run([this] { chooseFromCombinationMenu("mnuLst"); });
        QVERIFY(launcher().store().flush().isEmpty());
        const quint64 version = launcher().store().version(QStringLiteral("zuhe"));

        // Built directly so that the request can hold 19 blues, a number not to be had from a
        // board limited to 16. initialize() comes before load(), as in the other tests that fill a
        // window themselves.
        WorkbenchWindow workbench(*WorkbenchForm::find("GAgan"), launcher().services(), window());
        QVERIFY(workbench.initialize());
        GenerationRequest request;
        request.ballSet = CombinationBallSet::fullTicket();
        request.source = WorkbenchSource::MultiPick;
        request.pool = range(1, 7);
        request.blues = range(1, 19);
        workbench.load(request);
        // A refused request still counts as finished loading. The outcome is in loadFailure(), in
        // the message shown to the user, and in the missing table.
        QVERIFY(workbench.waitUntilLoaded());
        QVERIFY(workbench.loadFailure().contains(QStringLiteral("18个蓝球")));
        QCOMPARE(m_fixture->dialogs().lastMessage(), workbench.loadFailure());
        QVERIFY(workbench.table() == nullptr);
        QCOMPARE(launcher().store().version(QStringLiteral("zuhe")), version);
        QCOMPARE(launcher().store().read(QStringLiteral("zuhe"))->rowCount(), qint64(7));
    }

    // Follows a write that cannot succeed through its whole course: reported once while the window
    // is open, tried again on closing, kept as unsaved, and written when the obstacle is gone.
    void aFailedWriteIsReportedAndLeavesNoHalfTable()
    {
        const QString path = launcher().store().filePath(QStringLiteral("zuheRoteR"));
        // The database file and its companion files from an earlier test are removed first,
        // because a directory cannot be created while a file of that name exists.
        for (const char *companion : {"", "-wal", "-shm"})
            QFile::remove(path + QString::fromLatin1(companion));
        QVERIFY(QDir().mkpath(path));
        // A file inside keeps the directory from being empty, so that it cannot simply be removed
        // or replaced to make room for the table.
        QFile blocker(path + QStringLiteral("/keep"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        tickReds(range(1, 8));
        WheelHandOver handOver;
        handOver.wheelChosen = true;
        handOver.chosenRows << WheelMapper::WheelRow{1, 2, 3, 4, 5, 6, 0};
        // The failure is the store's until it is shown, and it is shown once
        // the write is done, whenever the writer's report arrives (and once).
        const auto shownFailures = [this] {
            // Counts the messages naming this table alone, so that others do not disturb the
            // figures.
            return m_fixture->dialogs().messageTexts().filter(QStringLiteral("组合表zuheRoteR保存失败"));
        };
        qsizetype shownWhileOpen = 0;
        QString title;
        run([&] { launcher().openWheel(handOver); }, [&](WorkbenchWindow &) {
            // The macro keeps the event loop running while it waits, which lets the writer's
            // report arrive. Both conditions are needed: a write can be finished before its
            // failure has been shown.
            QTRY_VERIFY_WITH_TIMEOUT(!launcher().store().hasPendingWrites(QStringLiteral("zuheRoteR"))
                                         && !shownFailures().isEmpty(),
                                     60000);
            shownWhileOpen = shownFailures().size();
            title = m_fixture->dialogs().shown().last().title;
        });
        QCOMPARE(shownWhileOpen, qsizetype(1));
        QCOMPARE(title, QStringLiteral("数据库错误"));
        // Closing the window tried once more, in vain: the table stays pending,
        // and that failure is reported too (shown by now, or taken here).
        const QStringList retried = launcher().store().waitForWrites(QStringLiteral("zuheRoteR"));
        // Two attempts make two failures in all. The second is either already shown or returned by
        // waitForWrites(), depending on timing, so the sum is tested and not each part.
        QCOMPARE(retried.size() + shownFailures().size(), qsizetype(2));
        QCOMPARE(launcher().store().unsavedWrites().size(), 1);
        QVERIFY(QFileInfo(path).isDir());
        // The failed attempts must also leave no partly written file beside the target.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".new")));
        // Once the way is clear, the retry writes it.
        QDir(path).removeRecursively();
        // The table was kept in memory as an unsaved write, so it can be stored now although its
        // window has long been closed. The single wheel row gives the one row read back below.
        launcher().store().retryFailedWrites();
        QCOMPARE(launcher().store().flush(), QStringList());
        QCOMPARE(launcher().store().unsavedWrites(), QStringList());
        QCOMPARE(CombinationStore(launcher().store().folder()).read(QStringLiteral("zuheRoteR"))->rowCount(), qint64(1));
    }

    // While a generation runs, neither reject() nor close() may take the window away, and the
    // panel is locked. Afterwards the panel works again and the window closes normally.
    void noCloseWhileGenerating()
    {
        WorkbenchWindow workbench(*WorkbenchForm::find("GAganR"), launcher().services(), window());
        QVERIFY(workbench.initialize());
        workbench.show();
        GenerationRequest request;
        request.ballSet = CombinationBallSet::redOnly();
        request.pool = range(1, 12);
        workbench.load(request);
        // The end of the generation reaches the window through its event loop,
        // which has not run yet: the window is still busy.
        QVERIFY(workbench.isBusy());
        // Both ways out are tried, since a dialog can be left through reject() or by closing its
        // window.
        workbench.reject();
        workbench.close();
        QVERIFY(workbench.isVisible());
        QVERIFY(!workbench.panel()->isEnabled());
        QVERIFY(workbench.waitUntilLoaded());
        QVERIFY(workbench.panel()->isEnabled());
        // Twelve reds give 924 combinations of six, so the attempts to close did not cut the
        // generation short.
        QCOMPARE(workbench.gridModel()->shownCount(), qint64(924));
        workbench.reject();
        QVERIFY(!workbench.isVisible());
        // Closing gives up the window's hold on the table, so the lease is empty from here on.
        QVERIFY(workbench.lease().isNull());
    }

    // A command alters the table first, and refreshSurvivors() then brings caption, headers and
    // grid up to date. The test keeps to that order and checks the result both in the window and
    // in the stored table.
    void aStepEndsWithTheRefresh()
    {
        WorkbenchWindow workbench(*WorkbenchForm::find("GAganR"), launcher().services(), window());
        QVERIFY(workbench.initialize());
        GenerationRequest request;
        request.ballSet = CombinationBallSet::redOnly();
        request.pool = range(1, 8);
        workbench.load(request);
        QVERIFY(workbench.waitUntilLoaded());
        QCOMPARE(workbench.gridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("1球"));
        // All 28 tickets survive at first, so inverting leaves none, and the caption must end with
        // a count of 0.
        CombinationCommands::invertAll(workbench.lease().table());
        workbench.refreshSurvivors(true, QStringLiteral("12~22区间"));
        QVERIFY(workbench.windowTitle().endsWith(QStringLiteral("合计：0注")));
        QCOMPARE(workbench.gridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("红1位"));
        // The red-only grid has columns 0 to 6 for the index and six numbers. The text given to
        // the refresh becomes the header of the column after them.
        QCOMPARE(workbench.gridModel()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("12~22区间"));
        workbench.accept();
        // What the step did is in the table readers get after the window.
        QVERIFY(launcher().store().flush().isEmpty());
        QCOMPARE(launcher().store().read(QStringLiteral("zuheR"))->survivorCount(), qint64(0));
    }

    // ---- the workbench database --------------------------------------------------------

    void aMissingDatabaseIsRestored()
    {
        // The file is deleted while the program runs. Opening the window must bring it back
        // without a word to the program-end handling.
        const QString path = ProgramFolder::profileFile(m_fixture->profile(), QStringLiteral("filnumR.mdb"));
        QFile::remove(path);
        tickReds(range(1, 7));
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); });
        QCOMPARE(seen.form, QStringLiteral("GAganR"));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(m_fixture->programEnds().isEmpty());
    }

    // The browser's maximum follows the number of template steps in the database, here three.
    void templateStepsSetTheBrowser()
    {
        const QString path = ProgramFolder::profileFile(m_fixture->profile(), QStringLiteral("filnumR.mdb"));
        // The copy is needed when the file is absent, for instance because another test removed
        // it; an existing file is left as it is.
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::WorkbenchRedOnly, path));
        {
            Database db(path);
            for (int step = 1; step <= 3; ++step)
                db.run("INSERT INTO [moban]([Idx],[intCmdnb]) VALUES (?, 2)", {step});
        }
        tickReds(range(1, 7));
        int maximum = 0;
        run([this] { chooseFromCombinationMenu("mnuLst"); },
            [&](WorkbenchWindow &w) { maximum = w.panel()->templateBrowser()->maximum(); });
        QCOMPARE(maximum, 3);
        // Takes the three steps out again, because the file stays in the profile and later tests
        // use it.
        Database(path).exec("DELETE FROM [moban]");
    }

    // A database that exists but lacks its table is not repaired like a missing one: no window
    // opens, the error is shown, and one program end with the value 1 is recorded. The fixture
    // records the end, so the test run itself goes on.
    void anUnusableDatabaseEndsTheProgram()
    {
        const QString path = ProgramFolder::profileFile(m_fixture->profile(), QStringLiteral("filnumR.mdb"));
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::WorkbenchRedOnly, path));
        Database(path).exec("DROP TABLE [moban]");
        tickReds(range(1, 7));
        const Seen seen = run([this] { chooseFromCombinationMenu("mnuLst"); });
        QVERIFY(seen.form.isEmpty());
        QCOMPARE(m_fixture->dialogs().lastMessage(), QStringLiteral("数据库读写错误,程序即将退出!"));
        QCOMPARE(m_fixture->dialogs().shown().last().title, QStringLiteral("数据库错误"));
        QCOMPARE(m_fixture->programEnds(), QList<int>{1});
        QVERIFY(QFileInfo::exists(path));
        // The file is left for the player; the next test starts from a copy of the template.
        QFile::remove(path);
    }

    // ---- the window's controls -------------------------------------------------------

    void controlsCarryTheSystemNames_data()
    {
        // Controls are looked up by name, and members of an array carry their index in brackets.
        // The common list must hold for both forms; each row adds names for its own form.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("names");
        const QStringList common = {"MSFlexGrid1", "Text1",      "Label2",     "Command111", "CmdPrint",  "Command1",
                                    "cmdRetn",     "Command2",   "Command3",   "Command7",   "Command6",  "cmdAdmb",
                                    "Option1(0)",  "Option1(1)", "Option21",   "Option22",   "Option36",  "Combo2",
                                    "Option37(0)", "Option37(1)", "Check3",    "TxtRc(0)",   "TxtRc(1)",  "Option29",
                                    "ChkBt(1)",    "ChkBt(6)",   "Check2(4)",  "Check2(15)", "Text66(0)", "Text66(3)",
                                    "TxtZdqj",     "Option66",   "optZzuhe(0)", "optZzuhe(1)", "Frame8",  "HScroll1",
                                    "Command9",    "Command4",   "Command5",   "Option10",   "Text9(0)",  "Text9(3)",
                                    "Check1(7)",   "Combo1(12)", "Combo1(20)", "Check1(29)", "Label3"};
        QTest::newRow("GAgan") << "GAgan"
                               << common + QStringList{"Text2(7)", "Text21(6)", "Check1(31)", "Combo1(31)", "ChkBt(7)",
                                                       "Check2(17)", "Frame9", "Frame10", "Frame11", "Frame12", "Frame13",
                                                       "Option143", "Option42", "Text28(3)"};
        QTest::newRow("GAganR") << "GAganR"
                                << common + QStringList{"Text30(3)", "Combo1(29)", "Frame5", "Frame9", "Frame10", "Option42",
                                                        "Option41", "Text23(2)"};
    }

    // The window is only constructed here, neither initialized nor loaded, so the names, the
    // enabled state and the design caption must all be there from construction on.
    void controlsCarryTheSystemNames()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, names);
        WorkbenchWindow workbench(*WorkbenchForm::find(form), launcher().services(), window());
        for (const QString &name : names)
            QVERIFY2(workbench.control(name), qPrintable(name));
        for (const char *name : {"Command111", "CmdPrint", "optZzuhe(0)", "optZzuhe(1)", "Command6", "Command7",
                                 "Combo1(12)", "Combo1(20)", "Command9", "Command4", "Command5", "HScroll1"}) {
            QWidget *widget = workbench.control(QString::fromLatin1(name));
            QVERIFY2(widget->isEnabled() && widget->statusTip().isEmpty(), name);
        }
        QCOMPARE(workbench.windowTitle(), WorkbenchForm::DesignCaption);
        QVERIFY(workbench.control("Text9(0)")->isEnabled());
    }

    // Goes through all described forms, so a form added later is checked as well. What differs
    // between them is taken from the description and compared with the widgets that were built.
    void everyFormIsBuiltFromItsDescription()
    {
        for (const WorkbenchForm &form : WorkbenchForm::all()) {
            WorkbenchWindow workbench(form, launcher().services(), window());
            QCOMPARE(workbench.objectName(), form.name);
            QCOMPARE(qobject_cast<QCheckBox *>(workbench.control("Check1(17)"))->text(), form.check17Caption);
            QCOMPARE(qobject_cast<QPushButton *>(workbench.control("cmdAdmb"))->text(),
                     form.has(WorkbenchForm::ClearsGroupTemplate) ? QStringLiteral("清空组号模板(&A)")
                                                                  : QStringLiteral("添加到组号模板(&A)"));
            QVERIFY2(qobject_cast<QPushButton *>(workbench.control(form.texts().exportOption)), qPrintable(form.name));
            // Red-only forms have 30 period lists and the others 32. The test asks for the last
            // index and for the one after it: on a red-only form Combo1(29) must exist and
            // Combo1(30) must not.
            const int lists = form.redOnly() ? 30 : 32;
            QVERIFY(workbench.control(QStringLiteral("Combo1(%1)").arg(lists - 1)));
            QVERIFY(!workbench.control(QStringLiteral("Combo1(%1)").arg(lists)));
            QCOMPARE(workbench.control("ChkBt(7)") != nullptr, !form.redOnly());
            QCOMPARE(workbench.windowModality(), Qt::ApplicationModal);
        }
    }

    // Literal captions for three forms, which also guard the descriptions themselves; the test
    // above would accept a wrong caption as long as the window repeated it.
    void checkBoxCaptionsFollowTheForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("check17");
        QTest::addColumn<QString>("invertAll");
        QTest::newRow("GAgan") << "GAgan" << "数字复杂度" << "全部组号反选(&U)";
        QTest::newRow("Gdanagan") << "Gdanagan" << "复杂度AC值" << "全部组号反选(&U)";
        QTest::newRow("GAganR") << "GAganR" << "复杂度AC值" << "全部反选(&U)";
    }

    void checkBoxCaptionsFollowTheForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, check17);
        QFETCH(QString, invertAll);
        WorkbenchWindow workbench(*WorkbenchForm::find(form), launcher().services(), window());
        QCOMPARE(qobject_cast<QCheckBox *>(workbench.control("Check1(17)"))->text(), check17);
        QCOMPARE(qobject_cast<QPushButton *>(workbench.control("Command2"))->text(), invertAll);
    }

    // Moves through the panel's modes by clicking the radio buttons and checks which frames are
    // visible, which captions change, and that a typed limit is still there after going to list
    // mode and back.
    void listModeShowsTheCountsAndLists()
    {
        WorkbenchWindow workbench(*WorkbenchForm::find("GAgan"), launcher().services(), window());
        workbench.resize(1280, 800);
        workbench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&workbench));
        FilterPanel *panel = workbench.panel();
        // A widget does not count as visible while its window is hidden, so the window has to be
        // shown before this helper is used.
        const auto visible = [&](const char *name) { return panel->control(QString::fromLatin1(name))->isVisible(); };
        QVERIFY(visible("Frame10") && !visible("Frame11") && !visible("Frame13") && !visible("TxtZdqj"));
        // Typed before the first change of mode and checked again after the return, to show that
        // switching does not lose the user's entry.
        panel->box(Parameter::Zone2Count, BoxRole::Low)->setText("2");
        panel->control<QRadioButton>("Option36")->click();
        QVERIFY(visible("Frame11") && visible("Frame13") && visible("TxtZdqj") && !visible("Frame10"));
        QCOMPARE(panel->control<QRadioButton>("Option66")->text(), QStringLiteral("指定号码"));
        QCOMPARE(panel->integratedChoice(31)->text(), QStringLiteral("指定号码"));
        QVERIFY(panel->listMode());
        QVERIFY(Screenshots::save(workbench, QStringLiteral("GAgan-list.png")));
        panel->control<QRadioButton>("Option21")->click();
        QVERIFY(visible("Frame10") && !visible("Frame11"));
        QCOMPARE(panel->control<QRadioButton>("Option66")->text(), QStringLiteral("自定区间"));
        QVERIFY(panel->averageMode());
        QCOMPARE(panel->box(Parameter::Zone2Count, BoxRole::Low)->text(), QStringLiteral("2"));

        panel->control<QRadioButton>("Option1(1)")->click();
        QVERIFY(!workbench.keepMode());
        panel->control<QRadioButton>("Option1(0)")->click();
        QVERIFY(workbench.keepMode());
        workbench.close();
    }

    // In the mode "最值查询" each list begins with the most frequent values;
    // a list longer than its box shows that beginning.
    void frequentValueListsShowTheirStart()
    {
        // Built directly and not opened by a command, so the test itself has to fill the panel
        // from the history with setUp() before it switches to the list mode.
        WorkbenchWindow workbench(*WorkbenchForm::find("GAgan"), launcher().services(), window());
        workbench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&workbench));
        FilterPanel *panel = workbench.panel();
        panel->setUp(session().history());
        panel->control<QRadioButton>("Option36")->click();
        int longer = 0;
        for (const ParameterRow &row : panel->registry().rows()) {
            QLineEdit *values = panel->control<QLineEdit>(row.boxName(BoxRole::Values));
            // Parameters without a values box, or with nothing suggested, have no beginning to
            // show and are passed over.
            if (!values || values->text().isEmpty())
                continue;
            if (values->fontMetrics().horizontalAdvance(values->text()) > values->width())
                ++longer;
            // A line edit scrolls to keep its cursor in view, so a cursor at position 0 means that
            // the start of the text is what the user sees.
            QVERIFY2(values->cursorPosition() == 0, qPrintable(row.boxName(BoxRole::Values)));
        }
        // At least one list has to be wider than its box; otherwise the check on the cursor would
        // pass without showing anything about long lists.
        QVERIFY(longer > 0);
        workbench.close();
    }

    // Types real key strokes, because text set by the program does not pass through an input
    // validator. The three boxes follow three different rules.
    void valueBoxesTakeDigitsPointsAndBlanks()
    {
        WorkbenchWindow workbench(*WorkbenchForm::find("GAgan"), launcher().services(), window());
        workbench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&workbench));
        QLineEdit *values = workbench.panel()->box(Parameter::Zone2Count, BoxRole::Values);
        values->clear();
        QTest::keyClicks(values, "1a2.-3 4");
        // The letter and the minus sign are dropped while digits, point and blank stay, so "1a2.-3
        // 4" becomes "12.3 4".
        QCOMPARE(values->text(), QStringLiteral("12.3 4"));
        QLineEdit *free = workbench.panel()->box(Parameter::OmissionSum, BoxRole::Low);
        free->clear();
        QTest::keyClicks(free, "a1");
        // This box takes letters as well, so the restriction must not be extended to all boxes of
        // the panel.
        QCOMPARE(free->text(), QStringLiteral("a1"));
        QLineEdit *page = qobject_cast<QLineEdit *>(workbench.control("Text1"));
        page->clear();
        QTest::keyClicks(page, "1.2 3");
        // The page box accepts digits alone: both the point and the blank are dropped from "1.2
        // 3".
        QCOMPARE(page->text(), QStringLiteral("123"));
        workbench.close();
    }
};

// Creates the QApplication that the widgets need and runs the test class. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWorkbenchGeneration)
#include "TestWorkbenchGeneration.moc"
