#include "workbench/filters/SingleParameterFilter.h"

#include "data/TextNumbers.h"
#include "platform/ParallelWork.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

const QString KeepWord = QStringLiteral(" 保留");
const QString ExcludeWord = QStringLiteral(" 排除");

// Which values fail, decided once per run so the row loop only compares.
// Values are whole numbers, so the range becomes the whole numbers inside
// it and the test one subtraction and one comparison.
class FailureRule
{
public:
    FailureRule(bool listMode, bool keepMode, double low, double high, const QString &listText)
        : m_listMode(listMode), m_keep(keepMode)
    {
        if (!listMode) {
            setRange(low, high);
            return;
        }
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
        return m_keep != inRange(value);
    }

    // fails() of `count` values at once.
    void failures(const int32_t *values, uint8_t *failed, qint64 count) const
    {
        forEachFailure(values, count, [failed](qint64 i, uint8_t fails) { failed[i] = fails; });
    }

    // Adds fails() of `count` values to `misses` and returns how many failed.
    int32_t addFailures(const int32_t *values, uint8_t *misses, qint64 count) const
    {
        int32_t failed = 0;
        forEachFailure(values, count, [misses, &failed](qint64 i, uint8_t fails) {
            misses[i] += fails;
            failed += fails;
        });
        return failed;
    }

private:
    void setRange(double low, double high)
    {
        // The whole numbers of the range that a 32-bit value can be.
        constexpr double Lowest = std::numeric_limits<int32_t>::min();
        constexpr double Highest = std::numeric_limits<int32_t>::max();
        const double first = std::ceil(std::isnan(low) ? Lowest : std::max(low, Lowest));
        const double last = std::floor(std::isnan(high) ? Highest : std::min(high, Highest));
        if (first > last) {
            // No value lies in the range.
            m_empty = true;
            return;
        }
        // value - first, counted modulo 2^32, is at most last - first exactly
        // for the values from first to last.
        m_first = uint32_t(int32_t(first));
        m_span = uint32_t(int64_t(last) - int64_t(first));
    }

    bool inRange(int32_t value) const { return !m_empty && uint32_t(value) - m_first <= m_span; }

    // take(i, fails(values[i])) for each value; the range test runs on locals
    // the compiler keeps in registers, in 32-bit lanes it can vectorise.
    template <typename Take>
    void forEachFailure(const int32_t *values, qint64 count, Take take) const
    {
        if (m_listMode || m_empty) {
            for (qint64 i = 0; i < count; ++i)
                take(i, uint8_t(fails(values[i])));
            return;
        }
        const uint32_t first = m_first;
        const uint32_t span = m_span;
        const uint8_t keep = m_keep;
        for (qint64 i = 0; i < count; ++i)
            take(i, uint8_t(keep ^ uint8_t(uint32_t(values[i]) - first <= span)));
    }

    bool m_listMode;
    bool m_keep;
    bool m_empty = false;
    uint32_t m_first = 0;
    uint32_t m_span = 0;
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
            return ruleOf(step).fails(entry->compute(table.packed(row), context));
        });
    // The test before the bounds: its fixed text; its rows worked out again.
    ReasonLog::registerRenderer(
        PreTestRendererKey, [](const ReasonStep &step, const CombinationTable &, qint64) { return step.text; },
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            const FilterEntry *entry = FilterRegistry::instance().entry(step.parameter);
            if (!entry || !entry->hooks.hasPreTest())
                return false;
            const FilterContext context = contextOf(step, table, *entry);
            const FilterHooks::PreTest &test = entry->hooks.preTest;
            return test.fails(test.value(table.packed(row), context), context);
        });
}

namespace {

// One filter of a pass, prepared once so that the row loop only computes and compares.
struct PreparedFilter
{
    const FilterEntry *entry;
    FilterContext context;
    FailureRule rule;
    ReasonStep step;
    bool preTest = false;        // the entry's test before the bounds runs (range mode)
    bool writesCanshu = true;    // an entry with such a test writes no canshu in list mode
    ReasonStep preTestStep;
    ParameterBatch batch = nullptr;   // the parameter of a block of rows at once, where there is one
    ParameterBatch preTestBatch = nullptr;   // the same for the value of the test before the bounds
    // The test's verdict on the values 0..255, worked out once per run (the test is pure).
    std::array<uint8_t, 256> preTestFailsSmall{};

    bool preTestFails(uint64_t packed, int32_t &value) const
    {
        const FilterHooks::PreTest &test = entry->hooks.preTest;
        value = test.value(packed, context);
        return test.fails(value, context);
    }

    bool preTestFailsValue(int32_t value) const
    {
        return (value >= 0 && value < int32_t(preTestFailsSmall.size())) ? preTestFailsSmall[size_t(value)] != 0
                                                                         : entry->hooks.preTest.fails(value, context);
    }

    // The parameter of a block of rows, and the values of the test before
    // the bounds.
    void values(const uint64_t *balls, int32_t *values, qint64 count) const
    {
        blockValues(batch, entry->compute, balls, values, count);
    }
    void preTestValues(const uint64_t *balls, int32_t *values, qint64 count) const
    {
        blockValues(preTestBatch, entry->hooks.preTest.value, balls, values, count);
    }

private:
    // A function's values of a block of rows: all at once where it has a batch form.
    void blockValues(ParameterBatch batchForm, ParameterFunction function, const uint64_t *balls, int32_t *values,
                     qint64 count) const
    {
        if (batchForm) {
            batchForm(balls, values, count, context);
            return;
        }
        for (qint64 i = 0; i < count; ++i)
            values[i] = function(balls[i], context);
    }
};

PreparedFilter prepare(const CombinationTable &table, const FilterEntry &entry, const FilterInputs &inputs)
{
    FilterContext context = inputs.context;
    context.ballSet = table.ballSet();
    if (entry.hooks.prepareContext)
        entry.hooks.prepareContext(context);

    const double low = TextNumbers::lenient(inputs.lowText);
    const double high = TextNumbers::lenient(inputs.highText);
    const bool listMode = inputs.listMode && !entry.hooks.rangeOnly;
    ReasonStep step;
    step.renderer = SingleParameterFilter::RendererKey;
    step.caption = inputs.caption;
    step.parameter = entry.key;
    step.keepMode = inputs.keepMode;
    step.tickedPositions = context.tickedPositions;
    step.boundsText = listMode ? inputs.listText
                               : SingleParameterFilter::boundText(low) + QLatin1Char('~')
                                     + SingleParameterFilter::boundText(high);
    step.extra = {{QStringLiteral("list"), listMode},
                  {QStringLiteral("low"), low},
                  {QStringLiteral("high"), high}};
    FilterContextRecord::record(context, entry.contextInputs, step.extra);
    PreparedFilter prepared{&entry, context, FailureRule(listMode, inputs.keepMode, low, high, inputs.listText), step};
    prepared.writesCanshu = entry.hooks.writesCanshu;
    prepared.batch = ParameterFunctions::batchOf(entry.compute);
    if (entry.hooks.hasPreTest()) {
        prepared.preTest = !listMode;
        prepared.writesCanshu = entry.hooks.writesCanshu && !listMode;
        prepared.preTestStep = step;
        prepared.preTestStep.renderer = SingleParameterFilter::PreTestRendererKey;
        prepared.preTestStep.text = entry.hooks.preTest.reason;
        prepared.preTestBatch = ParameterFunctions::batchOf(entry.hooks.preTest.value);
        for (size_t value = 0; value < prepared.preTestFailsSmall.size(); ++value)
            prepared.preTestFailsSmall[value] = uint8_t(entry.hooks.preTest.fails(int32_t(value), prepared.context));
    }
    return prepared;
}

} // namespace

FilterOutcome SingleParameterFilter::run(CombinationTable &table, const FilterEntry &entry, const FilterInputs &inputs)
{
    if (inputs.counting)
        return count(table, {{&entry, inputs}}).constFirst();
    PreparedFilter prepared = prepare(table, entry, inputs);
    ReasonStep &step = prepared.step;
    const FilterContext &context = prepared.context;
    const FailureRule &rule = prepared.rule;

    // One pass: the parameter of every row into canshu, and the failing rows
    // (of the test before the bounds too, where the entry has one).
    const qint64 rows = table.rowCount();
    int32_t *canshu = prepared.writesCanshu ? table.writableCanshu().overwriteAll() : nullptr;
    const uint64_t *balls = table.packedData();
    const auto judgeValues = [&](qint64 first, qint64 count, uint8_t *fails) {
        std::array<int32_t, RowBlock::Rows> values;
        prepared.values(balls + first, values.data(), count);
        rule.failures(values.data(), fails, count);
        if (canshu && !prepared.preTest)
            std::copy(values.begin(), values.begin() + count, canshu + first);
    };
    std::array<CombinationBits, 2> judged;
    if (!prepared.preTest) {
        judged[0] = CombinationBits::fromBlocks(rows, judgeValues);
    } else {
        judged = CombinationBits::fromBlocks<2>(
            rows, [&](qint64 first, qint64 count, const std::array<uint8_t *, 2> &fails) {
                judgeValues(first, count, fails[0]);
                std::array<int32_t, RowBlock::Rows> preValues;
                prepared.preTestValues(balls + first, preValues.data(), count);
                for (qint64 i = 0; i < count; ++i)
                    fails[1][i] = uint8_t(prepared.preTestFailsValue(preValues[size_t(i)]));
                if (canshu)
                    std::copy(preValues.begin(), preValues.begin() + count, canshu + first);
            });
    }
    const CombinationBits &failing = judged[0];
    const CombinationBits &preFailing = judged[1];
    if (entry.hooks.extraColumns)
        entry.hooks.extraColumns(table, context);

    FilterOutcome outcome;
    CombinationCommands::saveUndoPoint(table);
    if (prepared.preTest) {
        // The rows still in that fail the test before the bounds go out with
        // its own reason and are not judged again.
        const CombinationBits preMarked = CombinationBits::andNot(preFailing, table.unslt());
        const qint64 count = preMarked.count();
        outcome.failing += count;
        if (count > 0) {
            prepared.preTestStep.kind = ReasonStep::Kind::Replace;
            outcome.marked += CombinationCommands::markOut(table, preMarked, prepared.preTestStep);
        }
    }
    const CombinationBits marked = CombinationBits::andNot(failing, table.unslt());
    const qint64 valueFailing = marked.count();
    outcome.failing += valueFailing;
    if (entry.hooks.markingReason == ReasonStep::Kind::Replace) {
        step.kind = ReasonStep::Kind::Replace;
        outcome.marked += CombinationCommands::markOut(table, marked, step);
    } else if (entry.hooks.markingReason == ReasonStep::Kind::None) {
        // A window that never shows reasons keeps none.
        table.writableUnslt().setWhere(marked);
        outcome.marked += valueFailing;
    } else if (valueFailing > 0) {
        step.kind = entry.hooks.markingReason;
        table.writableUnslt().setWhere(marked);
        table.writableReasons().modifyRows(step, marked);
        outcome.marked += valueFailing;
    }
    return outcome;
}

QList<FilterOutcome> SingleParameterFilter::count(CombinationTable &table, const QList<CountingFilter> &filters)
{
    std::vector<PreparedFilter> prepared;
    for (const CountingFilter &filter : filters)
        prepared.push_back(prepare(table, *filter.entry, filter.inputs));
    const size_t filterCount = prepared.size();
    QList<FilterOutcome> outcomes(static_cast<qsizetype>(filterCount));
    if (filterCount == 0)
        return outcomes;

    // One pass over the rows for all of them, block by block (the numbers of
    // a block stay in the cache while every filter of the pass reads them):
    // each filter counts its misses of the block, then the block's sums go
    // into Errnum.
    // Only the last filter's parameter stays in canshu, as if each had
    // written its own in turn. Every row belongs to one chunk, so no two
    // threads touch one cell.
    const qint64 rows = table.rowCount();
    int32_t *errnum = table.writableErrnum().data();
    // canshu is left with the parameter of the last filter that writes it.
    size_t canshuWriter = filterCount;
    for (size_t f = 0; f < filterCount; ++f)
        if (prepared[f].writesCanshu)
            canshuWriter = f;
    int32_t *canshu = canshuWriter < filterCount ? table.writableCanshu().overwriteAll() : nullptr;
    const uint64_t *balls = table.packedData();
    std::unique_ptr<std::atomic<qint64>[]> failing(new std::atomic<qint64>[filterCount]);
    std::unique_ptr<std::atomic<qint64>[]> misses(new std::atomic<qint64>[filterCount]);
    std::unique_ptr<std::atomic<qint64>[]> preFailing(new std::atomic<qint64>[filterCount]);
    std::unique_ptr<std::atomic<qint64>[]> valueFailing(new std::atomic<qint64>[filterCount]);
    for (size_t f = 0; f < filterCount; ++f) {
        failing[f] = 0;
        misses[f] = 0;
        preFailing[f] = 0;
        valueFailing[f] = 0;
    }
    ParallelWork::forEachRowChunk(rows, [&](qint64 chunkBegin, qint64 chunkEnd) {
        std::vector<qint64> chunkFailing(filterCount, 0);
        std::vector<qint64> chunkMisses(filterCount, 0);
        std::vector<qint64> chunkPreFailing(filterCount, 0);
        std::vector<qint64> chunkValueFailing(filterCount, 0);
        std::array<uint8_t, RowBlock::Rows> rowMisses;
        std::array<uint8_t, RowBlock::Rows> filterMisses;
        std::array<int32_t, RowBlock::Rows> values;
        std::array<int32_t, RowBlock::Rows> preValues;
        RowBlock::forEach(chunkBegin, chunkEnd, [&](qint64 blockBegin, qint64 blockRows) {
            const uint64_t *blockBalls = balls + blockBegin;
            std::fill(rowMisses.begin(), rowMisses.begin() + blockRows, uint8_t(0));
            for (size_t f = 0; f < filterCount; ++f) {
                const PreparedFilter &filter = prepared[f];
                filter.values(blockBalls, values.data(), blockRows);
                if (!filter.preTest) {
                    // A miss per failing row: misses, failing rows and
                    // failing values are the same count.
                    const int32_t failed = filter.rule.addFailures(values.data(), rowMisses.data(), blockRows);
                    chunkValueFailing[f] += failed;
                    chunkFailing[f] += failed;
                    chunkMisses[f] += failed;
                    if (f == canshuWriter)
                        std::copy(values.begin(), values.begin() + blockRows, canshu + blockBegin);
                    continue;
                }
                filter.rule.failures(values.data(), filterMisses.data(), blockRows);
                // Sums of a block fit 32 bits (and take half the vector lanes of 64).
                int32_t valueFailed = 0;
                for (qint64 i = 0; i < blockRows; ++i)
                    valueFailed += filterMisses[size_t(i)];
                chunkValueFailing[f] += valueFailed;
                filter.preTestValues(blockBalls, preValues.data(), blockRows);
                int32_t preFailed = 0;
                for (qint64 i = 0; i < blockRows; ++i) {
                    const bool fails = filter.preTestFailsValue(preValues[size_t(i)]);
                    filterMisses[size_t(i)] += uint8_t(fails);
                    preFailed += fails;
                }
                chunkPreFailing[f] += preFailed;
                // A test before the bounds writes its own value.
                if (f == canshuWriter)
                    std::copy(preValues.begin(), preValues.begin() + blockRows, canshu + blockBegin);
                int32_t failed = 0;
                int32_t missed = 0;
                for (qint64 i = 0; i < blockRows; ++i) {
                    const uint8_t m = filterMisses[size_t(i)];
                    rowMisses[size_t(i)] += m;
                    failed += m != 0;
                    missed += m;
                }
                chunkFailing[f] += failed;
                chunkMisses[f] += missed;
            }
            int32_t *blockErrnum = errnum + blockBegin;
            for (qint64 i = 0; i < blockRows; ++i)
                if (const int added = rowMisses[size_t(i)])
                    blockErrnum[i] = (blockErrnum[i] == CombinationIntColumn::Null ? 0 : blockErrnum[i]) + added;
        });
        for (size_t f = 0; f < filterCount; ++f) {
            failing[f] += chunkFailing[f];
            misses[f] += chunkMisses[f];
            preFailing[f] += chunkPreFailing[f];
            valueFailing[f] += chunkValueFailing[f];
        }
    });

    // The reasons in the order of the filters, as if each had run alone.
    for (size_t f = 0; f < filterCount; ++f) {
        PreparedFilter &filter = prepared[f];
        if (filter.entry->hooks.extraColumns)
            filter.entry->hooks.extraColumns(table, filter.context);
        FilterOutcome &outcome = outcomes[qsizetype(f)];
        outcome.failing = failing[f];
        outcome.misses = misses[f];
        // The test before the bounds appends its reason first.
        if (preFailing[f] > 0) {
            filter.preTestStep.kind = ReasonStep::Kind::Append;
            table.writableReasons().modifyDerived(filter.preTestStep);
        }
        if (valueFailing[f] == 0)
            continue;
        filter.step.kind = ReasonStep::Kind::Append;
        table.writableReasons().modifyDerived(filter.step);
    }
    return outcomes;
}
