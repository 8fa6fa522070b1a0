/*
 * Runs range filters on the table of seven-red combinations, singly or joined into one step.
 * contextOf() prepares what the parameters read, runRange() passes one line to the shared
 * single-parameter filter, and runIntegrated() calls runRange() for each member and then combines
 * the marks.
 */
#include "compound/CompoundFilters.h"

#include "data/HistoryCache.h"
#include "workbench/CombinationTable.h"
#include "workbench/filters/SingleParameterFilter.h"

namespace CompoundFilters {

FilterContext contextOf(int redMax, const HistoryCache *history)
{
    FilterContext context;
    context.ballSet = CombinationBallSet::sevenReds();
    context.tickedPositions = 0x7f;
    context.redMax = redMax;
    context.history = history;
    if (history && history->drawCount() > 0) {
        const int newest = history->drawCount();
        // Red n sets bit n, so reds 1 and 5 give 0x22. The check keeps the shift within the 64-bit
        // mask.
        for (int k = 1; k <= HistoryCache::RedCount; ++k)
            if (const int red = history->red(newest, k); red > 0 && red < 64)
                context.newestReds |= uint64_t(1) << red;
        context.newestBlue = history->blue(newest);
    }
    return context;
}

qint64 runRange(CombinationTable &table, const CompoundParameterRow &row, const CompoundRangeInputs &inputs,
                const FilterContext &context)
{
    FilterInputs filterInputs;
    filterInputs.caption = row.caption;
    filterInputs.lowText = inputs.lowText;
    filterInputs.highText = inputs.highText;
    filterInputs.keepMode = inputs.keepMode;
    filterInputs.context = context;
    return SingleParameterFilter::run(table, row.filter, filterInputs).marked;
}

bool derivedKeepMode(bool keepChosen, bool andChosen)
{
    // The result equals andChosen in all four cases: keep/and and exclude/and give true, keep/or
    // and exclude/or give false.
    return keepChosen == andChosen ? keepChosen : !keepChosen;
}

void runIntegrated(CombinationTable &table, QList<IntegratedMember> members, bool keepChosen, bool andChosen,
                   const FilterContext &context)
{
    const bool keepMode = derivedKeepMode(keepChosen, andChosen);
    table.writableGpslt() = table.unslt();
    for (IntegratedMember &member : members) {
        member.inputs.keepMode = keepMode;
        runRange(table, *member.row, member.inputs, context);
    }
    // Replaces the undo points saved by the members, so one undo takes back the whole filter.
    table.writablePreunslt() = table.gpslt();
    if (keepChosen != andChosen) {
        // Example: row 4 was out at the start and the members marked 1 and 2. Flipping the
        // starters 1, 2, 3 leaves 1 and 2 in and takes 3 out; row 4 stays out.
        CombinationBits startSet = table.gpslt();
        startSet.invert();
        table.writableUnslt().flipWhere(startSet);
    }
}

} // namespace CompoundFilters
