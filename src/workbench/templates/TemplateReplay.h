#pragma once

#include "workbench/CombinationBits.h"
#include "workbench/CombinationIntColumn.h"
#include "workbench/ReasonLog.h"
#include "workbench/templates/TemplateStore.h"

#include <QHash>
#include <functional>
#include <optional>
#include <stdexcept>

class CombinationTable;
class ParameterRegistry;
class FilterRegistry;
struct WorkbenchForm;

// Everything a step may change on a table: the four flag columns, the value
// columns and the reasons. Taking it shares the columns (copy on write), so
// keeping it across a replay costs little until a step writes.
struct TableStepState
{
    CombinationBits unslt, preunslt, tmpunslt, gpslt;
    CombinationIntColumn canshu, errnum, jsqihao, sknum;
    ReasonLog reasons;

    static TableStepState of(const CombinationTable &table);
    void putBack(CombinationTable &table) const;
};

// A step that could not finish; the replay puts the table back.
class TemplateStepError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The replay of a filter template ("过滤模板调用过滤"): the steps in `Idx`
// order, each through the runner of its code, with the step's values as
// arguments. Every step is checked before the first one runs; the table's
// state is kept before the first step, and a step that fails puts it back.
// The caller persists and refreshes once afterwards.
class TemplateReplay
{
public:
    struct Runner
    {
        // Runs the step on the table as a left click on its control does
        // after its dialog: its own undo point, its marks and reasons.
        std::function<void(CombinationTable &, const TemplateStep &)> run;
        // Whether this window can run these values (null: any values).
        std::function<bool(const TemplateStep &)> accepts;
    };
    using Runners = QHash<int, Runner>;

    struct Outcome
    {
        int stepsRun = 0;
        // The message for the player when nothing or not all of it ran.
        QString message;
        bool refused = false;   // a step was refused before anything ran
        bool failed = false;    // a step failed; the table is as it was

        bool ranWhole() const { return !refused && !failed; }
    };

    // The runners every window has: 1 invert within the last step, 2 invert
    // all. The window adds 0 and the filters' steps.
    static Runners basicRunners();
    // Accepts an integrated step whose every tick (value 1) has a filter in
    // this ball set.
    static std::function<bool(const TemplateStep &)> integratedTicksKnown(const ParameterRegistry &parameters,
                                                                          const FilterRegistry &filters);

    // The first step this window cannot run, with its message; none when
    // all of them can run.
    static std::optional<Outcome> check(const QList<TemplateStep> &steps, const WorkbenchForm &form,
                                        const Runners &runners);

    static Outcome run(CombinationTable &table, const QList<TemplateStep> &steps, const WorkbenchForm &form,
                       const Runners &runners);

    static QString refusalText(const TemplateStep &step, int position);
    static QString failureText(const TemplateStep &step, int position, const QString &why);
};
