#pragma once

#include "data/DrawColumns.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Database;

// The in-memory copy of the profile's draw history, [fig] of the history
// database: the numbers of every draw and one array per parameter column.
// Draws are numbered from 1, like Idx; index 0 stays all zeros and stands for
// the missing previous draw of draw 1. Every array is sized once for the
// largest history the program keeps (DrawColumns::MaxDraws), so readers index
// by draw without bounds bookkeeping and nothing reallocates while running.
//
// loadHistoryArrays() fills it once at start-up; afterwards the history writers
// keep it current through setDraw() and setDrawCount(), together with the table.
class HistoryCache
{
public:
    static constexpr int Capacity = DrawColumns::MaxDraws;
    static constexpr int RedCount = 6;
    // Columns of a draw in DrawHistory: 0 issue, 1..6 reds ascending, 7 blue.
    static constexpr int NumberColumns = 8;

    using DrawNumbers = std::array<int32_t, NumberColumns>;

    HistoryCache();
    HistoryCache(const HistoryCache &) = delete;
    HistoryCache &operator=(const HistoryCache &) = delete;

    // Reads the whole [fig] table, in stored (Idx) order, in one statement:
    // the i-th row becomes draw i, whatever its Idx says. A field that the
    // table lacks, that is NULL or that holds no number in range leaves its
    // element as it was. Elements above the new draw count are not cleared.
    // A missing table, a failing read or a table of more than Capacity rows
    // throws DatabaseError and leaves the cache exactly as it was.
    void loadHistoryArrays(Database &db);

    bool paramsLoaded() const { return m_paramsLoaded; }
    // A complete history database replaced the table: the next start-up reloads.
    void invalidate() { m_paramsLoaded = false; }

    int drawCount() const { return m_drawCount; }
    int issue(int draw) const { return m_draws[slot(draw)][0]; }
    // k = 1..6, the reds in ascending order.
    int red(int draw, int k) const { return m_draws[slot(draw)][k]; }
    int blue(int draw) const { return m_draws[slot(draw)][7]; }
    const DrawNumbers &numbers(int draw) const { return m_draws[slot(draw)]; }

    // Parameter columns are those of DrawColumns::parameterColumns(), matched
    // without regard to case. Resolve a name once with columnIndex() in loops.
    static int columnCount();
    static int columnIndex(const QString &column);   // -1 when unknown
    static QString columnName(int columnIndex);

    // The value of a parameter for a draw; the parity flags read 0 or 1.
    // An unknown column reads 0.
    int value(int columnIndex, int draw) const;
    int value(const QString &column, int draw) const;
    // The parameter for draws 0..drawCount(): element i belongs to draw i.
    // An unknown column gives an empty span.
    std::span<const int16_t> values(int columnIndex) const;
    std::span<const int16_t> values(const QString &column) const;

    // Writers. `params` holds one value per parameter column, in
    // DrawColumns::parameterColumns() order (DrawParameters::values() is that
    // form); flag columns store 0 or 1, whatever non-zero value marks true.
    // draw must be 1..Capacity; std::out_of_range otherwise, and
    // std::invalid_argument when params has the wrong length.
    void setDraw(int draw, int issue, const std::array<int, RedCount> &reds, int blue,
                 std::span<const int16_t> params);
    void setDraw(int draw, int issue, const std::array<int, RedCount> &reds, int blue,
                 std::span<const int> params);
    // 0..Capacity; std::out_of_range otherwise.
    void setDrawCount(int count);

private:
    struct Staged;

    // Readers index directly, as everywhere in the program; a debug build
    // still catches an index outside the arrays.
    static int slot(int draw)
    {
        Q_ASSERT(draw >= 0 && draw <= Capacity);
        return draw;
    }
    static int checkedWritable(int draw);
    void storeParameter(int columnIndex, int draw, int value);
    void commit(const Staged &staged);

    std::vector<DrawNumbers> m_draws;      // Capacity + 1 draws
    std::vector<int16_t> m_parameters;     // column-major, Capacity + 1 per column
    int m_drawCount = 0;
    bool m_paramsLoaded = false;
};
