#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

// One step of drawing on a chart surface, in the surface's user units. Pen
// widths are pixels whatever the scale; a dot is one point of the pen width.
// A refresh puts what is drawn so far on the screen: one frame of a replay.
struct ChartStroke
{
    enum class Kind
    {
        Clear,
        Line,
        Dot,
        Refresh,
        HideLabels,
        ShowLabels,   // the labels the line chart placed, of `group` (0: every group)
    };

    Kind kind = Kind::Clear;
    QPointF from;
    QPointF to;
    QColor colour;
    int width = 1;
    int group = 0;

    static ChartStroke line(QPointF from, QPointF to, const QColor &colour, int width)
    {
        return {Kind::Line, from, to, colour, width, 0};
    }
    static ChartStroke dot(QPointF at, const QColor &colour, int width)
    {
        return {Kind::Dot, at, at, colour, width, 0};
    }
    static ChartStroke clear() { return {Kind::Clear, {}, {}, {}, 1, 0}; }
    static ChartStroke refresh() { return {Kind::Refresh, {}, {}, {}, 1, 0}; }
    static ChartStroke hideLabels() { return {Kind::HideLabels, {}, {}, {}, 1, 0}; }
    static ChartStroke showLabels(int group) { return {Kind::ShowLabels, {}, {}, {}, 1, group}; }

    bool operator==(const ChartStroke &) const = default;
};

using ChartStrokes = QList<ChartStroke>;

// The frames a replay shows: its refreshes.
inline int frameCount(const ChartStrokes &strokes)
{
    int frames = 0;
    for (const ChartStroke &stroke : strokes)
        frames += stroke.kind == ChartStroke::Kind::Refresh;
    return frames;
}
