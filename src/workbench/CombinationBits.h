#pragma once

#include "platform/RowBlock.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// One Boolean per row, 64 rows to a word: the flag columns `unslt`,
// `preunslt`, `tmpunslt` and `Gpslt`, and the row sets that steps pass around.
// Row r is bit (r % 64) of word r / 64. Bits past the last row are always 0, so
// whole-word operations and popcounts need no tail handling by the caller as
// long as it keeps that rule (fixTail() restores it after raw word edits).
//
// The filters never assemble words themselves: a set of rows is built from a
// test of each row (fromRows) or of a block of rows at once (fromBlocks),
// combined with the others by the bulk operations, and read back row by row
// (forEachRow, forEachSetRow). The passes over rows run on the executor's
// threads (ParallelWork), in pieces of whole blocks of rows (RowBlock); the
// callables are templates, so a row's test is compiled into the loop.
class CombinationBits
{
public:
    using Word = uint64_t;

    CombinationBits() = default;
    explicit CombinationBits(qint64 rows, bool value = false);

    qint64 size() const { return m_rows; }
    // New rows read `value`; rows kept keep their bit.
    void resize(qint64 rows, bool value = false);

    bool test(qint64 row) const { return (m_words[size_t(row >> 6)] >> (row & 63)) & 1u; }
    void set(qint64 row, bool value = true)
    {
        const Word bit = Word(1) << (row & 63);
        Word &word = m_words[size_t(row >> 6)];
        word = value ? (word | bit) : (word & ~bit);
    }

    void fill(bool value);
    qint64 count() const;
    bool none() const;
    bool all() const;

    // this := ~this.
    void invert();
    // this := this ^ mask, this := this | mask, this := this & ~mask,
    // this := this & mask.
    void flipWhere(const CombinationBits &mask);
    void setWhere(const CombinationBits &mask);
    void clearWhere(const CombinationBits &mask);
    void keepWhere(const CombinationBits &mask);
    // (a & b): the rows set in both; (a | b): the rows set in either;
    // (a & ~b): the rows set in a and not in b. The result has a's rows.
    static CombinationBits both(const CombinationBits &a, const CombinationBits &b);
    static CombinationBits either(const CombinationBits &a, const CombinationBits &b);
    static CombinationBits andNot(const CombinationBits &a, const CombinationBits &b);

    // The rows [0, rows) for which test(row) is true. For several sets from
    // one pass, fromRows<N> takes a test that returns std::array<bool, N>.
    // The test runs on several threads at once; it may write what belongs to
    // its row. It is copied for each piece of the pass, so what it carries by
    // value (a cursor, a cache) is its own thread's, and a copy sees its rows
    // in ascending order.
    template <typename Test>
    static CombinationBits fromRows(qint64 rows, Test test)
    {
        std::array<CombinationBits, 1> sets =
            fromRows<1>(rows, [test](qint64 row) mutable { return std::array<bool, 1>{bool(test(row))}; });
        return std::move(sets[0]);
    }
    template <size_t N, typename Test>
    static std::array<CombinationBits, N> fromRows(qint64 rows, Test test)
    {
        return filledSets<N>(rows, [&](qint64 firstWord, qint64 endWord, const std::array<Word *, N> &words) {
            Test mine = test;
            for (qint64 w = firstWord; w < endWord; ++w) {
                const qint64 base = w * 64;
                const qint64 count = std::min<qint64>(64, rows - base);
                std::array<Word, N> word{};
                for (qint64 i = 0; i < count; ++i) {
                    const std::array<bool, N> marked = mine(base + i);
                    for (size_t k = 0; k < N; ++k)
                        word[k] |= Word(marked[k]) << i;
                }
                for (size_t k = 0; k < N; ++k)
                    words[k][w] = word[k];
            }
        });
    }

    // The same from a judge of a block of rows at once, for tests that work
    // out a block's values together: judge(first, count, marks) writes into
    // marks[0 .. count) 1 for the rows first + i to be set and 0 for the
    // others, for the blocks of RowBlock::Rows rows (the last one shorter).
    // With fromBlocks<N> it is handed std::array<uint8_t *, N>, the marks of
    // each set. Copied for each piece of the pass like the test of fromRows.
    template <typename Judge>
    static CombinationBits fromBlocks(qint64 rows, Judge judge)
    {
        std::array<CombinationBits, 1> sets = fromBlocks<1>(
            rows, [judge](qint64 first, qint64 count, const std::array<uint8_t *, 1> &marks) mutable {
                judge(first, count, marks[0]);
            });
        return std::move(sets[0]);
    }
    template <size_t N, typename Judge>
    static std::array<CombinationBits, N> fromBlocks(qint64 rows, Judge judge)
    {
        return filledSets<N>(rows, [&](qint64 firstWord, qint64 endWord, const std::array<Word *, N> &words) {
            Judge mine = judge;
            std::array<uint8_t, N * size_t(RowBlock::Rows)> marks;
            std::array<uint8_t *, N> marksOf;
            for (size_t k = 0; k < N; ++k)
                marksOf[k] = marks.data() + k * size_t(RowBlock::Rows);
            RowBlock::forEach(firstWord * 64, std::min(rows, endWord * 64), [&](qint64 first, qint64 count) {
                mine(first, count, marksOf);
                for (size_t k = 0; k < N; ++k)
                    packMarks(marksOf[k], count, words[k] + first / 64);
            });
        });
    }

    // visit(row) for every set row, visit(row, isSet) for every row; on
    // several threads at once, each row once, rows of one block on one thread
    // (a visit may count per block without locks). Copied for each piece of
    // the pass like the test of fromRows.
    template <typename Visit>
    void forEachSetRow(Visit visit) const
    {
        const Word *words = m_words.data();
        forEachPiece(wordCount(), [&](qint64 firstWord, qint64 endWord) {
            Visit mine = visit;
            for (qint64 w = firstWord; w < endWord; ++w) {
                Word word = words[w];
                const qint64 base = w * 64;
                if (word == ~Word(0)) {
                    // The bits past the last row are clear: the whole word is rows.
                    for (qint64 k = 0; k < 64; ++k)
                        mine(base + k);
                    continue;
                }
                for (; word; word &= word - 1)
                    mine(base + std::countr_zero(word));
            }
        });
    }
    template <typename Visit>
    void forEachRow(Visit visit) const
    {
        const Word *words = m_words.data();
        const qint64 rows = m_rows;
        forEachPiece(wordCount(), [&](qint64 firstWord, qint64 endWord) {
            Visit mine = visit;
            for (qint64 w = firstWord; w < endWord; ++w) {
                const Word word = words[w];
                const qint64 base = w * 64;
                const qint64 count = std::min<qint64>(64, rows - base);
                for (qint64 k = 0; k < count; ++k)
                    mine(base + k, bool((word >> k) & 1u));
            }
        });
    }

    // The index of the first set row at or after `from`, or -1.
    qint64 nextSet(qint64 from) const;

    qint64 wordCount() const { return qint64(m_words.size()); }
    const Word *words() const { return m_words.data(); }
    Word *words() { return m_words.data(); }
    void fixTail();

    friend bool operator==(const CombinationBits &a, const CombinationBits &b)
    {
        return a.m_rows == b.m_rows && a.m_words == b.m_words;
    }

private:
    // piece(firstWord, endWord) over the words [0, words) on the executor's
    // threads, in pieces of whole blocks of rows. The call into a piece is
    // indirect (so this header does not carry the executor's); the rows of a
    // piece are the caller's own loop.
    template <typename Piece>
    static void forEachPiece(qint64 words, Piece &&piece)
    {
        using Body = std::remove_reference_t<Piece>;
        forEachPiece(words, &piece, [](void *body, qint64 first, qint64 end) { (*static_cast<Body *>(body))(first, end); });
    }
    static void forEachPiece(qint64 words, void *body, void (*run)(void *body, qint64 firstWord, qint64 endWord));
    // N sets of `rows` rows whose words fill(firstWord, endWord, words)
    // writes, a piece at a time on the executor's threads.
    template <size_t N, typename Fill>
    static std::array<CombinationBits, N> filledSets(qint64 rows, Fill fill)
    {
        std::array<CombinationBits, N> sets;
        std::array<Word *, N> words;
        for (size_t k = 0; k < N; ++k) {
            sets[k].resize(rows);
            words[k] = sets[k].words();
        }
        forEachPiece(sets[0].wordCount(), [&](qint64 firstWord, qint64 endWord) { fill(firstWord, endWord, words); });
        return sets;
    }
    // Packs `count` marks of 0 or 1 into words, row i into bit i % 64 of word i / 64.
    static void packMarks(const uint8_t *marks, qint64 count, Word *words);

    qint64 m_rows = 0;
    std::vector<Word> m_words;
};
