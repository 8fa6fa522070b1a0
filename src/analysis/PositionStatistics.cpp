#include "analysis/PositionStatistics.h"

#include "analysis/ChartSeries.h"
#include "analysis/TrendMath.h"
#include "data/HistoryCache.h"

#include <cmath>

PositionStatistics PositionStatistics::compute(const HistoryCache &history, int redMax, int blueMax)
{
    PositionStatistics statistics;
    auto &v = statistics.m_values;
    const int count = history.drawCount();
    const std::array<double, 8> ideal = TrendMath::statisticsIdealMeans(redMax, blueMax);
    for (int p = 1; p <= Positions; ++p) {
        const std::size_t at = std::size_t(p);
        const DrawSeries series = ChartSeries::position(history, p);
        const double m = TrendMath::sampleMean(series);
        const double e = ideal[at];
        v[IdealMean][at] = e;
        v[SampleMean][at] = m;
        // One draw or none has no spread: the sums stay 0.
        if (count > 1) {
            for (int d = 1; d <= count; ++d) {
                const double x = series[std::size_t(d)];
                const double fromSample = x - m;
                const double fromIdeal = x - e;
                v[SampleVariance][at] += fromSample * fromSample / (count - 1);
                v[IdealVariance][at] += fromIdeal * fromIdeal / (count - 1);
                v[SecondMoment][at] += fromSample * fromSample / count;
                v[IdealSecondMoment][at] += fromIdeal * fromIdeal / count;
                v[ThirdMoment][at] += std::pow(fromSample, 3) / count;
                v[IdealThirdMoment][at] += std::pow(fromIdeal, 3) / count;
            }
        }
        v[StandardDeviation][at] = std::sqrt(v[SampleVariance][at]);
    }
    return statistics;
}

QStringList PositionStatistics::rowCaptions()
{
    return {QStringLiteral("理想均值"),       QStringLiteral("样本均值"),   QStringLiteral("样本方差"),
            QStringLiteral("样本标准差"),     QStringLiteral("二阶中心矩"), QStringLiteral("三阶中心矩"),
            QStringLiteral("理想方差"),       QStringLiteral("理想二阶中心矩"), QStringLiteral("理想三阶中心矩")};
}

QStringList PositionStatistics::positionCaptions()
{
    QStringList captions;
    for (int k = 1; k <= 6; ++k)
        captions.append(QStringLiteral("红球第%1位").arg(k));
    captions.append(QStringLiteral("蓝球"));
    return captions;
}

QString PositionStatistics::text(double value)
{
    // A sum that cancels out reads 0, never "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}
