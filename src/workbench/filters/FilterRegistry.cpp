#include "workbench/filters/FilterRegistry.h"

namespace {

using namespace ParameterFunctions;
using P = Parameter;
constexpr ContextInput NoInput = ContextInput::None;
const QString AllBallsLabel = QStringLiteral("全体球大小:");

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
    entry.hooks.prepareContext = &prepareIntervalSet;
    entry.hooks.rangeOnly = true;
    entry.hooks.reasonHead = [](const QString &caption, const FilterContext &context) {
        // The option reads "指定号码" while the number set counts, whatever
        // caption the run was handed (a run of several takes the row's).
        if (context.intervalSetMode)
            return QStringLiteral("指定号码 ") + context.intervalSet;
        return caption + QString::number(context.intervalLow) + QLatin1Char('~') + QString::number(context.intervalHigh);
    };
    return entry;
}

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
}

const FilterEntry *FilterRegistry::entry(Parameter parameter) const
{
    for (const FilterEntry &e : m_entries)
        if (e.parameter == parameter)
            return &e;
    return nullptr;
}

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
            e = entry;
            return;
        }
    m_entries.append(entry);
}
