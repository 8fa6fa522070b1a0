#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class HistoryCache;

// How often each value of one parameter occurs over the whole history: the
// data grid of the distribution bar chart, one row per value and one column
// per series.
struct ValueDistribution
{
    // The name that charts the four zone counts Qnum0..Qnum3 side by side.
    static inline const QString ZoneField = QStringLiteral("Qnum");
    static constexpr int ZoneValues = 8;   // 0..7
    static constexpr int Zones = 4;

    QStringList rowLabels;      // the values, in decimal
    QStringList columnLabels;   // what each series counts, as the chart's legend names it
    QList<QList<int>> counts;   // counts[column][row]

    int rows() const { return int(rowLabels.size()); }
    int columns() const { return int(counts.size()); }

    // "Qnum" (exactly so): rows 0..7 by the four zone columns. Any other known
    // column: one row for every value from the smallest to the largest drawn,
    // gaps included, one column; no rows without draws. An unknown name has
    // no distribution.
    static std::optional<ValueDistribution> of(const HistoryCache &history, const QString &field);
};

// The shares of the red appearances in the pie chart.
namespace PieShares {

// One slice per red number 1..redMax.
QList<int> perNumber(const QList<int> &appearances, int redMax);

// Four slices: the appearances of 1-10, 11-20, 21-30 and 31-38, whatever the
// pool (numbers above the pool never appear).
QList<int> perRange(const QList<int> &appearances);

// The slices' names: the numbers "01".."33"; the four ranges, the last
// ending at the pool's largest red.
QStringList numberNames(int count);
QStringList rangeNames(int redMax);

} // namespace PieShares
