#include "analysis/TrendMath.h"

#include "data/TextNumbers.h"

#include <algorithm>

namespace TrendMath {

double sampleMean(const DrawSeries &series)
{
    const int count = int(series.size()) - 1;
    double mean = 0.0;
    for (int d = 1; d <= count; ++d)
        mean += double(series[std::size_t(d)]) / count;
    return mean;
}

std::array<float, 8> enlargedIdealMeans(int redMax, int blueMax)
{
    std::array<float, 8> means{};
    for (int i = 0; i <= 6; ++i)
        means[std::size_t(i)] = float(i * (redMax / 6.0) + redMax / 12.0);
    means[7] = float(blueMax / 2.0);
    return means;
}

std::array<double, 8> statisticsIdealMeans(int redMax, int blueMax)
{
    std::array<double, 8> means{};
    for (int k = 1; k <= 6; ++k)
        means[std::size_t(k)] = (k - 1) * (redMax / 7.0) + redMax / 14.0;
    means[7] = blueMax / 2.0;
    return means;
}

KLine weightedKLine(const DrawSeries &series)
{
    const int count = std::max(int(series.size()) - 1, 0);
    KLine line{std::vector<int16_t>(std::size_t(count) + 1, 0), std::vector<int16_t>(std::size_t(count) + 1, 0)};
    for (int d = 1; d <= count; ++d) {
        const int m = std::min(d, 10);
        int sum = 0;
        for (int k = 0; k < m; ++k)
            sum += (m - k) * series[std::size_t(d - k)];
        // Every charted series keeps 55 times its largest value within 16 bits.
        const auto held = int16_t(sum);
        const int divisor = m * (m + 1) / 2;
        line.sums[std::size_t(d)] = held;
        line.values[std::size_t(d)] = TextNumbers::toInt16(double(held) / divisor).value_or(0);
    }
    return line;
}

double single(double value)
{
    // Out of line: GCC 12 drops the rounding when it folds this into a
    // caller that builds a point from two such values.
    return static_cast<float>(value);
}

} // namespace TrendMath
