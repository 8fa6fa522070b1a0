#include "analysis/FortuneCycles.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace FortuneCycles {

Weights weightsOf(int buyerType)
{
    switch (buyerType) {
    case 1:
        return {1, 2, 1};
    case 2:
        return {1, 1, 2};
    case 3:
        return {2, 1, 1};
    case 4: {
        const float third = float(4.0 / 3.0);
        return {third, third, third};
    }
    default:
        return {};
    }
}

double cycleValue(int phase, int period)
{
    return 50.0 - 50.0 * std::sin(2.0 * phase * Pi / period);
}

Chart compute(qint64 dayCount, const Weights &weights)
{
    Chart chart;
    const int start23 = int(dayCount % 23);
    const int start28 = int(dayCount % 28);
    const int start33 = int(dayCount % 33);
    for (int i = 0; i < Days; ++i) {
        const std::size_t at = std::size_t(i);
        chart.phase28[at] = (start28 + i) % 28;
        chart.phase23[at] = (start23 + i) % 23;
        chart.phase33[at] = (start33 + i) % 33;
        chart.value28[at] = int(std::nearbyint(cycleValue(chart.phase28[at], 28)));
        chart.value23[at] = float(cycleValue(chart.phase23[at], 23));
        chart.value33[at] = float(cycleValue(chart.phase33[at], 33));
        chart.fortune[at] = float(double(chart.value28[at]) * weights.w28 + double(weights.w23) * chart.value23[at]
                                  + double(weights.w33) * chart.value33[at]);
    }
    const float v = 400.0f - chart.fortune[0];
    chart.index = qint64(std::floor(v * 1000.0f));
    chart.level = levelOf(v);
    return chart;
}

ChartStrokes grid(double height)
{
    const QColor white(255, 255, 255);
    ChartStrokes strokes;
    for (int x = 1; x <= 359; x += 2)
        strokes.append(ChartStroke::line({double(x), 0}, {double(x), height}, white, 1));
    for (int y = 0; y <= height; y += 4)
        strokes.append(ChartStroke::line({0, double(y)}, {360, double(y)}, white, 1));
    for (int x = 0; x <= 360; x += 30)
        strokes.append(ChartStroke::line({double(x), 0}, {double(x), height}, QColor(255, 0, 255), 1));
    return strokes;
}

ChartStrokes curve(const Chart &chart, int period)
{
    const auto y = [&chart, period](int i) {
        switch (period) {
        case 23:
            return cycleValue(chart.phase23[std::size_t(i)], 23);
        case 28:
            return cycleValue(chart.phase28[std::size_t(i)], 28);
        case 33:
            return cycleValue(chart.phase33[std::size_t(i)], 33);
        default:
            return double(chart.fortune[std::size_t(i)]);
        }
    };
    const QColor colour = period == 23 ? QColor(255, 255, 0)
                          : period == 28 ? QColor(255, 0, 0)
                          : period == 33 ? QColor(0, 255, 0)
                                         : QColor(0, 0, 255);
    ChartStrokes strokes;
    for (int i = 1; i < Days; ++i)
        strokes.append(ChartStroke::line({double(i - 1), y(i - 1)}, {double(i), y(i)}, colour, 1));
    return strokes;
}

QString levelOf(float v)
{
    if (v < 0 || v >= 400)
        return QStringLiteral("千载难逢");
    if (v < 80)
        return QStringLiteral("很低");
    if (v < 160)
        return QStringLiteral("较低");
    if (v < 240)
        return QStringLiteral("一般");
    if (v < 320)
        return QStringLiteral("较高");
    return QStringLiteral("很好");
}

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression numeric(QStringLiteral("^\\s*(\\d{1,4})\\s*[-/.]\\s*(\\d{1,2})\\s*[-/.]\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = numeric.match(text);
    if (match.hasMatch()) {
        int year = match.captured(1).toInt();
        if (match.captured(1).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        const QDate date(year, match.captured(2).toInt(), match.captured(3).toInt());
        if (date.isValid())
            return date;
        return std::nullopt;
    }
    const QDate local = QLocale::system().toDate(text.trimmed(), QLocale::ShortFormat);
    if (local.isValid())
        return local;
    return std::nullopt;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString axisDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yy-MM-dd"));
}

QDate storedBirthday(const QString &stored)
{
    return parseDate(stored).value_or(QDate(1970, 1, 1));
}

int storedBuyerType(const QString &stored)
{
    bool whole = false;
    const int type = stored.trimmed().toInt(&whole);
    return whole ? type : DefaultBuyerType;
}

} // namespace FortuneCycles
