#include "analysis/ChartSeries.h"

#include "data/HistoryCache.h"

namespace {

// "fig1".."fig7" name the draw's numbers; 0 for any other name.
int numberColumn(const QString &field)
{
    if (field.size() != 4 || !field.startsWith(QLatin1String("fig")))
        return 0;
    const int k = field.at(3).digitValue();
    return k >= 1 && k <= 7 ? k : 0;
}

} // namespace

namespace ChartSeries {

DrawSeries position(const HistoryCache &history, int position)
{
    const int count = history.drawCount();
    DrawSeries series(std::size_t(count) + 1, 0);
    if (position < 1 || position > 7)
        return series;
    for (int d = 1; d <= count; ++d)
        series[std::size_t(d)] = history.numbers(d)[std::size_t(position)];
    return series;
}

std::optional<DrawSeries> column(const HistoryCache &history, const QString &field)
{
    if (const int k = numberColumn(field))
        return position(history, k);
    const int index = HistoryCache::columnIndex(field);
    if (index < 0)
        return std::nullopt;
    const int count = history.drawCount();
    DrawSeries series(std::size_t(count) + 1, 0);
    for (int d = 1; d <= count; ++d)
        series[std::size_t(d)] = history.value(index, d);
    return series;
}

bool isKnownColumn(const QString &field)
{
    return numberColumn(field) != 0 || HistoryCache::columnIndex(field) >= 0;
}

} // namespace ChartSeries
