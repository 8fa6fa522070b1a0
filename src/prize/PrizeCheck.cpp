#include "prize/PrizeCheck.h"

#include "data/HistoryCache.h"
#include "prize/PrizeRules.h"
#include "workbench/WordChunks.h"

#include <bit>
#include <mutex>

PrizeDraw PrizeDraw::newest(const HistoryCache &history)
{
    // With no draw this is entry 0, all zeros: no ticket number matches it.
    const int newest = history.drawCount();
    PrizeDraw draw;
    draw.issue = history.issue(newest);
    for (int k = 1; k <= 6; ++k)
        draw.reds[size_t(k - 1)] = history.red(newest, k);
    draw.blue = history.blue(newest);
    return draw;
}

PrizeCheck::PrizeCheck(std::shared_ptr<const CombinationTable> table, const PrizeDraw &draw, bool comparesBlue)
    : m_table(std::move(table)), m_draw(draw)
{
    if (!m_table)
        return;
    const CombinationBallSet ballSet = m_table->ballSet();
    m_comparesBlue = comparesBlue && ballSet.hasBlue;
    uint64_t drawMask = 0;
    for (int red : draw.reds)
        if (red >= 1 && red < 64)
            drawMask |= uint64_t(1) << red;
    const int redCount = ballSet.redCount;
    const int blueFig = m_comparesBlue ? ballSet.blueFig() : 0;
    const int drawBlue = draw.blue;

    const qint64 rows = m_table->rowCount();
    m_keys.resize(size_t(rows));
    const uint64_t *balls = m_table->packedData();
    const CombinationBits::Word *out = m_table->unslt().words();
    uint8_t *keys = m_keys.data();
    std::mutex merging;
    forEachWordChunk(m_table->unslt().wordCount(), [&](qint64 firstWord, qint64 endWord) {
        std::array<std::array<qint64, Keys>, 2> counts{};
        for (qint64 w = firstWord; w < endWord; ++w) {
            const qint64 end = std::min(rows, (w + 1) * 64);
            for (qint64 row = w * 64; row < end; ++row) {
                const uint64_t word = balls[row];
                const int hits = std::popcount(PackedTicket::redMask(word, redCount) & drawMask);
                const int blue = blueFig && PackedTicket::ball(word, blueFig) == drawBlue ? 1 : 0;
                const uint8_t key = uint8_t(hits * 2 + blue);
                keys[row] = key;
                ++counts[(out[w] >> (row & 63)) & 1][key];
            }
        }
        std::lock_guard lock(merging);
        for (size_t list = 0; list < 2; ++list)
            for (size_t key = 0; key < size_t(Keys); ++key)
                m_counts[list][key] += counts[list][key];
    });
}

qint64 PrizeCheck::rowCount(PrizeList list) const
{
    qint64 total = 0;
    for (qint64 count : m_counts[size_t(list)])
        total += count;
    return total;
}

qint64 PrizeCheck::count(PrizeList list, int redHits, bool blueHit) const
{
    const int key = redHits * 2 + (blueHit ? 1 : 0);
    if (key < 0 || key >= Keys)
        return 0;
    return m_counts[size_t(list)][size_t(key)];
}

PrizeFigures PrizeCheck::figures(const PrizeRules &rules) const
{
    PrizeFigures figures;
    figures.ranks = rules.shownRanks();
    figures.survivorCounts.fill(0, figures.ranks.size());
    figures.rowsOutCounts.fill(0, figures.ranks.size());
    figures.survivors = rowCount(PrizeList::Survivors);
    figures.costTotal = figures.survivors * 2;
    for (int key = 0; key < Keys; ++key) {
        const int number = rules.ruleFor(key >> 1, key & 1);
        if (number == 0)
            continue;
        const PrizeRule &rule = rules.rule(number);
        const qint64 survivors = m_counts[size_t(PrizeList::Survivors)][size_t(key)];
        figures.prizeTotal += survivors * rule.amount;
        // The counts go by name: every shown rank of that name counts the pair.
        for (qsizetype k = 0; k < figures.ranks.size(); ++k) {
            if (figures.ranks.at(k) != rule.rankName)
                continue;
            figures.survivorCounts[k] += survivors;
            figures.rowsOutCounts[k] += m_counts[size_t(PrizeList::RowsOut)][size_t(key)];
        }
    }
    return figures;
}

std::vector<uint32_t> PrizeCheck::rowsByHits(PrizeList list) const
{
    std::vector<uint32_t> rows;
    if (!m_table)
        return rows;
    const std::array<qint64, Keys> &counts = m_counts[size_t(list)];
    // A counting sort: each pair's rows start after those of every higher pair.
    std::array<qint64, Keys> next{};
    qint64 start = 0;
    for (int key = Keys - 1; key >= 0; --key) {
        next[size_t(key)] = start;
        start += counts[size_t(key)];
    }
    rows.resize(size_t(start));
    const CombinationBits &out = m_table->unslt();
    const bool wantOut = list == PrizeList::RowsOut;
    const qint64 tableRows = m_table->rowCount();
    for (qint64 row = 0; row < tableRows; ++row)
        if (out.test(row) == wantOut)
            rows[size_t(next[m_keys[size_t(row)]]++)] = uint32_t(row);
    return rows;
}
