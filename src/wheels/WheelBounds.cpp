/*
 * Computes lower limits on a wheel's ticket count in integer arithmetic, and lower() takes the
 * larger limit where both apply.
 */
#include "wheels/WheelBounds.h"

#include <algorithm>

uint64_t WheelBounds::binomial(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    r = std::min(r, n - r);
    uint64_t value = 1;
    // After step i the value is C(n-r+i, i), so multiplying before dividing leaves no remainder.
    for (int i = 1; i <= r; ++i)
        value = value * uint64_t(n - r + i) / uint64_t(i);
    return value;
}

uint64_t WheelBounds::schonheim(int n, int k, int t)
{
    // Ends the recursion; k must be at least t, or a divisor reaches zero first.
    if (t <= 0)
        return 1;
    const uint64_t inner = schonheim(n - 1, k - 1, t - 1);
    // Rounds up: schonheim(8,6,5) has inner 9 and returns 12.
    return (uint64_t(n) * inner + uint64_t(k) - 1) / uint64_t(k);
}

uint64_t WheelBounds::subsetsMetByOneTicket(int n, int k, int x, int y)
{
    uint64_t met = 0;
    for (int i = y; i <= std::min(k, x); ++i)
        met += binomial(k, i) * binomial(n - k, x - i);
    return met;
}

uint64_t WheelBounds::counting(int n, int k, int x, int y)
{
    const uint64_t all = binomial(n, x);
    const uint64_t each = subsetsMetByOneTicket(n, k, x, y);
    if (all == 0 || each == 0)
        return 1;
    return std::max<uint64_t>(1, (all + each - 1) / each);
}

uint64_t WheelBounds::lower(int n, int k, int x, int y)
{
    if (x == y)
        return std::max(schonheim(n, k, y), counting(n, k, x, y));
    return counting(n, k, x, y);
}
