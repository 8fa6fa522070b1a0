#pragma once

#include "workbench/CombinationBallSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>

class HistoryCache;

// What a parameter may depend on besides the ticket: the ball set, the ticked
// positions (ChkBt), and the draw history for the parameters that walk it.
// Everything a parameter reads here is recorded with a reason step, so that a
// reason shown long after its step is computed from the same inputs.
struct FilterContext
{
    CombinationBallSet ballSet = CombinationBallSet::fullTicket();
    quint8 tickedPositions = 0x3f;           // bit k-1 set: position k takes part (bit 6: the blue, ChkBt(7))
    const HistoryCache *history = nullptr;   // null unless the parameter walks the history

    bool positionTicked(int position) const { return (tickedPositions >> (position - 1)) & 1u; }

    // The pools of the profile: a red is big above RedMax/2, a blue above BlueMax/2.
    int redMax = 33;
    int blueMax = 16;
    // Bit n set for every red n of the newest stored draw; 0 without a draw.
    uint64_t newestReds = 0;
    // The newest stored draw's blue; 0 without a draw.
    int newestBlue = 0;
    // The omission of each red 0..38 as the session holds it when the filter runs.
    std::array<int32_t, 39> redOmission{};
    // The custom interval: L < red <= U at the ticked positions, or, in the
    // number-set mode, the reds that the set lists.
    int16_t intervalLow = 0;
    int16_t intervalHigh = 9;
    QString intervalSet;
    bool intervalSetMode = false;
    // Derived from intervalSet before rows are computed: bit n of word n / 64
    // set for every number 0..255 that the set lists.
    std::array<uint64_t, 4> intervalSetMask{};

    // The odd/even pair of a position filter, Check2(2k+2) "奇" and
    // Check2(2k+3) "偶", as the boxes hold them (0 clear, 1 ticked).
    int8_t parityOdd = 0;
    int8_t parityEven = 0;

    bool intervalSetLists(int number) const
    {
        return number >= 0 && number < 256 && ((intervalSetMask[size_t(number) >> 6] >> (number & 63)) & 1u);
    }
};

// A parameter of the filter panel: a pure function of one packed ticket and
// its context. Called once per row, from several threads at once.
using ParameterFunction = int32_t (*)(uint64_t packed, const FilterContext &context);

// A parameter of `count` rows at once: values[i] = parameter of packed[i].
using ParameterBatch = void (*)(const uint64_t *packed, int32_t *values, qint64 count, const FilterContext &context);

namespace ParameterFunctions {

// 12~22区间: how many ticked red positions hold a number from 12 to 22. The
// zone is fixed whatever the red pool, and the blue never counts.
int32_t zone2Count(uint64_t packed, const FilterContext &context);

// Each of the following reads the reds fig1..fig6 as the row holds them (a
// ticket list read from a text file keeps its order and may hold 00), weighted
// by the ticked positions; the full-ticket ones also read the blue (fig7,
// ChkBt(7)).

// 各码数和 / 各位数和: the sum of the ticked reds.
int32_t weightedSum(uint64_t packed, const FilterContext &context);
// 个位数和: the sum of the units digits of the ticked reds.
int32_t tailSum(uint64_t packed, const FilterContext &context);
// 偶数之和 / 奇数之和: the sum of the ticked reds that are even / odd.
int32_t evenSum(uint64_t packed, const FilterContext &context);
int32_t oddSum(uint64_t packed, const FilterContext &context);
// 小数之和 / 大数之和 (red-only): the sum of the ticked reds not above / above RedMax/2.
int32_t smallSum(uint64_t packed, const FilterContext &context);
int32_t bigSum(uint64_t packed, const FilterContext &context);
// 重上期个数: how many ticked reds are reds of the newest draw.
int32_t repeatCount(uint64_t packed, const FilterContext &context);
// 复杂度AC值: over the ticked reds v1..vn in position order, the distinct
// signed differences vj - vi (i < j) less n - 1: 1 with no tick, 0 with one or two.
int32_t acValue(uint64_t packed, const FilterContext &context);
// 自定区间: the ticked reds with L < red <= U; in the number-set mode how many
// of the six reds the set lists, ticks aside.
int32_t intervalCount(uint64_t packed, const FilterContext &context);
// Builds intervalSetMask from intervalSet (listedNumbers).
void prepareIntervalSet(FilterContext &context);
// 遗漏极差: the largest omission of the ticked reds (from 0) less the smallest
// (from 99); a number outside 0..38 has no omission and counts for neither.
int32_t omissionRange(uint64_t packed, const FilterContext &context);
// 遗漏数和: the sum of the omissions of the ticked reds (0..38; others add nothing).
int32_t omissionSum(uint64_t packed, const FilterContext &context);
// 个位同号数 / 同尾个数: 6 less the distinct units digits of the ticked reds.
int32_t sameTailCount(uint64_t packed, const FilterContext &context);
// The full-ticket parameters over seven positions, the blue at position 7:
// 红蓝大数个数 (reds above RedMax/2, the blue above BlueMax/2), 红蓝重上期个
// (each of the seven among the newest draw's six reds, the blue too),
// 红蓝偶数个数 and 红蓝各位数和.
int32_t redBlueBigCount(uint64_t packed, const FilterContext &context);
int32_t redBlueRepeatCount(uint64_t packed, const FilterContext &context);
int32_t redBlueEvenCount(uint64_t packed, const FilterContext &context);
int32_t redBlueSum(uint64_t packed, const FilterContext &context);

// Counts over the ticked reds (ChkBt(1)..ChkBt(6)); the blue never counts:
// 连号个数, pairs of neighbouring positions, both ticked, whose later red is
// one more than the earlier one; 偶数个数; 大数个数 (above RedMax/2); 个位大数
// (units digit 5..9); 01~11区间 (up to 11) and 23~33区间 (above 22, up to 33),
// fixed whatever the pool; 3整除个数 and 5整除个数 (multiples, 00 among them).
int32_t consecutiveCount(uint64_t packed, const FilterContext &context);
int32_t evenCount(uint64_t packed, const FilterContext &context);
int32_t bigCount(uint64_t packed, const FilterContext &context);
int32_t bigUnitsCount(uint64_t packed, const FilterContext &context);
int32_t zone1Count(uint64_t packed, const FilterContext &context);
int32_t zone3Count(uint64_t packed, const FilterContext &context);
// How many ticked reds lie in (low, high]: the zones of every panel.
int32_t tickedRedsIn(uint64_t packed, const FilterContext &context, int low, int high);
int32_t div3Count(uint64_t packed, const FilterContext &context);
int32_t div5Count(uint64_t packed, const FilterContext &context);
// 各码和个位 / 各位和个位: the units digit of the sum of the ticked reds.
int32_t sumUnitsDigit(uint64_t packed, const FilterContext &context);
// 最大差值: the largest later-minus-earlier difference of the reds at
// neighbouring ticked positions; 0 with fewer than two ticked. Rows in the
// order of a text list may give negatives.
int32_t maxGap(uint64_t packed, const FilterContext &context);
// 首尾差值: the red at the last ticked position less the red at the first; 0
// with none ticked.
int32_t firstLastSpan(uint64_t packed, const FilterContext &context);
// The number itself at one position (the position filters): fig1..fig6, and
// the blue of a full ticket.
template <int Position>
int32_t numberAt(uint64_t packed, const FilterContext &)
{
    return PackedTicket::ball(packed, Position);
}
int32_t bluePosition(uint64_t packed, const FilterContext &context);
// The odd/even test of the position filters: 1 for an odd number at the position.
template <int Position>
int32_t parityAt(uint64_t packed, const FilterContext &context)
{
    return numberAt<Position>(packed, context) & 1;
}
int32_t blueParity(uint64_t packed, const FilterContext &context);

// The batch form of a parameter function of this file: the same values, the
// function inlined into the row loop instead of called once per row (the
// counting pass of the integrated filter runs dozens of them over every row).
// Null for any other function: the caller then calls it per row.
ParameterBatch batchOf(ParameterFunction function);

// The items of a value list as the player types it: the runs between blanks
// that are a number's plain decimal text ("01", "+1", "2.0" and "1,2" list nothing).
QList<int> listedNumbers(const QString &listText);

} // namespace ParameterFunctions
