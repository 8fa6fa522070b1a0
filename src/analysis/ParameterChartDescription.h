#pragma once

#include "analysis/LevelLines.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// What one parameter chart window shows: its pictures stacked from top to
// bottom, each a chart of one column of the history over the newest draws
// with its level lines, and the labels beside them. Every parameter chart
// window is the same window class around one of these.
struct ParameterChartDescription
{
    enum class Series
    {
        Trend,         // a line with dots over the newest 101 draws
        ParityPulse,   // the parity of the sum as a square wave
    };

    enum class Click
    {
        None,
        OpenSumChart,  // the enlarged sum chart beside the window
        OpenPie,       // the appearance pie in its range mode beside the window
    };

    enum class Pointer
    {
        Default,
        Magnifier,
        Pie,
    };

    struct Surface
    {
        QString name;
        QRect twips;
        double height = 0;
        QString column;            // the red-ball column
        QString allBallsColumn;    // its twin over all seven balls; empty when it has none
        QList<LevelRun> levels;
        Series series = Series::Trend;
        Click click = Click::None;
        Pointer pointer = Pointer::Default;
        QString toolTip;
    };

    struct Label
    {
        QString name;
        QString text;
        QRect twips;
        bool vertical = false;     // one character a line
        double points = 9;
        QColor colour;             // invalid: the palette's
    };

    QString formName;
    QString caption;
    QSize clientTwips;
    bool printable = true;
    bool drawsOnEveryActivation = false;   // else once, when the window opens
    QList<Surface> surfaces;
    QList<Label> labels;
};
