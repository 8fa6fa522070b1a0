#include "workbench/filters/ParameterFunctions.h"

#include <array>

namespace {

// The high bit of the byte of every red position ticked in `ticked` (bit
// k-1 for position k), so that a test made on all number bytes at once keeps
// only those positions.
constexpr std::array<uint64_t, 64> positionHighBits()
{
    std::array<uint64_t, 64> masks{};
    for (unsigned ticked = 0; ticked < 64; ++ticked)
        for (int position = 1; position <= 6; ++position)
            if ((ticked >> (position - 1)) & 1u)
                masks[ticked] |= uint64_t(0x80) << PackedTicket::shiftOf(position);
    return masks;
}

constexpr std::array<uint64_t, 64> PositionHighBits = positionHighBits();

// How many bytes have their high bit set, all other bits being clear: the
// bits moved to the bytes' low ends are summed into the top byte.
constexpr int32_t bytesWithHighBit(uint64_t highBits)
{
    return int32_t(((highBits >> 7) * 0x0101010101010101ull) >> 56);
}

uint64_t tickedRedBytes(const FilterContext &context)
{
    const int reds = context.ballSet.redCount < 6 ? context.ballSet.redCount : 6;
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

} // namespace ParameterFunctions
