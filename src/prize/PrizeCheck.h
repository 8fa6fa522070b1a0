#pragma once

#include "workbench/CombinationTable.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class HistoryCache;
class PrizeRules;

// The draw a check compares with: the newest of the history.
struct PrizeDraw
{
    int issue = 0;
    std::array<int, 6> reds{};
    int blue = 0;

    static PrizeDraw newest(const HistoryCache &history);
};

// The two lists of a checker: the rows the player is taken to have bought
// (`unslt` false) and the rows the filters took out.
enum class PrizeList { Survivors, RowsOut };

// The figures of a check under prize rules: the shown ranks with their counts
// in both lists, the cost and the income of the survivors. 64-bit throughout:
// a table of millions of rows under a large amount passes 2^31 yuan.
struct PrizeFigures
{
    QStringList ranks;
    QList<qint64> survivorCounts;   // RankWinCount
    QList<qint64> rowsOutCounts;
    qint64 survivors = 0;
    qint64 costTotal = 0;           // 2 yuan a survivor
    qint64 prizeTotal = 0;
    qint64 profit() const { return prizeTotal - costTotal; }
};

// One combination table checked against a draw. Every row's red hits are the
// popcount of its red mask against the draw's (so a number repeated in a row
// counts once); full tickets also compare the blue. Ranks and amounts are not
// stored: they follow from the pair (red hits, blue hit) and the rules when
// shown. Nothing is written into the table.
//
// The hits order (most red hits first, then the blue hit before its miss,
// ties in table order) is never listed whole: each pair's rows are counted
// per block of rows (RowBlock, 4,096 rows: the counts fit 16 bits), so the
// k-th row of that order is found through the counts and a scan of one block,
// however large the table.
//
// A check of no table (it was never built) holds no rows and counts 0.
// Building one passes over the table once on every core; afterwards it is
// read-only and may be shared.
class PrizeCheck
{
public:
    PrizeCheck() = default;
    // `comparesBlue`: the full-ticket checker, on a table whose rows hold a blue.
    PrizeCheck(std::shared_ptr<const CombinationTable> table, const PrizeDraw &draw, bool comparesBlue);

    const std::shared_ptr<const CombinationTable> &table() const { return m_table; }
    bool hasTable() const { return m_table != nullptr; }
    const PrizeDraw &draw() const { return m_draw; }
    bool comparesBlue() const { return m_comparesBlue; }

    int redHits(qint64 row) const { return m_keys[size_t(row)] >> 1; }
    bool blueHit(qint64 row) const { return m_keys[size_t(row)] & 1; }

    qint64 rowCount(PrizeList list) const;
    // Rows of a list with this pair.
    qint64 count(PrizeList list, int redHits, bool blueHit) const;

    PrizeFigures figures(const PrizeRules &rules) const;

    // The table row of the k-th row (from 0) of a list in hits order, -1
    // outside the list.
    qint64 rowByHits(PrizeList list, qint64 k) const;
    // Every row of a list in hits order.
    void forEachRowByHits(PrizeList list, const std::function<void(qint64 row)> &visit) const;
    std::vector<qint64> rowsByHits(PrizeList list) const;

private:
    static constexpr int Keys = 16;          // red hits 0..7, times blue hit
    static constexpr int Slots = 2 * Keys;   // list * Keys + key

    static int slot(PrizeList list, int key) { return int(list) * Keys + key; }
    bool isIn(qint64 row, PrizeList list) const;
    // The rows of a block holding `slot`, in table order.
    template <typename Visit>
    void scanBlock(qint64 block, int slot, Visit visit) const;

    std::shared_ptr<const CombinationTable> m_table;
    PrizeDraw m_draw;
    bool m_comparesBlue = false;
    std::vector<uint8_t> m_keys;   // red hits * 2 + blue hit, per row
    std::array<qint64, Slots> m_counts{};
    std::vector<std::array<uint16_t, Slots>> m_blockCounts;
    // Per slot: the rows of that slot before each block (one more entry at the end).
    std::array<std::vector<uint32_t>, Slots> m_blockStart;
};
