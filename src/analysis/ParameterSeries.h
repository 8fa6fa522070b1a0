#pragma once

#include "analysis/ChartSeries.h"
#include "analysis/ChartSlots.h"
#include "analysis/ChartStroke.h"

#include <QLineF>

// The series of the parameter chart windows: the newest 101 draws at
// x = 0..100 on a surface 100 units wide.
namespace ParameterSeries {

inline constexpr int Slots = 101;
inline constexpr int Width = 100;

ChartSlots shownSlots(int drawCount);

// Blue segments of width 1 between neighbouring draws and a blue dot of
// width 3 on every point but the first; y = height − value.
ChartStrokes trend(const DrawSeries &series, double height);

// The parity of the sum as a square wave over the newest 100 draws: one unit
// per draw, at y = 1.1 for an even sum and 0.1 for an odd one, with an edge
// where the parity changes (before draw 1 it counts as odd). `evenFlags`
// holds 1 for an even sum.
QList<QLineF> parityPulse(const DrawSeries &evenFlags);

} // namespace ParameterSeries
