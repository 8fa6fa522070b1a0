#pragma once

#include "data/DrawColumns.h"
#include "data/HistoryCache.h"
#include "history/ParsedDraw.h"
#include "support/HistorySample.h"
#include "support/TestHome.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <memory>
#include <vector>

// Histories for the analysis tests, straight into a history cache (the
// parameter columns stay 0 unless given).
namespace AnalysisTestData {

inline ParsedDraw draw(int issue, std::array<int, 6> reds, int blue)
{
    return ParsedDraw{issue, reds, blue};
}

inline std::unique_ptr<HistoryCache> cacheOf(const QList<ParsedDraw> &draws)
{
    auto cache = std::make_unique<HistoryCache>();
    const std::vector<int> zeros(std::size_t(HistoryCache::columnCount()), 0);
    int index = 0;
    for (const ParsedDraw &parsed : draws) {
        std::array<int, 6> reds = parsed.reds;
        std::sort(reds.begin(), reds.end());
        cache->setDraw(++index, parsed.issue, reds, parsed.blue, zeros);
    }
    cache->setDrawCount(index);
    return cache;
}

// The reds of draw `draw` (1-based) of the list.
inline QSet<int> redsOf(const QList<ParsedDraw> &draws, int draw)
{
    const ParsedDraw &parsed = draws.at(draw - 1);
    return QSet<int>(parsed.reds.begin(), parsed.reds.end());
}

// The real history followed by copies of its draws until `count` draws, with
// issues counting on: a history longer than any count table of old.
inline QList<ParsedDraw> longHistory(int count)
{
    QList<ParsedDraw> draws = realHistoryDraws();
    const int real = int(draws.size());
    for (int i = real; i < count; ++i) {
        ParsedDraw copy = draws.at(i % real);
        copy.issue = 3000000 + i;
        draws.append(copy);
    }
    return draws;
}

} // namespace AnalysisTestData
