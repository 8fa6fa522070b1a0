#pragma once

#include "workbench/filters/FilterRegistry.h"

#include <QList>
#include <QString>

class CombinationTable;

// What the panel holds when a filter runs, read afresh every time.
struct FilterInputs
{
    QString caption;            // the option's caption now: every reason starts with it
    QString lowText;            // the bound boxes as typed, read leniently
    QString highText;
    QString listText;           // the value list as typed
    bool listMode = false;      // Option36: judge against the list, not the range
    bool keepMode = true;       // keep what meets the condition, or drop it
    bool counting = false;      // called by the integrated filter: count misses, mark nothing
    FilterContext context;
};

// One filter of a counting pass and what the panel held for it.
struct CountingFilter
{
    const FilterEntry *entry;
    FilterInputs inputs;
};

struct FilterOutcome
{
    qint64 failing = 0;   // rows that failed the condition (normal mode: among those still in)
    qint64 marked = 0;    // rows this run took out (0 in counting mode)
    qint64 misses = 0;    // counting mode: what it added to Errnum, over all rows
};

// The one protocol every single-parameter filter runs. Both modes compute the
// parameter into canshu for every row, in or out. Normal mode then saves the
// undo point and marks the rows still in that fail, each with its reason;
// counting mode adds one to Errnum of every row, in or out, for each test it
// fails (the entry's test before the bounds, then the bounds), and appends
// the reasons. The caller commits the step and refreshes its grid
// (normal mode only).
//
// The reason of a row is "<caption>大小:<value> 保留|排除<low>~<high>" or, with a
// list, "…保留|排除<list as typed>" (an entry may put its own label in place of
// "大小:" and its own head in place of the caption); it is rendered from the
// recorded step, with the context inputs the step recorded, and the row's
// ticket when shown, never stored per row.
class SingleParameterFilter
{
public:
    static FilterOutcome run(CombinationTable &table, const FilterEntry &entry, const FilterInputs &inputs);

    // Counting mode for several filters at once (the integrated filter): the
    // same as running each in counting mode in turn (Errnum, the reasons in
    // their order, canshu left with the last one's parameter), in one pass
    // that reads every row's numbers once for all of them.
    static QList<FilterOutcome> count(CombinationTable &table, const QList<CountingFilter> &filters);

    // The reason of one ticket under the given inputs (as the grid would show it).
    static QString reasonOf(uint64_t packed, const FilterEntry &entry, const FilterInputs &inputs);

    // A bound as statements and reasons write it: "3", "2.5".
    static QString boundText(double value);

    // Whether a value is an item of a value list: the list with a blank before
    // and after it holds the value's decimal text between blanks.
    static bool listContains(const QString &listText, int32_t value);

    // Registers the renderers of this filter's steps (ReasonRenderers::registerAll
    // calls it).
    static void registerReasonRenderer();
    static inline const QString RendererKey = QStringLiteral("single-parameter");
    static inline const QString PreTestRendererKey = QStringLiteral("single-parameter-pretest");
};
