/*
 * Counts how many of a ticket's seven reds meet a condition. The zone counts hand their bounds to
 * tickedRedsIn, while the newest-draw count builds a bit mask and tests it through countReds.
 */
#include "compound/CompoundParameters.h"

namespace {

constexpr int Reds = 7;

template <typename Test>
int32_t countReds(uint64_t packed, Test test)
{
    int32_t count = 0;
    for (int position = 1; position <= Reds; ++position)
        count += test(PackedTicket::ball(packed, position)) ? 1 : 0;
    return count;
}

} // namespace

namespace CompoundParameters {

int32_t zone1To10Count(uint64_t packed, const FilterContext &context)
{
    // The bounds are (low, high], so red 10 counts here and not in the next zone.
    return ParameterFunctions::tickedRedsIn(packed, context, -1, 10);
}

int32_t zone11To20Count(uint64_t packed, const FilterContext &context)
{
    return ParameterFunctions::tickedRedsIn(packed, context, 10, 20);
}

int32_t zone21To30Count(uint64_t packed, const FilterContext &context)
{
    return ParameterFunctions::tickedRedsIn(packed, context, 20, 30);
}

int32_t zone31To40Count(uint64_t packed, const FilterContext &context)
{
    return ParameterFunctions::tickedRedsIn(packed, context, 30, 40);
}

int32_t zoneOver40Count(uint64_t packed, const FilterContext &context)
{
    return ParameterFunctions::tickedRedsIn(packed, context, 40, 255);
}

int32_t latestDrawMatchCount(uint64_t packed, const FilterContext &context)
{
    uint64_t drawn = context.newestReds;
    // Bit n stands for number n, so the blue must stay below 64 for the shift to be defined. A
    // blue equal to a drawn red sets the same bit again.
    if (context.newestBlue > 0 && context.newestBlue < 64)
        drawn |= uint64_t(1) << context.newestBlue;
    return countReds(packed, [drawn](int red) { return red < 64 && ((drawn >> red) & 1u); });
}

} // namespace CompoundParameters
