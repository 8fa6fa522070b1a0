#pragma once

#include <QString>

// The modes the analysis hub's menu entries store before they open a window
// that has several; each keeps its last value until an entry writes it again,
// for as long as the program runs (the launcher keeps them for every hub).
struct AnalysisModes
{
    int FollowLag = 0;          // 0 follow (the draw right before), 1 jump (two before)
    int OddEvenTrendMode = 0;   // 0 odd, 1 even, 2 big, 3 small
    QString ChartField;         // the charted column of the parameter charts
    bool AllBallsBigt = false;  // sum chart: all seven balls instead of the six reds
    bool AllBallsTec = false;
    bool AllBallsTec1 = false;
    bool AllBallsTec3 = false;
    int PieMode = 0;            // -1: the pie of the red appearances
    // The position the enlarged position chart shows: 0 all seven, 1..6 red
    // position k, 7 the blue ball; only that window's buttons change it.
    int BigChartPosition = 0;
};
