#pragma once

#include <QString>
#include <optional>
#include <vector>

class HistoryCache;

// One value per draw, as the charts read them: element d belongs to draw d
// (1..drawCount) and element 0 stands for the missing draw before the first,
// holding 0.
using DrawSeries = std::vector<int>;

namespace ChartSeries {

// Position 1..6: the k-th smallest red of each draw; 7: the blue ball.
DrawSeries position(const HistoryCache &history, int position);

// A parameter column of the history ("Znum", "Fcodp", …, the parity flags
// reading 1 for an even sum) or a number column "fig1".."fig7". A name the
// history does not know has no series.
std::optional<DrawSeries> column(const HistoryCache &history, const QString &field);

// Whether column() knows the name.
bool isKnownColumn(const QString &field);

} // namespace ChartSeries
