#pragma once

#include "analysis/ChartSeries.h"
#include "analysis/ChartSlots.h"
#include "analysis/ChartStroke.h"

#include <QStringList>

class HistoryCache;

// The parameter trend line over the newest 240 draws: its value scale, one of
// eleven tiers chosen by the largest value shown, and its issue labels.
namespace TrendAxis {

inline constexpr int Slots = 241;
inline constexpr int Width = 241;
inline constexpr int IssueLabels = 13;
inline constexpr int LabelEvery = 20;

struct Tier
{
    int bound = 0;            // the largest value the tier takes (the last takes any)
    int axisTop = 0;          // the value at the top edge
    int steps = 0;            // labelled steps above 0
    double spacingTwips = 0;  // between neighbouring value labels
    int unit = 0;             // value of one labelled step
    int lineStep = 0;         // units between neighbouring grid lines

    bool operator==(const Tier &) const = default;
};

Tier tierFor(int windowMax);

// The value label i (1..steps) of a tier: its caption and its top in twips.
QString valueCaption(const Tier &tier, int i);
double valueLabelTop(const Tier &tier, int i);

// The grid of a tier: horizontal lines green from the top edge down every
// two line steps, white between; vertical lines white at x = 5, 15, … 235
// and green at 10, 20, … 240.
ChartStrokes grid(const Tier &tier);

// Slot 0 is the starting point: the draw before the newest 240, or value 0.
ChartSlots shownSlots(int drawCount);

// The largest value of the newest 240 draws (without the starting point);
// 0 without draws.
int windowMax(const DrawSeries &series);

// The blue line with a dot of width 3 on every point after the first.
ChartStrokes line(const DrawSeries &series, const Tier &tier);

// The issue labels under x = 0, 20, … 240; empty where no draw stands.
QStringList issueLabels(const HistoryCache &history);

} // namespace TrendAxis
