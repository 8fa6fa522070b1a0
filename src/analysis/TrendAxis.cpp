#include "analysis/TrendAxis.h"

#include "data/HistoryCache.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);
const QColor White(255, 255, 255);

// The label reading 0 stands at this top; the step labels rise from it.
constexpr double ZeroLabelTopTwips = 7920;

const std::array<TrendAxis::Tier, 11> Tiers = {{
    {5, 5, 5, 1592, 1, 1},
    {10, 10, 10, 796, 1, 1},
    {20, 20, 20, 398, 1, 1},
    {30, 30, 30, 265, 1, 1},
    {40, 40, 20, 398, 2, 1},
    {60, 60, 30, 265, 2, 1},
    {80, 80, 20, 398, 4, 2},
    {100, 100, 20, 398, 5, 2},
    {120, 120, 30, 265, 4, 2},
    {160, 160, 16, 497.5, 10, 5},
    {std::numeric_limits<int>::max(), 200, 20, 398, 10, 5},
}};

} // namespace

namespace TrendAxis {

Tier tierFor(int windowMax)
{
    for (const Tier &tier : Tiers)
        if (windowMax <= tier.bound)
            return tier;
    return Tiers.back();
}

QString valueCaption(const Tier &tier, int i)
{
    return QString::number(i * tier.unit);
}

double valueLabelTop(const Tier &tier, int i)
{
    return ZeroLabelTopTwips - i * tier.spacingTwips;
}

ChartStrokes grid(const Tier &tier)
{
    ChartStrokes strokes;
    const int step = tier.lineStep;
    for (int y = 0; y <= tier.axisTop; y += 2 * step)
        strokes.append(ChartStroke::line({0, double(y)}, {240, double(y)}, Green, 1));
    for (int y = step; y <= tier.axisTop; y += 2 * step)
        strokes.append(ChartStroke::line({0, double(y)}, {240, double(y)}, White, 1));
    for (int x = 5; x <= 235; x += 10)
        strokes.append(ChartStroke::line({double(x), 0}, {double(x), double(tier.axisTop)}, White, 1));
    for (int x = 10; x <= 240; x += 10)
        strokes.append(ChartStroke::line({double(x), 0}, {double(x), double(tier.axisTop)}, Green, 1));
    return strokes;
}

ChartSlots shownSlots(int drawCount)
{
    return ChartSlots::withStartingPoint(drawCount, Slots);
}

int windowMax(const DrawSeries &series)
{
    const int count = series.empty() ? 0 : int(series.size()) - 1;
    if (count == 0)
        return 0;
    const int first = std::max(count - (Slots - 1) + 1, 1);
    return *std::max_element(series.begin() + first, series.end());
}

ChartStrokes line(const DrawSeries &series, const Tier &tier)
{
    const int count = series.empty() ? 0 : int(series.size()) - 1;
    const ChartSlots shown = shownSlots(count);
    const QList<QPointF> points = shown.points(series, tier.axisTop);
    ChartStrokes strokes;
    for (int x = 1; x < shown.filled; ++x) {
        strokes.append(ChartStroke::line(points[x - 1], points[x], Blue, 1));
        strokes.append(ChartStroke::dot(points[x], Blue, 3));
    }
    return strokes;
}

QStringList issueLabels(const HistoryCache &history)
{
    const int count = history.drawCount();
    const ChartSlots shown = shownSlots(count);
    QStringList labels;
    for (int i = 0; i < IssueLabels; ++i) {
        const int draw = shown.drawAt(LabelEvery * i);
        labels.append(draw >= 1 && draw <= count ? QString::number(history.issue(draw)) : QString());
    }
    return labels;
}

} // namespace TrendAxis
