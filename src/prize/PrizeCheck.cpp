/*
 * Compares each row of a combination table with one draw and keeps just enough to answer counts
 * and ordered look-ups. The constructor makes the one pass over the rows: it stores a key per row
 * and tallies keys per list and block, then sums the tallies into totals and running starts.
 * Counts and figures read the totals alone. A look-up by position narrows from totals to block
 * starts to a scan of one block, and the full walk scans just the blocks that hold the wanted key.
 */
#include "prize/PrizeCheck.h"

#include "data/HistoryCache.h"
#include "platform/ParallelWork.h"
#include "prize/PrizeRules.h"

#include <algorithm>
#include <bit>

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
    // Without a table the totals stay zero and the vectors empty, which the counting methods
    // report as no rows. The per-row methods need a table.
    if (!m_table)
        return;
    const CombinationBallSet ballSet = m_table->ballSet();
    m_comparesBlue = comparesBlue && ballSet.hasBlue;
    // Bit n stands for red n. The range test drops the zeros of an empty draw and keeps the shift
    // below 64, past which it is undefined.
    uint64_t drawMask = 0;
    for (int red : draw.reds)
        if (red >= 1 && red < 64)
            drawMask |= uint64_t(1) << red;
    const int redCount = ballSet.redCount;
    // Figure 0 means no blue is compared: the blue hit is then 0 for every row and all keys are
    // even.
    const int blueFig = m_comparesBlue ? ballSet.blueFig() : 0;
    const int drawBlue = draw.blue;

    const qint64 rows = m_table->rowCount();
    // Rounded up so that a partial last block counts too: 10,000 rows give (10,000 + 4,095) >> 12
    // = 3 blocks.
    const qint64 blocks = (rows + (1 << BlockShift) - 1) >> BlockShift;
    m_keys.resize(size_t(rows));
    m_blockCounts.assign(size_t(blocks), {});
    const uint64_t *balls = m_table->packedData();
    const CombinationBits::Word *out = m_table->unslt().words();
    uint8_t *keys = m_keys.data();
    // Chunks of whole blocks: each block's counts belong to one thread.
    const auto countBlocks = [&](qint64 firstWord, qint64 endWord) {
        for (qint64 w = firstWord; w < endWord; ++w) {
            std::array<uint16_t, Slots> &counts = m_blockCounts[size_t(w / BlockWords)];
            // The last word may stand for fewer than 64 rows; its spare bits must not be counted
            // as rows.
            const qint64 end = std::min(rows, (w + 1) * 64);
            for (qint64 row = w * 64; row < end; ++row) {
                const uint64_t word = balls[row];
                const int hits = std::popcount(PackedTicket::redMask(word, redCount) & drawMask);
                const int blue = blueFig && PackedTicket::ball(word, blueFig) == drawBlue ? 1 : 0;
                const uint8_t key = uint8_t(hits * 2 + blue);
                keys[row] = key;
                // A set unslt bit selects the second half of the slots: a row taken out with 3
                // reds and the blue has key 7 and counts in slot 16 + 7 = 23.
                ++counts[size_t(((out[w] >> (row & 63)) & 1) * Keys + key)];
            }
        }
    };
    ParallelWork::forEachWordChunk(m_table->unslt().wordCount(), countBlocks, BlockWords);
    // Turns the block counts into running starts: counts 5, 0, 3 become 0, 5, 5, 8, where the last
    // entry is also the slot's total.
    for (int s = 0; s < Slots; ++s) {
        std::vector<uint32_t> &start = m_blockStart[size_t(s)];
        start.resize(size_t(blocks + 1));
        qint64 before = 0;
        for (qint64 b = 0; b < blocks; ++b) {
            start[size_t(b)] = uint32_t(before);
            before += m_blockCounts[size_t(b)][size_t(s)];
        }
        start[size_t(blocks)] = uint32_t(before);
        m_counts[size_t(s)] = before;
    }
}

qint64 PrizeCheck::rowCount(PrizeList list) const
{
    qint64 total = 0;
    for (int key = 0; key < Keys; ++key)
        total += m_counts[size_t(slot(list, key))];
    return total;
}

qint64 PrizeCheck::count(PrizeList list, int redHits, bool blueHit) const
{
    // The range is tested on the key, so 8 red hits (key 16) or a negative number count 0 instead
    // of reading outside the totals.
    const int key = redHits * 2 + (blueHit ? 1 : 0);
    if (key < 0 || key >= Keys)
        return 0;
    return m_counts[size_t(slot(list, key))];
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
        const qint64 survivors = m_counts[size_t(slot(PrizeList::Survivors, key))];
        // Added before the names are matched, so a pair's income counts once, whether several
        // shown ranks bear its name or none does.
        figures.prizeTotal += survivors * rule.amount;
        // The counts go by name: every shown rank of that name counts the pair.
        for (qsizetype k = 0; k < figures.ranks.size(); ++k) {
            if (figures.ranks.at(k) != rule.rankName)
                continue;
            figures.survivorCounts[k] += survivors;
            figures.rowsOutCounts[k] += m_counts[size_t(slot(PrizeList::RowsOut, key))];
        }
    }
    return figures;
}

bool PrizeCheck::isIn(qint64 row, PrizeList list) const
{
    return m_table->unslt().test(row) == (list == PrizeList::RowsOut);
}

// Undoes slot(): 23 is the rows-out list with key 23 % 16 = 7. A visitor that returns false ends
// the scan.
template <typename Visit>
void PrizeCheck::scanBlock(qint64 block, int slot, Visit visit) const
{
    const PrizeList list = slot >= Keys ? PrizeList::RowsOut : PrizeList::Survivors;
    const uint8_t key = uint8_t(slot % Keys);
    const qint64 first = block << BlockShift;
    const qint64 end = std::min(m_table->rowCount(), first + (qint64(1) << BlockShift));
    for (qint64 row = first; row < end; ++row)
        if (m_keys[size_t(row)] == key && isIn(row, list) && !visit(row))
            return;
}

qint64 PrizeCheck::rowByHits(PrizeList list, qint64 k) const
{
    if (!m_table || k < 0)
        return -1;
    // The pair that holds the k-th row, from the most hits down.
    int key = Keys - 1;
    // Leaves k as the position within its pair: if the two highest keys hold 2 and 5 rows, k = 4
    // passes the first and becomes 2 in the second.
    for (; key >= 0; --key) {
        const qint64 rows = m_counts[size_t(slot(list, key))];
        if (k < rows)
            break;
        k -= rows;
    }
    if (key < 0)
        return -1;
    const int s = slot(list, key);
    const std::vector<uint32_t> &start = m_blockStart[size_t(s)];
    // The last block that starts at or before k; a block holding none of the
    // pair starts where the next one does, so it is never the one found.
    const qint64 block = std::upper_bound(start.begin(), start.end() - 1, uint32_t(k)) - start.begin() - 1;
    // With starts 0, 5, 5, 8 and k = 6 the block is 2, and 6 - 5 = 1 matching row is passed over
    // before the wanted one.
    qint64 remaining = k - start[size_t(block)];
    qint64 found = -1;
    scanBlock(block, s, [&](qint64 row) {
        if (remaining-- > 0)
            return true;
        found = row;
        return false;
    });
    return found;
}

void PrizeCheck::forEachRowByHits(PrizeList list, const std::function<void(qint64 row)> &visit) const
{
    if (!m_table)
        return;
    // The blue hit is the key's lowest bit, so counting down visits 3 reds with the blue (key 7)
    // before 3 reds without it (key 6).
    for (int key = Keys - 1; key >= 0; --key) {
        const int s = slot(list, key);
        if (m_counts[size_t(s)] == 0)
            continue;
        for (qint64 block = 0; block < qint64(m_blockCounts.size()); ++block)
            if (m_blockCounts[size_t(block)][size_t(s)] > 0)
                scanBlock(block, s, [&](qint64 row) {
                    visit(row);
                    return true;
                });
    }
}

std::vector<qint64> PrizeCheck::rowsByHits(PrizeList list) const
{
    std::vector<qint64> rows;
    rows.reserve(size_t(rowCount(list)));
    forEachRowByHits(list, [&rows](qint64 row) { rows.push_back(row); });
    return rows;
}
