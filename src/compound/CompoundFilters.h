#pragma once

#include "compound/CompoundParameterRegistry.h"

#include <QList>
#include <QString>

class CombinationTable;
class HistoryCache;

// The bounds of one line as typed, and the mode a step runs in.
struct CompoundRangeInputs
{
    QString lowText;
    QString highText;
    bool keepMode = true;
};

// The filter steps of the compound window on its table, without a widget:
// the 22 range filters and the integrated filter. Every step marks only rows
// still in, saves the undo point and writes no reason; the caller commits
// the step and refreshes its grid.
namespace CompoundFilters {

// The context every compound parameter reads: seven reds, all of them
// counted, the red pool and the newest draw of `history` (may be null).
FilterContext contextOf(int redMax, const HistoryCache *history);

// One range filter: a parameter line writes its value into canshu for every
// row, a position line judges fig k and leaves canshu alone. Returns the rows
// it took out.
qint64 runRange(CombinationTable &table, const CompoundParameterRow &row, const CompoundRangeInputs &inputs,
                const FilterContext &context);

// The mode the integrated filter runs its members in: the keep choice when
// it agrees with "逻辑和", else its opposite.
bool derivedKeepMode(bool keepChosen, bool andChosen);

struct IntegratedMember
{
    const CompoundParameterRow *row;
    CompoundRangeInputs inputs;   // keepMode is set by the run
};

// The integrated filter as one step: Gpslt := the marks now; every member in
// the derived mode in the order given; the undo point := Gpslt; with a mixed
// choice the marks are turned over among the rows that were in.
void runIntegrated(CombinationTable &table, QList<IntegratedMember> members, bool keepChosen, bool andChosen,
                   const FilterContext &context);

} // namespace CompoundFilters
