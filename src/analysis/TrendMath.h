#pragma once

#include "analysis/ChartSeries.h"

#include <array>
#include <cstdint>
#include <vector>

// The means and the weighted K line the trend charts draw beside a series.
namespace TrendMath {

// The mean of draws 1..drawCount, each value divided by the count before it
// is added, in draw order; 0 without draws.
double sampleMean(const DrawSeries &series);

// The ideal means of the enlarged position chart: element i (0..6) is
// (2i + 1) × redMax / 12 (element 6 belongs to no position), element 7 is
// blueMax / 2; computed in double precision and kept in single precision.
// Red position k reads element k − 1, the blue ball element 7.
std::array<float, 8> enlargedIdealMeans(int redMax, int blueMax);

// The ideal means of the per-position statistics, by position 1..7: the
// middle of the k-th of seven equal parts of the red pool,
// (2k − 1) × redMax / 14, and blueMax / 2 for the blue ball; element 0 unused.
std::array<double, 8> statisticsIdealMeans(int redMax, int blueMax);

struct KLine
{
    std::vector<int16_t> sums;    // element d: the weighted sum of draw d
    std::vector<int16_t> values;  // element d: the K value of draw d
};

// The weighted K line of every draw d: with m the smaller of d and 10, the sum
// of (m − k) × V(d − k) for k = 0..m − 1 held in 16 bits, divided by
// m(m + 1)/2 and rounded to the nearest integer, a half to the even one.
// Element 0 of both vectors stays 0.
KLine weightedKLine(const DrawSeries &series);

// A value rounded to single precision, as the drawing receives coordinates.
double single(double value);

} // namespace TrendMath
