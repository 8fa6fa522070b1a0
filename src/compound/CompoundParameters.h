#pragma once

#include "workbench/filters/ParameterFunctions.h"

// The parameters of the seven-red compound panel that the six-red panels do
// not have, or count otherwise: every one reads all seven reds of a compound
// ticket (fig1..fig7, ascending) with equal weight; there are no position ticks.
namespace CompoundParameters {

// How many of the seven reds lie in (low, high]: the zones 1~10, 11~20,
// 21~30, 31~40 and 41以上 of the compound panel.
int32_t zone1To10Count(uint64_t packed, const FilterContext &context);
int32_t zone11To20Count(uint64_t packed, const FilterContext &context);
int32_t zone21To30Count(uint64_t packed, const FilterContext &context);
int32_t zone31To40Count(uint64_t packed, const FilterContext &context);
int32_t zoneOver40Count(uint64_t packed, const FilterContext &context);

// 连号个数: neighbouring pairs whose second number is the first plus one (0..6).
int32_t consecutiveCount(uint64_t packed, const FilterContext &context);
// 偶数个数, 大数个数 (above RedMax / 2 as a real quotient), 个位大数 (units digit 5..9).
int32_t evenCount(uint64_t packed, const FilterContext &context);
int32_t bigCount(uint64_t packed, const FilterContext &context);
int32_t bigUnitsCount(uint64_t packed, const FilterContext &context);
// 各位和个位: the sum of the seven reds, mod 10.
int32_t sumUnitsDigit(uint64_t packed, const FilterContext &context);
// 最大差值: the largest difference of two neighbours; 首尾差值: fig7 − fig1.
int32_t maxGap(uint64_t packed, const FilterContext &context);
int32_t firstLastSpan(uint64_t packed, const FilterContext &context);
// 重上期个数: how many of the seven are among the newest draw's six reds and
// its blue (a number that is both counts once).
int32_t latestDrawMatchCount(uint64_t packed, const FilterContext &context);

} // namespace CompoundParameters
