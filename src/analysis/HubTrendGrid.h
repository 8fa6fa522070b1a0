#pragma once

#include "analysis/CellTable.h"
#include "board/BallColour.h"

#include <QList>
#include <QString>

class HistoryCache;
class OmissionRows;

// The two trend grids of the analysis hub, one for the reds and one for the
// blue: a row per draw marking its numbers and, above each hit, the omission
// that the hit ended; then the current omissions, the appearance counts and
// the selection row that mirrors the number board. Also the numbers behind
// the hub's probability bars.
class HubTrendGrid
{
public:
    static int omissionRow(int drawCount) { return drawCount + 1; }
    static int appearanceRow(int drawCount) { return drawCount + 2; }
    static int selectionRow(int drawCount) { return drawCount + 3; }

    // The grid over numbers 1..pool: header, draw rows and the captions of the
    // three summary rows (their values are written by the hub).
    static CellTable build(const HistoryCache &history, const OmissionRows &omissions, BallColour colour, int pool);

    // How many draws after draw `since` hold each number: element n for
    // n = 1..pool (element 0 unused).
    static QList<int> appearances(const HistoryCache &history, BallColour colour, int pool, int since);
    // The start draw for "the latest N draws": drawCount - N, rounded half to
    // even, when 0 < N < drawCount; 0 (all draws) otherwise.
    static int appearanceStart(double latestDraws, int drawCount);

    // The filled share (0..1) of a probability bar: empty at 2 % or less,
    // full at 4 % or more (the blue bar likewise on its own scale).
    static double barFill(BallColour colour, double percent);
    // A probability as the bar label shows it: up to 15 significant digits.
    static QString probabilityText(double percent);
};
