#include "analysis/EnlargedCharts.h"

#include "analysis/TrendMath.h"
#include "data/HistoryCache.h"

namespace {

const QColor White(255, 255, 255);
const QColor Grey(168, 168, 168);
const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

constexpr int NewestLabel = 40;

int drawCountOf(const DrawSeries &series)
{
    return series.empty() ? 0 : int(series.size()) - 1;
}

using Polyline = QList<QPointF>;

std::array<Polyline, 8> positionLines(const HistoryCache &history)
{
    const ChartSlots shown = EnlargedCharts::shownSlots(history.drawCount());
    std::array<Polyline, 8> lines;
    for (int p = 1; p <= 7; ++p)
        lines[std::size_t(p)] = shown.points(ChartSeries::position(history, p), EnlargedCharts::PositionHeight);
    return lines;
}

// The point j/50 of the way along a segment, as the drawing receives it.
QPointF growthPoint(const QPointF &from, const QPointF &to, int step)
{
    const double share = double(step) / EnlargedCharts::GrowthSteps;
    return QPointF(TrendMath::single(from.x() + share), TrendMath::single(from.y() - (from.y() - to.y()) * share));
}

} // namespace

namespace EnlargedCharts {

ChartSlots shownSlots(int drawCount)
{
    return ChartSlots::newest(drawCount, Slots);
}

QColor positionColour(int position)
{
    static const std::array<QColor, 8> colours = {QColor(), White, Blue, QColor(0, 255, 255), Green, Yellow,
                                                  QColor(255, 0, 255), Red};
    return position >= 1 && position <= 7 ? colours[std::size_t(position)] : QColor();
}

QList<ValueLabel> positionLabels(const DrawSeries &series)
{
    const int count = drawCountOf(series);
    const auto v = [&series](int draw) { return series[std::size_t(draw)]; };
    const auto topOf = [&](int draw, bool hasNext) {
        const double level = PositionHeight - v(draw);
        return hasNext && v(draw + 1) > v(draw) ? level : level - 0.5;
    };
    const auto newestTop = [&] {
        const double level = PositionHeight - v(count);
        return v(count - 1) < v(count) ? level : level + 0.5;
    };
    QList<ValueLabel> labels;
    const ChartSlots shown = shownSlots(count);
    const bool windowed = count >= Slots;
    for (int s = 0; s < shown.filled; ++s) {
        const int draw = shown.drawAt(s);
        const int index = windowed ? s : draw;
        ValueLabel label{index, v(draw), double(s), topOf(draw, draw < count)};
        // Only a label that shows the newest draw takes the newest place,
        // so no draw before the first is read.
        if (index == NewestLabel)
            label = {index, v(draw), double(NewestLabel - 1), newestTop()};
        labels.append(label);
    }
    return labels;
}

QList<ValueLabel> sumLabels(const DrawSeries &sums, int height)
{
    const int count = drawCountOf(sums);
    const auto s = [&sums](int draw) { return sums[std::size_t(draw)]; };
    const auto below = [&](int draw) { return double(height - s(draw) + 1); };
    const auto above = [&](int draw) { return double(height - s(draw) - 3); };
    QList<ValueLabel> labels;
    const ChartSlots shown = shownSlots(count);
    const bool windowed = count >= Slots;
    for (int x = 0; x < shown.filled; ++x) {
        const int draw = shown.drawAt(x);
        const int index = windowed ? x : draw;
        const bool nextLarger = draw < count && s(draw + 1) > s(draw);
        ValueLabel label{index, s(draw), double(x), nextLarger ? below(draw) : above(draw)};
        if (index == NewestLabel)
            label = {index, s(draw), double(NewestLabel - 1), s(count - 1) < s(count) ? above(count) : below(count)};
        labels.append(label);
    }
    return labels;
}

int sumChartHeight(int redMax)
{
    return 7 * (redMax - 3);
}

ChartStrokes grid()
{
    ChartStrokes strokes;
    for (int first : {1, 2}) {
        const QColor &colour = first == 1 ? White : Grey;
        for (int i = first; i <= 40; i += 2) {
            strokes.append(ChartStroke::line({0, double(i)}, {40, double(i)}, colour, 1));
            strokes.append(ChartStroke::line({double(i), 0}, {double(i), 40}, colour, 1));
        }
    }
    return strokes;
}

ChartStrokes allPositionsChart(const HistoryCache &history)
{
    const std::array<Polyline, 8> lines = positionLines(history);
    const int segments = shownSlots(history.drawCount()).segments();
    ChartStrokes strokes;
    for (int s = 0; s < segments; ++s) {
        for (int p = 1; p <= 7; ++p)
            strokes.append(ChartStroke::line(lines[std::size_t(p)][s], lines[std::size_t(p)][s + 1],
                                             positionColour(p), 1));
        for (int p = 1; p <= 7; ++p)
            strokes.append(ChartStroke::dot(lines[std::size_t(p)][s + 1], positionColour(p), 3));
    }
    return strokes;
}

namespace {

// A series in blue and its weighted K line in green, segment by segment,
// each end point of a segment with its dots.
void appendWithKLine(ChartStrokes &strokes, const DrawSeries &series, double height, int dotWidth)
{
    const ChartSlots shown = shownSlots(drawCountOf(series));
    const Polyline values = shown.points(series, height);
    const TrendMath::KLine kLine = TrendMath::weightedKLine(series);
    const Polyline kPoints = shown.points(DrawSeries(kLine.values.begin(), kLine.values.end()), height);
    for (int s = 0; s < shown.segments(); ++s) {
        strokes.append(ChartStroke::line(values[s], values[s + 1], Blue, 1));
        strokes.append(ChartStroke::line(kPoints[s], kPoints[s + 1], Green, 1));
        strokes.append(ChartStroke::dot(values[s + 1], Blue, dotWidth));
        strokes.append(ChartStroke::dot(kPoints[s + 1], Green, dotWidth));
    }
}

} // namespace

ChartStrokes singlePositionChart(const DrawSeries &series, double sampleMean, double idealMean)
{
    ChartStrokes strokes;
    strokes.append(ChartStroke::line({0, PositionHeight - sampleMean}, {40, PositionHeight - sampleMean}, Red, 1));
    strokes.append(ChartStroke::line({0, PositionHeight - idealMean}, {40, PositionHeight - idealMean}, Yellow, 1));
    appendWithKLine(strokes, series, PositionHeight, 3);
    return strokes;
}

ChartStrokes sumChart(const DrawSeries &sums, int height)
{
    ChartStrokes strokes;
    appendWithKLine(strokes, sums, height, 4);
    return strokes;
}

namespace {

// The two replays differ in their lines, colours, widths and how often a
// blink state is drawn before it is shown.
struct ReplayLines
{
    QList<std::pair<Polyline, QColor>> lines;
    int segments = 0;
    int dotWidth = 3;
    int drawingsPerBlinkState = 1;
    int labelGroup = 0;
};

void appendAllSegments(ChartStrokes &strokes, const ReplayLines &replay, int width)
{
    for (int s = 0; s < replay.segments; ++s)
        for (const auto &[line, colour] : replay.lines)
            strokes.append(ChartStroke::line(line[s], line[s + 1], colour, width));
}

ChartStrokes replayOf(const ReplayLines &replay)
{
    ChartStrokes strokes{ChartStroke::clear(), ChartStroke::hideLabels()};
    for (int s = 0; s < replay.segments; ++s) {
        for (const auto &[line, colour] : replay.lines)
            strokes.append(ChartStroke::line(line[s], line[s + 1], colour, 1));
        for (const auto &[line, colour] : replay.lines)
            strokes.append(ChartStroke::dot(line[s + 1], colour, replay.dotWidth));
    }
    for (int s = 0; s < replay.segments; ++s) {
        for (int j = 1; j <= GrowthSteps; ++j) {
            for (const auto &[line, colour] : replay.lines)
                strokes.append(ChartStroke::line(line[s], growthPoint(line[s], line[s + 1], j), colour, 2));
            strokes.append(ChartStroke::refresh());
        }
    }
    strokes.append(ChartStroke::showLabels(replay.labelGroup));
    for (int cycle = 0; cycle < BlinkCycles; ++cycle) {
        for (int width : {1, 2}) {
            for (int drawing = 0; drawing < replay.drawingsPerBlinkState; ++drawing) {
                strokes.append(ChartStroke::clear());
                appendAllSegments(strokes, replay, width);
            }
            strokes.append(ChartStroke::refresh());
        }
    }
    return strokes;
}

} // namespace

ChartStrokes allPositionsReplay(const HistoryCache &history)
{
    const std::array<Polyline, 8> lines = positionLines(history);
    ReplayLines replay;
    for (int p = 1; p <= 7; ++p)
        replay.lines.append({lines[std::size_t(p)], positionColour(p)});
    replay.segments = shownSlots(history.drawCount()).segments();
    return replayOf(replay);
}

ChartStrokes singlePositionReplay(const DrawSeries &series, int position)
{
    const ChartSlots shown = shownSlots(drawCountOf(series));
    ReplayLines replay;
    replay.lines.append({shown.points(series, PositionHeight), Blue});
    replay.segments = shown.segments();
    replay.dotWidth = 4;
    replay.drawingsPerBlinkState = 6;
    replay.labelGroup = position;
    return replayOf(replay);
}

} // namespace EnlargedCharts
