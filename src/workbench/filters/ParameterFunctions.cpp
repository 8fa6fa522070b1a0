#include "workbench/filters/ParameterFunctions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace {

// The high bit of the byte of every red position ticked in `ticked` (bit
// k-1 for position k), so that a test made on all number bytes at once keeps
// only those positions.
constexpr std::array<uint64_t, 128> positionHighBits()
{
    std::array<uint64_t, 128> masks{};
    for (unsigned ticked = 0; ticked < 128; ++ticked)
        for (int position = 1; position <= 7; ++position)
            if ((ticked >> (position - 1)) & 1u)
                masks[ticked] |= uint64_t(0x80) << PackedTicket::shiftOf(position);
    return masks;
}

constexpr std::array<uint64_t, 128> PositionHighBits = positionHighBits();

// How many bytes have their high bit set, all other bits being clear: the
// bits moved to the bytes' low ends are summed into the top byte.
constexpr int32_t bytesWithHighBit(uint64_t highBits)
{
    return int32_t(((highBits >> 7) * 0x0101010101010101ull) >> 56);
}

// The reds a parameter reads: fig1..fig6 of a ticket of six reds, all seven
// of a compound ticket.
constexpr int MostReds = 7;

uint64_t tickedRedBytes(const FilterContext &context)
{
    const int reds = context.ballSet.redCount < MostReds ? context.ballSet.redCount : MostReds;
    return PositionHighBits[context.tickedPositions & ((1u << reds) - 1u)];
}

} // namespace

namespace ParameterFunctions {

int32_t zone2Count(uint64_t packed, const FilterContext &context)
{
    // All number bytes at once (numbers stay below 128): a byte's high bit
    // tells 12 <= n, then n <= 22, without a borrow crossing into the next byte.
    constexpr uint64_t High = 0x8080808080808080ull;
    constexpr uint64_t Twelve = 0x0c0c0c0c0c0c0c0cull;
    constexpr uint64_t TwentyTwo = 0x1616161616161616ull;
    const uint64_t atLeast12 = ((packed | High) - Twelve) & High;
    const uint64_t atMost22 = ((TwentyTwo | High) - packed) & High;
    return bytesWithHighBit(atLeast12 & atMost22 & tickedRedBytes(context));
}

namespace {

// The reds a parameter reads: as many as the ball set holds, up to seven.
int redsOf(const FilterContext &context)
{
    return context.ballSet.redCount < MostReds ? context.ballSet.redCount : MostReds;
}

// Sums w * term(red) over the ticked reds.
template <typename Term>
int32_t sumOverTickedReds(uint64_t packed, const FilterContext &context, Term term)
{
    int32_t sum = 0;
    const int reds = redsOf(context);
    for (int position = 1; position <= reds; ++position)
        if (context.positionTicked(position))
            sum += term(PackedTicket::ball(packed, position));
    return sum;
}

// The same over the reds and then the blue at position 7 (ChkBt(7)).
template <typename RedTerm, typename BlueTerm>
int32_t sumOverTickedBalls(uint64_t packed, const FilterContext &context, RedTerm redTerm, BlueTerm blueTerm)
{
    int32_t sum = sumOverTickedReds(packed, context, redTerm);
    const int blueFig = context.ballSet.blueFig();
    if (blueFig > 0 && context.positionTicked(blueFig))
        sum += blueTerm(PackedTicket::ball(packed, blueFig));
    return sum;
}

// The units digit of every number a row can hold, without a division per red.
constexpr std::array<uint8_t, 256> UnitsDigit = [] {
    std::array<uint8_t, 256> digits{};
    for (int n = 0; n < 256; ++n)
        digits[size_t(n)] = uint8_t(n % 10);
    return digits;
}();

bool isNewestRed(const FilterContext &context, int number)
{
    return number < 64 && ((context.newestReds >> number) & 1u);
}

// Most parameters add up a term of each ticked number that depends on the
// number and the context alone. The scalar form sums the terms; the batch
// form (termBatch) works the term out once for every number a byte can hold
// and then sums table entries, with no test or branch per position.
using NumberTerm = int32_t (*)(int number, const FilterContext &context);

template <NumberTerm RedTerm>
int32_t sumOfRedTerms(uint64_t packed, const FilterContext &context)
{
    return sumOverTickedReds(packed, context, [&context](int red) { return RedTerm(red, context); });
}

template <NumberTerm RedTerm, NumberTerm BlueTerm>
int32_t sumOfBallTerms(uint64_t packed, const FilterContext &context)
{
    return sumOverTickedBalls(
        packed, context, [&context](int red) { return RedTerm(red, context); },
        [&context](int blue) { return BlueTerm(blue, context); });
}

using TermTable = std::array<int32_t, 256>;

// The values written are nothing the loops read (restrict), so the shifts
// and tables stay in registers instead of being read again after each store.
template <int Positions>
void sumTables(const uint64_t *packed, int32_t *__restrict values, qint64 count, const std::array<int, 8> &shifts,
               const std::array<const int32_t *, 8> &tables)
{
    for (qint64 i = 0; i < count; ++i) {
        const uint64_t row = packed[i];
        int32_t sum = 0;
        for (int k = 0; k < Positions; ++k)
            sum += tables[size_t(k)][(row >> shifts[size_t(k)]) & 0xff];
        values[i] = sum;
    }
}

template <int... Positions>
void sumTablesOf(int positions, const uint64_t *packed, int32_t *values, qint64 count,
                 const std::array<int, 8> &shifts, const std::array<const int32_t *, 8> &tables,
                 std::integer_sequence<int, Positions...>)
{
    ((positions == Positions ? sumTables<Positions>(packed, values, count, shifts, tables) : void()), ...);
}

// The common case: every red ticked, so the reds' places are known here and
// the shifts are constants; the blue's place is the one shift left to read.
template <int Reds, bool WithBlue>
void sumEveryRed(const uint64_t *packed, int32_t *__restrict values, qint64 count, const int32_t *redTerms,
                 const int32_t *blueTerms, int blueShift)
{
    for (qint64 i = 0; i < count; ++i) {
        const uint64_t row = packed[i];
        int32_t sum = 0;
        for (int position = 1; position <= Reds; ++position)
            sum += redTerms[(row >> PackedTicket::shiftOf(position)) & 0xff];
        if constexpr (WithBlue)
            sum += blueTerms[(row >> blueShift) & 0xff];
        values[i] = sum;
    }
}

// The batch of sumOfRedTerms<RedTerm> (BlueTerm null) or of
// sumOfBallTerms<RedTerm, BlueTerm>: the same positions in the same order.
template <NumberTerm RedTerm, NumberTerm BlueTerm = nullptr>
void termBatch(const uint64_t *packed, int32_t *values, qint64 count, const FilterContext &context)
{
    TermTable redTerms;
    TermTable blueTerms;
    for (int number = 0; number < int(redTerms.size()); ++number)
        redTerms[size_t(number)] = RedTerm(number, context);
    std::array<int, 8> shifts{};
    std::array<const int32_t *, 8> tables{};
    int positions = 0;
    const int reds = redsOf(context);
    for (int position = 1; position <= reds; ++position)
        if (context.positionTicked(position)) {
            shifts[size_t(positions)] = PackedTicket::shiftOf(position);
            tables[size_t(positions++)] = redTerms.data();
        }
    if constexpr (BlueTerm != nullptr) {
        const int blueFig = context.ballSet.blueFig();
        if (blueFig > 0 && context.positionTicked(blueFig)) {
            for (int number = 0; number < int(blueTerms.size()); ++number)
                blueTerms[size_t(number)] = BlueTerm(number, context);
            shifts[size_t(positions)] = PackedTicket::shiftOf(blueFig);
            tables[size_t(positions++)] = blueTerms.data();
        }
    }
    const bool withBlue = positions > 0 && tables[size_t(positions - 1)] == blueTerms.data();
    const int redPositions = withBlue ? positions - 1 : positions;
    if (redPositions == reds && (reds == 6 || reds == 7)) {
        const int blueShift = withBlue ? shifts[size_t(positions - 1)] : 0;
        if (reds == 6 && withBlue)
            sumEveryRed<6, true>(packed, values, count, redTerms.data(), blueTerms.data(), blueShift);
        else if (reds == 6)
            sumEveryRed<6, false>(packed, values, count, redTerms.data(), blueTerms.data(), blueShift);
        else if (withBlue)
            sumEveryRed<7, true>(packed, values, count, redTerms.data(), blueTerms.data(), blueShift);
        else
            sumEveryRed<7, false>(packed, values, count, redTerms.data(), blueTerms.data(), blueShift);
        return;
    }
    sumTablesOf(positions, packed, values, count, shifts, tables, std::make_integer_sequence<int, 9>());
}

int32_t numberItself(int number, const FilterContext &) { return number; }
int32_t unitsDigitOf(int number, const FilterContext &) { return UnitsDigit[size_t(number)]; }
int32_t evenNumber(int number, const FilterContext &) { return (number & 1) ? 0 : number; }
int32_t oddNumber(int number, const FilterContext &) { return (number & 1) ? number : 0; }
// red <= RedMax / 2 as an exact division, in whole numbers.
int32_t smallRed(int number, const FilterContext &context) { return 2 * number <= context.redMax ? number : 0; }
int32_t bigRed(int number, const FilterContext &context) { return 2 * number > context.redMax ? number : 0; }
int32_t isRepeat(int number, const FilterContext &context) { return int32_t(isNewestRed(context, number)); }
int32_t isInInterval(int number, const FilterContext &context)
{
    return int32_t(number > context.intervalLow && number <= context.intervalHigh);
}
int32_t omissionOf(int number, const FilterContext &context)
{
    return number < int(context.redOmission.size()) ? context.redOmission[size_t(number)] : 0;
}
int32_t isBigRed(int number, const FilterContext &context) { return int32_t(2 * number > context.redMax); }
int32_t isBigBlue(int number, const FilterContext &context) { return int32_t(2 * number > context.blueMax); }
int32_t isEven(int number, const FilterContext &) { return int32_t((number & 1) == 0); }
int32_t hasBigUnits(int number, const FilterContext &) { return int32_t(UnitsDigit[size_t(number)] > 4); }
int32_t isInZone1(int number, const FilterContext &) { return int32_t(number > -1 && number <= 11); }
int32_t isInZone3(int number, const FilterContext &) { return int32_t(number > 22 && number <= 33); }
int32_t isDiv3(int number, const FilterContext &) { return int32_t(number % 3 == 0); }
int32_t isDiv5(int number, const FilterContext &) { return int32_t(number % 5 == 0); }

} // namespace

int32_t weightedSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<numberItself>(packed, context);
}

int32_t tailSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<unitsDigitOf>(packed, context);
}

int32_t evenSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<evenNumber>(packed, context);
}

int32_t oddSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<oddNumber>(packed, context);
}

int32_t smallSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<smallRed>(packed, context);
}

int32_t bigSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<bigRed>(packed, context);
}

int32_t repeatCount(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isRepeat>(packed, context);
}

int32_t acValue(uint64_t packed, const FilterContext &context)
{
    int values[MostReds];
    int n = 0;
    const int reds = redsOf(context);
    for (int position = 1; position <= reds; ++position)
        if (context.positionTicked(position))
            values[n++] = PackedTicket::ball(packed, position);
    if (n == 0)
        return 1;
    // Generated rows ascend and hold reds below 64: the differences from value
    // i to every later value are the bits of the values' mask shifted down by
    // value i. Ticket-list rows may be in any order: every pair, signed.
    bool ascending = values[n - 1] < 64;
    for (int i = 1; i < n; ++i)
        ascending &= values[i - 1] < values[i];
    int distinct = 0;
    if (ascending) {
        uint64_t mask = 0;
        for (int i = 0; i < n; ++i)
            mask |= uint64_t(1) << values[i];
        uint64_t differences = 0;
        for (int i = 0; i < n; ++i)
            differences |= mask >> values[i];
        distinct = std::popcount(differences & ~uint64_t(1));
    } else {
        std::array<uint64_t, 8> seen{};
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i) {
                const int shifted = values[j] - values[i] + 256;
                seen[size_t(shifted) >> 6] |= uint64_t(1) << (shifted & 63);
            }
        for (uint64_t word : seen)
            distinct += std::popcount(word);
    }
    return distinct - (n - 1);
}

int32_t intervalCount(uint64_t packed, const FilterContext &context)
{
    if (context.intervalSetMode) {
        int32_t count = 0;
        const int reds = redsOf(context);
        for (int position = 1; position <= reds; ++position)
            count += int32_t(context.intervalSetLists(PackedTicket::ball(packed, position)));
        return count;
    }
    return sumOfRedTerms<isInInterval>(packed, context);
}

void prepareIntervalSet(FilterContext &context)
{
    context.intervalSetMask = {};
    for (int number : listedNumbers(context.intervalSet))
        if (number >= 0 && number < 256)
            context.intervalSetMask[size_t(number) >> 6] |= uint64_t(1) << (number & 63);
}

int32_t omissionRange(uint64_t packed, const FilterContext &context)
{
    int32_t largest = 0;
    int32_t smallest = 99;
    const int reds = redsOf(context);
    for (int position = 1; position <= reds; ++position) {
        if (!context.positionTicked(position))
            continue;
        const int red = PackedTicket::ball(packed, position);
        if (red >= int(context.redOmission.size()))
            continue;
        const int32_t omission = context.redOmission[size_t(red)];
        if (omission > largest)
            largest = omission;
        if (omission < smallest)
            smallest = omission;
    }
    return largest - smallest;
}

int32_t omissionSum(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<omissionOf>(packed, context);
}

int32_t sameTailCount(uint64_t packed, const FilterContext &context)
{
    unsigned digits = 0;
    const int reds = redsOf(context);
    for (int position = 1; position <= reds; ++position)
        if (context.positionTicked(position))
            digits |= 1u << UnitsDigit[size_t(PackedTicket::ball(packed, position))];
    return 6 - std::popcount(digits);
}

int32_t redBlueBigCount(uint64_t packed, const FilterContext &context)
{
    return sumOfBallTerms<isBigRed, isBigBlue>(packed, context);
}

int32_t redBlueRepeatCount(uint64_t packed, const FilterContext &context)
{
    return sumOfBallTerms<isRepeat, isRepeat>(packed, context);
}

int32_t redBlueEvenCount(uint64_t packed, const FilterContext &context)
{
    return sumOfBallTerms<isEven, isEven>(packed, context);
}

int32_t redBlueSum(uint64_t packed, const FilterContext &context)
{
    return sumOfBallTerms<numberItself, numberItself>(packed, context);
}

int32_t consecutiveCount(uint64_t packed, const FilterContext &context)
{
    int32_t count = 0;
    const int reds = redsOf(context);
    for (int position = 1; position < reds; ++position)
        if (context.positionTicked(position) && context.positionTicked(position + 1))
            count += int32_t(PackedTicket::ball(packed, position + 1) - PackedTicket::ball(packed, position) == 1);
    return count;
}

int32_t evenCount(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isEven>(packed, context);
}

int32_t bigCount(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isBigRed>(packed, context);
}

int32_t bigUnitsCount(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<hasBigUnits>(packed, context);
}

int32_t tickedRedsIn(uint64_t packed, const FilterContext &context, int low, int high)
{
    return sumOverTickedReds(packed, context, [low, high](int red) { return int32_t(red > low && red <= high); });
}

int32_t zone1Count(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isInZone1>(packed, context);
}

int32_t zone3Count(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isInZone3>(packed, context);
}

int32_t div3Count(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isDiv3>(packed, context);
}

int32_t div5Count(uint64_t packed, const FilterContext &context)
{
    return sumOfRedTerms<isDiv5>(packed, context);
}

int32_t sumUnitsDigit(uint64_t packed, const FilterContext &context)
{
    return weightedSum(packed, context) % 10;
}

int32_t maxGap(uint64_t packed, const FilterContext &context)
{
    const int reds = redsOf(context);
    int previous = 0;
    bool haveGap = false;
    int32_t largest = 0;
    for (int position = 1; position <= reds; ++position) {
        if (!context.positionTicked(position))
            continue;
        const int red = PackedTicket::ball(packed, position);
        if (previous > 0) {
            const int32_t gap = red - PackedTicket::ball(packed, previous);
            largest = haveGap ? std::max(largest, gap) : gap;
            haveGap = true;
        }
        previous = position;
    }
    return largest;
}

int32_t firstLastSpan(uint64_t packed, const FilterContext &context)
{
    const int reds = redsOf(context);
    int first = 0;
    int last = 0;
    for (int position = 1; position <= reds; ++position)
        if (context.positionTicked(position)) {
            if (first == 0)
                first = position;
            last = position;
        }
    if (first == 0)
        return 0;
    return PackedTicket::ball(packed, last) - PackedTicket::ball(packed, first);
}

int32_t bluePosition(uint64_t packed, const FilterContext &context)
{
    const int blueFig = context.ballSet.blueFig();
    return blueFig > 0 ? PackedTicket::ball(packed, blueFig) : 0;
}

namespace {

// flatten: the function and what it calls are compiled into the loop, so
// that the row loop has no calls.
template <ParameterFunction Function>
[[gnu::flatten]] void inlinedBatch(const uint64_t *packed, int32_t *__restrict values, qint64 count,
                                   const FilterContext &context)
{
    // The values written are nothing the function reads (restrict): what it
    // derives from the context alone is worked out once, before the loop,
    // and the loop itself can take several rows at a time.
    for (qint64 i = 0; i < count; ++i)
        values[i] = Function(packed[i], context);
}

struct BatchOf
{
    ParameterFunction function;
    ParameterBatch batch;
};

template <ParameterFunction Function>
constexpr BatchOf batchEntry()
{
    return {Function, &inlinedBatch<Function>};
}

// A parameter that sums terms of its numbers, by tables of the terms.
template <ParameterFunction Function, NumberTerm RedTerm, NumberTerm BlueTerm = nullptr>
constexpr BatchOf termEntry()
{
    return {Function, &termBatch<RedTerm, BlueTerm>};
}

void intervalCountBatch(const uint64_t *packed, int32_t *values, qint64 count, const FilterContext &context)
{
    // The number-set mode reads every red, ticked or not.
    if (context.intervalSetMode)
        inlinedBatch<&intervalCount>(packed, values, count, context);
    else
        termBatch<isInInterval>(packed, values, count, context);
}

void sumUnitsDigitBatch(const uint64_t *packed, int32_t *values, qint64 count, const FilterContext &context)
{
    termBatch<numberItself>(packed, values, count, context);
    for (qint64 i = 0; i < count; ++i)
        values[i] %= 10;
}

} // namespace

ParameterBatch batchOf(ParameterFunction function)
{
    static const BatchOf batches[] = {
        batchEntry<&zone2Count>(),
        termEntry<&weightedSum, numberItself>(),
        termEntry<&tailSum, unitsDigitOf>(),
        termEntry<&evenSum, evenNumber>(),
        termEntry<&oddSum, oddNumber>(),
        termEntry<&smallSum, smallRed>(),
        termEntry<&bigSum, bigRed>(),
        termEntry<&repeatCount, isRepeat>(),
        batchEntry<&acValue>(),
        {&intervalCount, &intervalCountBatch},
        batchEntry<&omissionRange>(),
        termEntry<&omissionSum, omissionOf>(),
        batchEntry<&sameTailCount>(),
        termEntry<&redBlueBigCount, isBigRed, isBigBlue>(),
        termEntry<&redBlueRepeatCount, isRepeat, isRepeat>(),
        termEntry<&redBlueEvenCount, isEven, isEven>(),
        termEntry<&redBlueSum, numberItself, numberItself>(),
        batchEntry<&consecutiveCount>(),
        termEntry<&evenCount, isEven>(),
        termEntry<&bigCount, isBigRed>(),
        termEntry<&bigUnitsCount, hasBigUnits>(),
        termEntry<&zone1Count, isInZone1>(),
        termEntry<&zone3Count, isInZone3>(),
        termEntry<&div3Count, isDiv3>(),
        termEntry<&div5Count, isDiv5>(),
        {&sumUnitsDigit, &sumUnitsDigitBatch},
        batchEntry<&maxGap>(),
        batchEntry<&firstLastSpan>(),
        batchEntry<&bluePosition>(),
        batchEntry<&numberAt<1>>(),
        batchEntry<&numberAt<2>>(),
        batchEntry<&numberAt<3>>(),
        batchEntry<&numberAt<4>>(),
        batchEntry<&numberAt<5>>(),
        batchEntry<&numberAt<6>>(),
        batchEntry<&numberAt<7>>(),
        batchEntry<&parityAt<1>>(),
        batchEntry<&parityAt<2>>(),
        batchEntry<&parityAt<3>>(),
        batchEntry<&parityAt<4>>(),
        batchEntry<&parityAt<5>>(),
        batchEntry<&parityAt<6>>(),
        batchEntry<&blueParity>(),
    };
    for (const BatchOf &entry : batches)
        if (entry.function == function)
            return entry.batch;
    return nullptr;
}

int32_t blueParity(uint64_t packed, const FilterContext &context)
{
    return bluePosition(packed, context) & 1;
}

QList<int> listedNumbers(const QString &listText)
{
    QList<int> numbers;
    for (const QString &token : listText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = token.toInt(&ok);
        if (ok && QString::number(value) == token)
            numbers.append(value);
    }
    return numbers;
}

} // namespace ParameterFunctions
