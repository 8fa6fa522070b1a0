#pragma once

#include <QtGlobal>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// A 32-bit integer column of a combination table (`canshu`, `Errnum`,
// `JSqihao`, `SKnum`). A freshly generated table leaves these columns empty, so
// the column owns no memory until the first write: an unallocated column reads
// empty (null) on every row. Once allocated, Null marks an empty cell.
//
// Copies share the values until one of them writes (copy on write), so that a
// step's snapshot for the file costs nothing on the thread that took it; a
// step that rewrites every row takes a fresh block instead of copying.
class CombinationIntColumn
{
public:
    static constexpr int32_t Null = std::numeric_limits<int32_t>::min();

    CombinationIntColumn() = default;
    explicit CombinationIntColumn(qint64 rows) : m_rows(rows) {}

    qint64 size() const { return m_rows; }
    // Keeps values of rows kept; new rows are empty.
    void resize(qint64 rows);

    bool isAllocated() const { return m_values || m_rows == 0; }
    std::optional<int32_t> value(qint64 row) const
    {
        const int32_t v = raw(row);
        return v == Null ? std::nullopt : std::optional<int32_t>(v);
    }
    // Null for an empty cell.
    int32_t raw(qint64 row) const { return m_values ? m_values[size_t(row)] : Null; }

    void set(qint64 row, int32_t value) { data()[row] = value; }
    void setNull(qint64 row) { set(row, Null); }

    // Hot loops write through this; the first call allocates, all rows empty.
    int32_t *data();
    // For a pass that writes every row: the values are left as they happen to
    // be (nothing is cleared or copied first), so the caller must write all
    // size() of them before anything reads the column.
    int32_t *overwriteAll();
    // nullptr while unallocated.
    const int32_t *constData() const { return m_values.get(); }

    void fill(int32_t value);
    // Every row empty again; frees the memory.
    void clear();

    // Adopts a whole column image (loading); must hold size() values.
    void adopt(std::vector<int32_t> values);
    // Adopts a block of size() values as it is (null: every row empty).
    void adopt(std::shared_ptr<int32_t[]> values);

    friend bool operator==(const CombinationIntColumn &a, const CombinationIntColumn &b);

private:
    qint64 m_rows = 0;
    void allocateUninitialized();

    std::shared_ptr<int32_t[]> m_values;   // null: unallocated
};
