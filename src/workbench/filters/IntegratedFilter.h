#pragma once

#include "workbench/ParameterRegistry.h"
#include "workbench/filters/FilterRegistry.h"

#include <QList>
#include <QString>
#include <cstdint>

class CombinationTable;
class PanelValues;

// What one integrated run did.
struct IntegratedOutcome
{
    QList<Parameter> ran;       // the filters counted, in the order they ran
    qint64 misses = 0;          // what they added to Errnum over all rows
    int16_t tolerance = 0;      // TxtRc(0) as read
    int threshold = 0;          // the tolerance, or 0 without Check3
    bool inverted = false;      // keep and AND/OR disagreed: the marks were turned round
    qint64 survivors = 0;
};

// "多选(勾选)参数整合过滤": every ticked parameter of the panel at once, as one
// step. The filter of each ticked box (value exactly 1; a greyed box does not
// run) counts through the single-parameter protocol, all of them in one pass
// and in the order of the panel's tick boxes, so every row's Errnum holds how
// many tests it missed; then the rows over the tolerance go out, and for "保留"+"逻辑或" and
// "排除"+"逻辑和" the result is turned round among the rows that were in:
//
//   panel        counting mode   a row that was in stays in when
//   保留+逻辑和   keep            misses <= t
//   排除+逻辑或   exclude         hits   <= t
//   保留+逻辑或   exclude         hits   >  t
//   排除+逻辑和   keep            misses >  t
//
// with t the tolerance when Check3 is ticked and 0 otherwise. Rows that were
// out stay out; the counting filters append their reasons to every row they
// count, in or out, and the run writes no reason of its own. One undo point
// before the first filter; the caller commits the step and refreshes once.
//
// A box finds its filter through the registries: its option names a
// parameter row of the ball set, whose parameter names an entry of the filter
// registry. A box without an entry cannot run yet (the panel shows it as a
// later feature); registering a filter is all it takes to join.
class IntegratedFilter
{
public:
    static IntegratedOutcome run(CombinationTable &table, const PanelValues &panel, const FilterContext &context,
                                 const FilterRegistry &filters = FilterRegistry::instance());

    // The filter a tick box runs; null while none is registered for it.
    static const FilterEntry *entryOf(const IntegratedChoice &choice, const ParameterRegistry &parameters,
                                      const FilterRegistry &filters = FilterRegistry::instance());

    // The sense the filters count in: keep under "逻辑和", exclude under "逻辑或".
    static bool countingKeepMode(bool keep, bool logicalAnd);

    // TxtRc(0) as a number of misses: read leniently, rounded half to even;
    // a number beyond the 16-bit range counts as the nearest end of it.
    static int16_t tolerance(const QString &text);

    static QString choiceName(int k) { return QStringLiteral("Check1(%1)").arg(k); }
};
