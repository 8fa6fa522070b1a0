#include "compound/CompoundParameters.h"

#include <algorithm>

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

int32_t zoneCount(uint64_t packed, int low, int high)
{
    return countReds(packed, [low, high](int red) { return red > low && red <= high; });
}

} // namespace

namespace CompoundParameters {

int32_t zone1To10Count(uint64_t packed, const FilterContext &)
{
    return zoneCount(packed, -1, 10);
}

int32_t zone11To20Count(uint64_t packed, const FilterContext &)
{
    return zoneCount(packed, 10, 20);
}

int32_t zone21To30Count(uint64_t packed, const FilterContext &)
{
    return zoneCount(packed, 20, 30);
}

int32_t zone31To40Count(uint64_t packed, const FilterContext &)
{
    return zoneCount(packed, 30, 40);
}

int32_t zoneOver40Count(uint64_t packed, const FilterContext &)
{
    return zoneCount(packed, 40, 255);
}

int32_t consecutiveCount(uint64_t packed, const FilterContext &)
{
    int32_t count = 0;
    for (int position = 2; position <= Reds; ++position)
        count += PackedTicket::ball(packed, position) - PackedTicket::ball(packed, position - 1) == 1 ? 1 : 0;
    return count;
}

int32_t evenCount(uint64_t packed, const FilterContext &)
{
    return countReds(packed, [](int red) { return red % 2 == 0; });
}

int32_t bigCount(uint64_t packed, const FilterContext &context)
{
    // red > RedMax / 2 as a real quotient, in whole numbers.
    const int redMax = context.redMax;
    return countReds(packed, [redMax](int red) { return 2 * red > redMax; });
}

int32_t bigUnitsCount(uint64_t packed, const FilterContext &)
{
    return countReds(packed, [](int red) { return red % 10 > 4; });
}

int32_t sumUnitsDigit(uint64_t packed, const FilterContext &)
{
    int32_t sum = 0;
    for (int position = 1; position <= Reds; ++position)
        sum += PackedTicket::ball(packed, position);
    return sum % 10;
}

int32_t maxGap(uint64_t packed, const FilterContext &)
{
    int32_t largest = 0;
    for (int position = 2; position <= Reds; ++position)
        largest = std::max(largest, PackedTicket::ball(packed, position) - PackedTicket::ball(packed, position - 1));
    return largest;
}

int32_t firstLastSpan(uint64_t packed, const FilterContext &)
{
    return PackedTicket::ball(packed, Reds) - PackedTicket::ball(packed, 1);
}

int32_t latestDrawMatchCount(uint64_t packed, const FilterContext &context)
{
    uint64_t drawn = context.newestReds;
    if (context.newestBlue > 0 && context.newestBlue < 64)
        drawn |= uint64_t(1) << context.newestBlue;
    return countReds(packed, [drawn](int red) { return red < 64 && ((drawn >> red) & 1u); });
}

} // namespace CompoundParameters
