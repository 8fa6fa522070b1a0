#include "analysis/ParameterSeries.h"

namespace {

const QColor Blue(0, 0, 255);

} // namespace

namespace ParameterSeries {

ChartSlots shownSlots(int drawCount)
{
    return ChartSlots::newest(drawCount, Slots);
}

ChartStrokes trend(const DrawSeries &series, double height)
{
    const int count = series.empty() ? 0 : int(series.size()) - 1;
    const ChartSlots shown = shownSlots(count);
    const QList<QPointF> points = shown.points(series, height);
    ChartStrokes strokes;
    for (int k = 0; k < shown.segments(); ++k) {
        strokes.append(ChartStroke::line(points[k], points[k + 1], Blue, 1));
        strokes.append(ChartStroke::dot(points[k + 1], Blue, 3));
    }
    return strokes;
}

QList<QLineF> parityPulse(const DrawSeries &evenFlags)
{
    const int count = evenFlags.empty() ? 0 : int(evenFlags.size()) - 1;
    const int shown = std::min(count, Width);
    const int offset = count - shown;
    const auto even = [&evenFlags](int draw) { return draw >= 1 && evenFlags[std::size_t(draw)] != 0; };
    QList<QLineF> lines;
    for (int j = 1; j <= shown; ++j) {
        const int draw = offset + j;
        const double level = even(draw) ? 1.1 : 0.1;
        lines.append(QLineF(j, level, j - 1, level));
        if (even(draw) != even(draw - 1))
            lines.append(QLineF(j - 1, 0.1, j - 1, 1.1));
    }
    return lines;
}

} // namespace ParameterSeries
