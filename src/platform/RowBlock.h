#pragma once

#include <QtGlobal>

// The engine works through its tables of millions of rows a block of rows at
// a time: a filter computes the parameter of a block's rows into a small
// array, judges them, and packs the verdicts into 64-row words while the
// block is still in the cache; the prize check counts its rows per block; an
// export computes a block's parameters before writing its rows. 4,096 rows
// keep a block's numbers (32 KiB of tickets, 16 KiB of values) in the first
// cache levels and make its counts fit 16 bits. Every other size of a group
// of rows (the pieces a parallel pass hands to its threads, the blocks of a
// stored row set) is a whole number of these blocks.
namespace RowBlock {

constexpr int Shift = 12;
constexpr qint64 Rows = qint64(1) << Shift;
// 64-row words of a block.
constexpr qint64 Words = Rows / 64;

// body(first, count) for the blocks of rows [begin, end) in order, each
// `count` rows long (the last one shorter). `begin` is the start of a block.
template <typename Body>
void forEach(qint64 begin, qint64 end, Body &&body)
{
    for (qint64 first = begin; first < end; first += Rows)
        body(first, qMin(Rows, end - first));
}

} // namespace RowBlock
