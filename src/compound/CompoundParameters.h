#pragma once

#include "workbench/filters/ParameterFunctions.h"

// The parameters of the seven-red compound panel that the six-red panels do
// not have, or count otherwise: each reads all seven reds of a compound
// ticket (fig1..fig7, ascending). The others are the six-red panels' own,
// with all seven positions ticked.
namespace CompoundParameters {

// How many of the seven reds lie in (low, high]: the zones 1~10, 11~20,
// 21~30, 31~40 and 41以上 of the compound panel.
int32_t zone1To10Count(uint64_t packed, const FilterContext &context);
int32_t zone11To20Count(uint64_t packed, const FilterContext &context);
int32_t zone21To30Count(uint64_t packed, const FilterContext &context);
int32_t zone31To40Count(uint64_t packed, const FilterContext &context);
int32_t zoneOver40Count(uint64_t packed, const FilterContext &context);

// 重上期个数: how many of the seven are among the newest draw's six reds and
// its blue (a number that is both counts once).
int32_t latestDrawMatchCount(uint64_t packed, const FilterContext &context);

} // namespace CompoundParameters
