/*
 * Sends number clicks through a HubSelection and checks what they leave behind in the
 * BoardSelection it was built on. The hub takes the clicks, while the ticked reds, bankers, blues,
 * box states, bet text and last clicked number are read back from the board. Every test that
 * clicks makes its own board and then its hub, so nothing carries over between tests. A right
 * click also passes a callback that stands in for the user's answer to the banker menu.
 */
#include "analysis/HubSelection.h"
#include "board/BoardSelection.h"

#include <QTest>

namespace {

// QCOMPARE is a macro, so the commas of a bare braced vector would split its arguments; inside
// this call's parentheses they do not.
std::vector<int> list(std::initializer_list<int> numbers)
{
    return std::vector<int>(numbers);
}

} // namespace

class TestHubSelection : public QObject
{
    Q_OBJECT

private slots:
    void startRule_data();
    void startRule();
    void leftClicksTickAndUntick();
    void aLeftClickTurnsABankerIntoATickedRed();
    void theBankerMenuUnticksThenMarks();
    void theBankerMenuNotChosenChangesNothing();
    void otherButtonsOnlyRemember();
    void betCountFromSevenReds();
    void betCountWithBankers();
    void blueClicks();
    void sortingKeepsPlaces();
};

// Qt Test runs startRule once per row, and the column names and types must match its QFETCH lines.
// In these rows the answer follows the total of the three counts: 5 + 2 + 1 = 8 may start, 6 + 0 +
// 1 = 7 may not.
void TestHubSelection::startRule_data()
{
    QTest::addColumn<int>("reds");
    QTest::addColumn<int>("bankers");
    QTest::addColumn<int>("blues");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("7 reds, no blue") << 7 << 0 << 0 << false;
    QTest::newRow("8 reds, no blue") << 8 << 0 << 0 << true;
    QTest::newRow("6 reds, 2 blues") << 6 << 0 << 2 << true;
    QTest::newRow("6 reds, 1 blue") << 6 << 0 << 1 << false;
    QTest::newRow("5 reds, 2 bankers, 1 blue") << 5 << 2 << 1 << true;
    QTest::newRow("nothing") << 0 << 0 << 0 << false;
}

void TestHubSelection::startRule()
{
    QFETCH(int, reds);
    QFETCH(int, bankers);
    QFETCH(int, blues);
    QFETCH(bool, allowed);
    QCOMPARE(HubSelection::startAllowed(reds, bankers, blues), allowed);
}

void TestHubSelection::leftClicksTickAndUntick()
{
    BoardSelection board;
    HubSelection hub(board);
    for (int n : {5, 12, 30})
        hub.redReleased(n, HubSelection::Button::Left, {});
    // The second click on 12 takes it out of the list, so 30 moves up from place 3 to place 2;
    // places count from 1.
    hub.redReleased(12, HubSelection::Button::Left, {});
    QCOMPARE(board.reds(), list({5, 30}));
    QCOMPARE(board.redPosition(30), 2);
    QCOMPARE(board.redListText(), QStringLiteral(" 5 30"));
    QVERIFY(board.redBoxChecked(5));
    QVERIFY(!board.redBoxChecked(12));
    QVERIFY(board.redInvertEnabled());
}

void TestHubSelection::aLeftClickTurnsABankerIntoATickedRed()
{
    BoardSelection board;
    HubSelection hub(board);
    hub.redReleased(3, HubSelection::Button::Left, {});
    hub.toggleBanker(9);
    QCOMPARE(board.bankers(), list({9}));
    // 9 is a banker here, so the click has to clear that mark as well as tick the number, which
    // joins the reds after 3.
    hub.redReleased(9, HubSelection::Button::Left, {});
    QVERIFY(!board.bankerMarked(9));
    QCOMPARE(board.bankerCount(), 0);
    QCOMPARE(board.reds(), list({3, 9}));
    QVERIFY(board.redBoxChecked(9));
}

void TestHubSelection::theBankerMenuUnticksThenMarks()
{
    BoardSelection board;
    HubSelection hub(board);
    hub.redReleased(14, HubSelection::Button::Left, {});
    QVERIFY(board.redBoxChecked(14));
    int asked = 0;
    // Returning true means the menu entry was chosen. The counter shows that one right click asks
    // exactly once.
    hub.redReleased(14, HubSelection::Button::Right, [&asked] {
        ++asked;
        return true;
    });
    QCOMPARE(asked, 1);
    QVERIFY(!board.redTicked(14));
    QVERIFY(board.bankerMarked(14));
    QVERIFY(!board.redBoxChecked(14));   // the main board's box is unchecked
    QCOMPARE(board.redCount(), 0);
    QCOMPARE(board.bankers(), list({14}));
    // Again: neither ticked nor a banker.
    hub.redReleased(14, HubSelection::Button::Right, [] { return true; });
    QVERIFY(!board.redTicked(14));
    QVERIFY(!board.bankerMarked(14));
    QCOMPARE(board.bankerCount(), 0);
}

void TestHubSelection::theBankerMenuNotChosenChangesNothing()
{
    BoardSelection board;
    HubSelection hub(board);
    hub.redReleased(14, HubSelection::Button::Left, {});
    // The answer is no, so 20 gets no mark and 14 stays ticked, yet 20 still becomes the last
    // clicked number.
    hub.redReleased(20, HubSelection::Button::Right, [] { return false; });
    QCOMPARE(board.reds(), list({14}));
    QCOMPARE(board.bankerCount(), 0);
    QCOMPARE(board.LastClickedNumber, 20);
}

void TestHubSelection::otherButtonsOnlyRemember()
{
    BoardSelection board;
    HubSelection hub(board);
    bool asked = false;
    // The callback would say yes, so it is the button alone that keeps 8 from becoming a banker.
    hub.redReleased(8, HubSelection::Button::Other, [&asked] {
        asked = true;
        return true;
    });
    QVERIFY(!asked);
    QCOMPARE(board.redCount(), 0);
    QCOMPARE(board.LastClickedNumber, 8);
}

void TestHubSelection::betCountFromSevenReds()
{
    BoardSelection board;
    HubSelection hub(board);
    for (int n = 1; n <= 6; ++n)
        hub.redReleased(n, HubSelection::Button::Left, {});
    // Six reds and no banker: no bet count yet.
    QCOMPARE(board.betText(), QString());
    // The seventh red brings the first count: C(7, 6) = 7 bets, which the text prices at 2 each,
    // 14 in all.
    hub.redReleased(7, HubSelection::Button::Left, {});
    // computeBetCount(7, 6), even with no blue ticked.
    QCOMPARE(board.betCount(), 7);
    QCOMPARE(board.betText(), QStringLiteral("7红0蓝，共计复选：7注,合计：14元"));
}

void TestHubSelection::betCountWithBankers()
{
    BoardSelection board;
    HubSelection hub(board);
    // Two bankers take two of the six red places, leaving four for the five ticked reds.
    hub.toggleBanker(1);
    hub.toggleBanker(2);
    for (int n = 3; n <= 7; ++n)
        hub.redReleased(n, HubSelection::Button::Left, {});
    // computeBetCount(5, 4) = 5.
    QCOMPARE(board.betCount(), 5);
    QVERIFY(board.betText().contains(QStringLiteral("胆拖")));
}

void TestHubSelection::blueClicks()
{
    BoardSelection board;
    HubSelection hub(board);
    for (int n = 1; n <= 6; ++n)
        hub.redReleased(n, HubSelection::Button::Left, {});
    QVERIFY(!hub.blueClicked(3));   // 6 reds and 1 blue
    QVERIFY(hub.blueClicked(9));    // 6 reds and 2 blues
    QCOMPARE(board.blues(), list({3, 9}));
    QVERIFY(board.blueBoxChecked(9));
    hub.blueClicked(3);
    QVERIFY(board.blueInvertEnabled());   // one blue is left
    // Unticking the last blue switches the blue invert off; the red one stays on because six reds
    // are still ticked.
    hub.blueClicked(9);
    QVERIFY(!board.blueInvertEnabled());
    QVERIFY(board.redInvertEnabled());
}

void TestHubSelection::sortingKeepsPlaces()
{
    BoardSelection board;
    HubSelection hub(board);
    hub.redReleased(30, HubSelection::Button::Left, {});
    hub.redReleased(5, HubSelection::Button::Left, {});
    QCOMPARE(board.reds(), list({30, 5}));
    // Copied before the sort, so it still holds the click order 30, 5 when it is compared at the
    // end.
    const QString shown = board.redListText();
    hub.sortReds();
    QCOMPARE(board.reds(), list({5, 30}));
    QCOMPARE(board.redPosition(5), 1);
    QCOMPARE(board.redPosition(30), 2);
    QCOMPARE(shown, QStringLiteral(" 30 5"));
}

// Runs the slots without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestHubSelection)
#include "TestHubSelection.moc"
