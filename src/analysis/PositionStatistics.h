#pragma once

#include <QString>
#include <QStringList>
#include <array>

class HistoryCache;

// How the numbers of each position spread over the whole history: the six
// red positions (the k-th smallest red) and the blue ball, against the sample
// mean and against an ideal mean.
class PositionStatistics
{
public:
    static constexpr int Rows = 9;
    static constexpr int Positions = 7;

    enum Row
    {
        IdealMean = 1,
        SampleMean,
        SampleVariance,          // Σ (x − m)² / (N − 1)
        StandardDeviation,
        SecondMoment,            // Σ (x − m)² / N
        ThirdMoment,             // Σ (x − m)³ / N
        IdealVariance,           // Σ (x − e)² / (N − 1)
        IdealSecondMoment,       // Σ (x − e)² / N
        IdealThirdMoment,        // Σ (x − e)³ / N
    };

    static PositionStatistics compute(const HistoryCache &history, int redMax, int blueMax);

    // Row 1..9, position 1..7.
    double value(int row, int position) const { return m_values[std::size_t(row)][std::size_t(position)]; }

    static QStringList rowCaptions();
    static QStringList positionCaptions();
    // The general text of a double: up to 15 significant digits, no trailing
    // zeros, no point for whole values, exponent form only far from 1.
    static QString text(double value);

private:
    std::array<std::array<double, Positions + 1>, Rows + 1> m_values{};
};
