#pragma once

#include <array>

// One draw as a history text reader hands it over: the issue (0 when the line
// had none), the six reds in the order the text gave them and the blue. Nothing
// is checked yet; HistoryStore::appendParsedDraws() refuses what does not fit
// the pools.
struct ParsedDraw
{
    int issue = 0;
    std::array<int, 6> reds{};
    int blue = 0;

    bool operator==(const ParsedDraw &) const = default;
};
