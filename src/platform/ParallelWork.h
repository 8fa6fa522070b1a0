#pragma once

#include "platform/RowBlock.h"

#include <QtGlobal>
#include <algorithm>

// oneTBB names a member function emit, which Qt defines as a keyword macro.
#pragma push_macro("emit")
#undef emit
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#pragma pop_macro("emit")

// The one executor of the program's parallel passes over tables of tens of
// millions of rows: oneTBB's pool of worker threads, started once, with work
// stealing. A pass is cut into many more pieces than there are cores, so a
// core that other programs slow down hands its share to the idle ones instead
// of making every pass wait for it. An exception thrown by a body stops the
// pass and reaches the caller of the pass, on the caller's thread.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace ParallelWork {

// ThreadSanitizer cannot see oneTBB's own synchronisation (the library is not
// built with it): a pass tells it that what the caller wrote before the pass
// is seen by every piece, and what the pieces wrote is seen by the caller
// after the pass. Nothing in other builds.
class PassOrder
{
public:
#if defined(__SANITIZE_THREAD__)
    void beforePass() { __tsan_release(this); }
    void pieceStarts() { __tsan_acquire(this); }
    void pieceEnds() { __tsan_release(this); }
    void afterPass() { __tsan_acquire(this); }
#else
    void beforePass() {}
    void pieceStarts() {}
    void pieceEnds() {}
    void afterPass() {}
#endif

private:
    char m_address = 0;
};

// Words of 64 rows per piece of a word pass: 16 blocks of rows (65,536
// rows), small enough for cores to share a pass evenly, large enough that
// handing a piece over costs nothing next to its work.
constexpr qint64 PieceWords = 16 * RowBlock::Words;

// Runs body(i) for every i in [0, count), on the executor's threads; the
// pieces are taken one by one, so each index may be a large piece of work of
// its own.
template <typename Body>
void forEachIndex(qint64 count, Body &&body)
{
    if (count <= 0)
        return;
    if (count == 1) {
        body(qint64(0));
        return;
    }
    PassOrder order;
    order.beforePass();
    tbb::parallel_for(
        tbb::blocked_range<qint64>(0, count, 1),
        [&body, &order](const tbb::blocked_range<qint64> &range) {
            order.pieceStarts();
            for (qint64 i = range.begin(); i != range.end(); ++i)
                body(i);
            order.pieceEnds();
        },
        tbb::simple_partitioner());
    order.afterPass();
}

// Runs body(firstWord, endWord) over the 64-row words [0, words) of a table,
// each word exactly once. Every piece but the last starts and ends on a
// multiple of `alignWords`, so that blocks of that many words never straddle
// two pieces. A small table is one piece, run on the calling thread.
template <typename Body>
void forEachWordChunk(qint64 words, Body &&body, qint64 alignWords = 1)
{
    if (words <= 0)
        return;
    const qint64 align = std::max<qint64>(1, alignWords);
    const qint64 piece = std::max<qint64>(1, (PieceWords + align - 1) / align) * align;
    const qint64 pieces = (words + piece - 1) / piece;
    if (pieces == 1) {
        body(qint64(0), words);
        return;
    }
    PassOrder order;
    order.beforePass();
    tbb::parallel_for(tbb::blocked_range<qint64>(0, pieces, 1), [&](const tbb::blocked_range<qint64> &range) {
        order.pieceStarts();
        body(range.begin() * piece, std::min(words, range.end() * piece));
        order.pieceEnds();
    });
    order.afterPass();
}

// Runs body(begin, end) over the rows [0, rows) of a table, each row exactly
// once, in pieces that start on a block of rows (RowBlock): the same pieces
// as a word pass, for passes that go row by row.
template <typename Body>
void forEachRowChunk(qint64 rows, Body &&body)
{
    forEachWordChunk(
        (rows + 63) / 64,
        [&body, rows](qint64 firstWord, qint64 endWord) { body(firstWord * 64, std::min(rows, endWord * 64)); },
        RowBlock::Words);
}

} // namespace ParallelWork
