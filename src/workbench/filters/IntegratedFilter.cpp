/*
 * Runs the ticked filters as one: each adds its misses to a per-row count, and rows with more
 * misses than the threshold go out. run() clears the counts, saves the undo point, gathers the
 * filters with their inputs, has them counted, and marks last. Keep or exclude and "and" or "or"
 * are reduced to a counting mode plus an optional inversion at the end, which relies on the marks
 * saved at the undo point.
 */
#include "workbench/filters/IntegratedFilter.h"

#include "data/TextNumbers.h"
#include "platform/ParallelWork.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int Ticked = 1;

// Errnum := 0 on every row, on every core (the pass also touches the pages first).
void clearMisses(CombinationTable &table)
{
    int32_t *errnum = table.writableErrnum().overwriteAll();
    ParallelWork::forEachRowChunk(table.rowCount(),
                                  [&](qint64 begin, qint64 end) { std::fill(errnum + begin, errnum + end, 0); });
}

// The rows whose misses exceed the threshold go out; when `invert`, the rows
// that were in at the undo point change side afterwards.
void markOverThreshold(CombinationTable &table, int threshold, bool invert)
{
    const qint64 rows = table.rowCount();
    if (rows == 0)
        return;
    const int32_t *errnum = table.errnum().constData();
    // The comparison is strict: with threshold 1 a row with one miss stays and a row with two goes
    // out.
    const CombinationBits over =
        CombinationBits::fromRows(rows, [errnum, threshold](qint64 row) { return errnum[row] > threshold; });
    CombinationBits &unslt = table.writableUnslt();
    unslt.setWhere(over);
    if (invert) {
        // Out afterwards: out both before and now, or in both before and now.
        unslt.flipWhere(table.preunslt());
        // A row in before and still in flips to out, one just taken out comes back in, and one out
        // before the run stays out.
        unslt.invert();
    }
}

} // namespace

// Over the four cases the result equals logicalAnd. Keep with "or" therefore counts in exclude
// mode and is inverted: at threshold 0 the rows with at least one miss stay, and those with none
// go out.
bool IntegratedFilter::countingKeepMode(bool keep, bool logicalAnd)
{
    return keep == logicalAnd ? keep : !keep;
}

int16_t IntegratedFilter::tolerance(const QString &text)
{
    const double value = TextNumbers::lenient(text);
    // This has to come before the last line, where NaN would compare as not above zero and give
    // the minimum.
    if (std::isnan(value))
        return 0;
    if (const std::optional<int16_t> n = TextNumbers::toInt16(value))
        return *n;
    // Too large for the count: as many misses as the count can say, never none.
    return value > 0 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min();
}

const FilterEntry *IntegratedFilter::entryOf(const IntegratedChoice &choice, const ParameterRegistry &parameters,
                                             const FilterRegistry &filters)
{
    const ParameterRow *row = parameters.rowOfOption(choice.option);
    return row ? filters.entry(row->parameter) : nullptr;
}

IntegratedOutcome IntegratedFilter::run(CombinationTable &table, const PanelValues &panel,
                                        const FilterContext &context, const FilterRegistry &filters)
{
    IntegratedOutcome outcome;
    const ParameterRegistry &parameters = ParameterRegistry::of(table.ballSet());
    const bool keep = panel.keep();
    const bool logicalAnd = panel.logicalAnd();
    const bool countingKeep = countingKeepMode(keep, logicalAnd);

    // Without this, misses of an earlier run would still be in the counts.
    clearMisses(table);
    CombinationCommands::saveUndoPoint(table);
    QList<CountingFilter> counted;
    for (const IntegratedChoice &choice : parameters.integratedChoices()) {
        if (panel.check(choiceName(choice.index)) != Ticked)
            continue;
        const FilterEntry *entry = entryOf(choice, parameters, filters);
        const ParameterRow *row = parameters.rowOfOption(choice.option);
        // A ticked choice without a registered filter is passed over and does not appear in
        // outcome.ran.
        if (!entry || !row)
            continue;
        FilterInputs inputs = panel.filterInputs(*row, context);
        // The panel's own keep choice is replaced here, since the inversion after the count makes
        // up the difference.
        inputs.keepMode = countingKeep;
        inputs.counting = true;
        counted.append({entry, inputs});
        outcome.ran.append(row->parameter);
    }
    // This adds up misses, not rows: a row missed by three filters counts three times.
    for (const FilterOutcome &counting : SingleParameterFilter::count(table, counted))
        outcome.misses += counting.misses;

    outcome.tolerance = tolerance(panel.text(QStringLiteral("TxtRc(0)")));
    // With Check3 off a single miss is enough, though outcome.tolerance still reports the number
    // in the box.
    outcome.threshold = panel.check(QStringLiteral("Check3")) != 0 ? outcome.tolerance : 0;
    outcome.inverted = keep != logicalAnd;
    markOverThreshold(table, outcome.threshold, outcome.inverted);
    outcome.survivors = table.survivorCount();
    return outcome;
}
