#pragma once

#include "platform/RowBlock.h"
#include "workbench/CombinationBits.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// An immutable, compressed set of rows: what a reason step remembers of the
// rows it touched when that cannot be worked out again from the ticket. Rows
// are kept in blocks of 65,536; a block is empty, full, a sorted list of up to
// 4,096 offsets (2 bytes each) or a bitmap (8 KiB), whichever is smaller. So a
// set costs at most one bit per row of the table, and a few bytes for the
// sparse or all-or-nothing sets that steps usually leave.
class CombinationRowSet
{
public:
    CombinationRowSet() = default;
    static CombinationRowSet fromBits(const CombinationBits &bits);

    qint64 rowCount() const { return m_rows; }
    bool contains(qint64 row) const;
    qint64 count() const { return m_count; }
    CombinationBits toBits() const;

    // Heap bytes held (for the log's memory budget).
    qint64 memoryBytes() const;

    QByteArray serialize() const;
    // false (and an empty set) when the bytes are not a row set.
    static bool deserialize(const QByteArray &bytes, CombinationRowSet &out);

    friend bool operator==(const CombinationRowSet &a, const CombinationRowSet &b)
    {
        return a.toBits() == b.toBits();
    }

private:
    // Sixteen blocks of the engine's passes (RowBlock): a set is stored in
    // the profile, so this size is part of the file and may never change.
    static constexpr int BlockShift = RowBlock::Shift + 4;
    static constexpr qint64 BlockRows = qint64(1) << BlockShift;
    static_assert(BlockRows == 65536, "the blocks of stored row sets are 65,536 rows");
    static constexpr int BitmapWords = int(BlockRows / 64);
    // A list of offsets is kept while it is no larger than the bitmap.
    static constexpr int ArrayLimit = int(BitmapWords * sizeof(uint64_t) / sizeof(uint16_t));

    enum class Kind : uint8_t { Empty, Full, Array, Bitmap };
    struct Block
    {
        Kind kind = Kind::Empty;
        uint32_t offset = 0;   // into m_offsets (Array) or m_bitmaps (Bitmap)
        uint32_t length = 0;   // entries or words
    };

    qint64 m_rows = 0;
    qint64 m_count = 0;
    std::vector<Block> m_blocks;
    std::vector<uint16_t> m_offsets;
    std::vector<uint64_t> m_bitmaps;
};
