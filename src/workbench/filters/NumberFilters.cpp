#include "workbench/filters/NumberFilters.h"

#include "data/HistoryCache.h"
#include "data/TextNumbers.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"

#include <QVariantList>
#include <algorithm>
#include <bit>
#include <cmath>

namespace NumberFilters {

namespace {

const QString RelationRenderer = QStringLiteral("number-relation");
const QString HistoryRenderer = QStringLiteral("history-match");

// Numbers a ticket can hold sit in bits 1..63 of a mask; anything else is
// never held.
bool fitsMask(int number)
{
    return number >= 1 && number <= 63;
}

uint64_t bitOf(int number)
{
    return fitsMask(number) ? uint64_t(1) << number : 0;
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// A row's numbers as the history match sees them: the reds as a mask, the
// blue (0 in a red-only table).
struct Ticket
{
    uint64_t reds = 0;
    int blue = 0;
};

Ticket ticketOf(uint64_t packed, const CombinationBallSet &ballSet)
{
    return {PackedTicket::redMask(packed, ballSet.redCount) & ~uint64_t(1),
            ballSet.hasBlue ? PackedTicket::ball(packed, ballSet.blueFig()) : 0};
}

// The reds of a row as a mask. The relation and group filters ask for red
// numbers, so a full ticket's blue never stands in for one of them.
uint64_t redsOf(uint64_t packed, const CombinationBallSet &ballSet)
{
    return PackedTicket::redMask(packed, ballSet.redCount) & ~uint64_t(1);
}

// ------------------------------------------------------------ relation rule

// Whether a row's reds hold every typed number, in whatever order either was
// written. A number typed twice is never held: no row has a red twice.
class RelationRule
{
public:
    RelationRule(const QList<int> &numbers, int mode) : m_numbers(numbers), m_mode(mode)
    {
        m_any = !m_numbers.isEmpty();
        for (int number : m_numbers) {
            if (!fitsMask(number) || (m_whole & bitOf(number)))
                m_distinct = false;
            m_whole |= bitOf(number);
        }
    }

    bool matches(uint64_t reds) const { return m_any && m_distinct && (reds & m_whole) == m_whole; }

    // How many used cells hold a red of the row.
    int heldSlots(uint64_t reds) const
    {
        int held = 0;
        for (int number : m_numbers)
            held += (reds & bitOf(number)) ? 1 : 0;
        return held;
    }

    // Whether the mode takes the row out.
    bool fails(uint64_t reds) const
    {
        switch (m_mode) {
        case 0: return matches(reds);
        case 1: return !matches(reds) && heldSlots(reds) > 0;
        case 2: return !matches(reds);
        default: return false;
        }
    }

private:
    QList<int> m_numbers;
    int m_mode;
    bool m_any = false;
    bool m_distinct = true;
    uint64_t m_whole = 0;
};

QList<int> sortedUsed(const NumberEntry &numbers)
{
    QList<int> sorted = numbers.used();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

RelationRule ruleOfStep(const ReasonStep &step)
{
    QList<int> numbers;
    for (const QVariant &number : step.extra.value(QStringLiteral("numbers")).toList())
        numbers << number.toInt();
    return RelationRule(numbers, step.extra.value(QStringLiteral("mode")).toInt());
}

// ------------------------------------------------------------ history match

// The searched draws as bit sets over draw positions (0 the oldest searched),
// one per red and per blue, so that a row counts its shares with every draw
// in a few word operations.
struct DrawBits
{
    int draws = 0;
    int words = 0;
    std::vector<uint64_t> byRed;    // 64 sets of `words` words
    std::vector<uint64_t> byBlue;   // 64 sets
    std::vector<uint64_t> searched; // every position
    std::vector<uint8_t> blueOf;    // the blue of each position (0 when it cannot be held)

    const uint64_t *red(int number) const { return byRed.data() + size_t(number & 63) * size_t(words); }
    const uint64_t *blue(int number) const { return byBlue.data() + size_t(number & 63) * size_t(words); }
};

DrawBits drawBitsOf(const std::vector<Draw> &searched)
{
    DrawBits bits;
    bits.draws = int(searched.size());
    bits.words = std::max(1, (bits.draws + 63) / 64);
    bits.byRed.assign(size_t(64 * bits.words), 0);
    bits.byBlue.assign(size_t(64 * bits.words), 0);
    bits.searched.assign(size_t(bits.words), 0);
    for (int d = 0; d < bits.draws; ++d) {
        const uint64_t bit = uint64_t(1) << (d & 63);
        const size_t word = size_t(d >> 6);
        bits.searched[word] |= bit;
        for (int red : searched[size_t(d)].reds)
            if (fitsMask(red))
                bits.byRed[size_t(red) * size_t(bits.words) + word] |= bit;
        const int blue = searched[size_t(d)].blue;
        bits.blueOf.push_back(uint8_t(fitsMask(blue) ? blue : 0));
        if (fitsMask(blue))
            bits.byBlue[size_t(blue) * size_t(bits.words) + word] |= bit;
    }
    return bits;
}

// The highest set position of a word set, -1 when empty.
int newest(const uint64_t *set, int words)
{
    for (int w = words - 1; w >= 0; --w)
        if (set[w])
            return w * 64 + 63 - std::countl_zero(set[w]);
    return -1;
}

// The shares of one choice of reds with every searched draw, bit-sliced: the
// best red share M and the draws whose red share is M and M − 1.
class RedShares
{
public:
    RedShares(const DrawBits &bits, bool withBelow)
        : m_bits(bits), m_withBelow(withBelow), m_eqBest(size_t(bits.words)), m_eqBelow(size_t(bits.words)),
          m_planes(size_t(3 * bits.words)), m_headPlanes(size_t(3 * bits.words))
    {
    }

    void compute(uint64_t reds)
    {
        const int words = m_bits.words;
        // Tables list the choices of reds with the largest red changing
        // fastest: the shares of the other reds carry over.
        const uint64_t largest = reds ? uint64_t(1) << (63 - std::countl_zero(reds)) : 0;
        const uint64_t head = reds & ~largest;
        if (!m_hasHead || head != m_head) {
            std::fill(m_headPlanes.begin(), m_headPlanes.end(), 0);
            uint64_t *h0 = m_headPlanes.data();
            for (uint64_t rest = head; rest; rest &= rest - 1)
                add(h0, h0 + words, h0 + 2 * words, m_bits.red(std::countr_zero(rest)));
            m_head = head;
            m_hasHead = true;
        }
        std::copy(m_headPlanes.begin(), m_headPlanes.end(), m_planes.begin());
        uint64_t *c0 = m_planes.data();
        uint64_t *c1 = c0 + words;
        uint64_t *c2 = c1 + words;
        if (largest)
            add(c0, c1, c2, m_bits.red(std::countr_zero(largest)));
        uint64_t any0 = 0, any1 = 0, any2 = 0, any21 = 0, any20 = 0, any10 = 0;
        for (int w = 0; w < words; ++w) {
            any0 |= c0[w];
            any1 |= c1[w];
            any2 |= c2[w];
            any21 |= c2[w] & c1[w];
            any20 |= c2[w] & c0[w];
            any10 |= c1[w] & c0[w];
        }
        m_best = any2 ? 4 + (any21 ? 2 : any20 ? 1 : 0) : any1 ? 2 + (any10 ? 1 : 0) : any0 ? 1 : 0;
        equalTo(m_best, m_eqBest.data());
        if (m_withBelow)
            equalTo(m_best - 1, m_eqBelow.data());
    }

    int best() const { return m_best; }
    const uint64_t *equalBest() const { return m_eqBest.data(); }
    // Only when asked for at construction.
    const uint64_t *equalBelow() const { return m_eqBelow.data(); }

private:
    // A three-bit counter per draw, one plane per bit: += x.
    void add(uint64_t *c0, uint64_t *c1, uint64_t *c2, const uint64_t *x) const
    {
        for (int w = 0; w < m_bits.words; ++w) {
            const uint64_t carry0 = c0[w] & x[w];
            c0[w] ^= x[w];
            const uint64_t carry1 = c1[w] & carry0;
            c1[w] ^= carry0;
            c2[w] |= carry1;
        }
    }

    void equalTo(int level, uint64_t *out) const
    {
        const int words = m_bits.words;
        if (level < 0) {
            std::fill(out, out + words, 0);
            return;
        }
        const uint64_t *c0 = m_planes.data();
        const uint64_t *c1 = c0 + words;
        const uint64_t *c2 = c1 + words;
        const uint64_t f0 = (level & 1) ? 0 : ~uint64_t(0);
        const uint64_t f1 = (level & 2) ? 0 : ~uint64_t(0);
        const uint64_t f2 = (level & 4) ? 0 : ~uint64_t(0);
        for (int w = 0; w < words; ++w)
            out[w] = (c0[w] ^ f0) & (c1[w] ^ f1) & (c2[w] ^ f2) & m_bits.searched[size_t(w)];
    }

    const DrawBits &m_bits;
    bool m_withBelow;
    std::vector<uint64_t> m_eqBest, m_eqBelow, m_planes, m_headPlanes;
    uint64_t m_head = 0;
    bool m_hasHead = false;
    int m_best = 0;
};

// The best share of a row with the searched draws and the position of the
// newest draw giving it (-1 when the share is 0).
struct Match
{
    int share = 0;
    int draw = -1;
};

// What the blues of one choice of reds add: for each blue the newest draw of
// best red share M with that blue (share M + 1), and the newest draw of
// share M − 1 with that blue newer than every draw of share M (a tie at M,
// the newer draw winning). Worked out once per choice of reds by walking the
// few draws of those two levels, newest first.
class BlueShares
{
public:
    void compute(const RedShares &shares, const DrawBits &bits)
    {
        ++m_stamp;
        m_best = shares.best();
        m_newestBest = newest(shares.equalBest(), bits.words);
        walk(shares.equalBest(), bits, -1, m_plusOne);
        if (m_best > 0)
            walk(shares.equalBelow(), bits, m_newestBest, m_tie);
    }

    Match of(int blue) const
    {
        const size_t b = size_t(blue & 63);
        if (blue && m_plusOneStamp[b] == m_stamp)
            return {m_best + 1, m_plusOne[b]};
        if (m_best == 0)
            return {};
        const int tie = blue && m_tieStamp[b] == m_stamp ? m_tie[b] : -1;
        return {m_best, std::max(m_newestBest, tie)};
    }

private:
    template <size_t N>
    void walk(const uint64_t *set, const DrawBits &bits, int above, std::array<int, N> &newestOf)
    {
        std::array<uint32_t, 64> &stamps = &newestOf == &m_plusOne ? m_plusOneStamp : m_tieStamp;
        for (int w = bits.words - 1; w >= 0; --w) {
            for (uint64_t word = set[w]; word;) {
                const int top = 63 - std::countl_zero(word);
                word &= ~(uint64_t(1) << top);
                const int d = w * 64 + top;
                if (d <= above)
                    return;
                const size_t blue = bits.blueOf[size_t(d)];
                if (blue && stamps[blue] != m_stamp) {
                    stamps[blue] = m_stamp;
                    newestOf[blue] = d;
                }
            }
        }
    }

    uint32_t m_stamp = 0;
    int m_best = 0;
    int m_newestBest = -1;
    std::array<int, 64> m_plusOne{}, m_tie{};
    std::array<uint32_t, 64> m_plusOneStamp{}, m_tieStamp{};
};

// The reason's match of one row, from the draws the step kept (newest first).
Match matchFromStep(const ReasonStep &step, uint64_t packed, const CombinationBallSet &ballSet, int &issue)
{
    const Ticket ticket = ticketOf(packed, ballSet);
    const QVariantList draws = step.extra.value(QStringLiteral("draws")).toList();
    const QVariantList issues = step.extra.value(QStringLiteral("issues")).toList();
    Match best;
    issue = 0;
    for (qsizetype d = 0; d < draws.size(); ++d) {
        const uint64_t draw = draws.at(d).toULongLong();
        int share = std::popcount(ticket.reds & (draw & ((uint64_t(1) << 56) - 1)));
        if (ticket.blue && ticket.blue == int(draw >> 56))
            ++share;
        if (share > best.share) {
            best = {share, int(d)};
            issue = issues.value(d).toInt();
        }
    }
    return best;
}

} // namespace

// ------------------------------------------------------------------ entries

int NumberEntry::usedSlots() const
{
    const std::optional<double> count = TextNumbers::strict(countText);
    if (!count || !std::isfinite(*count) || *count <= 0)
        return 0;
    // i ≤ count − 1 for i = 0, 1, …: the whole part of a fraction.
    const double used = std::floor(*count - 1) + 1;
    return int(std::clamp(used, 0.0, double(Slots)));
}

QList<int> NumberEntry::used() const
{
    QList<int> numbers;
    for (int i = 0; i < usedSlots(); ++i)
        numbers << cells[size_t(i)];
    return numbers;
}

NumberEntry NumberEntry::of(const QString &countText, const QList<int> &numbers)
{
    NumberEntry entry;
    entry.countText = countText;
    for (int i = 0; i < std::min<int>(Slots, int(numbers.size())); ++i)
        entry.cells[size_t(i)] = numbers.at(i);
    return entry;
}

// ----------------------------------------------------------------- relation

QString relationPattern(const NumberEntry &numbers)
{
    QString pattern;
    for (int number : sortedUsed(numbers))
        pattern += QLatin1Char('*') + twoDigits(number) + QLatin1Char('*');
    return pattern;
}

qint64 relation(CombinationTable &table, int modeIndex, const NumberEntry &numbers, const QString &caption,
                bool marksOnly)
{
    CombinationCommands::saveUndoPoint(table);
    const QList<int> sorted = sortedUsed(numbers);
    const RelationRule rule(sorted, modeIndex);
    const CombinationBallSet ballSet = table.ballSet();
    const QString text = caption + relationPattern(numbers);
    const bool judgesEveryRow = !ballSet.hasBlue && !marksOnly;

    const uint64_t *balls = table.packedData();
    // Every row is judged (a test that skipped the rows out would branch on
    // them); the rows out are dropped afterwards, a word at a time.
    CombinationBits failing = CombinationBits::fromRows(
        table.rowCount(), [&](qint64 row) { return rule.fails(redsOf(balls[row], ballSet)); });
    if (!judgesEveryRow)
        failing.clearWhere(table.unslt());

    if (marksOnly) {
        table.writableUnslt().setWhere(failing);
        return failing.count();
    }
    if (!judgesEveryRow)
        return CombinationCommands::markOut(table, failing, ReasonStep::fixed(ReasonStep::Kind::Replace, text));

    // Red-only: every matching row gets the reason appended, rows already out
    // included; which rows and how often follows from the ticket alone.
    const qint64 before = table.unslt().count();
    if (failing.none())
        return 0;
    table.writableUnslt().setWhere(failing);
    ReasonStep step;
    step.kind = ReasonStep::Kind::Append;
    step.renderer = RelationRenderer;
    step.text = text;
    step.caption = caption;
    QVariantList list;
    for (int number : sorted)
        list << number;
    step.extra.insert(QStringLiteral("numbers"), list);
    step.extra.insert(QStringLiteral("mode"), modeIndex);
    table.writableReasons().modifyDerived(step);
    return table.unslt().count() - before;
}

// -------------------------------------------------------------------- group

qint64 group(CombinationTable &table, const GroupInputs &inputs)
{
    CombinationCommands::saveUndoPoint(table);
    const CombinationBallSet ballSet = table.ballSet();
    const QList<int> numbers = inputs.numbers.used();
    const QList<int> bankers = inputs.bankers.used();
    const int k = inputs.groupSize;
    const qint64 rows = table.rowCount();

    // The numbers as a mask with a weight per number (a number typed twice
    // counts twice); numbers no ticket can hold count for nothing, a banker
    // no ticket can hold is lacked by every row.
    uint64_t numberMask = 0;
    std::array<int, 64> weight{};
    for (int number : numbers)
        if (fitsMask(number)) {
            numberMask |= bitOf(number);
            ++weight[size_t(number)];
        }
    const bool weighted = std::popcount(numberMask) != int(numbers.size());
    uint64_t bankerMask = 0;
    bool bankerNobodyHolds = false;
    for (int banker : bankers) {
        bankerMask |= bitOf(banker);
        bankerNobodyHolds |= !fitsMask(banker);
    }

    int32_t *sknum = inputs.marksOnly ? nullptr : table.writableSKnum().overwriteAll();
    const uint64_t *balls = table.packedData();
    const CombinationBits &out = table.unslt();
    // Per row still in: whether it holds k of the numbers, and whether it lacks a banker.
    const auto [reaching, lacking] = CombinationBits::fromRows<2>(rows, [&](qint64 row) -> std::array<bool, 2> {
        if (out.test(row)) {
            if (sknum)
                sknum[row] = 0;
            return {false, false};
        }
        const uint64_t held = redsOf(balls[row], ballSet);
        int count = 0;
        if (!weighted) {
            count = std::popcount(held & numberMask);
        } else {
            for (uint64_t hit = held & numberMask; hit; hit &= hit - 1)
                count += weight[size_t(std::countr_zero(hit))];
        }
        if (sknum)
            sknum[row] = count;
        return {count >= k, bankerNobodyHolds || (held & bankerMask) != bankerMask};
    });

    // The rows that reach k holding every banker.
    const CombinationBits matching = CombinationBits::andNot(reaching, lacking);
    if (inputs.marksOnly) {
        CombinationBits dropped = matching;
        if (inputs.kept) {
            dropped = table.unslt();
            dropped.invert();
            dropped.clearWhere(matching);
        }
        table.writableUnslt().setWhere(dropped);
        return dropped.count();
    }
    const CombinationBits withoutBanker = CombinationBits::both(reaching, lacking);
    const QString groupText = QString::number(k) + QStringLiteral("个一组");
    ReasonLog &reasons = table.writableReasons();
    if (!inputs.kept) {
        QString list;
        for (int number : numbers)
            list += QLatin1Char(' ') + QString::number(number);
        // Rows reaching k that lack a banker stay in, with a blank reason.
        if (!withoutBanker.none())
            reasons.replace(ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral(" ")), withoutBanker);
        return CombinationCommands::markOut(
            table, matching,
            ReasonStep::fixed(ReasonStep::Kind::Replace, inputs.caption + list + QStringLiteral("  ") + groupText));
    }

    CombinationBits in = table.unslt();
    in.invert();
    const CombinationBits below = CombinationBits::andNot(in, reaching);
    if (!matching.none())
        reasons.clear(matching);
    qint64 marked =
        CombinationCommands::markOut(table, below, ReasonStep::fixed(ReasonStep::Kind::Replace, inputs.caption + groupText));
    marked += CombinationCommands::markOut(
        table, withoutBanker,
        ReasonStep::fixed(ReasonStep::Kind::Replace,
                          inputs.caption + QStringLiteral("  ") + inputs.bankers.countText + QStringLiteral("胆")));
    return marked;
}

// ------------------------------------------------------- template exclusion

qint64 excludeTemplate(CombinationTable &table, const CombinationTable &templateTable)
{
    // The template's tickets in ascending order (the template command keeps
    // them so); each chunk of rows walks them with a cursor that gallops
    // forward while the rows ascend, as generated tables do, and searches
    // afresh where a ticket list goes back.
    const uint64_t *first = templateTable.packedData();
    const uint64_t *last = first + templateTable.rowCount();
    std::vector<uint64_t> sorted;
    if (!std::is_sorted(first, last)) {
        sorted.assign(first, last);
        std::sort(sorted.begin(), sorted.end());
        first = sorted.data();
        last = first + sorted.size();
    }
    const qint64 rows = table.rowCount();
    if (first == last || rows == 0)
        return 0;
    const uint64_t *balls = table.packedData();
    const CombinationBits &out = table.unslt();
    const CombinationBits listed = CombinationBits::fromRows(
        rows, [&, cursor = first, previous = uint64_t(0)](qint64 row) mutable {
            if (out.test(row))
                return false;
            const uint64_t key = balls[row];
            if (key < previous) {
                cursor = std::lower_bound(first, last, key);
            } else {
                ptrdiff_t step = 1;
                while (step < last - cursor && cursor[step] < key)
                    step *= 2;
                cursor = std::lower_bound(cursor, cursor + std::min<ptrdiff_t>(step + 1, last - cursor), key);
            }
            previous = key;
            return cursor != last && *cursor == key;
        });
    const qint64 count = listed.count();
    table.writableUnslt().setWhere(listed);
    return count;
}

// ------------------------------------------------------------ history match

std::vector<Draw> drawsOf(const HistoryCache &history)
{
    std::vector<Draw> draws;
    draws.reserve(size_t(std::max(0, history.drawCount())));
    for (int d = 1; d <= history.drawCount(); ++d) {
        Draw draw;
        draw.issue = history.issue(d);
        for (int k = 0; k < 6; ++k)
            draw.reds[size_t(k)] = history.red(d, k + 1);
        draw.blue = history.blue(d);
        draws.push_back(draw);
    }
    return draws;
}

int searchedDraws(const QString &searchedText, int drawCount)
{
    const std::optional<double> k = TextNumbers::strict(searchedText);
    if (!k || !std::isfinite(*k) || *k < 1)
        return 0;
    return int(std::min(std::floor(*k), double(std::max(0, drawCount))));
}

qint64 historyMatch(CombinationTable &table, const std::vector<Draw> &draws, const HistoryInputs &inputs)
{
    CombinationCommands::saveUndoPoint(table);
    const int searched = searchedDraws(inputs.searchedText, int(draws.size()));
    const std::vector<Draw> window(draws.end() - searched, draws.end());
    const DrawBits bits = drawBitsOf(window);
    const CombinationBallSet ballSet = table.ballSet();
    const qint64 rows = table.rowCount();
    const uint64_t blueMask = ballSet.hasBlue ? uint64_t(0xff) << PackedTicket::shiftOf(ballSet.blueFig()) : 0;

    int32_t *canshu = inputs.marksOnly ? nullptr : table.writableCanshu().overwriteAll();
    // Every row of JSqihao is written into a fresh block (the old one may be
    // shared with a snapshot being persisted): the rows without a share keep
    // their old value.
    const CombinationIntColumn oldIssues = table.jsqihao();
    const int32_t *oldIssue = oldIssues.constData();
    int32_t *jsqihao = inputs.marksOnly ? nullptr : table.writableJSqihao().overwriteAll();
    const uint64_t *balls = table.packedData();
    const CombinationBits &out = table.unslt();
    // The blues of one choice of reds lie together in generated tables: the
    // test keeps the red shares of the last reds it saw.
    const CombinationBits failing = CombinationBits::fromRows(
        rows, [&, shares = RedShares(bits, ballSet.hasBlue), blues = BlueShares(), computed = false,
               computedReds = uint64_t(0)](qint64 row) mutable {
            if (out.test(row)) {
                if (canshu) {
                    canshu[row] = 0;
                    jsqihao[row] = oldIssue ? oldIssue[row] : CombinationIntColumn::Null;
                }
                return false;
            }
            const uint64_t reds = balls[row] & ~blueMask;
            if (!computed || reds != computedReds) {
                shares.compute(PackedTicket::redMask(reds, ballSet.redCount) & ~uint64_t(1));
                if (ballSet.hasBlue)
                    blues.compute(shares, bits);
                computed = true;
                computedReds = reds;
            }
            const int blue = ballSet.hasBlue ? PackedTicket::ball(balls[row], ballSet.blueFig()) : 0;
            const Match match = ballSet.hasBlue ? blues.of(blue)
                : shares.best() > 0             ? Match{shares.best(), newest(shares.equalBest(), bits.words)}
                                                : Match{};
            if (canshu) {
                canshu[row] = match.share;
                jsqihao[row] = match.share > 0 ? window[size_t(match.draw)].issue
                    : oldIssue                 ? oldIssue[row]
                                               : CombinationIntColumn::Null;
            }
            return match.share >= inputs.shared;
        });

    if (inputs.marksOnly) {
        const CombinationBits marked = CombinationBits::andNot(failing, table.unslt());
        table.writableUnslt().setWhere(marked);
        return marked.count();
    }
    ReasonStep step;
    step.kind = ReasonStep::Kind::Replace;
    step.renderer = HistoryRenderer;
    step.caption = inputs.caption;
    step.boundsText = inputs.searchedText;
    QVariantList keptDraws, issues;
    // Newest first, the order of the search.
    for (auto draw = window.rbegin(); draw != window.rend(); ++draw) {
        uint64_t word = uint64_t(fitsMask(draw->blue) ? draw->blue : 0) << 56;
        for (int red : draw->reds)
            word |= bitOf(red) & ((uint64_t(1) << 56) - 1);
        keptDraws << qulonglong(word);
        issues << draw->issue;
    }
    step.extra.insert(QStringLiteral("draws"), keptDraws);
    step.extra.insert(QStringLiteral("issues"), issues);
    return CombinationCommands::markOut(table, failing, step);
}

// ------------------------------------------------------------------ reasons

void registerReasonRenderers()
{
    ReasonLog::registerRenderer(
        RelationRenderer,
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            const RelationRule rule = ruleOfStep(step);
            if (step.extra.value(QStringLiteral("mode")).toInt() != 1)
                return step.text;
            return step.text.repeated(rule.heldSlots(redsOf(table.packed(row), table.ballSet())));
        },
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            return ruleOfStep(step).fails(redsOf(table.packed(row), table.ballSet()));
        });
    ReasonLog::registerRenderer(HistoryRenderer, [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
        int issue = 0;
        const Match match = matchFromStep(step, table.packed(row), table.ballSet(), issue);
        return step.caption + QStringLiteral(" 检索前 ") + step.boundsText + QStringLiteral(" 期") + QString::number(issue)
            + QStringLiteral("期 有") + QString::number(match.share) + QStringLiteral("码相同");
    });
}

} // namespace NumberFilters
