#include "compound/CompoundFilters.h"

#include "data/HistoryCache.h"
#include "data/TextNumbers.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/WordChunks.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <algorithm>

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
        for (int k = 1; k <= HistoryCache::RedCount; ++k)
            if (const int red = history->red(newest, k); red > 0 && red < 64)
                context.newestReds |= uint64_t(1) << red;
        context.newestBlue = history->blue(newest);
    }
    return context;
}

namespace {

// A position line compares fig k itself: no canshu, the same marking rule.
qint64 runPosition(CombinationTable &table, int position, double low, double high, bool keepMode)
{
    const qint64 rows = table.rowCount();
    CombinationBits failing(rows);
    const uint64_t *balls = table.packedData();
    CombinationBits::Word *failWords = failing.words();
    forEachWordChunk(failing.wordCount(), [&](qint64 firstWord, qint64 endWord) {
        for (qint64 w = firstWord; w < endWord; ++w) {
            const qint64 begin = w * 64;
            const qint64 end = std::min(rows, begin + 64);
            CombinationBits::Word word = 0;
            for (qint64 r = begin; r < end; ++r) {
                const double value = PackedTicket::ball(balls[r], position);
                const bool inside = value >= low && value <= high;
                word |= CombinationBits::Word(keepMode ? !inside : inside) << (r - begin);
            }
            failWords[w] = word;
        }
    });
    CombinationCommands::saveUndoPoint(table);
    const CombinationBits marked = CombinationBits::andNot(failing, table.unslt());
    table.writableUnslt().setWhere(marked);
    return marked.count();
}

} // namespace

qint64 runRange(CombinationTable &table, const CompoundParameterRow &row, const CompoundRangeInputs &inputs,
                const FilterContext &context)
{
    if (row.isPosition())
        return runPosition(table, row.position, TextNumbers::lenient(inputs.lowText),
                           TextNumbers::lenient(inputs.highText), inputs.keepMode);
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
    table.writablePreunslt() = table.gpslt();
    if (keepChosen != andChosen) {
        CombinationBits startSet = table.gpslt();
        startSet.invert();
        table.writableUnslt().flipWhere(startSet);
    }
}

} // namespace CompoundFilters
