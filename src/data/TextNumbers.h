#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The three ways the program reads a number out of box text.
class TextNumbers
{
public:
    // The filter bounds' rule: blanks, tabs and line feeds are ignored anywhere,
    // then an optional sign, digits with at most one decimal point and an
    // optional exponent; the longest leading number counts, no number reads 0.
    // A leading "&H" or "&O" reads the hexadecimal or octal digits after it.
    static double lenient(const QString &text);

    // The whole text (surrounding blanks aside) must be a number; empty text has
    // no value.
    static std::optional<double> strict(const QString &text);

    // Rounds half to even into a 16-bit integer; no value when it does not fit.
    static std::optional<int16_t> toInt16(double value);

    // strict() followed by toInt16().
    static std::optional<int16_t> strictInt16(const QString &text);
};
