/*
 * Checks the numbers behind the analysis charts by comparing computed values and stroke lists with
 * hand-worked results, so no window is opened. Input takes two forms: a plain series with one
 * value per draw, built by hand, or a history cache filled draw by draw, from which the tested
 * code extracts its series. Both count draws from 1. The strokes are compared by index, kind,
 * colour, width and end points, which ties the tests to the order in which the charts emit them.
 * Each test builds its own data, so the tests share no state and can run singly.
 */
#include "AnalysisTestData.h"

#include "analysis/ChartSlots.h"
#include "analysis/EnlargedCharts.h"
#include "analysis/FortuneCycles.h"
#include "analysis/LevelLines.h"
#include "analysis/ParameterSeries.h"
#include "analysis/PositionStatistics.h"
#include "analysis/TrendAxis.h"
#include "analysis/TrendMath.h"
#include "analysis/ValueDistribution.h"
#include "analysis/CountAxis.h"

#include <QTest>

using namespace AnalysisTestData;

namespace {

using Labels = QList<EnlargedCharts::ValueLabel>;

// Index 0 holds a placeholder 0, so the value of draw d lies at index d: seriesOf({17}) gives {0,
// 17}. The tested functions expect this layout, and a series without the placeholder would shift
// each draw by one.
DrawSeries seriesOf(std::initializer_list<int> values)
{
    DrawSeries series{0};
    series.insert(series.end(), values);
    return series;
}

// A history whose draws carry `values` in the parameter column `column`
// (and their issue numbers 2013001, …); the numbers are 1..6 and 1.
std::unique_ptr<HistoryCache> cacheWithColumn(const QString &column, const QList<int> &values)
{
    // The column index is used unchecked, so `column` must be a name the cache knows. Parameter
    // columns other than this one stay 0.
    auto cache = std::make_unique<HistoryCache>();
    const int index = HistoryCache::columnIndex(column);
    for (int d = 1; d <= values.size(); ++d) {
        std::vector<int> params(std::size_t(HistoryCache::columnCount()), 0);
        params[std::size_t(index)] = values.at(d - 1);
        cache->setDraw(d, 2013000 + d, {1, 2, 3, 4, 5, 6}, 1, params);
    }
    // The draws are stored under 1, 2, … first and the count is set once at the end, the same
    // order cacheOf() follows.
    cache->setDrawCount(int(values.size()));
    return cache;
}

// Takes the oldest `count` draws of the real history. mid() returns fewer when the history is
// shorter, so a test that depends on the exact number must stay within its length.
std::unique_ptr<HistoryCache> cacheOfCount(int count)
{
    QList<ParsedDraw> draws = realHistoryDraws().mid(0, count);
    return cacheOf(draws);
}

// Counts strokes of one kind wherever they stand in the list, for checks on totals that should not
// depend on the order.
int countKind(const ChartStrokes &strokes, ChartStroke::Kind kind)
{
    return int(std::count_if(strokes.begin(), strokes.end(), [kind](const ChartStroke &s) { return s.kind == kind; }));
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test of its
// own: it fills the table for the slot with the same name before the ending, which then runs once
// per row. Renaming one of a pair without the other cuts the test off from its rows.
class TestChartMath : public QObject
{
    Q_OBJECT

private slots:
    void weightedKLine_data();
    void weightedKLine();
    void kLineForgetsDrawsTenBack();
    void idealMeans();
    void sampleMeanOfEveryDraw();
    void newestSlots_data();
    void newestSlots();
    void slotsWithAStartingPoint_data();
    void slotsWithAStartingPoint();
    void positionLabels();
    void positionLabelsOfShortHistories();
    void sumLabelsAndHeight();
    void replayFrames_data();
    void replayFrames();
    void replayEndsThickWithLabels();
    void standardLevelLines();
    void trendSeriesOfParameterCharts();
    void parityPulse();
    void trendTiers_data();
    void trendTiers();
    void trendLineAndIssueLabels_data();
    void trendLineAndIssueLabels();
    void statisticsOfTwoDraws();
    void statisticsOfShortHistories();
    void distributionWithGaps();
    void zoneDistribution();
    void distributionsOfAnEmptyHistory();
    void pieShares();
    void countAxisTicksOnWholeNumbers_data();
    void countAxisTicksOnWholeNumbers();
    void fortuneExamples_data();
    void fortuneExamples();
    void fortuneDatesAndSettings();
};

// The newest draw weighs most: draw d counts d times, the one before it d - 1 times, down to 1.
// For 100, 110, 120 the third value is (3 * 120 + 2 * 110 + 100) / 6 = 113.3, so 113. The ties
// come in both directions, 2.5 down to 2 and 1.5 up to 2, because rounding halves always up or
// always down would pass some of these rows but not all.
void TestChartMath::weightedKLine_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("50/3 rounds to 17") << QList<int>{10, 20} << QList<int>{10, 17};
    QTest::newRow("15/6 = 2.5 goes to even 2") << QList<int>{3, 3, 2} << QList<int>{3, 3, 2};
    QTest::newRow("9/6 = 1.5 goes to even 2") << QList<int>{1, 1, 2} << QList<int>{1, 1, 2};
    QTest::newRow("100.5 goes to 100") << QList<int>{100, 100, 101} << QList<int>{100, 100, 100};
    QTest::newRow("101.5 goes to 102") << QList<int>{100, 100, 103} << QList<int>{100, 100, 102};
    QTest::newRow("rising sums") << QList<int>{100, 110, 120} << QList<int>{100, 107, 113};
    QTest::newRow("one draw") << QList<int>{7} << QList<int>{7};
}

void TestChartMath::weightedKLine()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, expected);
    DrawSeries series{0};
    series.insert(series.end(), values.begin(), values.end());
    const TrendMath::KLine line = TrendMath::weightedKLine(series);
    // The K line keeps the layout of its input, with the placeholder at index 0, so line and
    // series can be read with the same draw number.
    QCOMPARE(int(line.values.size()), int(values.size()) + 1);
    // QCOMPARE needs both sides to have the same type, hence the int16_t; the other values are
    // widened to int instead.
    QCOMPARE(line.values[0], int16_t(0));
    for (int d = 1; d <= values.size(); ++d)
        QCOMPARE(int(line.values[std::size_t(d)]), expected.at(d - 1));
}

// Two series that differ in draw 1 alone must differ at draw 10, the last one whose window of ten
// still holds draw 1, and agree at draw 11. The change has to be large enough to survive rounding,
// as draw 1 has weight 1 of 55 there: the sums 335 and 360 give 6.09 and 6.55, so 6 and 7.
void TestChartMath::kLineForgetsDrawsTenBack()
{
    DrawSeries a = seriesOf({5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    DrawSeries b = a;
    b[1] = 30;
    const TrendMath::KLine kA = TrendMath::weightedKLine(a);
    const TrendMath::KLine kB = TrendMath::weightedKLine(b);
    QVERIFY(kA.values[10] != kB.values[10]);
    QCOMPARE(kA.values[11], kB.values[11]);
    // From draw 10 on: weights 10..1 over 55.
    int sum = 0;
    // Draws 12 down to 3 carry the values 11 down to 2, so the sum is 10 * 11 + 9 * 10 + … + 1 * 2
    // = 440. `sums` keeps this undivided number; the mean would be 440 / 55 = 8.
    for (int k = 0; k < 10; ++k)
        sum += (10 - k) * a[std::size_t(12 - k)];
    QCOMPARE(int(kA.sums[12]), sum);
}

// The enlarged charts cut the pool into six equal parts and take their centres, (2i + 1) * pool /
// 12 for i from 0: 33 / 12 = 2.75, then 5.5 more each time. Index 6 carries the formula on to
// 35.75, beyond the pool of 33, and index 7 is half the blue pool.
void TestChartMath::idealMeans()
{
    const std::array<float, 8> standard = TrendMath::enlargedIdealMeans(33, 16);
    // Arrays are compared element by element without tolerance. That works here because these
    // quarters are exact in float.
    const std::array<float, 8> expected = {2.75f, 8.25f, 13.75f, 19.25f, 24.75f, 30.25f, 35.75f, 8.0f};
    QCOMPARE(standard, expected);
    const std::array<float, 8> other = TrendMath::enlargedIdealMeans(35, 12);
    for (int i = 0; i <= 5; ++i)
        QCOMPARE(other[std::size_t(i)], float((2 * i + 1) * 35 / 12.0));
    // The same values as fractions reduced by hand, so that the loop above is not the sole witness
    // for its own formula.
    QCOMPARE(other[0], float(35.0 / 12));
    QCOMPARE(other[1], float(35.0 / 4));
    QCOMPARE(other[5], float(385.0 / 12));
    QCOMPARE(other[7], 6.0f);

    // The statistics divide the pool into seven parts instead.
    const std::array<double, 8> statistics = TrendMath::statisticsIdealMeans(33, 16);
    // The statistics count positions from 1, unlike the array above: position i has (2i - 1) *
    // pool / 14. For 33 that is 33 / 14 = 2.357… at 1 and 7 * 33 / 14 = 16.5 at 4. The text form
    // carries 15 significant digits.
    QCOMPARE(PositionStatistics::text(statistics[1]), QStringLiteral("2.35714285714286"));
    QCOMPARE(PositionStatistics::text(statistics[4]), QStringLiteral("16.5"));
    QCOMPARE(PositionStatistics::text(statistics[6]), QStringLiteral("25.9285714285714"));
    QCOMPARE(statistics[7], 8.0);
    QCOMPARE(TrendMath::statisticsIdealMeans(35, 12)[1], 2.5);
}

void TestChartMath::sampleMeanOfEveryDraw()
{
    // An empty series must give 0 instead of a division by zero. The placeholder is not a draw
    // either: 1, 2, 3, 6 give 12 / 4 = 3, while counting index 0 would give 12 / 5.
    QCOMPARE(TrendMath::sampleMean(seriesOf({})), 0.0);
    QCOMPARE(TrendMath::sampleMean(seriesOf({17})), 17.0);
    QCOMPARE(TrendMath::sampleMean(seriesOf({1, 2, 3, 6})), 3.0);
    // Over all draws, not only those shown.
    auto history = cacheOfCount(100);
    const DrawSeries first = ChartSeries::position(*history, 1);
    double sum = 0;
    for (int d = 1; d <= 100; ++d)
        sum += first[std::size_t(d)];
    // The two sums may be formed in a different order or precision, so a tiny difference is
    // allowed.
    QVERIFY(std::abs(TrendMath::sampleMean(first) - sum / 100) < 1e-12);
}

// A chart with n slots shows the newest n draws, starting at draw max(draws - n + 1, 1): 65 draws
// in 41 slots start at 25. The rows stand on both sides of a full chart, and without draws the
// first draw is still 1 while nothing is filled.
void TestChartMath::newestSlots_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("firstDraw");
    QTest::addColumn<int>("filled");
    const QList<std::array<int, 5>> rows = {
        {0, 41, 1, 0},     {1, 41, 1, 1},     {2, 41, 1, 2},     {40, 41, 1, 40},   {41, 41, 1, 41},
        {65, 41, 25, 41},  {100, 41, 60, 41}, {101, 41, 61, 41}, {150, 41, 110, 41},
        {0, 101, 1, 0},    {1, 101, 1, 1},    {2, 101, 1, 2},    {40, 101, 1, 40},  {41, 101, 1, 41},
        {65, 101, 1, 65},  {100, 101, 1, 100}, {101, 101, 1, 101}, {150, 101, 50, 101},
    };
    for (const auto &row : rows)
        QTest::addRow("%d draws in %d slots", row[0], row[1]) << row[0] << row[1] << row[2] << row[3];
}

void TestChartMath::newestSlots()
{
    QFETCH(int, draws);
    QFETCH(int, slotCount);
    QFETCH(int, firstDraw);
    QFETCH(int, filled);
    const ChartSlots shown = ChartSlots::newest(draws, slotCount);
    QCOMPARE(shown.firstDraw, firstDraw);
    QCOMPARE(shown.filled, filled);
    QCOMPARE(shown.segments(), std::max(filled - 1, 0));
    // With nothing filled there is no last point, and filled - 1 would be -1.
    if (filled > 0)
        QCOMPARE(shown.drawAt(filled - 1), draws);   // the newest draw is the last point
    // Ties the two kinds of chart to their slot counts: 41 for the enlarged charts, 101 for the
    // parameter charts.
    QCOMPARE(EnlargedCharts::shownSlots(draws).filled, std::min(draws, 41));
    QCOMPARE(ParameterSeries::shownSlots(draws).filled, std::min(draws, 101));
}

// Here slot 0 is a starting point before the first draw shown, so 241 slots hold 240 steps. The
// first slot is max(draws - 240, 0), where 0 means no draw at all: 2054 draws start at 1814.
// Between 240 and 241 draws the count filled stays 241, but the starting point turns from the
// placeholder into a real draw.
void TestChartMath::slotsWithAStartingPoint_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("firstDraw");
    QTest::addColumn<int>("filled");
    QTest::newRow("no draw: the starting point only") << 0 << 0 << 1;
    QTest::newRow("one draw") << 1 << 0 << 2;
    QTest::newRow("50 draws") << 50 << 0 << 51;
    QTest::newRow("239 draws") << 239 << 0 << 240;
    QTest::newRow("240 draws start at no draw") << 240 << 0 << 241;
    QTest::newRow("241 draws start at draw 1") << 241 << 1 << 241;
    QTest::newRow("2054 draws") << 2054 << 1814 << 241;
}

void TestChartMath::slotsWithAStartingPoint()
{
    QFETCH(int, draws);
    QFETCH(int, firstDraw);
    QFETCH(int, filled);
    const ChartSlots shown = TrendAxis::shownSlots(draws);
    QCOMPARE(shown.firstDraw, firstDraw);
    QCOMPARE(shown.filled, filled);
    // Holds without draws too: one slot is filled and slot 0 stands for draw 0.
    QCOMPARE(shown.drawAt(filled - 1), draws);
}

void TestChartMath::positionLabels()
{
    // 41 draws: every slot, the newest label one unit left of its point.
    DrawSeries series{0};
    // The values run 11, 12, … 16, 10 and repeat, so rises of one and a single large fall are both
    // at hand. The y axis points down with its zero at 38, hence 38 - value.
    for (int d = 1; d <= 41; ++d)
        series.push_back(d % 7 + 10);
    Labels labels = EnlargedCharts::positionLabels(series);
    QCOMPARE(labels.size(), 41);
    QCOMPARE(labels.first().index, 0);
    QCOMPARE(labels.first().value, series[1]);
    // Draw 1 (value 11) rises to 12: its top is level with the point.
    QCOMPARE(labels.first().top, 38.0 - 11);
    // Draw 6 (value 16) falls to 10: half a unit above.
    QCOMPARE(labels.at(5).top, 38.0 - 16 - 0.5);
    QCOMPARE(labels.at(40).index, 40);
    QCOMPARE(labels.at(40).left, 39.0);
    // Draw 41 (value 16) rose from 15: level with the point.
    QCOMPARE(labels.at(40).value, 16);
    QCOMPARE(labels.at(40).top, 38.0 - 16);

    // 65 draws: slot s compares draws 25 + s and 26 + s.
    DrawSeries long65{0};
    // Odd draws are 5 and even draws 9, so the neighbours alternate between rise and fall. The
    // window starts at the odd draw 25.
    for (int d = 1; d <= 65; ++d)
        long65.push_back(d % 2 ? 5 : 9);
    labels = EnlargedCharts::positionLabels(long65);
    QCOMPARE(labels.at(0).value, 5);   // draw 25
    QCOMPARE(labels.at(0).top, 38.0 - 5);
    QCOMPARE(labels.at(1).top, 38.0 - 9 - 0.5);
    // The newest (draw 65, 5) fell from 9: half a unit lower.
    QCOMPARE(labels.at(40).top, 38.0 - 5 + 0.5);

    // Equal neighbours: raised by half a unit; an equal newest: half a unit lower.
    DrawSeries flat{0};
    // More than 41 draws, so slot 3 is followed by a later draw while slot 40 is the newest; the
    // two rules for equal values move the label in opposite directions.
    for (int d = 1; d <= 45; ++d)
        flat.push_back(20);
    labels = EnlargedCharts::positionLabels(flat);
    QCOMPARE(labels.at(3).top, 38.0 - 20 - 0.5);
    QCOMPARE(labels.at(40).top, 38.0 - 20 + 0.5);
}

void TestChartMath::positionLabelsOfShortHistories()
{
    // No draw: no label, and nothing before the first draw is read.
    QVERIFY(EnlargedCharts::positionLabels(seriesOf({})).isEmpty());
    // A series without even the placeholder must be accepted as well.
    QVERIFY(EnlargedCharts::positionLabels(DrawSeries{}).isEmpty());
    // One draw: label 1 at x = 0, raised by half a unit.
    Labels labels = EnlargedCharts::positionLabels(seriesOf({12}));
    // The fields are index, value, left and top. While the chart is not full the index counts from
    // 1, but the point still lies at x = 0. A full chart of 41 counts from 0 instead.
    QCOMPARE(labels, (Labels{{1, 12, 0.0, 38.0 - 12 - 0.5}}));
    // 40 draws: labels 1..40 at x = 0..39; label 40 placed by the newest rule.
    DrawSeries forty{0};
    for (int d = 1; d <= 40; ++d)
        forty.push_back(d);
    labels = EnlargedCharts::positionLabels(forty);
    QCOMPARE(labels.size(), 40);
    QCOMPARE(labels.first().index, 1);
    // Draw 39 rises to 40, so its label is level with the point. 38 - 39 is negative: a label
    // above the upper edge is not pulled back into the chart.
    QCOMPARE(labels.at(38).top, 38.0 - 39);
    QCOMPARE(labels.last().index, 40);
    QCOMPARE(labels.last().left, 39.0);
    QCOMPARE(labels.last().top, 38.0 - 40);   // rose into the newest draw
}

// The height follows 7 * reds - 21, so 33 reds give 210 and each further red adds 7. A label
// stands 3 units above its point's y or starts 1 unit below it.
void TestChartMath::sumLabelsAndHeight()
{
    QCOMPARE(EnlargedCharts::sumChartHeight(33), 210);
    QCOMPARE(EnlargedCharts::sumChartHeight(38), 245);
    QCOMPARE(EnlargedCharts::sumChartHeight(28), 175);
    const int h = 210;
    QVERIFY(EnlargedCharts::sumLabels(seriesOf({}), h).isEmpty());
    // One draw: above its point.
    QCOMPARE(EnlargedCharts::sumLabels(seriesOf({100}), h), (Labels{{1, 100, 0.0, double(h - 100 - 3)}}));
    // Below a point when the next sum is larger, above otherwise.
    const Labels three = EnlargedCharts::sumLabels(seriesOf({100, 110, 105}), h);
    // The first two labels look ahead to the next sum. The third has no next sum and goes above,
    // although 105 is a fall from 110.
    QCOMPARE(three.at(0).top, double(h - 100 + 1));
    QCOMPARE(three.at(1).top, double(h - 110 - 3));
    QCOMPARE(three.at(2).top, double(h - 105 - 3));
    // 41 draws: all shown, the newest at left 39, above after a rise.
    DrawSeries sums{0};
    for (int d = 1; d <= 41; ++d)
        sums.push_back(90 + d);
    const Labels all = EnlargedCharts::sumLabels(sums, h);
    QCOMPARE(all.size(), 41);
    QCOMPARE(all.first().index, 0);
    QCOMPARE(all.first().value, 91);
    QCOMPARE(all.last().left, 39.0);
    QCOMPARE(all.last().top, double(h - 131 - 3));
    // In a full chart the newest label looks back instead. Lowering draw 41 from 131 to 100 makes
    // it a fall from 130, and the label moves below the point.
    sums[41] = 100;
    QCOMPARE(EnlargedCharts::sumLabels(sums, h).last().top, double(h - 100 + 1));
    // The sum chart's K line: 100, 110, 120 give 100, 107, 113.
    const ChartStrokes chart = EnlargedCharts::sumChart(seriesOf({100, 110, 120}), h);
    // The K line ends of the first two segments are strokes 1 and 5, four apart. A stroke added to
    // a segment or moved within it shifts these indices.
    QCOMPARE(chart.at(1).to, QPointF(1, h - 107));
    QCOMPARE(chart.at(5).to, QPointF(2, h - 113));
    QCOMPARE(chart.at(2).width, 4);
}

// Each segment grows over 50 frames and 18 blink frames follow, so the count is 50 * segments +
// 18. 41 draws have 40 segments, 2000 + 18 = 2018, and more draws add nothing because the window
// is full. With one draw or none there is no segment, and the blinking alone remains.
void TestChartMath::replayFrames_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("frames");
    QTest::newRow("2054 draws") << 2054 << 2018;
    QTest::newRow("41 draws") << 41 << 2018;
    QTest::newRow("40 draws") << 40 << 1968;
    QTest::newRow("2 draws") << 2 << 68;
    QTest::newRow("1 draw") << 1 << 18;
    QTest::newRow("no draw") << 0 << 18;
}

void TestChartMath::replayFrames()
{
    QFETCH(int, draws);
    QFETCH(int, frames);
    auto history = cacheOfCount(draws);
    const ChartStrokes all = EnlargedCharts::allPositionsReplay(*history);
    const ChartStrokes single = EnlargedCharts::singlePositionReplay(ChartSeries::position(*history, 3), 3);
    QCOMPARE(frameCount(all), frames);
    QCOMPARE(frameCount(single), frames);
    // Clamped because an empty history would otherwise give -1 segments.
    const int segments = std::max(std::min(draws, 41) - 1, 0);
    // Every blink state is drawn once for every position, six times for one.
    QCOMPARE(countKind(all, ChartStroke::Kind::Clear), 1 + 18);
    QCOMPARE(countKind(single, ChartStroke::Kind::Clear), 1 + 18 * 6);
    QCOMPARE(countKind(all, ChartStroke::Kind::Dot), 7 * segments);
    // Each segment's line is drawn once at the outset, 50 times while it grows and 18 * 6 times
    // while blinking, 159 in all; 40 segments make 6360 lines.
    QCOMPARE(countKind(single, ChartStroke::Kind::Line), segments * (1 + 50 + 18 * 6));
}

void TestChartMath::replayEndsThickWithLabels()
{
    auto history = cacheOfCount(60);
    const DrawSeries blue = ChartSeries::position(*history, 7);
    const ChartStrokes replay = EnlargedCharts::singlePositionReplay(blue, 7);
    QCOMPARE(replay.first().kind, ChartStroke::Kind::Clear);
    QCOMPARE(replay.at(1).kind, ChartStroke::Kind::HideLabels);
    QCOMPARE(replay.last().kind, ChartStroke::Kind::Refresh);
    // The closing Refresh comes last, so the last drawn line is the stroke before it. With 60
    // draws the window ends at draw 60 in slot 40.
    const ChartStroke &lastLine = replay.at(replay.size() - 2);
    QCOMPARE(lastLine.width, 2);
    QCOMPARE(lastLine.colour, QColor(0, 0, 255));
    QCOMPARE(lastLine.to, QPointF(40, 38 - blue[60]));
    // The growth of segment 0: 1/50 of the way in the first frame, whole in the 50th.
    const ChartStroke &firstGrowth = replay.at(2 + 40 * 2);
    QCOMPARE(firstGrowth.width, 2);
    // The step is a float widened to double. Comparing with the double 0.02 would fail, because
    // the float differs from it in about the eighth digit and QCOMPARE allows far less for
    // doubles.
    QCOMPARE(firstGrowth.to.x(), double(float(1.0 / 50)));
    const ChartStroke &dot = replay.at(3);
    QCOMPARE(dot.kind, ChartStroke::Kind::Dot);
    QCOMPARE(dot.width, 4);
    const int shown = int(std::find_if(replay.begin(), replay.end(),
                                       [](const ChartStroke &s) { return s.kind == ChartStroke::Kind::ShowLabels; })
                          - replay.begin());
    QCOMPARE(replay.at(shown).group, 7);
    // The labels come back after the growth, 40 segments * 50 frames, and before the 18 blink
    // frames.
    QCOMPARE(frameCount(replay.mid(0, shown)), 2000);
    // The all-positions replay draws the later position over the earlier.
    const ChartStrokes all = EnlargedCharts::allPositionsReplay(*history);
    QCOMPARE(all.at(2).colour, QColor(255, 255, 255));
    QCOMPARE(all.at(8).colour, QColor(255, 0, 0));
    QCOMPARE(all.at(9).width, 3);
}

void TestChartMath::standardLevelLines()
{
    // The sum chart of the standard parameters, 33 reds: white at the values
    // 10, 30, … 210, green at 0, 20, … 200.
    const int h = 7 * 33 - 21;
    // With the last field set, a run counts in values from the bottom and is turned into y as h -
    // value: 10 becomes 200 and 210 becomes 0. The results keep the order of the runs, so the
    // lines of the second one start at index 11.
    const QList<LevelRun> runs = {{10, double(h), 20, QColor(255, 255, 255), true},
                                  {0, double(h), 20, QColor(0, 255, 0), true}};
    const QList<LevelLine> lines = LevelLines::of(runs, h);
    QCOMPARE(lines.size(), 11 + 11);
    QCOMPARE(lines.first(), (LevelLine{200, QColor(255, 255, 255)}));
    QCOMPARE(lines.at(10), (LevelLine{0, QColor(255, 255, 255)}));
    QCOMPARE(lines.at(11), (LevelLine{210, QColor(0, 255, 0)}));
    QCOMPARE(lines.last(), (LevelLine{10, QColor(0, 255, 0)}));
    // Runs in y: 2, 4, 6 and 1, 3, 5.
    const QList<LevelLine> count = LevelLines::of({{2, 6, 2, Qt::green}, {1, 5, 2, Qt::white}}, 6);
    // Both ends of a run belong to it, and without the flag the numbers are taken as y directly.
    // The runs are joined one after the other, not sorted by y.
    QCOMPARE(count.size(), 6);
    QCOMPARE(count.at(2).y, 6.0);
    QCOMPARE(count.at(3).y, 1.0);
    // One level becomes one horizontal stroke from x = 0 to the given width.
    const ChartStrokes strokes = LevelLines::strokes({{1, 1, 1, Qt::green}}, 6, 100);
    QCOMPARE(strokes, (ChartStrokes{ChartStroke::line({0, 1}, {100, 1}, Qt::green, 1)}));
}

// A trend needs two draws to have a segment. Each segment gives a line and a dot at its end, with
// y = top - value: 3 and 5 under a top of 7 lie at 4 and 2.
void TestChartMath::trendSeriesOfParameterCharts()
{
    QVERIFY(ParameterSeries::trend(seriesOf({}), 7).isEmpty());
    QVERIFY(ParameterSeries::trend(seriesOf({3}), 7).isEmpty());
    const ChartStrokes two = ParameterSeries::trend(seriesOf({3, 5}), 7);
    QCOMPARE(two, (ChartStrokes{ChartStroke::line({0, 4}, {1, 2}, QColor(0, 0, 255), 1),
                                ChartStroke::dot({1, 2}, QColor(0, 0, 255), 3)}));
    DrawSeries values{0};
    for (int d = 1; d <= 150; ++d)
        values.push_back(d % 7);
    const ChartStrokes many = ParameterSeries::trend(values, 7);
    // The 101 slots hold draws 50 to 150, so there are 100 segments of two strokes each.
    QCOMPARE(many.size(), 200);
    QCOMPARE(many.first().from, QPointF(0, 7 - 50 % 7));   // draw 50 on the left edge
    QCOMPARE(many.last().from, QPointF(100, 7 - 150 % 7)); // the newest on the right edge
    // Placeholder plus 100 draws, one short of a full chart. The points stay at the left edge, so
    // the newest lies at 99 and not at 100.
    DrawSeries hundred(values.begin(), values.begin() + 101);
    QCOMPARE(ParameterSeries::trend(hundred, 7).last().from.x(), 99.0);
}

// Each draw is a level one unit wide, at 1.1 for flag 1 and at 0.1 for flag 0. An upright edge is
// added where the flag differs from that of the draw before.
void TestChartMath::parityPulse()
{
    QVERIFY(ParameterSeries::parityPulse(seriesOf({})).isEmpty());
    // One even draw: its level and an edge at x = 0 (before draw 1 counts as odd).
    QCOMPARE(ParameterSeries::parityPulse(seriesOf({1})),
             (QList<QLineF>{QLineF(1, 1.1, 0, 1.1), QLineF(0, 0.1, 0, 1.1)}));
    // Both draws are odd, like the assumed draw before the first, so there are two levels and no
    // edge.
    QCOMPARE(ParameterSeries::parityPulse(seriesOf({0, 0})),
             (QList<QLineF>{QLineF(1, 0.1, 0, 0.1), QLineF(2, 0.1, 1, 0.1)}));
    // More than 100 draws: the newest 100, the first edge against the draw before them.
    DrawSeries flags{0};
    // The one even draw lies just outside the window of draws 21 to 120. The single edge among the
    // 101 lines can therefore come from nowhere but the comparison with the draw before the
    // window.
    for (int d = 1; d <= 120; ++d)
        flags.push_back(d == 20 ? 1 : 0);
    QList<QLineF> lines = ParameterSeries::parityPulse(flags);
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.at(1), QLineF(0, 0.1, 0, 1.1));   // draw 21 (odd) after draw 20 (even)
}

// The axis ends at a fixed top at or above the largest value, up to 200. A caption is the step
// number times axisTop / steps: 110 gets a top of 120 in 30 steps, so the first caption is 4. A
// largest value of 0 still gets an axis of 5, and 500 keeps the top of 200, so larger values do
// not stretch the axis further.
void TestChartMath::trendTiers_data()
{
    QTest::addColumn<int>("windowMax");
    QTest::addColumn<int>("axisTop");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("topCaption");
    QTest::addColumn<QString>("firstCaption");
    QTest::newRow("0") << 0 << 5 << 5 << "5" << "1";
    QTest::newRow("5") << 5 << 5 << 5 << "5" << "1";
    QTest::newRow("6") << 6 << 10 << 10 << "10" << "1";
    QTest::newRow("25") << 25 << 30 << 30 << "30" << "1";
    QTest::newRow("40") << 40 << 40 << 20 << "40" << "2";
    QTest::newRow("60") << 60 << 60 << 30 << "60" << "2";
    QTest::newRow("80") << 80 << 80 << 20 << "80" << "4";
    QTest::newRow("100") << 100 << 100 << 20 << "100" << "5";
    QTest::newRow("110") << 110 << 120 << 30 << "120" << "4";
    QTest::newRow("160") << 160 << 160 << 16 << "160" << "10";
    QTest::newRow("161") << 161 << 200 << 20 << "200" << "10";
    QTest::newRow("500") << 500 << 200 << 20 << "200" << "10";
}

void TestChartMath::trendTiers()
{
    QFETCH(int, windowMax);
    QFETCH(int, axisTop);
    QFETCH(int, steps);
    QFETCH(QString, topCaption);
    QFETCH(QString, firstCaption);
    const TrendAxis::Tier tier = TrendAxis::tierFor(windowMax);
    QCOMPARE(tier.axisTop, axisTop);
    QCOMPARE(tier.steps, steps);
    QCOMPARE(TrendAxis::valueCaption(tier, steps), topCaption);
    QCOMPARE(TrendAxis::valueCaption(tier, 1), firstCaption);
    // The labels stand beside their values: 7960 twips over the steps.
    QVERIFY(std::abs(TrendAxis::valueLabelTop(tier, steps) - (7920 - 7960)) <= 12);
    // Green from the top edge, alternating with white.
    const ChartStrokes grid = TrendAxis::grid(tier);
    QCOMPARE(grid.first().from, QPointF(0, 0));
    QCOMPARE(grid.first().colour, QColor(0, 255, 0));
    // The grid closes with the upright line at x = 240, the last of the slots 0 to 240.
    QCOMPARE(grid.last(), ChartStroke::line({240, 0}, {240, double(axisTop)}, QColor(0, 255, 0), 1));
}

// The 13 labels belong to slots 0, 20, … 240. A slot that holds the placeholder or no draw yet
// gets an empty label. 239 draws leave both ends empty, 240 fill the last one, and with 241 slot 0
// holds draw 1, so each issue moves on by one.
void TestChartMath::trendLineAndIssueLabels_data()
{
    QTest::addColumn<int>("draws");
    QTest::addColumn<QStringList>("labels");
    const auto issue = [](int d) { return QString::number(2013000 + d); };
    QStringList of239{QString()};
    for (int i = 1; i <= 11; ++i)
        of239 << issue(20 * i);
    of239 << QString();
    QStringList of240{QString()};
    QStringList of241{issue(1)};
    for (int i = 1; i <= 12; ++i) {
        of240 << issue(20 * i);
        of241 << issue(1 + 20 * i);
    }
    QStringList of50{QString(), issue(20), issue(40)};
    // Filled up to 13 because the list keeps its length however few draws there are.
    while (of50.size() < 13)
        of50 << QString();
    QTest::newRow("239 draws") << 239 << of239;
    QTest::newRow("240 draws") << 240 << of240;
    QTest::newRow("241 draws") << 241 << of241;
    QTest::newRow("50 draws") << 50 << of50;
    QTest::newRow("no draw") << 0 << QStringList(13, QString());
}

void TestChartMath::trendLineAndIssueLabels()
{
    QFETCH(int, draws);
    QFETCH(QStringList, labels);
    QList<int> values;
    // Draw 1 stands out with 90 while the others stay at 24 or below. That makes it visible
    // whether draw 1 still counts for the largest value.
    for (int d = 1; d <= draws; ++d)
        values << (d == 1 ? 90 : d % 25);
    auto history = cacheWithColumn(QStringLiteral("Zgnum"), values);
    QCOMPARE(TrendAxis::issueLabels(*history), labels);
    const DrawSeries series = *ChartSeries::column(*history, QStringLiteral("Zgnum"));
    // The largest of the newest 240 draws, without the starting point.
    const int expectedMax = draws == 0 ? 0 : (draws <= 240 ? 90 : 24);
    QCOMPARE(TrendAxis::windowMax(series), expectedMax);
    const TrendAxis::Tier tier = TrendAxis::tierFor(TrendAxis::windowMax(series));
    const ChartStrokes line = TrendAxis::line(series, tier);
    // Two strokes per segment. The starting point gives the first draw a segment too, so 239 draws
    // make 239 segments, not 238.
    QCOMPARE(line.size(), 2 * std::min(draws, 240));
    if (draws == 0)
        return;
    // The first segment starts at the starting point: value 0 below 241 draws.
    const double start = draws >= 241 ? 90 : 0;
    QCOMPARE(line.first().from, QPointF(0, tier.axisTop - start));
    QCOMPARE(line.last().to, QPointF(std::min(draws, 240), tier.axisTop - values.last()));
}

// Two draws are few enough to work out all nine rows by hand, for the first red (1 and 2) and for
// the blue (5 and 9).
void TestChartMath::statisticsOfTwoDraws()
{
    auto history = cacheOf({draw(1, {1, 2, 3, 4, 5, 6}, 5), draw(2, {2, 3, 4, 5, 6, 7}, 9)});
    const PositionStatistics statistics = PositionStatistics::compute(*history, 33, 16);
    QStringList firstRed;
    QStringList blue;
    for (int row = 1; row <= 9; ++row) {
        firstRed << PositionStatistics::text(statistics.value(row, 1));
        blue << PositionStatistics::text(statistics.value(row, 7));
    }
    // The mean is 1.5 and the squared deviations add up to 0.5, which is divided by n - 1 = 1 in
    // the third row and by n = 2 in the fifth. The last three rows measure from the ideal 2.357
    // instead.
    QCOMPARE(firstRed, (QStringList{"2.35714285714286", "1.5", "0.5", "0.707106781186548", "0.25", "0",
                                    "1.96938775510204", "0.984693877551021", "-1.27259475218659"}));
    // Around the mean 7 the squares add up to 8, so 8 / 1 and 8 / 2 = 4. Around the ideal 8 the
    // deviations are -3 and 1: their squares add up to 10 and average 5, and their cubes average
    // (-27 + 1) / 2 = -13.
    QCOMPARE(blue, (QStringList{"8", "7", "8", "2.82842712474619", "4", "0", "10", "5", "-13"}));
    QCOMPARE(PositionStatistics::rowCaptions().size(), 9);
    QCOMPARE(PositionStatistics::positionCaptions().first(), QStringLiteral("红球第1位"));
    QCOMPARE(PositionStatistics::positionCaptions().last(), QStringLiteral("蓝球"));
    // Another pool changes only the ideal rows.
    const PositionStatistics other = PositionStatistics::compute(*history, 35, 16);
    QCOMPARE(other.value(PositionStatistics::IdealMean, 1), 2.5);
    QCOMPARE(other.value(PositionStatistics::SampleVariance, 1), 0.5);
    QVERIFY(other.value(PositionStatistics::IdealVariance, 1) != statistics.value(PositionStatistics::IdealVariance, 1));
}

void TestChartMath::statisticsOfShortHistories()
{
    auto empty = cacheOf({});
    const PositionStatistics none = PositionStatistics::compute(*empty, 33, 16);
    QCOMPARE(PositionStatistics::text(none.value(PositionStatistics::IdealMean, 7)), QStringLiteral("8"));
    // Compared as text, so a result that is not a number would show as such instead of 0.
    for (int row = 2; row <= 9; ++row)
        for (int p = 1; p <= 7; ++p)
            QCOMPARE(PositionStatistics::text(none.value(row, p)), QStringLiteral("0"));
    auto one = cacheOf({draw(1, {3, 9, 15, 21, 27, 33}, 16)});
    const PositionStatistics single = PositionStatistics::compute(*one, 33, 16);
    QCOMPARE(single.value(PositionStatistics::SampleMean, 6), 33.0);
    QCOMPARE(single.value(PositionStatistics::SampleMean, 7), 16.0);
    // From the third row on two draws are needed. Position 2 holds 9 against an ideal of 7.07, yet
    // the rows measured from the ideal are 0 as well.
    for (int row = 3; row <= 9; ++row)
        QCOMPARE(single.value(row, 2), 0.0);
}

// The rows run without a break from the smallest value to the largest, 3 to 12. Values that do not
// occur keep a row with count 0, so row r stands for the value 3 + r.
void TestChartMath::distributionWithGaps()
{
    auto history = cacheWithColumn(QStringLiteral("Fcodp"), {3, 12, 5, 5, 12, 3, 7});
    const std::optional<ValueDistribution> distribution = ValueDistribution::of(*history, QStringLiteral("Fcodp"));
    QVERIFY(distribution);
    QCOMPARE(distribution->rows(), 10);
    QCOMPARE(distribution->columns(), 1);
    QCOMPARE(distribution->rowLabels.first(), QStringLiteral("3"));
    QCOMPARE(distribution->rowLabels.last(), QStringLiteral("12"));
    QCOMPARE(distribution->counts.first(), (QList<int>{2, 0, 2, 0, 1, 0, 0, 0, 0, 2}));
    // One distinct value: one bar of every draw.
    auto flat = cacheWithColumn(QStringLiteral("Cnum"), {2, 2, 2});
    QCOMPARE(ValueDistribution::of(*flat, QStringLiteral("Cnum"))->counts, (QList<QList<int>>{{3}}));
    // The number columns, and names the history does not know.
    auto real = cacheOfCount(30);
    const ValueDistribution blue = *ValueDistribution::of(*real, QStringLiteral("fig7"));
    int total = 0;
    for (int count : blue.counts.first())
        total += count;
    // Each draw is counted exactly once, so the bars add up to the number of draws.
    QCOMPARE(total, 30);
    // A name that is not a column gives no distribution, so the optional must be tested before
    // use. fig8 lies just past fig7, the blue ball.
    QVERIFY(!ValueDistribution::of(*real, QStringLiteral("Nonsense")));
    QVERIFY(!ValueDistribution::of(*real, QStringLiteral("fig8")));
    QVERIFY(!ValueDistribution::of(*real, QStringLiteral("Znum]; DROP TABLE fig; --")));
}

// The rows fit a step of 1, 2 or 5 times a power of ten, the smallest that needs no more than ten
// steps, with the top rounded up to a multiple of it. For 163 a step of 10 would need 17 steps, so
// it is 20 and the top 180. No count still gives a top of 1, so the axis has a height.
void TestChartMath::countAxisTicksOnWholeNumbers_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::newRow("no count") << 0 << 1 << 1;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("three") << 3 << 3 << 1;
    QTest::newRow("ten") << 10 << 10 << 1;
    QTest::newRow("eleven") << 11 << 12 << 2;
    QTest::newRow("twenty-one") << 21 << 25 << 5;
    QTest::newRow("a draw's seven balls") << 163 << 180 << 20;
    QTest::newRow("eight hundred and fifteen") << 815 << 900 << 100;
}

void TestChartMath::countAxisTicksOnWholeNumbers()
{
    QFETCH(int, highest);
    QFETCH(int, top);
    QFETCH(int, step);
    const CountAxis::Ticks ticks = CountAxis::ticksFor(highest);
    QCOMPARE(ticks.top, top);
    QCOMPARE(ticks.step, step);
    QVERIFY(ticks.top >= highest);
    QCOMPARE(ticks.top % ticks.step, 0);
}

// Qnum is not one column but stands for the four columns Qnum0 to Qnum3, each a column of the
// distribution. The rows are fixed at 0 to 7 whatever the data holds. Zone 0 has the counts 2, 6
// and 1, which gives a single entry in each of those rows.
void TestChartMath::zoneDistribution()
{
    auto history = std::make_unique<HistoryCache>();
    const QList<std::array<int, 4>> zones = {{2, 2, 2, 3}, {6, 0, 0, 2}, {1, 2, 3, 2}};
    for (int d = 1; d <= zones.size(); ++d) {
        std::vector<int> params(std::size_t(HistoryCache::columnCount()), 0);
        for (int k = 0; k < 4; ++k)
            params[std::size_t(HistoryCache::columnIndex(QStringLiteral("Qnum%1").arg(k)))] = zones.at(d - 1)[std::size_t(k)];
        history->setDraw(d, 2013000 + d, {1, 2, 3, 4, 5, 6}, 1, params);
    }
    history->setDrawCount(3);
    const ValueDistribution distribution = *ValueDistribution::of(*history, QStringLiteral("Qnum"));
    QCOMPARE(distribution.rows(), 8);
    QCOMPARE(distribution.columns(), 4);
    QCOMPARE(distribution.rowLabels, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(distribution.counts.at(0), (QList<int>{0, 1, 1, 0, 0, 0, 1, 0}));
    QCOMPARE(distribution.counts.at(1), (QList<int>{1, 0, 2, 0, 0, 0, 0, 0}));
    QCOMPARE(distribution.counts.at(3), (QList<int>{0, 0, 2, 1, 0, 0, 0, 0}));
    // The zone name is compared exactly.
    QVERIFY(!ValueDistribution::of(*history, QStringLiteral("qnum")));
}

// The fixed rows of the zones remain without draws, filled with zeros. An ordinary column takes
// its rows from the smallest and largest value, so it has none, but it is still a distribution
// with one column and not a missing one.
void TestChartMath::distributionsOfAnEmptyHistory()
{
    auto empty = cacheOf({});
    const ValueDistribution zones = *ValueDistribution::of(*empty, QStringLiteral("Qnum"));
    QCOMPARE(zones.rows(), 8);
    for (const QList<int> &column : zones.counts)
        QCOMPARE(column, QList<int>(8, 0));
    const ValueDistribution sums = *ValueDistribution::of(*empty, QStringLiteral("Znum"));
    QCOMPARE(sums.rows(), 0);
    QCOMPARE(sums.columns(), 1);
}

// Index n holds the count of number n and index 0 is unused, so 39 entries reach up to number 38.
// The ranges are 1 to 10, 11 to 20, 21 to 30 and the rest: 1 + … + 10 = 55.
void TestChartMath::pieShares()
{
    QList<int> appearances(39, 0);
    for (int n = 1; n <= 33; ++n)
        appearances[n] = n;
    QCOMPARE(PieShares::perRange(appearances), (QList<int>{55, 155, 255, 31 + 32 + 33}));
    QCOMPARE(PieShares::perNumber(appearances, 33).size(), 33);
    QCOMPARE(PieShares::perNumber(appearances, 38).size(), 38);
    QCOMPARE(PieShares::perNumber(appearances, 38).last(), 0);
    QCOMPARE(PieShares::perRange(QList<int>(39, 0)), (QList<int>{0, 0, 0, 0}));
}

// The expected index fits (400 - fortune) * 1000 cut to a whole number: a fortune of 200 gives
// 200000, and 152.5578 gives 247442. On the birthday itself all four buyer types agree. A type
// outside 1 to 4 ends at 400000, the value for a fortune of 0.
void TestChartMath::fortuneExamples_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("buyerType");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("level");
    const QDate birthday(1970, 1, 1);
    for (int type = 1; type <= 4; ++type)
        QTest::addRow("the birthday itself, type %d", type) << birthday << birthday << type << qint64(200000)
                                                            << QStringLiteral("一般");
    QTest::newRow("the next day, impulsive") << birthday << QDate(1970, 1, 2) << 1 << qint64(247442)
                                             << QStringLiteral("较高");
    QTest::newRow("no buyer type") << birthday << QDate(2026, 3, 1) << 7 << qint64(400000)
                                   << QStringLiteral("千载难逢");
}

void TestChartMath::fortuneExamples()
{
    QFETCH(QDate, birthday);
    QFETCH(QDate, date);
    QFETCH(int, buyerType);
    QFETCH(qint64, index);
    QFETCH(QString, level);
    // The cycles depend on the days since birth alone, so the birthday itself is day 0.
    const FortuneCycles::Chart chart = FortuneCycles::compute(birthday.daysTo(date), FortuneCycles::weightsOf(buyerType));
    QCOMPARE(chart.index, index);
    QCOMPARE(chart.level, level);
    if (birthday == date) {
        QCOMPARE(chart.value28[0], 50);
        QCOMPARE(chart.value23[0], 50.0f);
        QCOMPARE(chart.fortune[0], 200.0f);
    }
    // Picks out the row of the next day, day 1. There the 28-day cycle gives 50 - 50 * sin(2 * pi
    // / 28) = 38.87.
    if (index == 247442) {
        QCOMPARE(chart.value28[0], 39);   // from 38.87
        QVERIFY(std::abs(chart.fortune[0] - 152.5578f) < 1e-3f);
        // Index i of the arrays is i days after the date asked for, so index 360 is day 361 and
        // its phase is 361 % 23 = 16.
        QCOMPARE(chart.phase23[360], (1 + 360) % 23);
    }
}

void TestChartMath::fortuneDatesAndSettings()
{
    using namespace FortuneCycles;
    QCOMPARE(weightsOf(4).w23, 1.3333334f);
    QCOMPARE(weightsOf(0), Weights{});
    QCOMPARE(parseDate(QStringLiteral("1985-7-9")), QDate(1985, 7, 9));
    QCOMPARE(parseDate(QStringLiteral("1985/07/09")), QDate(1985, 7, 9));
    // Years of two digits are placed in a century: 85 becomes 1985 and 09 becomes 2009.
    QCOMPARE(parseDate(QStringLiteral("85-7-9")), QDate(1985, 7, 9));
    QCOMPARE(parseDate(QStringLiteral("09-7-9")), QDate(2009, 7, 9));
    QCOMPARE(parseDate(QStringLiteral(" 2001.2.3 ")), QDate(2001, 2, 3));
    // A date of the right form that is not in the calendar is refused, not moved into March.
    QVERIFY(!parseDate(QStringLiteral("1985-2-30")));
    QVERIFY(!parseDate(QStringLiteral("abc")));
    QVERIFY(!parseDate(QString()));
    QCOMPARE(dateText(QDate(1985, 7, 9)), QStringLiteral("1985-07-09"));
    QCOMPARE(storedBirthday(QStringLiteral("1985/7/9")), QDate(1985, 7, 9));
    // Unlike parseDate(), reading a stored birthday always has to yield a date here, so unreadable
    // text falls back to 1 January 1970.
    QCOMPARE(storedBirthday(QStringLiteral("gestern")), QDate(1970, 1, 1));
    QCOMPARE(storedBuyerType(QStringLiteral("2")), 2);
    // A stored number is kept even outside 1 to 4; text that is no number, or is empty, gives type
    // 4.
    QCOMPARE(storedBuyerType(QStringLiteral("9")), 9);
    QCOMPARE(storedBuyerType(QStringLiteral("zwei")), 4);
    QCOMPARE(storedBuyerType(QString()), 4);
    // A level includes its lower bound: 79.99 is still in the lowest and 80 is in the next. A
    // value below 0 gets the same level as 400.
    QCOMPARE(levelOf(79.99f), QStringLiteral("很低"));
    QCOMPARE(levelOf(80), QStringLiteral("较低"));
    QCOMPARE(levelOf(320), QStringLiteral("很好"));
    QCOMPARE(levelOf(400), QStringLiteral("千载难逢"));
    QCOMPARE(levelOf(-0.5f), QStringLiteral("千载难逢"));
}

// Runs with QCoreApplication and no window system. QColor, QPointF and QLineF are plain values and
// do not need one. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestChartMath)
#include "TestChartMath.moc"
