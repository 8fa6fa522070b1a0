#pragma once

#include "analysis/ChartStroke.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The fortune curve: three sine cycles of 23, 28 and 33 days counted from the
// birthday, weighted by the buyer type, over 361 days from a chosen date.
namespace FortuneCycles {

inline constexpr int Days = 361;   // offsets 0..360
inline constexpr double Pi = 3.1415926;
inline constexpr int DefaultBuyerType = 4;
inline const QString DefaultBirthday = QStringLiteral("1970-01-01");

struct Weights
{
    float w28 = 0;
    float w23 = 0;
    float w33 = 0;

    bool operator==(const Weights &) const = default;
};

// Buyer types 1 冲动型, 2 理智型, 3 情绪型, 4 普通型; any other type weighs nothing.
Weights weightsOf(int buyerType);

struct Chart
{
    std::array<int, Days> phase23{};
    std::array<int, Days> phase28{};
    std::array<int, Days> phase33{};
    std::array<int, Days> value28{};      // whole numbers, a half to the even one
    std::array<float, Days> value23{};
    std::array<float, Days> value33{};
    std::array<float, Days> fortune{};    // F
    qint64 index = 0;                     // of day 0, 0..400000
    QString level;                        // of day 0
};

// 50 − 50 sin(2 · phase · π / period), the height of a cycle in its picture.
double cycleValue(int phase, int period);

// The chart for a date `dayCount` whole days after the birthday (0 or more).
Chart compute(qint64 dayCount, const Weights &weights);

// The white grid of a picture (every second day, every 4 units up) and the
// magenta line of every 30th day; the cycle pictures are 100 high, the
// fortune picture 400.
ChartStrokes grid(double height);

// The curve of a picture: the cycle of 23, 28 or 33 days (the 28-day curve
// unrounded), or the fortune F for period 0.
ChartStrokes curve(const Chart &chart, int period);

// The verbal level of v = 400 − F: "很低" … "很好", "千载难逢" outside 0..400.
QString levelOf(float v);

// A date as the player types it or as it was stored: yyyy-M-d with '-', '/'
// or '.', a two-digit year (00-29 in this century), or the system's short
// form. No value for anything else.
std::optional<QDate> parseDate(const QString &text);

// How dates are written into the boxes and the settings.
QString dateText(const QDate &date);
// The dates under the chart, short enough for every 30th day to have its own.
QString axisDateText(const QDate &date);

// The stored settings read back: an unreadable birthday is 1970-01-01, an
// "Option" that is no whole number is 4.
QDate storedBirthday(const QString &stored);
int storedBuyerType(const QString &stored);

} // namespace FortuneCycles
