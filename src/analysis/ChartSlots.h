#pragma once

#include "analysis/ChartSeries.h"

#include <QList>
#include <QPointF>

// Which draw stands in which slot of a chart of the newest draws; slot s lies
// at x = s.
struct ChartSlots
{
    int firstDraw = 1;   // the draw in slot 0
    int filled = 0;      // slots from 0 on that hold a point

    int drawAt(int slot) const { return firstDraw + slot; }
    int segments() const { return filled > 1 ? filled - 1 : 0; }

    // The newest `slotCount` draws, the oldest of them in slot 0. With no
    // more draws than that, draw 1 stands in slot 0 and the slots after the
    // newest stay empty.
    static ChartSlots newest(int drawCount, int slotCount);

    // A line that starts one slot before the newest `slotCount − 1` draws:
    // slot 0 holds the draw before them, or, with too short a history, the
    // starting value 0 of no draw (draw 0), so that slot d holds draw d.
    static ChartSlots withStartingPoint(int drawCount, int slotCount);

    // The filled slots as points (s, height − value).
    QList<QPointF> points(const DrawSeries &series, double height) const;
};
