#include "data/TextNumbers.h"

#include <cfenv>
#include <cctype>
#include <cmath>
#include <string>

namespace {

bool isIgnoredBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Length of the longest prefix of `s` that forms a number:
// [sign] digits [. digits] [(e|E|d|D) [sign] digits]
size_t numberPrefixLength(const std::string &s, bool &hasDigits)
{
    size_t i = 0;
    hasDigits = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        hasDigits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            hasDigits = true;
        }
    }
    if (!hasDigits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t digitsStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        if (j > digitsStart)
            i = j;
    }
    return i;
}

// "&H1F" (hexadecimal) and "&O17" (octal), letters in either case: the radix
// forms players know from the bound boxes. The longest run of digits of the
// radix counts; a prefix without such digits reads 0.
std::optional<double> radixPrefixValue(const std::string &s)
{
    if (s.size() < 2 || s[0] != '&')
        return std::nullopt;
    const char marker = char(std::toupper(static_cast<unsigned char>(s[1])));
    int radix = 0;
    if (marker == 'H')
        radix = 16;
    else if (marker == 'O')
        radix = 8;
    else
        return std::nullopt;
    double value = 0.0;
    for (size_t i = 2; i < s.size(); ++i) {
        const char c = char(std::toupper(static_cast<unsigned char>(s[i])));
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

double parsePrefix(std::string s, size_t length)
{
    s.resize(length);
    for (char &c : s)
        if (c == 'd' || c == 'D')
            c = 'e';
    return std::strtod(s.c_str(), nullptr);
}

} // namespace

double TextNumbers::lenient(const QString &text)
{
    std::string compact;
    compact.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (isIgnoredBlank(c))
            continue;
        compact.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x7f');
    }
    if (const std::optional<double> radixValue = radixPrefixValue(compact))
        return *radixValue;
    bool hasDigits = false;
    const size_t length = numberPrefixLength(compact, hasDigits);
    if (!hasDigits)
        return 0.0;
    return parsePrefix(compact, length);
}

std::optional<double> TextNumbers::strict(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string s;
    for (QChar c : trimmed) {
        if (c.unicode() >= 128)
            return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    bool hasDigits = false;
    const size_t length = numberPrefixLength(s, hasDigits);
    if (!hasDigits || length != s.size())
        return std::nullopt;
    return parsePrefix(s, length);
}

std::optional<int16_t> TextNumbers::toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int16_t(rounded);
}

std::optional<int16_t> TextNumbers::strictInt16(const QString &text)
{
    const auto value = strict(text);
    if (!value)
        return std::nullopt;
    return toInt16(*value);
}
