#include "analysis/ChartSlots.h"

#include <algorithm>

ChartSlots ChartSlots::newest(int drawCount, int slotCount)
{
    const int count = std::max(drawCount, 0);
    if (count >= slotCount)
        return {count - slotCount + 1, slotCount};
    return {1, count};
}

ChartSlots ChartSlots::withStartingPoint(int drawCount, int slotCount)
{
    const int count = std::max(drawCount, 0);
    const int drawSlots = slotCount - 1;
    return {std::max(count - drawSlots, 0), std::min(count, drawSlots) + 1};
}

QList<QPointF> ChartSlots::points(const DrawSeries &series, double height) const
{
    QList<QPointF> result;
    result.reserve(filled);
    for (int s = 0; s < filled; ++s) {
        const std::size_t draw = std::size_t(drawAt(s));
        const int value = draw < series.size() ? series[draw] : 0;
        result.append(QPointF(s, height - value));
    }
    return result;
}
