#include "workbench/filters/SingleParameterFilter.h"

#include "data/TextNumbers.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/WordChunks.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

const QString KeepWord = QStringLiteral(" 保留");
const QString ExcludeWord = QStringLiteral(" 排除");

// Which values fail, decided once per run so the row loop only compares.
class FailureRule
{
public:
    FailureRule(bool listMode, bool keepMode, double low, double high, const QString &listText)
        : m_listMode(listMode), m_keep(keepMode), m_low(low), m_high(high)
    {
        if (!listMode)
            return;
        // "01" or "+1" is not the decimal text of 1, so it lists nothing.
        for (int value : ParameterFunctions::listedNumbers(listText)) {
            if (value >= 0 && value < int(m_small.size()))
                m_small[size_t(value)] = 1;
            else
                m_other.insert(value);
        }
    }

    bool fails(int32_t value) const
    {
        if (m_listMode) {
            const bool listed = (value >= 0 && value < int32_t(m_small.size())) ? m_small[size_t(value)] != 0
                                                                                : m_other.count(value) != 0;
            return m_keep ? !listed : listed;
        }
        const double v = value;
        return m_keep ? (v < m_low || v > m_high) : (v >= m_low && v <= m_high);
    }

private:
    bool m_listMode;
    bool m_keep;
    double m_low;
    double m_high;
    std::array<uint8_t, 256> m_small{};
    std::unordered_set<int32_t> m_other;
};

FailureRule ruleOf(const ReasonStep &step)
{
    return FailureRule(step.extra.value(QStringLiteral("list")).toBool(), step.keepMode,
                       step.extra.value(QStringLiteral("low")).toDouble(),
                       step.extra.value(QStringLiteral("high")).toDouble(), step.boundsText);
}

// The context of a recorded step: the inputs it recorded, not those of today.
FilterContext contextOf(const ReasonStep &step, const CombinationTable &table, const FilterEntry &entry)
{
    FilterContext context;
    context.ballSet = table.ballSet();
    context.tickedPositions = step.tickedPositions;
    FilterContextRecord::restore(step.extra, context);
    if (entry.hooks.prepareContext)
        entry.hooks.prepareContext(context);
    return context;
}

QString reasonText(const FilterEntry &entry, const QString &caption, const FilterContext &context, int32_t value,
                   bool keep, const QString &bounds)
{
    const QString head = entry.hooks.reasonHead ? entry.hooks.reasonHead(caption, context) : caption;
    return head + entry.reasonLabel + QString::number(value) + (keep ? KeepWord : ExcludeWord) + bounds;
}

struct RendererRegistration
{
    RendererRegistration() { SingleParameterFilter::registerReasonRenderer(); }
};
const RendererRegistration registration;

} // namespace

QString SingleParameterFilter::boundText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

bool SingleParameterFilter::listContains(const QString &listText, int32_t value)
{
    return FailureRule(true, false, 0, 0, listText).fails(value);
}

QString SingleParameterFilter::reasonOf(uint64_t packed, const FilterEntry &entry, const FilterInputs &inputs)
{
    const bool listMode = inputs.listMode && !entry.hooks.rangeOnly;
    const QString bounds = listMode ? inputs.listText
                                    : boundText(TextNumbers::lenient(inputs.lowText)) + QLatin1Char('~')
                                          + boundText(TextNumbers::lenient(inputs.highText));
    FilterContext context = inputs.context;
    if (entry.hooks.prepareContext)
        entry.hooks.prepareContext(context);
    return reasonText(entry, inputs.caption, context, entry.compute(packed, context), inputs.keepMode, bounds);
}

void SingleParameterFilter::registerReasonRenderer()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ReasonLog::registerRenderer(
        RendererKey,
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            const FilterEntry *entry = FilterRegistry::instance().entry(step.parameter);
            if (!entry)
                return step.caption + QStringLiteral("大小:0") + (step.keepMode ? KeepWord : ExcludeWord)
                    + step.boundsText;
            const FilterContext context = contextOf(step, table, *entry);
            return reasonText(*entry, step.caption, context, entry->compute(table.packed(row), context), step.keepMode,
                              step.boundsText);
        },
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            const FilterEntry *entry = FilterRegistry::instance().entry(step.parameter);
            if (!entry)
                return false;
            const FilterContext context = contextOf(step, table, *entry);
            const uint64_t packed = table.packed(row);
            if (ruleOf(step).fails(entry->compute(packed, context)))
                return true;
            return entry->hooks.extraMiss && entry->hooks.extraMiss(packed, context);
        });
}

FilterOutcome SingleParameterFilter::run(CombinationTable &table, const FilterEntry &entry, const FilterInputs &inputs)
{
    registerReasonRenderer();
    FilterContext context = inputs.context;
    context.ballSet = table.ballSet();
    if (entry.hooks.prepareContext)
        entry.hooks.prepareContext(context);

    const double low = TextNumbers::lenient(inputs.lowText);
    const double high = TextNumbers::lenient(inputs.highText);
    const bool listMode = inputs.listMode && !entry.hooks.rangeOnly;
    const FailureRule rule(listMode, inputs.keepMode, low, high, inputs.listText);

    ReasonStep step;
    step.renderer = RendererKey;
    step.caption = inputs.caption;
    step.parameter = entry.key;
    step.keepMode = inputs.keepMode;
    step.tickedPositions = context.tickedPositions;
    step.boundsText = listMode ? inputs.listText : boundText(low) + QLatin1Char('~') + boundText(high);
    step.extra = {{QStringLiteral("list"), listMode},
                  {QStringLiteral("low"), low},
                  {QStringLiteral("high"), high}};
    FilterContextRecord::record(context, entry.contextInputs, step.extra);

    // One pass: the parameter of every row into canshu, and the failing rows.
    const qint64 rows = table.rowCount();
    CombinationBits failing(rows);
    int32_t *canshu = table.writableCanshu().overwriteAll();
    const uint64_t *balls = table.packedData();
    CombinationBits::Word *failWords = failing.words();
    const ParameterFunction compute = entry.compute;
    const auto &extraMiss = entry.hooks.extraMiss;
    forEachWordChunk(failing.wordCount(), [&](qint64 firstWord, qint64 endWord) {
        for (qint64 w = firstWord; w < endWord; ++w) {
            const qint64 begin = w * 64;
            const qint64 end = std::min(rows, begin + 64);
            CombinationBits::Word word = 0;
            for (qint64 r = begin; r < end; ++r) {
                const int32_t value = compute(balls[r], context);
                canshu[r] = value;
                const bool fails = rule.fails(value) || (extraMiss && extraMiss(balls[r], context));
                word |= CombinationBits::Word(fails) << (r - begin);
            }
            failWords[w] = word;
        }
    });
    if (entry.hooks.extraColumns)
        entry.hooks.extraColumns(table, context);

    FilterOutcome outcome;
    if (inputs.counting) {
        outcome.failing = failing.count();
        if (outcome.failing == 0)
            return outcome;
        int32_t *errnum = table.writableErrnum().data();
        for (qint64 row = failing.nextSet(0); row >= 0; row = failing.nextSet(row + 1))
            errnum[row] = (errnum[row] == CombinationIntColumn::Null ? 0 : errnum[row]) + 1;
        step.kind = ReasonStep::Kind::Append;
        table.writableReasons().modifyDerived(step);
        return outcome;
    }

    CombinationCommands::saveUndoPoint(table);
    const CombinationBits marked = CombinationBits::andNot(failing, table.unslt());
    outcome.failing = marked.count();
    if (entry.hooks.markingReason == ReasonStep::Kind::Replace) {
        step.kind = ReasonStep::Kind::Replace;
        outcome.marked = CombinationCommands::markOut(table, marked, step);
    } else if (outcome.failing > 0) {
        step.kind = entry.hooks.markingReason;
        table.writableUnslt().setWhere(marked);
        table.writableReasons().modifyRows(step, marked);
        outcome.marked = outcome.failing;
    }
    return outcome;
}
