#include "analysis/CountAxis.h"

#include <QValueAxis>

#include <algorithm>

namespace CountAxis {

Ticks ticksFor(int highest, int mostSteps)
{
    const qint64 reach = std::max(highest, 1);
    const int steps = std::max(mostSteps, 1);
    for (qint64 power = 1;; power *= 10) {
        for (qint64 factor : {1, 2, 5}) {
            const qint64 step = factor * power;
            const qint64 count = (reach + step - 1) / step;
            if (count <= steps)
                return {int(count * step), int(step)};
        }
    }
}

void apply(QValueAxis *axis, int highest)
{
    const Ticks ticks = ticksFor(highest);
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(0, ticks.top);
    axis->setTickCount(ticks.top / ticks.step + 1);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(QStringLiteral("%d"));
}

} // namespace CountAxis
