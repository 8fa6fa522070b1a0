/*
 * Exercises the number board of the main window: ticking reds, blues and bankers, bulk buttons,
 * pool sizes, picks by frequency and omission, saved selections and the selection template. Each
 * test builds its own fixture through open(), acts by mouse clicks and menu actions, and compares
 * labels, check boxes and the session's BoardSelection. Answers to inputs and popups are queued in
 * ScriptedDialogs before the action that asks for them, and callbacks for modal windows are
 * registered before the trigger. Expected picks are worked out here by plain counting over the
 * real history, apart from the program's own ranking.
 */
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "board/SavedSelections.h"
#include "board/SelectionTemplateWindow.h"
#include "board/DrawRangeDialog.h"
#include "board/SavedSelectionsBrowser.h"
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "main/BoardController.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/NumberBoardPanel.h"
#include "main/SimulationPanel.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWindows.h"
#include "support/Screenshots.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using Numbers = std::vector<int>;

// Counts of every number over draws [from, to) of the real history.
std::map<int, int> redCounts(int from, int to)
{
    // A number that never came in the range has no entry, so readers must take a missing key as 0,
    // as ranked() does.
    std::map<int, int> counts;
    const auto &draws = MainWindowFixture::realHistory();
    // The range is half open: (0, size) covers the whole history and (size - 10, size) the latest
    // ten draws.
    for (int d = from; d < to; ++d)
        for (int red : draws.at(d).reds)
            ++counts[red];
    return counts;
}

// Each draw adds one blue, so the counts add up to `to - from`. As with the reds, a blue that
// didn't come has no entry.
std::map<int, int> blueCounts(int from, int to)
{
    std::map<int, int> counts;
    const auto &draws = MainWindowFixture::realHistory();
    for (int d = from; d < to; ++d)
        ++counts[draws.at(d).blue];
    return counts;
}

// The `wanted` numbers of 1..pool ranked by count (most or least first), ties by number.
Numbers ranked(const std::map<int, int> &counts, int pool, bool most, int wanted)
{
    Numbers numbers;
    for (int n = 1; n <= pool; ++n)
        numbers.push_back(n);
    // The list starts in ascending order and the sort is stable, which is what settles ties by
    // number. With counts 1:2, 2:5, 3:2 the most frequent first gives 2, 1, 3 and the least
    // frequent first gives 1, 3, 2.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
        const int ca = counts.count(a) ? counts.at(a) : 0;
        const int cb = counts.count(b) ? counts.at(b) : 0;
        return most ? ca > cb : ca < cb;
    });
    // `wanted` must not exceed `pool`, or resize() would pad the result with zeros that are no
    // numbers of the board.
    numbers.resize(std::size_t(wanted));
    return numbers;
}

// Draws since each number last came, as of the newest draw.
std::map<int, int> omissions(bool red, int pool)
{
    const auto &draws = MainWindowFixture::realHistory();
    // Unlike the count maps, this one gets an entry for every number of the pool. Walking it
    // yields ascending numbers, which the omission tests use as the expected order.
    std::map<int, int> result;
    for (int n = 1; n <= pool; ++n) {
        int since = 0;
        // Walks back from the newest draw, the last in the list. A number that came in the newest
        // draw gets 0, one last seen three draws earlier gets 3, and one that never came gets the
        // full number of draws.
        for (int d = int(draws.size()) - 1; d >= 0; --d) {
            const auto &draw = draws.at(d);
            const bool came = red ? std::find(draw.reds.begin(), draw.reds.end(), n) != draw.reds.end()
                                  : draw.blue == n;
            if (came)
                break;
            ++since;
        }
        result[n] = since;
    }
    return result;
}

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT

private:
    // Null between tests, so the helpers below may be used only after open(). They fetch the
    // window and session anew on each call, which keeps them valid after a restart().
    std::unique_ptr<MainWindowFixture> m_fixture;

    // Without `withHistory` no draws are added, which the tests of picks on an empty history
    // depend on.
    MainWindow *open(bool withHistory = false)
    {
        // make_unique builds the new fixture before the assignment would destroy an old one.
        // cleanup() has emptied the pointer by then, so two fixtures never exist side by side.
        m_fixture = std::make_unique<MainWindowFixture>();
        MainWindow *form = m_fixture->open();
        if (withHistory)
            m_fixture->appendDraws(MainWindowFixture::realHistory());
        return form;
    }
    MainWindow *window() const { return m_fixture->window(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }
    BoardSelection &board() const { return m_fixture->session().board(); }
    BoardController &control() const { return window()->boardControl(); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }
    // The label must exist under this name, since the pointer found is used at once. The same
    // holds for the callers of button().
    QString text(const QString &label) const { return window()->findChild<QLabel *>(label)->text(); }
    QPushButton *button(const QString &name) const { return window()->findChild<QPushButton *>(name); }
    QCheckBox *red(int n) const { return window()->board()->redBox(n); }
    QCheckBox *blue(int n) const { return window()->board()->blueBox(n); }
    // The bet summary in the status bar, with the number of bets and their cost. It is empty again
    // once the reds are cleared.
    QString betText() const { return window()->statusPanel(3)->text(); }

    void clickRed(int n, Qt::MouseButton mouseButton = Qt::LeftButton) { QTest::mouseClick(red(n), mouseButton); }
    void clickBlue(int n) { QTest::mouseClick(blue(n), Qt::LeftButton); }
    // Emits the signal a menu sends just before it shows, so the handlers that bring entries up to
    // date run without a menu on the screen. Entry texts and enabled states are checked only after
    // this.
    void openMenu(const QString &name) { emit window()->menus().menu(name)->aboutToShow(); }

    // Reads the check boxes rather than the BoardSelection, so a test can tell when the display
    // and the model part ways. Numbers come out ascending, whatever order they were ticked in.
    Numbers boxesChecked(bool reds) const
    {
        Numbers checked;
        // Walks the largest pools, 38 reds and 18 blues, and so finds ticks on boxes outside the
        // current pool too.
        for (int n = 1; n <= (reds ? 38 : 18); ++n)
            if ((reds ? red(n) : blue(n))->isChecked())
                checked.push_back(n);
        return checked;
    }

    // A frequency pick: answers the count, then leaves the range dialog with
    // `setUp` applied through its OK button.
    void pickByFrequency(const QString &command, const QString &count, std::function<void(DrawRangeDialog *)> setUp)
    {
        // The command asks for the count before it opens the range dialog, so this answer must
        // already be waiting.
        dialogs().answerInput(count);
        // `setUp` is copied into the callback. What it captured by reference must live until the
        // trigger below returns, which holds for the lambdas passed by the tests.
        auto ran = whenModalShows<DrawRangeDialog>([setUp](DrawRangeDialog *dialog) {
            setUp(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        }, AfterStep::Close);
        entry(command)->trigger();
        // Shows that the range dialog really appeared. Without it a command that skipped the
        // dialog could pass as a pick with the default range.
        QVERIFY(*ran);
    }

    // Chooses the row named `name` of a list in the saved-selection browser.
    static void doubleClickRow(QTableWidget *grid, const QString &name)
    {
        // findItems() looks through every column and the first hit is taken, so the name must not
        // occur in another cell of the list.
        const QList<QTableWidgetItem *> found = grid->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        const QRect cell = grid->visualItemRect(found.first());
        // The view takes a double-click on the item it was pressed on.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    // Qt Test calls this after each test function, failed ones included, so no window, session or
    // queued answer reaches the next test.
    void cleanup() { m_fixture.reset(); }

    void tickingRedsBluesAndBankers()
    {
        open();
        for (int n : {5, 12, 30})
            clickRed(n);
        // The label lists numbers in the order they were ticked, each with a space before it.
        QCOMPARE(text("Label100"), QStringLiteral(" 5 12 30"));
        QCOMPARE(text("Label5"), QStringLiteral("3"));
        QVERIFY(button("Command42")->isEnabled());

        // The right button pops up the banker entry; choosing it marks the number.
        dialogs().answerPopup(0);
        clickRed(12, Qt::RightButton);
        QCOMPARE(dialogs().shown().last().items, QStringList{QStringLiteral("胆-选择/取消")});
        QCOMPARE(text("Label8"), QStringLiteral(" 12"));
        QCOMPARE(text("Label19"), QStringLiteral("1"));
        // A banker leaves the list of ticked reds and is shown in Label8 instead, though its box
        // stays checked.
        QCOMPARE(text("Label100"), QStringLiteral(" 5 30"));
        QVERIFY(red(12)->isChecked());

        // A popup left without a choice changes nothing.
        clickRed(7, Qt::RightButton);
        QCOMPARE(text("Label8"), QStringLiteral(" 12"));
        QVERIFY(!red(7)->isChecked());

        // A left click on the banker makes it a ticked red again.
        clickRed(12);
        // 12 comes back at the end, not between 5 and 30: the list follows the order of ticking,
        // and turning a banker back counts as a new tick.
        QCOMPARE(text("Label100"), QStringLiteral(" 5 30 12"));
        QCOMPARE(text("Label19"), QStringLiteral("0"));
        QVERIFY(red(12)->isChecked());

        for (int n : {1, 2, 3, 4})
            clickRed(n);
        clickBlue(3);
        clickBlue(16);
        QCOMPARE(text("Label3"), QStringLiteral(" 3 16"));
        QCOMPARE(text("Label15"), QStringLiteral("2"));
        // Seven reds give 7 ways to choose six, times 2 blues makes 14 bets. At 2 yuan a bet that
        // is 28.
        QCOMPARE(betText(), QStringLiteral("7红2蓝，共计复选：14注,合计：28元"));
        QVERIFY(window()->simulation()->startButton()->isEnabled());

        // Bankers: two of them, five drags, one blue.
        clickBlue(16);
        dialogs().answerPopup(0);
        clickRed(1, Qt::RightButton);
        dialogs().answerPopup(0);
        clickRed(2, Qt::RightButton);
        // The two bankers fill two of the six places, and the other four come from five drags in 5
        // ways. With one blue that makes 5 bets and 10 yuan; blue 16 was unticked by its second
        // click.
        QCOMPARE(betText(), QStringLiteral("2红胆5红拖1蓝，共计胆拖：5注,合计：10元"));
        // The keyboard toggles like the mouse and the box shows the flag.
        red(33)->setFocus();
        QTest::keyClick(red(33), Qt::Key_Space);
        QVERIFY(red(33)->isChecked());
        // Checks the model beside the box, because the box alone would toggle on Space even if the
        // board never heard of it.
        QVERIFY(board().redTicked(33));
    }

    void sixBankersMakeNoBets()
    {
        open();
        for (int n = 1; n <= 8; ++n)
            clickRed(n);
        clickBlue(1);
        for (int n = 1; n <= 6; ++n) {
            dialogs().answerPopup(0);
            clickRed(n, Qt::RightButton);
        }
        QCOMPARE(text("Label19"), QStringLiteral("6"));
        // Six bankers already fill the six places, so no drag can be added. The summary must show
        // 0 bets and not the single combination the bankers alone would make.
        QCOMPARE(betText(), QStringLiteral("6红胆2红拖1蓝，共计胆拖：0注,合计：0元"));
        // One more drag changes the selection and makes the board judge it again. The simulation
        // must still not be startable.
        clickRed(20);
        QVERIFY(!window()->simulation()->startButton()->isEnabled());
    }

    void bulkButtons()
    {
        open();
        // The two inverting buttons are off while nothing of their colour is ticked.
        QVERIFY(!button("Command42")->isEnabled());
        QVERIFY(!button("Command142")->isEnabled());
        for (int n : {3, 8})
            clickRed(n);
        dialogs().answerPopup(0);
        clickRed(20, Qt::RightButton);

        QTest::mouseClick(button("Command42"), Qt::LeftButton);
        // Inverting ticks the reds that were free: 33 less the two ticked (3 and 8) and the banker
        // 20 leaves 30.
        QCOMPARE(text("Label5"), QStringLiteral("30"));
        QCOMPARE(text("Label8"), QStringLiteral(" 20"));
        QVERIFY(!red(3)->isChecked());
        // The banker is kept in Label8 and stays out of the inverted list, and its box is unticked
        // at this point.
        QVERIFY(!red(20)->isChecked());
        QVERIFY(red(1)->isChecked());
        QVERIFY(!red(34)->isChecked());

        QTest::mouseClick(button("Command41"), Qt::LeftButton);
        // Ticking the whole pool takes in the banker as an ordinary red, so the count is 33 and no
        // banker remains.
        QCOMPARE(text("Label5"), QStringLiteral("33"));
        QCOMPARE(text("Label19"), QStringLiteral("0"));
        QCOMPARE(boxesChecked(true).size(), std::size_t(33));

        QTest::mouseClick(button("Command141"), Qt::LeftButton);
        QCOMPARE(text("Label15"), QStringLiteral("16"));
        QVERIFY(button("Command142")->isEnabled());
        // Inverting a full pool leaves nothing ticked, the opposite edge from the disabled button
        // at the start.
        QTest::mouseClick(button("Command142"), Qt::LeftButton);
        QCOMPARE(text("Label15"), QStringLiteral("0"));
        QCOMPARE(text("Label3"), QString());
        clickBlue(4);
        clickBlue(9);
        // 33 reds give 1107568 ways to choose six. Two blues double that to 2215136 bets, and at 2
        // yuan each they cost 4430272. The figures would show an overflow in a narrow integer
        // type.
        QCOMPARE(betText(), QStringLiteral("33红2蓝，共计复选：2215136注,合计：4430272元"));

        // Moves the mark off 6 so that the clearing below has a pick size to put back. Otherwise
        // the checks on entries 6 and 7 would hold without any reset.
        window()->menus().action(QStringLiteral("meuDanxuan(7)"))->setChecked(true);
        QTest::mouseClick(button("Command45"), Qt::LeftButton);
        QCOMPARE(text("Label100"), QString());
        QCOMPARE(text("Label5"), QStringLiteral("0"));
        QCOMPARE(betText(), QString());
        QCOMPARE(boxesChecked(true), Numbers{});
        QVERIFY(entry("meuDanxuan(6)")->isChecked());
        QVERIFY(!entry("meuDanxuan(7)")->isChecked());
        QCOMPARE(board().PickSize, 6);
        // Clearing the reds leaves the two blues alone; they have a clear button of their own,
        // tried next.
        QCOMPARE(text("Label15"), QStringLiteral("2"));

        QTest::mouseClick(button("Command145"), Qt::LeftButton);
        QCOMPARE(boxesChecked(false), Numbers{});
        QCOMPARE(text("Label3"), QString());
    }

    // The lists of ticked numbers take what room the board gives them: a
    // long list moves neither the board's edge nor its buttons.
    void theBoardKeepsItsPlaceWhenEveryNumberIsTicked()
    {
        open();
        window()->resize(1366, 768);
        // Positions taken before the window is shown and laid out at its new size would differ
        // from the later ones for reasons that have nothing to do with the lists.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QCoreApplication::processEvents();
        const QStringList names = {"Command41", "Command42", "Command45", "Command141", "Command142", "Command145"};
        // Takes the rectangles of the board and the six bulk buttons in window coordinates, so a
        // shift of a parent widget shows up as well as a move inside the board.
        auto places = [&] {
            QList<QRect> rects{QRect(window()->board()->mapTo(window(), QPoint(0, 0)), window()->board()->size())};
            for (const QString &name : names)
                rects << QRect(button(name)->mapTo(window(), QPoint(0, 0)), button(name)->size());
            return rects;
        };
        const QList<QRect> before = places();
        QTest::mouseClick(button("Command41"), Qt::LeftButton);
        QTest::mouseClick(button("Command141"), Qt::LeftButton);
        // Every pending layout request handled, the scroll area's included.
        for (int round = 0; round < 3; ++round) {
            // Handling a layout request can post another one for the parent widget, so a single
            // round might compare positions that are still about to change.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        QCOMPARE(text("Label5"), QStringLiteral("33"));
        QCOMPARE(text("Label15"), QStringLiteral("16"));
        QCOMPARE(places(), before);
        // The whole list is still there to read.
        QVERIFY(text("Label100").endsWith(QStringLiteral(" 32 33")));
        QVERIFY(Screenshots::save(*window(), QStringLiteral("Board-all.png")));
    }

    void combinationMenuFollowsTheSelection()
    {
        open();
        openMenu(QStringLiteral("mnuSl"));
        QCOMPARE(entry("meuAgn")->text(), QStringLiteral("红球摇奖复选选择（6红球排列）(&M)"));
        QCOMPARE(entry("mnuDtlst")->text(), QStringLiteral("红球胆拖组合排列（6红球排列）(&S)"));
        // With nothing ticked there are too few reds for even the smallest pick size, so each
        // entry from 6 to 16 is off.
        for (int size = 6; size <= 16; ++size)
            QVERIFY(!entry(QStringLiteral("meuDanxuan(%1)").arg(size))->isEnabled());

        for (int n = 1; n <= 8; ++n)
            clickRed(n);
        clickBlue(2);
        openMenu(QStringLiteral("mnuSl"));
        QCOMPARE(entry("mnuFuxj")->text(), QStringLiteral("红球复7式旋转矩阵（7红+1蓝排列）(&F)"));
        QVERIFY(entry("meuAgn")->isEnabled());
        // The drag sub-menu needs at least one banker, and here the eight reds are ordinary ticks.
        QVERIFY(!entry("mnuDantuo")->isEnabled());
        // A pick size can't exceed the reds ticked: with eight of them, 8 is offered and 9 is not.
        QVERIFY(entry("meuDanxuan(8)")->isEnabled());
        QVERIFY(!entry("meuDanxuan(9)")->isEnabled());

        // Two bankers and five drags: the drag count becomes four.
        QTest::mouseClick(button("Command45"), Qt::LeftButton);
        for (int n = 1; n <= 7; ++n)
            clickRed(n);
        for (int n : {1, 2}) {
            dialogs().answerPopup(0);
            clickRed(n, Qt::RightButton);
        }
        // Set up before the menus open, so a handover caused by merely opening a menu or clicking
        // a red would be counted too.
        QSignalSpy workbench(&control(), &BoardController::workbenchRequested);
        openMenu(QStringLiteral("mnuSl"));
        QVERIFY(board().BankerMode);
        QVERIFY(entry("mnuDantuo")->isEnabled());
        // Six places less two bankers leaves four drags to pick.
        QCOMPARE(board().PickSize, 4);
        // Fewer than four drags wouldn't complete six numbers with the two bankers, and more than
        // five aren't ticked. That leaves just 4 and 5.
        for (int count = 1; count <= 16; ++count)
            QCOMPARE(entry(QStringLiteral("mnuDtuo(%1)").arg(count))->isEnabled(), count == 4 || count == 5);
        QVERIFY(entry("mnuDtuo(4)")->isChecked());
        QVERIFY(workbench.isEmpty());

        // A red click while bankers are marked opens nothing, even after the drag
        // sub-menu was opened.
        openMenu(QStringLiteral("mnuDantuo"));
        // The first click unticks 7 and the second ticks it again. The board ends with the same
        // five drags, so the handover below starts from a known selection.
        clickRed(7);
        clickRed(7);
        QVERIFY(workbench.isEmpty());
        // Only the drag entry chosen in the opened sub-menu hands over.
        openMenu(QStringLiteral("mnuSl"));
        openMenu(QStringLiteral("mnuDantuo"));
        // Registered before the trigger, because the workbench is opened from within it. The
        // object name tells which workbench came up.
        auto generated = whenModalShows<QDialog>([](QDialog *window) {
            QCOMPARE(window->objectName(), QStringLiteral("Gdanagan"));
            // The workbench refuses to close while it is still generating, which
            // on a busy machine it may still be.
            if (auto *workbench = qobject_cast<WorkbenchWindow *>(window))
                QVERIFY(workbench->waitUntilLoaded());
            window->close();
        }, AfterStep::Close);
        entry("mnuDtuo(5)")->trigger();
        QVERIFY(*generated);
        // The spy has been listening since before the red clicks, so exactly one entry means that
        // only the chosen drag count handed over.
        QCOMPARE(workbench.size(), 1);
        QCOMPARE(workbench.first().first().value<BoardController::Workbench>(),
                 BoardController::Workbench::BankerDrag);
    }

    void pickSizeCoveringTheRedsHandsThemOver()
    {
        open();
        // Ticked out of order on purpose, so that the ascending result checked below can't come
        // from the order of clicking.
        for (int n : {30, 4, 17, 9, 22, 13, 1})
            clickRed(n);
        clickBlue(5);
        openMenu(QStringLiteral("mnuSl"));
        openMenu(QStringLiteral("meuAgn"));
        QSignalSpy workbench(&control(), &BoardController::workbenchRequested);
        auto generated = whenModalShows<QDialog>([](QDialog *window) {
            QCOMPARE(window->objectName(), QStringLiteral("GAgan"));
            // The workbench refuses to close while it is still generating.
            if (auto *workbench = qobject_cast<WorkbenchWindow *>(window))
                QVERIFY(workbench->waitUntilLoaded());
            window->close();
        }, AfterStep::Close);
        // Pick size 7 equals the seven ticked reds, so just one combination is possible and the
        // board hands it over straight away.
        entry("meuDanxuan(7)")->trigger();
        QVERIFY(*generated);
        QCOMPARE(workbench.size(), 1);
        QVERIFY(board().UseSimResult);
        // Only the first seven entries are compared, as many as the pick size. They are ascending
        // although 30 was ticked first.
        QCOMPARE(Numbers(board().SimResult.begin(), board().SimResult.begin() + 7),
                 (Numbers{1, 4, 9, 13, 17, 22, 30}));
        QVERIFY(entry("meuDanxuan(7)")->isChecked());
        QVERIFY(!window()->simulation()->startButton()->isEnabled());

        // Six out of seven reds leaves 7 combinations, so nothing is handed over: the spy still
        // holds one entry and the simulation can be started again.
        entry("meuDanxuan(6)")->trigger();
        QCOMPARE(workbench.size(), 1);
        QVERIFY(window()->simulation()->startButton()->isEnabled());
    }

    void poolMenus()
    {
        open();
        clickRed(31);
        clickBlue(15);
        // Shrinks the pool below a red that is ticked. The box of 31 is disabled but its tick
        // stays, on the display and in the board alike.
        entry("meuS(30)")->trigger();
        QVERIFY(entry("meuS(30)")->isChecked());
        QVERIFY(!entry("meuS(33)")->isChecked());
        QVERIFY(red(30)->isEnabled());
        QVERIFY(!red(31)->isEnabled());
        QVERIFY(red(31)->isChecked());   // the selection stays
        QCOMPARE(board().reds(), Numbers{31});
        QCOMPARE(m_fixture->session().redMax(), qint16(30));
        // Reads the profile's settings while the window is still open, so the choice must be
        // stored when the menu entry is triggered, not at closing.
        const SettingsStore store = SettingsStore::forProfile(m_fixture->profile());
        QCOMPARE(store.value(QStringLiteral("Initial"), QStringLiteral("Bitnum")), QStringLiteral("30"));

        entry("mnuBlue(14)")->trigger();
        QVERIFY(blue(14)->isEnabled());
        QVERIFY(!blue(15)->isEnabled());
        QCOMPARE(store.value(QStringLiteral("Initial"), QStringLiteral("BitnumB")), QStringLiteral("14"));

        // Goes above the 33 the session started with, which also leaves a value for the restart
        // check that can't be mistaken for that start value.
        entry("meuS(38)")->trigger();
        QVERIFY(red(38)->isEnabled());
        QCOMPARE(store.value(QStringLiteral("Initial"), QStringLiteral("Bitnum")), QStringLiteral("38"));
        // The next session starts with the stored pools.
        m_fixture->restart();
        // After the restart the session and the window are new objects, so these values can only
        // have come from the stored settings.
        QCOMPARE(m_fixture->session().redMax(), qint16(38));
        QCOMPARE(m_fixture->session().blueMax(), qint16(14));
        QVERIFY(entry("meuS(38)")->isChecked());
    }

    void frequencyPicksOverTheRealHistory()
    {
        open(true);
        const int drawCount = int(MainWindowFixture::realHistory().size());

        // All draws: the five most frequent reds, in ranking order.
        pickByFrequency(QStringLiteral("mnuHihg"), QStringLiteral("5"), [](DrawRangeDialog *) {});
        // The empty setUp leaves the dialog on its first choice, which counts the whole history.
        // The board is compared unsorted, so the order of ticking must match the ranking too.
        const Numbers top5 = ranked(redCounts(0, drawCount), 33, true, 5);
        QCOMPARE(board().reds(), top5);

        // Latest ten draws, least frequent blues; a number ticked already is passed over.
        const Numbers rareBlues = ranked(blueCounts(drawCount - 10, drawCount), 16, false, 4);
        // The rarest blue is ticked by hand, so the three asked for must be the next three in the
        // ranking. That is why rareBlues holds four, with the ticked one in front.
        clickBlue(rareBlues.front());
        pickByFrequency(QStringLiteral("mnuLowB"), QStringLiteral("3"), [](DrawRangeDialog *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("Option1(2)"))->setChecked(true);
            auto *latest = dialog->findChild<QLineEdit *>(QStringLiteral("Text1(2)"));
            latest->clear();
            QTest::keyClicks(latest, QStringLiteral("1a0"));   // the letter is refused
            QTest::keyClick(latest, Qt::Key_Backspace);        // and so is Backspace
            QCOMPARE(latest->text(), QStringLiteral("10"));
        });
        QCOMPARE(board().blues(), rareBlues);
        QCOMPARE(dialogs().shown().at(dialogs().shown().size() - 1).proposal, QStringLiteral("3"));

        // The scratch table holds the counts of that run.
        {
            // The block limits this connection to the check, so it is closed before the next pick
            // writes its counts.
            Database db(ProgramFolder::historyDatabasePath(m_fixture->profile()));
            const auto counts = blueCounts(drawCount - 10, drawCount);
            // Blues that didn't come in the ten draws are missing from the map and are compared as
            // 0.
            for (int n = 1; n <= 16; ++n)
                QCOMPARE(db.scalar(QStringLiteral("SELECT gailv FROM GailvtmpB WHERE Number = ?1"), {n}).toInt(),
                         counts.count(n) ? counts.at(n) : 0);
        }

        // The dialog kept its choice; an interval of one issue counts that draw alone.
        QTest::mouseClick(button("Command45"), Qt::LeftButton);
        const ParsedDraw &chosen = MainWindowFixture::realHistory().at(1000);
        // Capturing by reference is fine here, since pickByFrequency returns only after the dialog
        // is done.
        pickByFrequency(QStringLiteral("mnuHihg"), QStringLiteral("8"), [&](DrawRangeDialog *dialog) {
            QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("Option1(2)"))->isChecked());
            QCOMPARE(dialog->XhlngQs, 10);
            dialog->findChild<QRadioButton *>(QStringLiteral("Option1(1)"))->setChecked(true);
            // The same issue at both ends must still count one draw, which shows that the interval
            // includes both its bounds.
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(QString::number(chosen.issue));
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1(1)"))->setText(QString::number(chosen.issue));
        });
        // Six reds had one draw; the two more asked for are the first of the zeros.
        Numbers expected(chosen.reds.begin(), chosen.reds.end());
        // The six reds of the draw share the count 1, so the tie rule puts them in ascending
        // order, ahead of the numbers with count 0.
        std::sort(expected.begin(), expected.end());
        // Collects the two smallest numbers that weren't in the draw, since 8 were asked for and 6
        // have a count. For a draw with 1 and 4 but without 2 and 3, the extras are 2 and 3.
        for (int n = 1, extra = 0; extra < 2; ++n)
            if (std::find(expected.begin(), expected.end(), n) == expected.end()) {
                expected.push_back(n);
                ++extra;
            }
        QCOMPARE(board().reds(), expected);

        // The close box unloads the dialog: the pick counts all draws.
        QTest::mouseClick(button("Command45"), Qt::LeftButton);
        dialogs().answerInput(QStringLiteral("4"));
        auto closed = whenModalShows<DrawRangeDialog>([](DrawRangeDialog *dialog) { dialog->close(); }, AfterStep::Close);
        entry("mnuLow")->trigger();
        QVERIFY(*closed);
        QCOMPARE(board().reds(), ranked(redCounts(0, drawCount), 33, false, 4));
        // OK keeps the dialog and its choices for the next pick, as seen above, while closing it
        // drops the dialog and with it the range.
        QVERIFY(!control().rangeDialog());

        // Cancel at the count ends the command before the dialog.
        QTest::mouseClick(button("Command45"), Qt::LeftButton);
        dialogs().answerInput(std::nullopt);
        entry("mnuHihg")->trigger();
        // The pointer was null after the step before, so a dialog created in spite of the cancel
        // would show here.
        QVERIFY(!control().rangeDialog());
        QCOMPARE(board().redCount(), 0);
    }

    void omissionPicksOverTheRealHistory()
    {
        open(true);
        const auto reds = omissions(true, 33);
        const auto blues = omissions(false, 16);

        dialogs().answerInput(QStringLiteral("10"));
        entry("mnuYHigh")->trigger();
        Numbers longAbsent;
        // Walks the map in ascending order, which is also the order the board must tick in. The
        // bound counts: an omission of exactly 10 is picked.
        for (const auto &[n, since] : reds)
            if (since >= 10)
                longAbsent.push_back(n);
        // With an empty expectation, a pick that did nothing would pass the comparison below.
        QVERIFY(!longAbsent.empty());
        QCOMPARE(board().reds(), longAbsent);
        QCOMPARE(dialogs().shown().last().title, QStringLiteral("高次遗漏选号"));
        QCOMPARE(dialogs().shown().last().proposal, QStringLiteral("6"));

        // A bound of 0 for the low pick: exactly the newest draw's blue.
        dialogs().answerInput(QStringLiteral("0"));
        entry("mnuYLowB")->trigger();
        // An omission of 0 means the number came in the newest draw, and a draw has one blue, so
        // exactly one number is picked.
        QCOMPARE(board().blues(), Numbers{MainWindowFixture::realHistory().last().blue});

        // At most 2, reds: the numbers already ticked keep their places, the new ones follow ascending.
        dialogs().answerInput(QStringLiteral("2"));
        entry("mnuYLow")->trigger();
        // The two picks can't overlap, since no omission is both at least 10 and at most 2.
        // Appending therefore needs no check for duplicates.
        Numbers expected = longAbsent;
        for (const auto &[n, since] : reds)
            if (since <= 2)
                expected.push_back(n);
        QCOMPARE(board().reds(), expected);

        // Cancel must not tick the whole pool.
        QTest::mouseClick(button("Command145"), Qt::LeftButton);
        dialogs().answerInput(std::nullopt);
        entry("mnuYHighB")->trigger();
        // If the cancel were read as a bound of 0, each blue would qualify, as no omission is
        // below 0. The blues are cleared first so that the count shows this.
        QCOMPARE(board().blueCount(), 0);
        dialogs().answerInput(QStringLiteral("8"));
        entry("mnuYHighB")->trigger();
        Numbers blueExpected;
        for (const auto &[n, since] : blues)
            if (since >= 8)
                blueExpected.push_back(n);
        QCOMPARE(board().blues(), blueExpected);
    }

    void omissionPickWithoutHistoryTicksNothing()
    {
        open();
        // The hardest bound for an empty history: if numbers without draws were given an omission
        // of 0, the whole pool would be ticked.
        dialogs().answerInput(QStringLiteral("0"));
        entry("mnuYHigh")->trigger();
        QCOMPARE(board().redCount(), 0);
    }

    void saveDeleteAnotherAndRecall()
    {
        open();
        const auto select = [&](std::initializer_list<int> reds, std::initializer_list<int> bankers,
                                std::initializer_list<int> blues) {
            // Clears both colours first, so each selection holds exactly the numbers passed in and
            // nothing from the one before.
            QTest::mouseClick(button("Command45"), Qt::LeftButton);
            QTest::mouseClick(button("Command145"), Qt::LeftButton);
            for (int n : reds)
                clickRed(n);
            for (int n : bankers) {
                // Each right click uses up one popup answer, so one is queued for every banker.
                dialogs().answerPopup(0);
                clickRed(n, Qt::RightButton);
            }
            for (int n : blues)
                clickBlue(n);
        };
        const auto save = [&](const QString &name) {
            // The name must be queued before the trigger, as the save command asks for it at once.
            // A null answer stands for Cancel.
            dialogs().answerInput(name);
            entry("mnuSave")->trigger();
        };

        select({1, 2, 3, 4, 5, 6, 7}, {}, {1});
        save(QStringLiteral("甲"));
        select({10, 11, 12, 13, 14, 15, 16, 17}, {20}, {2, 3});
        save(QStringLiteral("乙"));
        // A name is data, never SQL.
        const QString hostile = QStringLiteral("丙'); DROP TABLE [SAVE]; --");
        select({21, 22, 23, 24, 25, 26, 27}, {30, 31}, {9});
        save(hostile);
        // Cancel and an empty name store nothing.
        dialogs().answerInput(std::nullopt);
        entry("mnuSave")->trigger();
        save(QString());
        QCOMPARE(dialogs().shown().last().title, QStringLiteral("选号结果保存"));
        QVERIFY(dialogs().shown().last().proposal.startsWith(QStringLiteral("选号保存于")));

        SavedSelections &saved = control().savedSelections();
        // Three rows after five save commands, since the cancelled one and the one without a name
        // add nothing. The hostile name has its row like the others, and the table is still there.
        QCOMPARE(saved.rows(SavedSelections::Table::Reds).size(), 3);

        // In place: delete 甲 in the red list, then choose the third selection.
        select({33}, {}, {16});
        auto recalled = whenModalShows<SavedSelectionsBrowser>([&](SavedSelectionsBrowser *browser) {
            QTableWidget *reds = browser->grid(SavedSelections::Table::Reds);
            QCOMPARE(reds->horizontalHeaderItem(0)->text(), QStringLiteral("选号保存名"));
            // A number stands in the column one above it: 38 in column 39 and 18 in column 19,
            // with the name in column 0. The two checks pin the last columns of both lists.
            QCOMPARE(reds->horizontalHeaderItem(39)->text(), QStringLiteral("选38红"));
            QCOMPARE(browser->grid(SavedSelections::Table::Blues)->horizontalHeaderItem(19)->text(),
                     QStringLiteral("选18蓝"));
            reds->setCurrentCell(0, 0);
            // The right click on the row opens a popup whose first entry deletes it, so the answer
            // is queued ahead of the click.
            dialogs().answerPopup(0);
            QTest::mouseClick(reds->viewport(), Qt::RightButton, {}, reds->visualItemRect(reds->item(0, 0)).center());
            QCOMPARE(reds->rowCount(), 2);
            // Deleting works on one list alone: the reds drop to two rows while the blues keep all
            // three.
            QCOMPARE(browser->grid(SavedSelections::Table::Blues)->rowCount(), 3);
            doubleClickRow(reds, hostile);
        }, AfterStep::Close);
        entry("mnuCall")->trigger();
        QVERIFY(*recalled);
        // mnuCall replaces the board, so red 33 and blue 16, ticked just before, are gone. The red
        // list was clicked, yet the bankers and blues of the same selection come along.
        QCOMPARE(board().reds(), (Numbers{21, 22, 23, 24, 25, 26, 27}));
        QCOMPARE(board().bankers(), (Numbers{30, 31}));
        QCOMPARE(board().blues(), Numbers{9});
        QCOMPARE(text("Label8"), QStringLiteral(" 30 31"));

        // Adding 乙 from the blue list: reds and blues join, the banker too.
        auto added = whenModalShows<SavedSelectionsBrowser>([&](SavedSelectionsBrowser *browser) {
            doubleClickRow(browser->grid(SavedSelections::Table::Blues), QStringLiteral("乙"));
        }, AfterStep::Close);
        entry("mnuCallAdd")->trigger();
        QVERIFY(*added);
        // mnuCallAdd appends: the recalled numbers keep their places and the new ones follow in
        // their stored order.
        QCOMPARE(board().reds(), (Numbers{21, 22, 23, 24, 25, 26, 27, 10, 11, 12, 13, 14, 15, 16, 17}));
        QCOMPARE(board().bankers(), (Numbers{30, 31, 20}));
        QCOMPARE(board().blues(), (Numbers{9, 2, 3}));

        // Closing the browser without a choice changes nothing.
        auto closed = whenModalShows<SavedSelectionsBrowser>([](SavedSelectionsBrowser *browser) { browser->close(); }, AfterStep::Close);
        entry("mnuCall")->trigger();
        QVERIFY(*closed);
        // 7 + 8 reds; the three bankers aren't part of this count.
        QCOMPARE(board().redCount(), 15);

        // A new selection after the delete gets a number of its own.
        save(QStringLiteral("丁"));
        QList<int> idx;
        for (const SavedSelections::Row &row : saved.rows(SavedSelections::Table::Blues))
            idx.append(row.idx);
        // The red list is down to two rows, so numbering by its row count would give 3 again,
        // which the third selection already has. The new one must get 4.
        QCOMPARE(idx, (QList<int>{1, 2, 3, 4}));

        // Renaming: Cancel keeps the name; an answer renames in that list only.
        auto renamed = whenModalShows<SavedSelectionsBrowser>([&](SavedSelectionsBrowser *browser) {
            QTableWidget *blues = browser->grid(SavedSelections::Table::Blues);
            // Row 1 of the blues is still the second selection, because the first was deleted only
            // from the red list.
            blues->setCurrentCell(1, 0);
            dialogs().answerInput(std::nullopt);
            browser->renameCurrent(SavedSelections::Table::Blues);
            QCOMPARE(blues->item(1, 0)->text(), QStringLiteral("乙"));
            dialogs().answerInput(QStringLiteral("乙改"));
            browser->renameCurrent(SavedSelections::Table::Blues);
            QCOMPARE(blues->item(1, 0)->text(), QStringLiteral("乙改"));
            browser->close();
        }, AfterStep::Close);
        entry("mnuCall")->trigger();
        QVERIFY(*renamed);
        // In the red list the second selection moved up to row 0 after the delete, and it keeps
        // its old name there.
        QCOMPARE(saved.rows(SavedSelections::Table::Reds).at(0).name, QStringLiteral("乙"));
    }

    void selectionTemplateWithThreeSteps()
    {
        open(true);
        const int drawCount = int(MainWindowFixture::realHistory().size());
        // A stored selection for the third step.
        for (int n : {2, 33})
            clickRed(n);
        dialogs().answerInput(QStringLiteral("存"));
        entry("mnuSave")->trigger();
        // Empties the reds after storing them, so that 2 and 33 can return only through the
        // template's third step.
        QTest::mouseClick(button("Command45"), Qt::LeftButton);

        entry("mnusltmoban")->trigger();
        SelectionTemplateWindow *window = control().templateWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The window must not be modal, because the test goes on clicking the board while it is
        // open.
        QVERIFY(!window->isModal());
        QListWidget *kinds = window->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(kinds->count(), 9);
        QCOMPARE(kinds->item(0)->text(), QStringLiteral("选择红球多个高频号码"));
        QCOMPARE(kinds->item(4)->text(), QStringLiteral("添加历史选号号码"));
        auto *add = window->findChild<QPushButton *>(QStringLiteral("Command1"));

        kinds->setCurrentRow(0);
        dialogs().answerInput(QStringLiteral("3"));
        QTest::mouseClick(add, Qt::LeftButton);
        kinds->setCurrentRow(7);
        dialogs().answerInput(QStringLiteral("12"));
        QTest::mouseClick(add, Qt::LeftButton);
        // Cancel adds nothing; text that is no number is refused with a message.
        dialogs().answerInput(std::nullopt);
        // The kind chosen before is still current, so this click asks for its bound again and is
        // cancelled.
        QTest::mouseClick(add, Qt::LeftButton);
        dialogs().answerInput(QStringLiteral("abc"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("请输入整数数字"));
        // This kind takes no number: it opens the saved-selection browser, so a callback is set up
        // and no input is queued.
        kinds->setCurrentRow(4);
        auto chosen = whenModalShows<SavedSelectionsBrowser>([](SavedSelectionsBrowser *browser) {
            doubleClickRow(browser->grid(SavedSelections::Table::Reds), QStringLiteral("存"));
        }, AfterStep::Close);
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(*chosen);

        QTableWidget *grid = window->stepGrid();
        // Five clicks on the add button but three steps, since the cancelled input and the text
        // "abc" add none.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("概率选号数目/遗漏最值"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("红球多个高频号码"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("蓝球遗漏高次号码"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("12"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("1"));
        const QList<SelectionTemplateStep> steps = window->templates().steps();
        // A step holds its position, the row of its kind in the list, and its value: {2, 7, 12} is
        // the second step, of kind 7, with bound 12.
        QCOMPARE(steps, (QList<SelectionTemplateStep>{{1, 0, 3}, {2, 7, 12}, {3, 4, 1}}));

        // The board stays usable beside the window; a hand-ticked red is passed over.
        const Numbers top = ranked(redCounts(0, drawCount), 33, true, 4);
        // The most frequent red is ticked by hand, so the first step's three picks must be the
        // next three. `top` holds four for that reason.
        clickRed(top.front());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        Numbers expectedReds(top.begin(), top.end());
        // The stored reds follow the frequent ones, but a number the first step has already ticked
        // isn't listed twice.
        for (int n : {2, 33})
            if (std::find(expectedReds.begin(), expectedReds.end(), n) == expectedReds.end())
                expectedReds.push_back(n);
        QCOMPARE(board().reds(), expectedReds);
        Numbers longAbsentBlues;
        for (const auto &[n, since] : omissions(false, 16))
            if (since >= 12)
                longAbsentBlues.push_back(n);
        QCOMPARE(board().blues(), longAbsentBlues);

        // Running again: the probability step adds three more, the others nothing new.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        // Numbers already ticked are passed over, so the frequency step moves three places down
        // its ranking. The bound and the stored selection yield the same numbers as before, which
        // are ticked already.
        QCOMPARE(board().redCount(), int(expectedReds.size()) + 3);
        QCOMPARE(board().blues(), longAbsentBlues);

        // Deleting step 2 renumbers the rest; the next step goes after the last.
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        // The third step {3, 4, 1} becomes {2, 4, 1}: its kind and value stay and only the
        // position closes the gap.
        QCOMPARE(window->templates().steps(), (QList<SelectionTemplateStep>{{1, 0, 3}, {2, 4, 1}}));
        kinds->setCurrentRow(3);
        dialogs().answerInput(QStringLiteral("1"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(window->templates().steps().last(), (SelectionTemplateStep{3, 3, 1}));
        // Deleting without choosing a row deletes the last step.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(window->templates().steps().size(), 2);

        // Opening again only brings the window forward.
        entry("mnusltmoban")->trigger();
        // The same pointer shows that no second window was made, so the steps entered so far are
        // kept.
        QCOMPARE(control().templateWindow(), window);
    }

    void templateOmissionStepWithoutHistoryIsSkipped()
    {
        open();
        entry("mnusltmoban")->trigger();
        SelectionTemplateWindow *window = control().templateWindow();
        window->findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(2);
        dialogs().answerInput(QStringLiteral("0"));
        // Adds and runs the step by direct calls instead of the buttons. Without draws there are
        // no omissions to judge, so the step must tick nothing.
        window->addStep();
        window->runTemplate();
        QCOMPARE(board().redCount(), 0);
    }

    void screenshot()
    {
        open(true);
        for (int n : {3, 8, 15, 21, 27, 30, 33})
            clickRed(n);
        for (int n : {5, 11}) {
            dialogs().answerPopup(0);
            clickRed(n, Qt::RightButton);
        }
        // Turns banker 5 back into a ticked red and then into a banker again, so the picture shows
        // the board after such a change.
        clickRed(5);
        dialogs().answerPopup(0);
        clickRed(5, Qt::RightButton);
        for (int n : {7, 12})
            clickBlue(n);
        QVERIFY(Screenshots::save(*window(), QStringLiteral("Board.png")));

        entry("mnusltmoban")->trigger();
        QVERIFY(Screenshots::save(*control().templateWindow(), QStringLiteral("frmSltnum.png")));
        auto shot = whenModalShows<DrawRangeDialog>([](DrawRangeDialog *dialog) {
            Screenshots::save(*dialog, QStringLiteral("frmXhfw.png"));
            dialog->accept();
        }, AfterStep::Close);
        // A count of 0 still brings up the range dialog, as the check on `shot` shows, so it can
        // be pictured without asking for numbers.
        dialogs().answerInput(QStringLiteral("0"));
        entry("mnuHihg")->trigger();
        QVERIFY(*shot);
        // Stores a selection first, so that the browser has a row to show in its picture.
        dialogs().answerInput(QStringLiteral("样本"));
        entry("mnuSave")->trigger();
        auto browser = whenModalShows<SavedSelectionsBrowser>([](SavedSelectionsBrowser *dialog) {
            Screenshots::save(*dialog, QStringLiteral("frmnmFind.png"));
            dialog->close();
        }, AfterStep::Close);
        entry("mnuCall")->trigger();
        QVERIFY(*browser);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestBoard)
#include "TestBoard.moc"
