/*
 * Checks the trend grids on two levels: the counting functions on hand-made draws, and whole
 * tables built from a history cache. Slots with a _data twin run once for each row the twin adds.
 * The table tests lean on a fixed layout: two header rows come first, so draw i, counted from 1,
 * stands in row i + 1, and one green cell per block marks the value. For the real history the
 * expected values are worked out again from the raw draws by slow, direct loops, independent of
 * the grid code.
 */
#include "AnalysisTestData.h"

#include "analysis/BlockTrendGrids.h"
#include "analysis/CountTrendGrid.h"
#include "analysis/TrendGrids.h"

#include <QSet>
#include <QTest>

using namespace AnalysisTestData;

using Reds = std::array<int, 6>;

namespace {

// Slot 0 stays 0, the reds fill slots 1 to 6 in the order given and the blue takes slot 7. The
// functions under test get this layout, so the blue sits directly behind the sixth red.
TrendGrids::Draw numbers(std::array<int, 6> reds, int blue = 1)
{
    TrendGrids::Draw draw{};
    for (int k = 0; k < 6; ++k)
        draw[std::size_t(k + 1)] = reds[std::size_t(k)];
    draw[7] = blue;
    return draw;
}

// The one green cell of a row in columns [first, last], -1 when none or more.
int greenColumn(const CellTable &table, int row, int first, int last)
{
    int found = -1;
    for (int column = first; column <= last; ++column) {
        if (table.background(row, column) == CellColour::Green) {
            // A second green cell makes the whole search fail. A comparison with an expected
            // column thus proves both that the right cell is marked and that no other one in the
            // range is.
            if (found >= 0)
                return -1;
            found = column;
        }
    }
    return found;
}

} // namespace

class TestTrendGrids : public QObject
{
    Q_OBJECT

private slots:
    void edgeCount_data();
    void edgeCount();
    void repeatCount_data();
    void repeatCount();
    void oddEvenBigSmall_data();
    void oddEvenBigSmall();
    void neighbourPairs_data();
    void neighbourPairs();

    void countGridLayout();
    void countGridOfEmptyHistory();
    void countGridsOnRealHistory_data();
    void countGridsOnRealHistory();

    void zoneExamples();
    void tailExample();
    void classGridsStartInClassZero();
    void emptyBlockGrids();
    void blockGridsOnRealHistory();
    void everyDrawOfALongHistoryHasItsValues();
};

// Counts pairs of a previous and a drawn number that differ by one. A number can be used once on
// each side, which is what the first rows pin down.
void TestTrendGrids::edgeCount_data()
{
    QTest::addColumn<Reds>("previous");
    QTest::addColumn<Reds>("draw");
    QTest::addColumn<int>("expected");
    // The pairs are 5-6 and 6-7: the 6 serves once as a drawn number and once as a previous one.
    QTest::newRow("a repeat still pairs its neighbours") << std::array{5, 6, 20, 25, 30, 33}
                                                         << std::array{6, 7, 12, 14, 16, 18} << 2;
    // Both 9 and 11 touch the previous 10, but 10 can be spent only once, so the result is 1 and
    // not 2.
    QTest::newRow("a used number pairs no more") << std::array{10, 20, 22, 24, 26, 28}
                                                 << std::array{9, 10, 11, 30, 31, 32} << 1;
    // All six drawn numbers touch a previous one, yet only 3, 9 and 15 are there to pair with,
    // which limits the count to 3.
    QTest::newRow("neighbours taken by earlier pairs") << std::array{3, 9, 15, 21, 27, 33}
                                                       << std::array{2, 4, 8, 10, 14, 16} << 3;
    QTest::newRow("every number one above") << std::array{1, 2, 3, 4, 5, 6} << std::array{2, 3, 4, 5, 6, 7} << 6;
    // The nearest distances here are two, as between 9 and 11, and that is not enough.
    QTest::newRow("no neighbour") << std::array{3, 9, 15, 21, 27, 33} << std::array{1, 11, 13, 17, 19, 23} << 0;
    // Both draws hold 15 and 16, which would pair across them, but identical draws give 0 as a
    // case of their own. The layout test relies on the same rule for its third draw.
    QTest::newRow("identical draws") << std::array{4, 8, 15, 16, 23, 32} << std::array{4, 8, 15, 16, 23, 32} << 0;
}

void TestTrendGrids::edgeCount()
{
    QFETCH(Reds, previous);
    QFETCH(Reds, draw);
    QFETCH(int, expected);
    QCOMPARE(TrendGrids::edgeCount(numbers(previous), numbers(draw)), expected);
    // The blue plays no part.
    QCOMPARE(TrendGrids::edgeCount(numbers(previous, 3), numbers(draw, 16)), expected);
}

void TestTrendGrids::repeatCount_data()
{
    QTest::addColumn<Reds>("previous");
    QTest::addColumn<Reds>("draw");
    QTest::addColumn<int>("expected");
    QTest::newRow("one shared") << std::array{5, 6, 20, 25, 30, 33} << std::array{6, 7, 12, 14, 16, 18} << 1;
    // The shared numbers are 11, 24 and 31; their places in the two draws differ, so position must
    // not matter.
    QTest::newRow("three shared") << std::array{2, 11, 19, 24, 28, 31} << std::array{7, 11, 16, 24, 31, 33} << 3;
    QTest::newRow("five shared") << std::array{1, 2, 3, 4, 5, 6} << std::array{2, 3, 4, 5, 6, 7} << 5;
    QTest::newRow("identical") << std::array{1, 2, 3, 4, 5, 6} << std::array{1, 2, 3, 4, 5, 6} << 6;
    QTest::newRow("consecutive is no repeat") << std::array{1, 2, 3, 4, 5, 6} << std::array{7, 8, 9, 10, 11, 12}
                                              << 0;
}

// Each blue is taken from the other draw's reds. In "one shared" the blues become 6 and 33, and a
// comparison that included slot 7 would find 33 as a second match and miss the expected 1.
void TestTrendGrids::repeatCount()
{
    QFETCH(Reds, previous);
    QFETCH(Reds, draw);
    QFETCH(int, expected);
    // A blue equal to a red of the other draw changes nothing.
    QCOMPARE(TrendGrids::repeatCount(numbers(previous, draw[0]), numbers(draw, previous[5])), expected);
}

// The border between small and big is half of redMax, rounded down, and the border number itself
// is small: 33 and 32 both give 16, 28 gives 14 and 35 gives 17. With 33, the draw 5, 16, 17, 20,
// 28, 33 has two small and four big reds.
void TestTrendGrids::oddEvenBigSmall_data()
{
    QTest::addColumn<Reds>("reds");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("redMax");
    QTest::addColumn<int>("expected");
    const std::array draw{5, 16, 17, 20, 28, 33};
    QTest::newRow("big, 33") << draw << int(TrendGrids::Big) << 33 << 4;
    QTest::newRow("small, 33") << draw << int(TrendGrids::Small) << 33 << 2;
    QTest::newRow("odd") << draw << int(TrendGrids::Odd) << 33 << 3;
    QTest::newRow("even") << draw << int(TrendGrids::Even) << 33 << 3;
    QTest::newRow("16 small and 17 big with 32") << std::array{1, 2, 3, 16, 17, 18} << int(TrendGrids::Big) << 32 << 2;
    QTest::newRow("14 small, 15 big with 28") << std::array{1, 2, 3, 14, 15, 16} << int(TrendGrids::Small) << 28 << 4;
    QTest::newRow("17 small, 18 big with 35") << std::array{1, 2, 3, 17, 18, 19} << int(TrendGrids::Small) << 35 << 4;
    QTest::newRow("six odd reds, even mode") << std::array{1, 3, 5, 7, 9, 11} << int(TrendGrids::Even) << 33 << 0;
}

void TestTrendGrids::oddEvenBigSmall()
{
    QFETCH(Reds, reds);
    QFETCH(int, mode);
    QFETCH(int, redMax);
    QFETCH(int, expected);
    // The blue 7 is both odd and small, so counting it would raise the results of the odd and
    // small rows by one.
    QCOMPARE(TrendGrids::oddEvenBigSmallCount(numbers(reds, 7), mode, redMax), expected);
}

// Only reds next to each other in the sorted draw are compared, and a pair counts when their
// difference is exactly step. A run of n numbers therefore gives n - 1 pairs, and five is the most
// six reds can reach.
void TestTrendGrids::neighbourPairs_data()
{
    QTest::addColumn<Reds>("reds");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // The pairs are 3-5, 5-7 and 20-22; the 5 belongs to two of them, unlike in the edge count.
    QTest::newRow("step two, three pairs") << std::array{3, 5, 7, 12, 20, 22} << 2 << 3;
    // 5 and 7 differ by two, but the 6 stands between them, so they are never compared.
    QTest::newRow("step two, a number between") << std::array{5, 6, 7, 11, 25, 30} << 2 << 0;
    QTest::newRow("step two, all five") << std::array{1, 3, 5, 7, 9, 11} << 2 << 5;
    QTest::newRow("step two, both parities") << std::array{2, 4, 10, 13, 15, 30} << 2 << 2;
    QTest::newRow("step one, a run of three") << std::array{1, 2, 3, 10, 11, 20} << 1 << 3;
    QTest::newRow("step one, all five") << std::array{1, 2, 3, 4, 5, 6} << 1 << 5;
    QTest::newRow("step one, none") << std::array{3, 5, 7, 12, 20, 22} << 1 << 0;
}

// The blue is set to the sixth red plus step, for example 24 after 22. If the loop ran one slot
// too far, it would find this extra pair.
void TestTrendGrids::neighbourPairs()
{
    QFETCH(Reds, reds);
    QFETCH(int, step);
    QFETCH(int, expected);
    // The blue just above the sixth red adds nothing.
    QCOMPARE(TrendGrids::neighbourPairs(numbers(reds, reds[5] + step), step), expected);
}

void TestTrendGrids::countGridLayout()
{
    // The second and third draws have the same reds on purpose, to bring the identical-draws rule
    // into a table. The first has no predecessor to be compared with.
    const auto history = cacheOf({draw(2013001, {5, 6, 20, 25, 30, 33}, 1), draw(2013002, {6, 7, 12, 14, 16, 18}, 2),
                                  draw(2013003, {6, 7, 12, 14, 16, 18}, 3)});
    const CellTable table = TrendGrids::edgeNumbers().build(*history, 33);
    QCOMPARE(table.rowCount(), 5);
    // One label column and eight count columns for 0 to 7, so count v stands in column v + 1.
    QCOMPARE(table.columnCount(), 9);
    QCOMPARE(table.fixedRows(), 2);
    QCOMPARE(table.fixedColumns(), 1);
    const QString title = QStringLiteral("上期边号个数");
    // The title is spread over the first header row, one character per column from column 1. Its
    // six characters leave column 7 empty.
    for (int i = 0; i < title.size(); ++i)
        QCOMPARE(table.text(0, i + 1), QString(title.at(i)));
    QCOMPARE(table.text(0, 7), QString());
    QCOMPARE(table.text(1, 0), QStringLiteral("个数"));
    for (int m = 1; m <= 8; ++m)
        QCOMPARE(table.text(1, m), QString::number(m - 1));
    // Draw 1 has no count: its row keeps "期数".
    QCOMPARE(table.text(2, 0), QStringLiteral("期数"));
    QCOMPARE(greenColumn(table, 2, 0, 8), -1);
    QCOMPARE(table.text(3, 0), QStringLiteral("2013002"));
    // 5-6 and 6-7 are the two edge pairs, and count 2 belongs in column 3.
    QCOMPARE(greenColumn(table, 3, 0, 8), 3);
    QCOMPARE(table.text(3, 3), QStringLiteral("2"));
    // Two identical draws: no edge pair.
    QCOMPARE(greenColumn(table, 4, 0, 8), 1);
    QCOMPARE(table.columnWidth(0), 1000);
    QCOMPARE(table.columnWidth(8), 320);

    const CellTable odd = TrendGrids::oddEvenBigSmall(TrendGrids::Even).build(*history, 33);
    QCOMPARE(odd.columnCount(), 8);
    QCOMPARE(odd.text(0, 2), QStringLiteral("偶"));
    QCOMPARE(odd.text(0, 5), QStringLiteral("数"));
    // Counting even numbers needs no earlier draw, so here the very first row already carries its
    // issue number and a mark.
    QCOMPARE(odd.text(2, 0), QStringLiteral("2013001"));
    QCOMPARE(greenColumn(odd, 2, 0, 7), 4);   // 6, 20, 30: three even, in the column of 3
}

void TestTrendGrids::countGridOfEmptyHistory()
{
    const auto history = cacheOf({});
    for (const TrendGridDescription &description : TrendGrids::all()) {
        const CellTable table = description.build(*history, 33);
        // Width tells the two kinds apart: the count grids checked here have at most nine columns,
        // while the block grids in this file start at 22.
        if (table.columnCount() > 9)
            continue;   // the block grids
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.text(1, 0), QStringLiteral("个数"));
    }
}

void TestTrendGrids::countGridsOnRealHistory_data()
{
    // The value is an index into the description list of the test body and also picks the switch
    // case there, so rows, list and cases must keep the same order.
    QTest::addColumn<int>("which");
    QTest::newRow("repeats") << 0;
    QTest::newRow("odd") << 1;
    QTest::newRow("big") << 2;
    QTest::newRow("consecutive") << 3;
    QTest::newRow("step two") << 4;
}

void TestTrendGrids::countGridsOnRealHistory()
{
    QFETCH(int, which);
    const QList<ParsedDraw> &draws = realHistoryDraws();
    QCOMPARE(draws.size(), 2054);
    const auto history = cacheOf(draws);
    const QList<TrendGridDescription> descriptions = {TrendGrids::repeats(), TrendGrids::oddEvenBigSmall(TrendGrids::Odd),
                                                      TrendGrids::oddEvenBigSmall(TrendGrids::Big),
                                                      TrendGrids::consecutivePairs(), TrendGrids::stepTwoNeighbours()};
    const CellTable table = descriptions.at(which).build(*history, 33);
    QCOMPARE(table.rowCount(), 2054 + 2);
    // Starts at 2 because repeats need an earlier draw. 2048 and 2049 lie on both sides of the
    // limit named in the last test, and 2054 is the final draw.
    for (int i : {2, 3, 500, 1024, 2048, 2049, 2054}) {
        const QSet<int> reds = redsOf(draws, i);
        // A QSet has no order, and the neighbour cases compare adjacent elements, so the reds are
        // sorted first.
        std::vector<int> sorted(reds.begin(), reds.end());
        std::sort(sorted.begin(), sorted.end());
        int expected = 0;
        switch (which) {
        case 0: expected = int((reds & redsOf(draws, i - 1)).size()); break;
        case 1: expected = int(std::count_if(sorted.begin(), sorted.end(), [](int r) { return r % 2 != 0; })); break;
        // 17 is the first big number for the redMax of 33 passed to build().
        case 2: expected = int(std::count_if(sorted.begin(), sorted.end(), [](int r) { return r >= 17; })); break;
        case 3:
        case 4:
            // The bound k + 1 < size keeps the last look-ahead inside the vector. For 3, 5, 7 and
            // step two, k = 0 and k = 1 each add one.
            for (std::size_t k = 0; k + 1 < sorted.size(); ++k)
                expected += sorted[k + 1] - sorted[k] == (which == 3 ? 1 : 2) ? 1 : 0;
            break;
        }
        // Draw i is element i - 1 of the list but row i + 1 of the table.
        QCOMPARE(table.text(i + 1, 0), QString::number(draws.at(i - 1).issue));
        QCOMPARE(greenColumn(table, i + 1, 1, table.columnCount() - 1), expected + 1);
        QCOMPARE(table.text(i + 1, expected + 1), QString::number(expected));
    }
}

void TestTrendGrids::zoneExamples()
{
    // The zones are 1-11, 12-22 and 23-33. The first draw splits into 2, 2, 2 and the second into
    // 6, 0, 0, which reaches both ends of the count range.
    const auto history = cacheOf({draw(1, {3, 9, 14, 22, 27, 31}, 5), draw(2, {1, 2, 5, 8, 10, 11}, 5)});
    const CellTable table = BlockTrendGrids::threeZones(*history);
    QCOMPARE(table.rowCount(), 6);
    QCOMPARE(table.columnCount(), 22);
    QCOMPARE(table.text(0, 2), QStringLiteral("1"));
    QCOMPARE(table.text(0, 3), QStringLiteral("~"));
    QCOMPARE(table.text(0, 4), QStringLiteral("11"));
    QCOMPARE(table.text(0, 16), QStringLiteral("23"));
    QCOMPARE(table.text(0, 18), QStringLiteral("33"));
    // Zone z starts at column 7z + 1 with count 0, so count 2 stands in columns 3, 10 and 17, and
    // count 6 falls on the divider columns 7, 14 and 21.
    for (int column : {3, 10, 17}) {
        QCOMPARE(table.text(2, column), QStringLiteral("2"));
        QCOMPARE(table.background(2, column), CellColour::Green);
    }
    QCOMPARE(table.text(3, 7), QStringLiteral("6"));
    QCOMPARE(table.background(3, 7), CellColour::Green);
    QCOMPARE(table.text(3, 8), QStringLiteral("0"));
    QCOMPARE(table.text(3, 15), QStringLiteral("0"));
    // The divider columns are blue wherever no count 6 stands.
    QCOMPARE(table.background(0, 7), CellColour::Blue);
    QCOMPARE(table.background(2, 14), CellColour::Blue);
    // Fewer than ten draws: both summary rows count all draws: 8, 2, 2.
    for (int row : {4, 5}) {
        QCOMPARE(table.text(row, 6), QStringLiteral("8"));
        QCOMPARE(table.text(row, 13), QStringLiteral("2"));
        QCOMPARE(table.text(row, 20), QStringLiteral("2"));
    }
    QCOMPARE(table.text(4, 0), QStringLiteral("近十区间次"));
    QCOMPARE(table.text(5, 0), QStringLiteral("区间总计"));
}

void TestTrendGrids::tailExample()
{
    // The last digits are 1, 5, 1, 7, 1 and 3, so digit 1 comes three times and 3, 5 and 7 once
    // each.
    const auto history = cacheOf({draw(1, {1, 5, 11, 17, 21, 33}, 5)});
    const CellTable table = BlockTrendGrids::tails(*history);
    QCOMPARE(table.columnCount(), 69);
    // Count c of digit d stands in column 6d + 2 + c, here 6 + 2 + 3 = 11. Counts up to 4 are
    // enough, since no last digit occurs more often among 1 to 33.
    QCOMPARE(table.text(2, 11), QStringLiteral("3"));
    for (int column : {21, 33, 45})
        QCOMPARE(table.text(2, column), QStringLiteral("1"));
    for (int column : {2, 14, 26, 38, 50, 56}) {
        QCOMPARE(table.text(2, column), QStringLiteral("0"));
        QCOMPARE(table.background(2, column), CellColour::Green);
    }
    // The last block gives the number of different last digits, starting with 0 at column 62. The
    // digits 1, 3, 5 and 7 make four, hence column 66.
    QCOMPARE(table.text(2, 66), QStringLiteral("4"));
    QCOMPARE(table.background(2, 66), CellColour::Green);
    QCOMPARE(table.text(0, 63), QStringLiteral("尾"));
    QCOMPARE(table.text(0, 66), QStringLiteral("数"));
    QCOMPARE(table.background(4, 61), CellColour::Blue);
    QCOMPARE(table.text(4, 12), QStringLiteral("3"));   // total of digit 1
}

void TestTrendGrids::classGridsStartInClassZero()
{
    const auto history = cacheOf({draw(1, {1, 2, 3, 4, 5, 6}, 1), draw(2, {1, 2, 10, 11, 12, 13}, 1)});
    for (const CellTable &table : {BlockTrendGrids::tenDrawAppearances(*history), BlockTrendGrids::omissionClasses(*history)}) {
        // With no draw before it, all six reds of draw 1 fall into class 0 in both grids. Class k
        // shows count c in column 8k + 1 + c, so the 6 is in column 7 and the other classes mark
        // their 0 at 9, 17, 25 and 33.
        QCOMPARE(table.text(2, 7), QStringLiteral("6"));
        for (int column : {9, 17, 25, 33}) {
            QCOMPARE(table.text(2, column), QStringLiteral("0"));
            QCOMPARE(table.background(2, column), CellColour::Green);
        }
        QCOMPARE(table.text(0, 37), QStringLiteral("以"));
        QCOMPARE(table.background(3, 40), CellColour::Blue);
    }
    // The second draw: 1 and 2 came just before (omission class 0), the other four
    // had stayed away one draw since the start.
    const CellTable omissions = BlockTrendGrids::omissionClasses(*history);
    QCOMPARE(omissions.text(3, BlockTrendGrids::classColumn(0, 2)), QStringLiteral("2"));
    QCOMPARE(omissions.text(3, BlockTrendGrids::classColumn(1, 4)), QStringLiteral("4"));
    // By appearances in the draws before, 1 and 2 came once, the rest never.
    const CellTable ten = BlockTrendGrids::tenDrawAppearances(*history);
    // The same draw lands the other way round here: 10 to 13 are in class 0 for never having come,
    // while the omission grid puts them in class 1 for one missed draw.
    QCOMPARE(ten.text(3, BlockTrendGrids::classColumn(0, 4)), QStringLiteral("4"));
    QCOMPARE(ten.text(3, BlockTrendGrids::classColumn(1, 2)), QStringLiteral("2"));
}

void TestTrendGrids::emptyBlockGrids()
{
    const auto history = cacheOf({});
    const CellTable omissions = BlockTrendGrids::omissionClasses(*history);
    QCOMPARE(omissions.rowCount(), 4);
    // The two summary rows follow the headers directly when there are no draws, and their sums
    // must read "0" at the right end of each block instead of staying blank.
    for (int row : {2, 3})
        for (int column : {7, 15, 23, 31, 39})
            QCOMPARE(omissions.text(row, column), QStringLiteral("0"));
    QCOMPARE(BlockTrendGrids::tenDrawAppearances(*history).rowCount(), 3);
    const CellTable tails = BlockTrendGrids::tails(*history);
    QCOMPARE(tails.rowCount(), 4);
    QCOMPARE(tails.text(3, 0), QStringLiteral("尾数次总计"));
    QCOMPARE(tails.text(2, 60), QStringLiteral("0"));
}

void TestTrendGrids::blockGridsOnRealHistory()
{
    const QList<ParsedDraw> &draws = realHistoryDraws();
    const auto history = cacheOf(draws);
    const int count = int(draws.size());
    const CellTable ten = BlockTrendGrids::tenDrawAppearances(*history);
    const CellTable omissions = BlockTrendGrids::omissionClasses(*history);
    const CellTable zones = BlockTrendGrids::threeZones(*history);

    // Draw 1 has no past, draw 11 is the first with ten full draws before it, and draw 12 the
    // first whose window drops one.
    for (int i : {1, 2, 11, 12, 777, 2049, count}) {
        std::array<int, 5> tenClasses{};
        std::array<int, 5> omissionClasses{};
        std::array<int, 3> zoneCounts{};
        for (int red : redsOf(draws, i)) {
            int seen = 0;
            for (int j = std::max(1, i - 10); j < i; ++j)
                seen += redsOf(draws, j).contains(red) ? 1 : 0;
            // Class 4 gathers four or more appearances, so min() also keeps the index inside the
            // array.
            ++tenClasses[std::size_t(std::min(seen, 4))];
            // 0 stands for never seen. The formula below then counts all i - 1 earlier draws as
            // missed, and draw 1 ends up in class 0.
            int last = 0;
            for (int j = i - 1; j >= 1 && last == 0; --j)
                if (redsOf(draws, j).contains(red))
                    last = j;
            // A red from the draw just before gives 0. For i = 12 and last = 9 the missed draws
            // are 10 and 11, which is class 2.
            ++omissionClasses[std::size_t(std::min(i - 1 - last, 4))];
            // Integer division after taking off 1 puts 11 in zone 0, 12 in zone 1 and 33 in zone
            // 2.
            ++zoneCounts[std::size_t((red - 1) / 11)];
        }
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(greenColumn(ten, i + 1, 8 * k + 1, 8 * k + 7), BlockTrendGrids::classColumn(k, tenClasses[std::size_t(k)]));
            QCOMPARE(greenColumn(omissions, i + 1, 8 * k + 1, 8 * k + 7),
                     BlockTrendGrids::classColumn(k, omissionClasses[std::size_t(k)]));
        }
        for (int z = 0; z < 3; ++z)
            QCOMPARE(zones.text(i + 1, BlockTrendGrids::zoneColumn(z, zoneCounts[std::size_t(z)])),
                     QString::number(zoneCounts[std::size_t(z)]));
    }

    // The totals: the recent row adds up to 60, the overall one to 6 per draw.
    const auto digitsOf = [](const CellTable &table, int row, int first, int last) {
        QString digits;
        for (int column = first; column <= last; ++column)
            digits += table.text(row, column);
        return digits.toInt();
    };
    int recent = 0;
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        recent += digitsOf(omissions, count + 2, 8 * k + 1, 8 * k + 7);
        total += digitsOf(omissions, count + 3, 8 * k + 1, 8 * k + 7);
    }
    // Each red belongs to exactly one class, so the last ten draws of six reds must add up to 60
    // however they are divided.
    QCOMPARE(recent, 60);
    QCOMPARE(total, 6 * count);
}

void TestTrendGrids::everyDrawOfALongHistoryHasItsValues()
{
    // Beyond 2,048 draws every row still shows its values.
    const QList<ParsedDraw> draws = longHistory(3000);
    const auto history = cacheOf(draws);
    const CellTable repeats = TrendGrids::repeats().build(*history, 33);
    const int i = 2999;
    const int shared = int((redsOf(draws, i) & redsOf(draws, i - 1)).size());
    QCOMPARE(repeats.text(i + 1, 0), QString::number(draws.at(i - 1).issue));
    QCOMPARE(greenColumn(repeats, i + 1, 1, 8), shared + 1);

    const CellTable tails = BlockTrendGrids::tails(*history);
    // Row 2800 belongs to draw 2799. A missing or doubled mark returns -1, which fails the lower
    // bound of 62.
    QVERIFY(greenColumn(tails, 2800, 62, 68) >= 62);
    int total = 0;
    for (int d = 0; d < 10; ++d) {
        QString digits;
        for (int column = 6 * d + 1; column <= 6 * d + 6; ++column)
            digits += tails.text(3000 + 3, column);
        // The total row comes after the two headers, the 3000 draws and one other summary row,
        // hence index 3003. Each digit's block is read as one number before adding.
        total += digits.toInt();
    }
    QCOMPARE(total, 6 * 3000);
}

QTEST_APPLESS_MAIN(TestTrendGrids)
#include "TestTrendGrids.moc"
