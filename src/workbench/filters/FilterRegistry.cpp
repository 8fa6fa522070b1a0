/*
 * Builds the list of single-parameter filters and looks them up by parameter or by key. Small
 * helpers fill in what a family of filters shares, two append functions list the rows, and the
 * constructor joins them behind Zone2Count. The lookups hand out pointers into the list, so a
 * pointer must not be kept across add(), which may move the entries or overwrite the one pointed
 * to.
 */
#include "workbench/filters/FilterRegistry.h"

namespace {

using namespace ParameterFunctions;
using P = Parameter;
constexpr ContextInput NoInput = ContextInput::None;
const QString AllBallsLabel = QStringLiteral("全体球大小:");

// The braces set the first five members and the others start from their defaults. An empty
// redOnlyTitle makes columnTitleFor() fall back on the common title for both ball sets.
FilterEntry entryOf(Parameter parameter, const char *key, const char *title, ParameterFunction compute,
                    ContextInput inputs = NoInput, const char *redOnlyTitle = "")
{
    FilterEntry entry{parameter, QString::fromLatin1(key), QString::fromUtf8(title), compute, {}};
    entry.redOnlyColumnTitle = QString::fromUtf8(redOnlyTitle);
    entry.contextInputs = inputs;
    return entry;
}

// The reds and blue together: their reasons say so after the caption.
FilterEntry allBallsEntryOf(Parameter parameter, const char *key, const char *title, ParameterFunction compute,
                            ContextInput inputs = NoInput)
{
    FilterEntry entry = entryOf(parameter, key, title, compute, inputs);
    entry.reasonLabel = AllBallsLabel;
    return entry;
}

// The custom interval counts by its bounds or its number set, and the reason
// names which, with the bounds as the count used them.
FilterEntry intervalEntry()
{
    FilterEntry entry = entryOf(P::IntervalCount, "IntervalCount", "自定义区间", &intervalCount, ContextInput::Interval);
    // This hook must run on the context before the first row is computed, as
    // ExportParameterColumn's constructor does.
    entry.hooks.prepareContext = &prepareIntervalSet;
    entry.hooks.rangeOnly = true;
    entry.hooks.reasonHead = [](const QString &caption, const FilterContext &context) {
        // The option reads "指定号码" while the number set counts, whatever
        // caption the run was handed (a run of several takes the row's).
        if (context.intervalSetMode)
            return QStringLiteral("指定号码 ") + context.intervalSet;
        // With bounds 5 and 12 the caption is followed by "5~12".
        return caption + QString::number(context.intervalLow) + QLatin1Char('~') + QString::number(context.intervalHigh);
    };
    return entry;
}

// A row fails the odd/even choice when its parity differs from "奇" and
// equals "偶": only one ticked box acts, whatever keep or exclude.
bool failsParity(int32_t parity, const FilterContext &context)
{
    // With parityOdd 1 and parityEven 0, a parity of 0 fails and 1 passes. When both fields hold
    // the same value no row can fail, since the two comparisons then contradict each other.
    return parity != context.parityOdd && parity == context.parityEven;
}


// The position filters: the number itself, after the odd/even choice in the range mode.
FilterEntry positionEntry(Parameter parameter, const char *key, const char *title, ParameterFunction compute,
                          ParameterFunction parity, const char *parityReason)
{
    FilterEntry entry = entryOf(parameter, key, title, compute, ContextInput::Parity);
    // Both functions must be set, or hasPreTest() is false and the odd/even choice is ignored.
    entry.hooks.preTest = {parity, &failsParity, QString::fromUtf8(parityReason)};
    // After a pre-test canshu can hold the parity instead of the number, so it is not shown under
    // this filter's title.
    entry.showsParameterColumn = false;
    return entry;
}

// The six red positions must stay the last rows of this list, in order and directly before the
// blue one, because the loop at the end finds them by counting back from the end.
void appendSecondFilters(QList<FilterEntry> &entries)
{
    entries += {
        entryOf(P::ConsecutiveCount, "ConsecutiveCount", "连号个数", &consecutiveCount),
        entryOf(P::SumUnitsDigit, "SumUnitsDigit", "各位和个位", &sumUnitsDigit),
        entryOf(P::EvenCount, "EvenCount", "偶数个数", &evenCount),
        entryOf(P::BigCount, "BigCount", "大数个数", &bigCount, ContextInput::Pools),
        entryOf(P::BigUnitsCount, "BigUnitsCount", "个位大数", &bigUnitsCount),
        entryOf(P::Zone1Count, "Zone1Count", "1~11区间", &zone1Count, NoInput, "01~11区间"),
        entryOf(P::Zone3Count, "Zone3Count", "23~33区间", &zone3Count),
        entryOf(P::Div3Count, "Div3Count", "3整除个", &div3Count),
        entryOf(P::Div5Count, "Div5Count", "5整除个", &div5Count),
        entryOf(P::MaxGap, "MaxGap", "最大差值", &maxGap),
        entryOf(P::FirstLastSpan, "FirstLastSpan", "首尾差值", &firstLastSpan),
        positionEntry(P::Position1, "Position1", "红1位", &numberAt<1>, &parityAt<1>, "红球1位奇偶性"),
        positionEntry(P::Position2, "Position2", "红2位", &numberAt<2>, &parityAt<2>, "红球2位奇偶性"),
        positionEntry(P::Position3, "Position3", "红3位", &numberAt<3>, &parityAt<3>, "红球3位奇偶性"),
        positionEntry(P::Position4, "Position4", "红4位", &numberAt<4>, &parityAt<4>, "红球4位奇偶性"),
        positionEntry(P::Position5, "Position5", "红5位", &numberAt<5>, &parityAt<5>, "红球5位奇偶性"),
        positionEntry(P::Position6, "Position6", "红6位", &numberAt<6>, &parityAt<6>, "红球6位奇偶性"),
    };
    FilterEntry blue = positionEntry(P::BluePosition, "BluePosition", "蓝球", &bluePosition, &blueParity, "蓝球奇偶性");
    blue.reasonLabel = AllBallsLabel;
    entries += blue;
    // In the full list of 35 entries the seven last are the reds at 28 to 33 and blue at 34. So k
    // = 0 gives entry 28 the title "第1位", k = 5 gives entry 33 "第6位", and blue is left as it is.
    for (int k = 0; k < 6; ++k)
        entries[entries.size() - 7 + k].redOnlyColumnTitle = QStringLiteral("第%1位").arg(k + 1);
}

// The flags must name each input that the function reads beyond the ball set and the ticks. An
// input left out is not recorded, and the step's reasons would then be worked out again from its
// default. Some titles, such as "大数个数", belong to two filters, so an entry is identified by its
// parameter or key and not by its title.
void appendSingleParameterFilters(QList<FilterEntry> &entries)
{
    entries += {
        entryOf(P::WeightedSum, "WeightedSum", "各位数和", &weightedSum),
        entryOf(P::RepeatCount, "RepeatCount", "重上期个数", &repeatCount, ContextInput::NewestDraw),
        entryOf(P::AcValue, "AcValue", "数字复杂度", &acValue),
        intervalEntry(),
        entryOf(P::OmissionRange, "OmissionRange", "遗漏极差", &omissionRange, ContextInput::Omissions),
        entryOf(P::OmissionSum, "OmissionSum", "红球遗漏期数和", &omissionSum, ContextInput::Omissions, "遗漏期数和"),
        entryOf(P::SameTailCount, "SameTailCount", "个位同号数", &sameTailCount, NoInput, "同尾个数"),
        entryOf(P::TailSum, "TailSum", "个位数之和", &tailSum),
        entryOf(P::EvenSum, "EvenSum", "红球偶数之和", &evenSum, NoInput, "偶数之和"),
        entryOf(P::OddSum, "OddSum", "红球奇数之和", &oddSum, NoInput, "奇数之和"),
        entryOf(P::SmallSum, "SmallSum", "小数之和", &smallSum, ContextInput::Pools),
        entryOf(P::BigSum, "BigSum", "大数之和", &bigSum, ContextInput::Pools),
        allBallsEntryOf(P::RedBlueBigCount, "RedBlueBigCount", "大数个数", &redBlueBigCount, ContextInput::Pools),
        allBallsEntryOf(P::RedBlueRepeatCount, "RedBlueRepeatCount", "重上期个数", &redBlueRepeatCount,
                        ContextInput::NewestDraw),
        allBallsEntryOf(P::RedBlueEvenCount, "RedBlueEvenCount", "偶数个数", &redBlueEvenCount),
        allBallsEntryOf(P::RedBlueSum, "RedBlueSum", "各位数和", &redBlueSum),
    };
}

} // namespace

const FilterRegistry &FilterRegistry::instance()
{
    // Built on the first call, once even when several threads arrive together. It is shared and
    // const; changes go into a copy.
    static const FilterRegistry registry;
    return registry;
}

FilterRegistry::FilterRegistry()
{
    m_entries = {
        {Parameter::Zone2Count, QStringLiteral("Zone2Count"), QStringLiteral("12~22区间"),
         &ParameterFunctions::zone2Count, {}},
    };
    appendSingleParameterFilters(m_entries);
    appendSecondFilters(m_entries);
}

// Returns null for a parameter without an entry, which callers have to check.
const FilterEntry *FilterRegistry::entry(Parameter parameter) const
{
    for (const FilterEntry &e : m_entries)
        if (e.parameter == parameter)
            return &e;
    return nullptr;
}

// The key must match exactly, case included. If a list handed to the constructor holds a key
// twice, the first entry wins.
const FilterEntry *FilterRegistry::entry(const QString &key) const
{
    for (const FilterEntry &e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void FilterRegistry::add(const FilterEntry &entry)
{
    for (FilterEntry &e : m_entries)
        if (e.parameter == entry.parameter) {
            // Overwriting keeps the entry's place in the list, so the order of entries() does not
            // change; a new parameter goes to the end.
            e = entry;
            return;
        }
    m_entries.append(entry);
}
