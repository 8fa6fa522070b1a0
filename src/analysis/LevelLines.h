#pragma once

#include "analysis/ChartStroke.h"

#include <QList>

// The horizontal level lines under a trend chart, given as runs.
struct LevelRun
{
    double first = 0;
    double last = 0;         // inclusive; runs stop at the first position past it
    double step = 1;
    QColor colour;
    bool fromBottom = false; // positions are values (y = height − value) instead of y

    bool operator==(const LevelRun &) const = default;
};

struct LevelLine
{
    double y = 0;
    QColor colour;

    bool operator==(const LevelLine &) const = default;
};

namespace LevelLines {

// Every line of the runs, in run order; a line outside the surface is kept
// (it is clipped when drawn).
QList<LevelLine> of(const QList<LevelRun> &runs, double height);

// The lines from x = 0 to x = width, pen width 1.
ChartStrokes strokes(const QList<LevelRun> &runs, double height, double width);

} // namespace LevelLines
