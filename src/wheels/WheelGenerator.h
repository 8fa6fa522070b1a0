#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A wheel to search for on positions 0..n-1: tickets of k positions such that
// every x-subset meets some ticket in at least y positions.
struct WheelProblem
{
    int n = 0;
    int k = 0;
    int x = 0;
    int y = 0;
};

// How long to search. After the greedy start the search may spend `effort`
// times (tickets × possible exchanges per ticket × steps per exchange) steps,
// at least `minSteps` and never more than `maxSteps`.
struct WheelSearchLimits
{
    double effort = 1.0;
    uint64_t minSteps = 0;
    uint64_t maxSteps = UINT64_MAX;
    uint64_t seed = 1;
};

struct WheelSearchResult
{
    // Bit i set = position i+1 in the ticket; ordered as the tickets read.
    std::vector<uint64_t> tickets;
    int greedyCount = 0;
    uint64_t workUsed = 0;
    uint64_t workBudget = 0;
};

// Which permutations of the positions a symmetric search keeps the wheel
// invariant under: the rotations of all n positions, the rotations of the
// first n-1 with the last one fixed, or `cycles` cycles of `cycleLength`
// positions each turned together (the positions past them fixed). The wheel
// is then a union of whole orbits of tickets, and the search moves orbits
// instead of tickets.
enum class WheelSymmetry { None, Rotations, RotationsWithFixedPoint, Cycles };

// A search that starts from a known wheel and runs for a length of wall-clock
// time, reporting every smaller wheel it finds. Symmetric searches look for
// invariant wheels smaller than the start for `symmetricShare` of the time and
// then go on without the symmetry from the best wheel found.
struct WheelImprovementLimits
{
    double seconds = 60;
    uint64_t seed = 1;
    WheelSymmetry symmetry = WheelSymmetry::None;
    int cycleLength = 0;
    int cycles = 1;
    double symmetricShare = 0.6;
    // Multiplies the annealing temperatures: hotter searches leave a basin
    // more easily and settle more slowly.
    double heat = 1.0;
    // Called from the searching thread with each smaller complete wheel.
    std::function<void(const std::vector<uint64_t> &tickets)> onSmaller;
};

// Finds small wheels: a randomized greedy start, then simulated annealing on
// the number of uncovered x-subsets, dropping one ticket after every success.
// The limits count elementary steps of the search rather than seconds, so the
// same problem and limits give the same tickets on any machine and load.
class WheelGenerator
{
public:
    // No tickets for a problem out of reach (more than 63 numbers, or hits and
    // numbers giving more than 2^31 subsets to keep track of).
    static WheelSearchResult generate(const WheelProblem &problem, const WheelSearchLimits &limits);

    // Searches for a smaller wheel than `start` (which must be complete) and
    // returns the smallest found, `start` itself when none was.
    static std::vector<uint64_t> improve(const WheelProblem &problem, const std::vector<uint64_t> &start,
                                         const WheelImprovementLimits &limits);

    // Whether `a` comes before `b` when both are read as ascending position lists.
    static bool readsBefore(uint64_t a, uint64_t b);
};
