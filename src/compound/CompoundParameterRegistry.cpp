/*
 * Builds the table that ties each filter line of the compound window to its controls, default
 * bounds and parameter function. The constructor fills the rows through two helpers, one for
 * ordinary parameters and one for number positions, and then corrects the few lines that deviate.
 * After that the single instance is only read. The lookups scan the rows and return pointers into
 * them, or null when nothing matches, so the row list must not change once it has been built.
 */
#include "compound/CompoundParameterRegistry.h"

#include "compound/CompoundParameters.h"

#include <algorithm>

namespace {

// Makes the filter part of a row. The hooks set here apply to every compound line; positionRow()
// changes one more afterwards.
FilterEntry entryOf(Parameter parameter, const char *key, const QString &title, ParameterFunction compute,
                    ContextInput inputs = ContextInput::None)
{
    FilterEntry entry{parameter, QString::fromLatin1(key), title, compute, {}};
    // The compound window shows no reasons, so its filters keep none.
    entry.hooks.markingReason = ReasonStep::Kind::None;
    entry.hooks.rangeOnly = true;
    entry.contextInputs = inputs;
    return entry;
}

CompoundParameterRow rowOf(Parameter parameter, int check, const char *caption, const char *option,
                           const char *boxArray, const char *high, const char *key,
                           ParameterFunction compute)
{
    // Captions hold Chinese text and must be decoded as UTF-8; the control names, keys and bounds
    // are plain ASCII, for which Latin-1 is enough.
    const QString text = QString::fromUtf8(caption);
    // The initializer follows the member order of CompoundParameterRow, so reordering that struct
    // means changing this list and the one in positionRow(). The line uses boxes 0 and 1 of its
    // box array, starts with a low bound of "0", and has position 0, which marks it as no position
    // line.
    CompoundParameterRow row{parameter,
                             check,
                             text + QStringLiteral("："),
                             QString::fromLatin1(option),
                             text,
                             QString::fromLatin1(boxArray),
                             0,
                             1,
                             QStringLiteral("0"),
                             QString::fromLatin1(high),
                             0,
                             entryOf(parameter, key, text, compute)};
    return row;
}

// Derives the control names from the position: position 1 gives Option13 and Text12, position 7
// gives Option19 and Text18. The check index cannot be derived this way and is passed in, because
// positions 1 to 5 use 9 to 13 but 6 and 7 use 19 and 20.
CompoundParameterRow positionRow(int position, Parameter parameter, int check, ParameterFunction number)
{
    const QString caption = QStringLiteral("第%1位").arg(position);
    CompoundParameterRow row{parameter,
                             check,
                             caption + QStringLiteral("："),
                             QStringLiteral("Option%1").arg(12 + position),
                             caption,
                             QStringLiteral("Text%1").arg(11 + position),
                             0,
                             1,
                             QStringLiteral("0"),
                             QStringLiteral("99"),
                             position,
                             entryOf(parameter, "CompoundPosition", caption, number)};
    // entryOf() gave all seven position lines the same key; the appended digit makes them
    // distinct, from CompoundPosition1 to CompoundPosition7.
    row.filter.key += QString::number(position);
    // The number itself is judged; canshu keeps the last parameter filter's values.
    row.filter.hooks.writesCanshu = false;
    return row;
}

} // namespace

const CompoundParameterRegistry &CompoundParameterRegistry::instance()
{
    // Built on the first call. C++ guarantees that this initialization happens once, even with
    // several threads.
    static const CompoundParameterRegistry registry;
    return registry;
}

CompoundParameterRegistry::CompoundParameterRegistry()
{
    using P = Parameter;
    namespace C = CompoundParameters;
    // The second argument is the check index. Together the 22 rows use each value from 0 to 21
    // exactly once, but not in list order: 18 and 21 stand before 9. A new row needs an index of
    // its own, or rowOfCheck() will find only the first of the two.
    m_rows = {
        rowOf(P::WeightedSum, 0, "各位数和", "Option23", "Text2", "999", "CompoundSum",
              &ParameterFunctions::weightedSum),
        rowOf(P::SumUnitsDigit, 1, "各位和个位", "Option3", "Text3", "9", "CompoundSumUnits", &ParameterFunctions::sumUnitsDigit),
        rowOf(P::ConsecutiveCount, 2, "连号个数", "Option2", "Text4", "9", "CompoundConsecutive",
              &ParameterFunctions::consecutiveCount),
        rowOf(P::EvenCount, 3, "偶数个数", "Option4", "Text5", "9", "CompoundEven", &ParameterFunctions::evenCount),
        rowOf(P::BigCount, 4, "大数个数", "Option5", "Text6", "9", "CompoundBig", &ParameterFunctions::bigCount),
        rowOf(P::BigUnitsCount, 5, "个位大数", "Option8", "Text7", "9", "CompoundBigUnits", &ParameterFunctions::bigUnitsCount),
        rowOf(P::Zone1To10Count, 6, "1~10区间", "Option9", "Text8", "9", "CompoundZone1", &C::zone1To10Count),
        rowOf(P::Zone11To20Count, 7, "11~20区间", "Option10", "Text9", "9", "CompoundZone2",
              &C::zone11To20Count),
        rowOf(P::Zone21To30Count, 8, "21~30区间", "Option11", "Text10", "9", "CompoundZone3",
              &C::zone21To30Count),
        rowOf(P::Zone31To40Count, 18, "31~40区间", "Option12", "Text11", "9", "CompoundZone4",
              &C::zone31To40Count),
        rowOf(P::ZoneOver40Count, 21, "41以上", "Option41", "Text11", "9", "CompoundZone5", &C::zoneOver40Count),
        positionRow(1, P::Position1, 9, &ParameterFunctions::numberAt<1>),
        positionRow(2, P::Position2, 10, &ParameterFunctions::numberAt<2>),
        positionRow(3, P::Position3, 11, &ParameterFunctions::numberAt<3>),
        positionRow(4, P::Position4, 12, &ParameterFunctions::numberAt<4>),
        positionRow(5, P::Position5, 13, &ParameterFunctions::numberAt<5>),
        positionRow(6, P::Position6, 19, &ParameterFunctions::numberAt<6>),
        positionRow(7, P::Position7, 20, &ParameterFunctions::numberAt<7>),
        rowOf(P::MaxGap, 14, "最大差值", "Option6", "Text19", "99", "CompoundMaxGap", &ParameterFunctions::maxGap),
        rowOf(P::FirstLastSpan, 15, "首尾差值", "Option7", "Text20", "99", "CompoundSpan", &ParameterFunctions::firstLastSpan),
        rowOf(P::LatestDrawMatchCount, 16, "重上期个数", "Option20", "Text21", "99", "CompoundRepeat",
              &C::latestDrawMatchCount),
        rowOf(P::AcValue, 17, "数字复杂度", "Option24", "Text22", "99", "CompoundAc",
              &ParameterFunctions::acValue),
    };
    // The "41以上" line takes the third and fourth box of Text11, low at 3.
    for (CompoundParameterRow &row : m_rows)
        if (row.parameter == P::ZoneOver40Count) {
            // Text11 is shared with the 31~40 line, which keeps boxes 0 and 1 from rowOf().
            // Without this change both lines would use the same two boxes. Note that the low bound
            // has the higher index here.
            row.lowIndex = 3;
            row.highIndex = 2;
        }
    // Two of the lines carry no colon in their caption.
    for (CompoundParameterRow &row : m_rows)
        if (row.parameter == P::MaxGap || row.parameter == P::FirstLastSpan)
            row.checkCaption = row.caption;
}

const CompoundParameterRow *CompoundParameterRegistry::row(Parameter parameter) const
{
    for (const CompoundParameterRow &r : m_rows)
        if (r.parameter == parameter)
            return &r;
    return nullptr;
}

const CompoundParameterRow *CompoundParameterRegistry::rowOfOption(const QString &option) const
{
    // The name is compared exactly, including case, so "Option1" does not match "Option13".
    for (const CompoundParameterRow &r : m_rows)
        if (r.option == option)
            return &r;
    return nullptr;
}

const CompoundParameterRow *CompoundParameterRegistry::rowOfCheck(int checkIndex) const
{
    // Searches by the stored index and not by list place: check 18 belongs to the 31~40 line,
    // which is the tenth row.
    for (const CompoundParameterRow &r : m_rows)
        if (r.checkIndex == checkIndex)
            return &r;
    return nullptr;
}

// Returns pointers sorted by check index and leaves m_rows in its own order. The caller owns the
// list but not the rows.
QList<const CompoundParameterRow *> CompoundParameterRegistry::rowsByCheckIndex() const
{
    QList<const CompoundParameterRow *> ordered;
    for (const CompoundParameterRow &r : m_rows)
        ordered.append(&r);
    // std::sort does not preserve the order of equal elements; the result is still fixed because
    // no two rows share a check index.
    std::sort(ordered.begin(), ordered.end(),
              [](const CompoundParameterRow *a, const CompoundParameterRow *b) { return a->checkIndex < b->checkIndex; });
    return ordered;
}
