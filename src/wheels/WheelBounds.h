#pragma once

#include <cstdint>

// Lower bounds on the number of tickets of a wheel, for comparing what the
// generator finds with what is possible.
class WheelBounds
{
public:
    static uint64_t binomial(int n, int r);
    // Schönheim's bound on the covering number C(n,k,t).
    static uint64_t schonheim(int n, int k, int t);
    // Every ticket meets exactly the same number of x-subsets in y or more
    // positions, so at least C(n,x) divided by that number of tickets is needed.
    static uint64_t counting(int n, int k, int x, int y);
    // The better of the two that applies: Schönheim for x == y, else counting.
    static uint64_t lower(int n, int k, int x, int y);
    // How many x-subsets one ticket meets in at least y positions.
    static uint64_t subsetsMetByOneTicket(int n, int k, int x, int y);
};
