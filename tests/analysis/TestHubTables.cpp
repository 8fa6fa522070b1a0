/*
 * Checks the tables computed from a draw history: the trend grid with its omissions and appearance
 * counts, the follow matrix, the co-occurrence counts and the sorted parameter list. A test turns
 * a list of draws into a history with cacheOf, builds a table or count object from it, and
 * compares cells with values worked out by hand or recounted by plain loops over the draws. Draws
 * are numbered from 1 in history order, and in the grid, row i is draw i and column n is number n.
 * The trend grid also needs omission rows, which a helper here derives from the same draws so that
 * both inputs agree.
 */
#include "AnalysisTestData.h"

#include "analysis/CoOccurrence.h"
#include "analysis/FollowMatrix.h"
#include "analysis/HubTrendGrid.h"
#include "analysis/OmissionRows.h"
#include "analysis/ParameterList.h"

#include <QSet>
#include <QTest>

using namespace AnalysisTestData;

namespace {

// The repeats are what the follow tests count: 1 comes in draws 1 and 2, 2 in draws 1 and 3, and 7
// in draws 2 and 3.
QList<ParsedDraw> threeDraws()
{
    return {draw(1, {1, 2, 3, 4, 5, 6}, 1), draw(2, {1, 7, 8, 9, 10, 11}, 2), draw(3, {2, 7, 12, 13, 14, 15}, 3)};
}

// The omission rows a history writer stores: after each draw, the draws since
// each number came (0 when it came in that draw); numbers never drawn count
// from the start.
OmissionRows omissionRowsOf(const QList<ParsedDraw> &draws, bool red)
{
    // The rows are wider than the 33 reds and 16 blues the tables are built for. Number n is
    // stored at index n - 1, and a number that is not drawn just keeps counting up.
    const int numbers = red ? 38 : 18;
    QList<int> away(numbers, 0);
    QList<OmissionRow> rows;
    for (const ParsedDraw &parsed : draws) {
        // Count up first, reset afterwards: in the other order a number drawn in this draw would
        // be stored as 1 instead of 0.
        for (int &value : away)
            ++value;
        if (red)
            for (int n : parsed.reds)
                away[n - 1] = 0;
        else
            away[parsed.blue - 1] = 0;
        rows.append(OmissionRow{parsed.issue, away});
    }
    return OmissionRows(rows);
}

} // namespace

class TestHubTables : public QObject
{
    Q_OBJECT

private slots:
    void hubGridMarksHitsAndTheOmissionsTheyEnded();
    void hubGridOnRealHistory();
    void hubGridWithFewerOmissionRowsThanDraws();
    void appearances();
    void appearanceStart_data();
    void appearanceStart();
    void bars_data();
    void bars();

    void followMatrixFollow();
    void followMatrixJump();
    void followMatrixOfOneDraw();
    void followMatrixOfEmptyHistory();
    void followMatrixOnRealHistory();

    void coOccurrencePairs();
    void coOccurrenceTriples();
    void coOccurrenceOnRealHistory();
    void coOccurrenceTableOfSmallPool();

    void parameterListOrders();
};

void TestHubTables::hubGridMarksHitsAndTheOmissionsTheyEnded()
{
    // 5 comes in draws 1, 2 and 4; the previous blue 9 equals the red 9 of draw 3.
    const QList<ParsedDraw> draws = {draw(101, {1, 5, 10, 20, 30, 33}, 9), draw(102, {2, 5, 11, 21, 31, 32}, 9),
                                     draw(103, {3, 9, 12, 22, 29, 31}, 4), draw(104, {4, 5, 9, 23, 28, 31}, 9)};
    // The grid reads the draws and the omission rows side by side, so both are made from the same
    // list.
    const auto history = cacheOf(draws);
    const CellTable red = HubTrendGrid::build(*history, omissionRowsOf(draws, true), BallColour::Red, 33);
    // Four draw rows plus four others: the header on top, then the omission, appearance and
    // selection rows below the draws. Column 0 holds the labels, which makes 34 columns for 33
    // numbers.
    QCOMPARE(red.rowCount(), 4 + 4);
    QCOMPARE(red.columnCount(), 34);
    QCOMPARE(red.text(0, 0), QStringLiteral("历史期号"));
    QCOMPARE(red.text(0, 33), QStringLiteral("33"));
    QCOMPARE(red.text(4, 0), QStringLiteral("104"));
    QCOMPARE(red.text(5, 0), QStringLiteral("遗漏期数"));
    QCOMPARE(red.text(6, 0), QStringLiteral("出现次数(双击指定检索期数)"));
    QCOMPARE(red.text(7, 0), QStringLiteral("拖√胆◎"));
    // Hits.
    QCOMPARE(red.text(2, 5), QStringLiteral("5"));
    QCOMPARE(red.background(2, 5), CellColour::Green);
    // Two hits one above the other: no omission between them.
    QCOMPARE(red.background(1, 5), CellColour::Green);
    // 5 missed draw 3, so the hit of draw 4 ended an omission of 1, shown in row 3.
    QCOMPARE(red.text(3, 5), QStringLiteral("1"));
    QCOMPARE(red.foreground(3, 5), CellColour::OmissionGrey);
    QCOMPARE(red.background(3, 5), CellColour::Default);
    // 9 as a red in draw 3 after the blue 9: its omission of 2 (never drawn, two draws) stands above.
    QCOMPARE(red.text(2, 9), QStringLiteral("2"));
    // 31 in draws 2, 3, 4: hits, no omission cells.
    QCOMPARE(red.text(2, 31), QStringLiteral("31"));
    // The first draw never has an omission above it (row 0 is the header).
    QCOMPARE(red.text(0, 1), QStringLiteral("1"));
    QCOMPARE(red.background(0, 1), CellColour::Default);

    // The blues run 9, 9, 4, 9. The 4 of draw 3 ended an omission of 2, shown in row 2, and the
    // last 9 ended an omission of 1, shown in row 3.
    const CellTable blue = HubTrendGrid::build(*history, omissionRowsOf(draws, false), BallColour::Blue, 16);
    QCOMPARE(blue.columnCount(), 17);
    QCOMPARE(blue.text(7, 0), QStringLiteral("选中'√'"));
    QCOMPARE(blue.text(2, 9), QStringLiteral("9"));      // repeated blue: no omission cell
    QCOMPARE(blue.background(1, 9), CellColour::Green);
    QCOMPARE(blue.text(3, 9), QStringLiteral("1"));      // 9 again after the 4
    QCOMPARE(blue.text(2, 4), QStringLiteral("2"));
}

void TestHubTables::hubGridOnRealHistory()
{
    const QList<ParsedDraw> &draws = realHistoryDraws();
    const auto history = cacheOf(draws);
    const CellTable red = HubTrendGrid::build(*history, omissionRowsOf(draws, true), BallColour::Red, 33);
    int checked = 0;
    // Starts at 2 because the omission is looked up in the row above, and above draw 1 there is
    // only the header.
    for (int i : {2, 3, 100, 1500, 2048, 2054}) {
        for (int n : redsOf(draws, i)) {
            QCOMPARE(red.text(i, n), QString::number(n));
            // A number that also came one draw earlier has a green hit in the row above, so there
            // is no omission to compare.
            if (redsOf(draws, i - 1).contains(n)) {
                QCOMPARE(red.background(i - 1, n), CellColour::Green);
                continue;
            }
            // Counted here by walking back to the number's previous draw.
            int last = 0;
            for (int j = i - 1; j >= 1 && last == 0; --j)
                if (redsOf(draws, j).contains(n))
                    last = j;
            // If the number never came before, last stays 0 and the omission counts from the first
            // draw. For example, a hit in draw 100 after one in draw 95 gives 99 - 95 = 4, for
            // draws 96 to 99.
            QCOMPARE(red.text(i - 1, n), QString::number(i - 1 - last));
            QCOMPARE(red.foreground(i - 1, n), CellColour::OmissionGrey);
            ++checked;
        }
    }
    // Six draws of six reds give at most 36 comparisons, less the repeats skipped above. This
    // keeps the test from passing with hardly any omission compared.
    QVERIFY(checked > 20);
}

void TestHubTables::hubGridWithFewerOmissionRowsThanDraws()
{
    const QList<ParsedDraw> draws = threeDraws();
    const auto history = cacheOf(draws);
    // Only the first row is stored: the hits of draw 3 find no row 2 above them.
    const OmissionRows rows(omissionRowsOf(draws, true).rows().mid(0, 1));
    const CellTable red = HubTrendGrid::build(*history, rows, BallColour::Red, 33);
    QCOMPARE(red.text(1, 7), QStringLiteral("1"));   // 7 in draw 2 ended an omission of 1
    QCOMPARE(red.text(2, 12), QString());            // no row 2: left empty
}

void TestHubTables::appearances()
{
    const QList<ParsedDraw> &draws = realHistoryDraws();
    const auto history = cacheOf(draws);
    const QList<int> all = HubTrendGrid::appearances(*history, BallColour::Red, 33, 0);
    // The last argument is how many of the oldest draws to skip: 0 counts all, 2054 - 100 = 1954
    // counts draws 1955 to 2054, and 2053 below leaves the newest draw alone. The literal 2054 is
    // the size of the real history, so it has to change along with that data.
    const QList<int> latest = HubTrendGrid::appearances(*history, BallColour::Red, 33, 2054 - 100);
    const QList<int> newest = HubTrendGrid::appearances(*history, BallColour::Blue, 16, 2053);
    for (int n : {1, 7, 16, 33}) {
        int counted = 0;
        int counted100 = 0;
        for (int i = 1; i <= 2054; ++i) {
            const bool in = redsOf(draws, i).contains(n);
            // The bool adds 1 for a draw that has the number and 0 otherwise.
            counted += in;
            counted100 += in && i > 1954;
        }
        // The result is indexed by the number itself, not by number - 1 as the omission rows are.
        QCOMPARE(all.at(n), counted);
        QCOMPARE(latest.at(n), counted100);
    }
    // A single draw has one blue, so one entry is 1 and the others are 0.
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(newest.at(n), draws.last().blue == n ? 1 : 0);
}

// The start is the draw count minus the rounded request; a request of 0 or one beyond the history
// gives 0, which means all draws. Halves go to the even neighbour, so 1.5 and 2.5 both become 2
// and 10 - 2 = 8. Rounding halves up would turn 2.5 into 3 and give 7.
void TestHubTables::appearanceStart_data()
{
    QTest::addColumn<double>("latest");
    QTest::addColumn<int>("drawCount");
    QTest::addColumn<int>("start");
    QTest::newRow("all by default") << 2054.0 << 2054 << 0;
    QTest::newRow("zero counts all") << 0.0 << 2054 << 0;
    QTest::newRow("more than there are") << 99999.0 << 2054 << 0;
    QTest::newRow("the newest") << 1.0 << 2054 << 2053;
    QTest::newRow("all but the first") << 2053.0 << 2054 << 1;
    QTest::newRow("half to even, down") << 1.5 << 10 << 8;
    QTest::newRow("half to even, up") << 2.5 << 10 << 8;
}

void TestHubTables::appearanceStart()
{
    QFETCH(double, latest);
    QFETCH(int, drawCount);
    QFETCH(int, start);
    QCOMPARE(HubTrendGrid::appearanceStart(latest, drawCount), start);
}

// The red rows fit (percent - 2) / 2 held between 0 and 1: 3 gives 0.5, 1.5 is raised to 0 and 5
// is cut to 1.
void TestHubTables::bars_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("fill");
    QTest::newRow("red 3% half") << 0 << 3.0 << 0.5;
    QTest::newRow("red 1.5% none") << 0 << 1.5 << 0.0;
    QTest::newRow("red 2% none") << 0 << 2.0 << 0.0;
    QTest::newRow("red 4% full") << 0 << 4.0 << 1.0;
    QTest::newRow("red 5% full") << 0 << 5.0 << 1.0;
    QTest::newRow("blue 3% half") << 1 << 3.0 << 0.5;
    QTest::newRow("blue 6.25% full") << 1 << 6.25 << 1.0;
}

void TestHubTables::bars()
{
    QFETCH(int, colour);
    QFETCH(double, percent);
    QFETCH(double, fill);
    // The column carries the colour as an int: 0 is red, anything else blue.
    QCOMPARE(HubTrendGrid::barFill(colour == 0 ? BallColour::Red : BallColour::Blue, percent), fill);
    // The text has 15 significant digits and no trailing zeros, so 6.25 stays short. These two
    // checks do not depend on the data row.
    QCOMPARE(HubTrendGrid::probabilityText(100.0 / 33.0), QStringLiteral("3.03030303030303"));
    QCOMPARE(HubTrendGrid::probabilityText(6.25), QStringLiteral("6.25"));
}

void TestHubTables::followMatrixFollow()
{
    const auto history = cacheOf(threeDraws());
    // The second argument is the number of draws jumped over, so 0 compares each draw with the
    // very next one and lag() is 1.
    const FollowMatrix matrix(*history, 0);
    QCOMPARE(matrix.lag(), 1);
    // 7 follows 1 twice, from draw 1 to draw 2 and from draw 2 to draw 3.
    QCOMPARE(matrix.count(1, 7), 2);
    // The first entry has to spell out std::pair because the element type of the list is deduced
    // from it; bare braces alone would not compile.
    for (auto [a, b] : {std::pair{1, 1}, {2, 1}, {7, 7}, {1, 2}, {7, 12}})
        QCOMPARE(matrix.count(a, b), 1);
    // The newest draw is the reference, since its followers would come in the next draw. Its six
    // reds head rows 36 to 41.
    QCOMPARE(matrix.referenceDraw(), std::optional<int>(3));

    const CellTable table = matrix.table(33);
    QCOMPARE(table.rowCount(), 44);
    QCOMPARE(table.columnCount(), 34);
    QCOMPARE(table.text(0, 0), QStringLiteral("前期\\下期"));
    QCOMPARE(table.text(35, 0), QStringLiteral("上1期跟随"));
    const QList<int> headings = {2, 7, 12, 13, 14, 15};
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(table.text(35 + k, 0), QString::number(headings.at(k - 1)));
    // 2 came in draws 1 and 3, but draw 3 has no successor yet, so the row holds just the reds of
    // draw 2.
    for (int j : {1, 7, 8, 9, 10, 11})
        QCOMPARE(table.text(36, j), QStringLiteral("1"));   // row of 2
    QCOMPARE(table.text(36, 2), QStringLiteral("0"));
    for (int j : {2, 7, 12, 13, 14, 15})
        QCOMPARE(table.text(37, j), QStringLiteral("1"));   // row of 7
    QCOMPARE(table.text(42, 0), QStringLiteral("上1期总跟随"));
    // Row 42 adds up the six reference rows: column 7 gets 1 from the row of 2 and 1 from the row
    // of 7. The reds 12 to 15 are new in draw 3 and add nothing.
    QCOMPARE(table.text(42, 7), QStringLiteral("2"));
    for (int j : {1, 2, 8, 9, 10, 11, 12, 13, 14, 15})
        QCOMPARE(table.text(42, j), QStringLiteral("1"));
    QCOMPARE(table.text(42, 3), QStringLiteral("0"));
    QCOMPARE(table.text(43, 5), QString());   // the selection row
}

void TestHubTables::followMatrixJump()
{
    const auto history = cacheOf(threeDraws());
    // Jumping over one draw gives a lag of 2, so among three draws the single pair is draw 1 with
    // draw 3.
    const FollowMatrix matrix(*history, 1);
    QCOMPARE(matrix.lag(), 2);
    QCOMPARE(matrix.count(1, 7), 1);
    QCOMPARE(matrix.count(1, 2), 1);
    // 7 first comes in draw 2, which would need a draw 4 to be counted.
    QCOMPARE(matrix.count(7, 12), 0);
    const CellTable table = matrix.table(33);
    QCOMPARE(table.text(35, 0), QStringLiteral("上2期跟随"));
    // The reference is now draw 2, the one two before the coming draw. Of its reds only 1 also
    // came in draw 1, so the totals equal the row of 1.
    const QList<int> headings = {1, 7, 8, 9, 10, 11};
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(table.text(35 + k, 0), QString::number(headings.at(k - 1)));
    for (int j : {2, 7, 12, 13, 14, 15}) {
        QCOMPARE(table.text(36, j), QStringLiteral("1"));
        QCOMPARE(table.text(42, j), QStringLiteral("1"));
    }
    QCOMPARE(table.text(37, 12), QStringLiteral("0"));
    QCOMPARE(table.text(42, 1), QStringLiteral("0"));
}

void TestHubTables::followMatrixOfOneDraw()
{
    const auto history = cacheOf({draw(1, {3, 8, 13, 18, 23, 28}, 1)});
    const CellTable table = FollowMatrix(*history, 0).table(33);
    // One draw is enough for a reference, so its reds still head the rows, but with no pair of
    // draws the totals are 0.
    QCOMPARE(table.text(36, 0), QStringLiteral("3"));
    QCOMPARE(table.text(41, 0), QStringLiteral("28"));
    for (int j = 1; j <= 33; ++j)
        QCOMPARE(table.text(42, j), QStringLiteral("0"));
}

void TestHubTables::followMatrixOfEmptyHistory()
{
    // No draw to refer to: the reference rows stay empty in both modes.
    const auto history = cacheOf({});
    for (int lag : {0, 1}) {
        // Here lag is the constructor's argument, so 0 and 1 stand for a lag() of 1 and 2.
        const FollowMatrix matrix(*history, lag);
        QVERIFY(!matrix.referenceDraw());
        const CellTable table = matrix.table(33);
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(table.text(35 + k, 0), QString());
            QCOMPARE(table.text(35 + k, 1), QString());
        }
        // Unlike the reference rows, the total row shows 0 when there is nothing to add.
        QCOMPARE(table.text(42, 1), QStringLiteral("0"));
    }
    // Jump mode over a single draw has no draw two before the coming one either.
    const auto single = cacheOf({draw(1, {3, 8, 13, 18, 23, 28}, 1)});
    QVERIFY(!FollowMatrix(*single, 1).referenceDraw());
}

void TestHubTables::followMatrixOnRealHistory()
{
    const QList<ParsedDraw> &draws = realHistoryDraws();
    const auto history = cacheOf(draws);
    for (int lag : {1, 2}) {
        // In this loop lag is the real distance between the draws, hence the - 1 for the
        // constructor.
        const FollowMatrix matrix(*history, lag - 1);
        for (auto [a, b] : {std::pair{1, 1}, {5, 27}, {33, 2}, {16, 17}}) {
            int expected = 0;
            // Stops where draw e + lag would run past the newest draw; the last lag draws have no
            // follower to count.
            for (int e = 1; e + lag <= 2054; ++e)
                expected += redsOf(draws, e).contains(a) && redsOf(draws, e + lag).contains(b);
            QCOMPARE(matrix.count(a, b), expected);
        }
        // Every row sums to 6 per pair in which its number stood first.
        int pairsWith9 = 0;
        for (int e = 1; e + lag <= 2054; ++e)
            pairsWith9 += redsOf(draws, e).contains(9);
        int rowSum = 0;
        for (int b = 1; b <= 33; ++b)
            rowSum += matrix.count(9, b);
        // Each draw that follows a 9 adds its six reds to the row, so a pair counted twice or
        // missed shows up here.
        QCOMPARE(rowSum, 6 * pairsWith9);
        // The reference is draw 2054 at lag 1 and draw 2053 at lag 2.
        QCOMPARE(matrix.referenceDraw(), std::optional<int>(2054 + 1 - lag));
    }
}

void TestHubTables::coOccurrencePairs()
{
    const auto history = cacheOf({draw(1, {1, 2, 3, 4, 5, 6}, 1), draw(2, {1, 2, 3, 10, 11, 12}, 1)});
    const CoOccurrence pairs = CoOccurrence::pairs(*history);
    const CellTable table = pairs.table(33);
    QCOMPARE(table.rowCount(), 34);
    QCOMPARE(table.text(0, 0), QStringLiteral("相关参数"));
    // The row is the larger number and the column the smaller. 1, 2 and 3 are in both draws, so
    // their pairs count 2.
    QCOMPARE(table.text(2, 1), QStringLiteral("2"));
    QCOMPARE(table.text(6, 5), QStringLiteral("1"));
    // 10 and 6 are each drawn but never together; below the diagonal that shows as 0, not as an
    // empty cell.
    QCOMPARE(table.text(10, 6), QStringLiteral("0"));
    QCOMPARE(table.text(12, 11), QStringLiteral("1"));
    // The diagonal and the upper triangle stay empty.
    QCOMPARE(table.text(5, 5), QString());
    QCOMPARE(table.text(1, 2), QString());
}

void TestHubTables::coOccurrenceTriples()
{
    const auto history = cacheOf({draw(1, {1, 2, 3, 4, 5, 6}, 1), draw(2, {1, 2, 3, 10, 11, 12}, 1)});
    // A cell now counts the draws that hold the row number, the column number and 1, all three
    // different. 3 and 2 meet 1 twice, 10 and 3 once.
    const CellTable withOne = CoOccurrence::triples(*history, 1).table(33);
    QCOMPARE(withOne.text(3, 2), QStringLiteral("2"));
    QCOMPARE(withOne.text(10, 3), QStringLiteral("1"));
    // A pair that already contains the fixed number is no triple, so the whole column of 1 is 0.
    for (int i = 2; i <= 33; ++i)
        QCOMPARE(withOne.text(i, 1), QStringLiteral("0"));
    const CellTable withTen = CoOccurrence::triples(*history, 10).table(33);
    QCOMPARE(withTen.text(12, 11), QStringLiteral("1"));
    // 6 and 5 come together in draw 1, but that draw has no 10.
    QCOMPARE(withTen.text(6, 5), QStringLiteral("0"));
    for (int j = 1; j < 10; ++j)
        QCOMPARE(withTen.text(10, j), QStringLiteral("0"));
    // 30 is never drawn, so no pair can form a triple with it.
    const CoOccurrence never = CoOccurrence::triples(*history, 30);
    for (int i = 2; i <= 33; ++i)
        for (int j = 1; j < i; ++j)
            QCOMPARE(never.count(i, j), 0);
}

void TestHubTables::coOccurrenceOnRealHistory()
{
    const QList<ParsedDraw> &draws = realHistoryDraws();
    const auto history = cacheOf(draws);
    const CoOccurrence pairs = CoOccurrence::pairs(*history);
    const CoOccurrence triples = CoOccurrence::triples(*history, 7);
    for (auto [larger, smaller] : {std::pair{2, 1}, {33, 32}, {20, 7}, {27, 14}}) {
        int both = 0;
        int withSeven = 0;
        for (int i = 1; i <= 2054; ++i) {
            const QSet<int> reds = redsOf(draws, i);
            const bool pair = reds.contains(larger) && reds.contains(smaller);
            both += pair;
            // The pair 20 and 7 contains the fixed number itself, so its triple count has to stay
            // 0 even though the pair may occur.
            withSeven += pair && reds.contains(7) && larger != 7 && smaller != 7;
        }
        QCOMPARE(pairs.count(larger, smaller), both);
        QCOMPARE(triples.count(larger, smaller), withSeven);
    }
}

void TestHubTables::coOccurrenceTableOfSmallPool()
{
    // Pairs above the pool are counted but not shown.
    const auto history = cacheOf({draw(1, {1, 2, 3, 29, 30, 31}, 1)});
    const CoOccurrence pairs = CoOccurrence::pairs(*history);
    QCOMPARE(pairs.count(30, 29), 1);
    // A pool of 28 gives 28 numbers plus the header row and the label column.
    const CellTable table = pairs.table(28);
    QCOMPARE(table.rowCount(), 29);
    QCOMPARE(table.columnCount(), 29);
}

void TestHubTables::parameterListOrders()
{
    // The issues are out of order in the history, 3, 1, 2, 4, so a position there differs from the
    // issue number.
    QList<ParsedDraw> draws = {draw(3, {1, 2, 3, 4, 5, 7}, 1), draw(1, {10, 20, 21, 22, 23, 24}, 2),
                               draw(2, {1, 2, 3, 4, 5, 6}, 3), draw(4, {2, 3, 4, 5, 6, 7}, 4)};
    auto history = cacheOf(draws);
    QCOMPARE(ParameterList::fields().size(), 44);
    QCOMPARE(ParameterList::headers().size(), 44);
    QCOMPARE(ParameterList::headers().at(3), QStringLiteral("红第3位"));
    QCOMPARE(ParameterList::headers().at(43), QStringLiteral("红遗漏极差"));
    // An order lists positions in the history from 1: issue 1 is at position 2, issue 2 at
    // position 3. The parentheses around the vector keep the macro from splitting at its commas.
    QCOMPARE(ParameterList::issueOrder(*history), (std::vector<int>{2, 3, 1, 4}));
    // By the first red, equal values in issue order.
    QCOMPARE(ParameterList::sortedBy(*history, 1), (std::vector<int>{3, 1, 4, 2}));
    // By the blue.
    QCOMPARE(ParameterList::sortedBy(*history, 7), (std::vector<int>{1, 2, 3, 4}));
    const CellTable table = ParameterList::table(*history, ParameterList::issueOrder(*history));
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.columnCount(), 44);
    QCOMPARE(table.fixedColumns(), 0);
    QCOMPARE(table.text(0, 7), QStringLiteral("篮球位"));
    // The rows follow the order passed in, so row 1 is issue 1 from position 2, and its second red
    // is 20.
    QCOMPARE(table.text(1, 0), QStringLiteral("1"));
    QCOMPARE(table.text(1, 2), QStringLiteral("20"));
}

QTEST_APPLESS_MAIN(TestHubTables)
#include "TestHubTables.moc"
