#include "analysis/ValueDistribution.h"

#include "analysis/ChartSeries.h"
#include "data/HistoryCache.h"

#include <algorithm>

std::optional<ValueDistribution> ValueDistribution::of(const HistoryCache &history, const QString &field)
{
    const int count = history.drawCount();
    ValueDistribution distribution;
    if (field == ZoneField) {
        for (int v = 0; v < ZoneValues; ++v)
            distribution.rowLabels.append(QString::number(v));
        // The names the parameter list gives Qnum0..Qnum3.
        distribution.columnLabels = {QStringLiteral("红01~11区"), QStringLiteral("红12~22区"),
                                     QStringLiteral("红23~33区"), QStringLiteral("红3整除数")};
        for (int k = 0; k < Zones; ++k) {
            const int column = HistoryCache::columnIndex(QStringLiteral("Qnum%1").arg(k));
            QList<int> counts(ZoneValues, 0);
            for (int d = 1; d <= count; ++d) {
                const int value = history.value(column, d);
                if (value >= 0 && value < ZoneValues)
                    ++counts[value];
            }
            distribution.counts.append(counts);
        }
        return distribution;
    }
    const std::optional<DrawSeries> series = ChartSeries::column(history, field);
    if (!series)
        return std::nullopt;
    distribution.counts.append(QList<int>());
    distribution.columnLabels.append(field);
    if (count == 0)
        return distribution;
    const auto [lowest, highest] = std::minmax_element(series->begin() + 1, series->end());
    const int lo = *lowest;
    const int hi = *highest;
    QList<int> &counts = distribution.counts.first();
    counts.fill(0, hi - lo + 1);
    for (int v = lo; v <= hi; ++v)
        distribution.rowLabels.append(QString::number(v));
    for (int d = 1; d <= count; ++d)
        ++counts[(*series)[std::size_t(d)] - lo];
    return distribution;
}

namespace PieShares {

namespace {

int appearancesOf(const QList<int> &appearances, int number)
{
    return number >= 0 && number < appearances.size() ? appearances.at(number) : 0;
}

} // namespace

QList<int> perNumber(const QList<int> &appearances, int redMax)
{
    QList<int> slices;
    for (int n = 1; n <= redMax; ++n)
        slices.append(appearancesOf(appearances, n));
    return slices;
}

QList<int> perRange(const QList<int> &appearances)
{
    QList<int> slices;
    for (const auto &[first, last] : {std::pair{1, 10}, std::pair{11, 20}, std::pair{21, 30}, std::pair{31, 38}}) {
        int total = 0;
        for (int n = first; n <= last; ++n)
            total += appearancesOf(appearances, n);
        slices.append(total);
    }
    return slices;
}

QStringList numberNames(int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return names;
}

QStringList rangeNames(int redMax)
{
    return {QStringLiteral("01~10"), QStringLiteral("11~20"), QStringLiteral("21~30"),
            QStringLiteral("31~%1").arg(std::max(redMax, 31))};
}

} // namespace PieShares
