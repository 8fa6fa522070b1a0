#pragma once

#include "analysis/ChartSeries.h"
#include "analysis/ChartSlots.h"
#include "analysis/ChartStroke.h"

#include <array>

class HistoryCache;

// What the enlarged trend charts draw over the newest 41 draws: the grid, the
// line charts of every position or of one, the sum chart, their value labels
// and the frames of the two replays. Slot s lies at x = s; a value v at
// y = height − v.
namespace EnlargedCharts {

inline constexpr int Slots = 41;
inline constexpr int PositionWidth = 41;    // user units across both pictures
inline constexpr int PositionHeight = 38;
inline constexpr int GrowthSteps = 50;
inline constexpr int BlinkCycles = 9;

ChartSlots shownSlots(int drawCount);

// The colour of position 1..7 in the all-positions charts.
QColor positionColour(int position);

// A value label the chart shows: label `index` of its array, placed with its
// top-left corner at (left, top). Labels not listed stay hidden.
struct ValueLabel
{
    int index = 0;
    int value = 0;
    double left = 0;
    double top = 0;

    bool operator==(const ValueLabel &) const = default;
};

// The labels of a position line: half a unit above its point unless the
// line rises to the next draw; the label of index 40, when shown, stands one
// unit left of the newest point, level with it after a rise and half a unit
// lower otherwise. Reads no draw outside the history.
QList<ValueLabel> positionLabels(const DrawSeries &series);

// The labels of the sum chart of height `height`: just below a point when the
// next draw's sum is larger, else just above; label 40, when shown, one unit
// left of the newest point and placed the other way round.
QList<ValueLabel> sumLabels(const DrawSeries &sums, int height);

// 7 × (redMax − 3): above every sum of six reds or of all seven balls.
int sumChartHeight(int redMax);

// A white line at every odd unit and a grey one at every even unit from 1 to
// 40, both ways.
ChartStrokes grid();

// Every position as a line with dots, in the position colours.
ChartStrokes allPositionsChart(const HistoryCache &history);

// One position: its sample mean (red), its ideal mean (yellow), its values
// (blue) and its weighted K line (green), with dots.
ChartStrokes singlePositionChart(const DrawSeries &series, double sampleMean, double idealMean);

// The sum chart: the sums (blue) and their weighted K line (green), with dots.
ChartStrokes sumChart(const DrawSeries &sums, int height);

// The replay of every position: thin guide lines with dots, each segment
// growing thick in 50 frames, the labels back, then nine blinks of a thin
// and a thick frame.
ChartStrokes allPositionsReplay(const HistoryCache &history);

// The replay of one position (labels of group `position`), in blue.
ChartStrokes singlePositionReplay(const DrawSeries &series, int position);

} // namespace EnlargedCharts
