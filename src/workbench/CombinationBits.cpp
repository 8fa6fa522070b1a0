#include "workbench/CombinationBits.h"

#include "platform/ParallelWork.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little, "marks are packed eight at a time in little-endian order");

namespace {
qint64 wordsFor(qint64 rows)
{
    return (rows + 63) / 64;
}

// words[i] := op(words[i], mask[i]) over the words both have. On one core:
// a table's words are a few megabytes, done in a tenth of a millisecond,
// sooner than a parallel pass could be sure of its threads on a busy machine.
template <typename Op>
void combineWords(std::vector<CombinationBits::Word> &words, const CombinationBits &mask, Op op)
{
    const size_t n = std::min(words.size(), size_t(mask.wordCount()));
    const CombinationBits::Word *other = mask.words();
    for (size_t i = 0; i < n; ++i)
        words[i] = op(words[i], other[i]);
}
} // namespace

CombinationBits::CombinationBits(qint64 rows, bool value)
{
    resize(rows, value);
}

void CombinationBits::resize(qint64 rows, bool value)
{
    if (rows < 0)
        throw std::invalid_argument("negative row count");
    const qint64 oldRows = m_rows;
    m_words.resize(size_t(wordsFor(rows)), 0);
    m_rows = rows;
    if (value) {
        for (qint64 row = oldRows; row < rows && (row & 63); ++row)
            set(row);
        for (qint64 w = wordsFor(oldRows); w < qint64(m_words.size()); ++w)
            m_words[size_t(w)] = ~Word(0);
    }
    fixTail();
}

void CombinationBits::fill(bool value)
{
    std::fill(m_words.begin(), m_words.end(), value ? ~Word(0) : Word(0));
    fixTail();
}

qint64 CombinationBits::count() const
{
    qint64 total = 0;
    for (Word word : m_words)
        total += std::popcount(word);
    return total;
}

bool CombinationBits::none() const
{
    for (Word word : m_words)
        if (word)
            return false;
    return true;
}

bool CombinationBits::all() const
{
    return count() == m_rows;
}

void CombinationBits::invert()
{
    for (Word &word : m_words)
        word = ~word;
    fixTail();
}

void CombinationBits::flipWhere(const CombinationBits &mask)
{
    combineWords(m_words, mask, [](Word a, Word b) { return a ^ b; });
    fixTail();
}

void CombinationBits::setWhere(const CombinationBits &mask)
{
    combineWords(m_words, mask, [](Word a, Word b) { return a | b; });
    fixTail();
}

void CombinationBits::clearWhere(const CombinationBits &mask)
{
    combineWords(m_words, mask, [](Word a, Word b) { return a & ~b; });
}

void CombinationBits::keepWhere(const CombinationBits &mask)
{
    // Words the mask does not have are rows it does not hold.
    const size_t kept = std::min(m_words.size(), size_t(mask.wordCount()));
    combineWords(m_words, mask, [](Word a, Word b) { return a & b; });
    std::fill(m_words.begin() + ptrdiff_t(kept), m_words.end(), Word(0));
}

CombinationBits CombinationBits::both(const CombinationBits &a, const CombinationBits &b)
{
    CombinationBits result = a;
    result.keepWhere(b);
    return result;
}

CombinationBits CombinationBits::either(const CombinationBits &a, const CombinationBits &b)
{
    CombinationBits result = a;
    result.setWhere(b);
    return result;
}

CombinationBits CombinationBits::andNot(const CombinationBits &a, const CombinationBits &b)
{
    CombinationBits result = a;
    result.clearWhere(b);
    return result;
}

void CombinationBits::forEachPiece(qint64 words, void *body, void (*run)(void *, qint64, qint64))
{
    ParallelWork::forEachWordChunk(words, [body, run](qint64 first, qint64 end) { run(body, first, end); },
                                   RowBlock::Words);
}

void CombinationBits::packMarks(const uint8_t *marks, qint64 count, Word *words)
{
    for (qint64 w = 0; w * 64 < count; ++w) {
        const uint8_t *mark = marks + w * 64;
        Word word = 0;
        if (count - w * 64 >= 64) {
            // Eight marks of 0 or 1 at once: the product gathers byte i's low
            // bit into bit 56 + i, without carries between them.
            for (int group = 0; group < 8; ++group) {
                uint64_t eight = 0;
                std::memcpy(&eight, mark + 8 * group, 8);
                word |= ((eight * 0x0102040810204080ull) >> 56) << (8 * group);
            }
        } else {
            for (qint64 i = 0; i < count - w * 64; ++i)
                word |= Word(mark[i] != 0) << i;
        }
        words[w] = word;
    }
}

qint64 CombinationBits::nextSet(qint64 from) const
{
    if (from < 0)
        from = 0;
    if (from >= m_rows)
        return -1;
    size_t w = size_t(from >> 6);
    Word word = m_words[w] & (~Word(0) << (from & 63));
    while (true) {
        if (word)
            return qint64(w) * 64 + std::countr_zero(word);
        if (++w >= m_words.size())
            return -1;
        word = m_words[w];
    }
}

void CombinationBits::fixTail()
{
    if (m_rows & 63)
        m_words.back() &= (Word(1) << (m_rows & 63)) - 1;
}
