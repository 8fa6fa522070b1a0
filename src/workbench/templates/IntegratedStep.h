#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class PanelValues;
struct TemplateStep;

// An integrated-filter step (code 0) of the filter template and the panel it
// holds, through the ball set's field map.
namespace IntegratedStep {

// The step recording `panel`: the statistics mode, the fields of that mode
// (texts as typed, the odd/even boxes negated), the tolerance, the ticks and
// keep/exclude with AND/OR.
TemplateStep record(const PanelValues &panel, bool redOnly);

// One control the restore sets, in the order it sets them.
struct Assignment
{
    QString control;
    QVariant value;   // text, a tick (0 or 1) or an option (bool)
};

// What restoring `step` does to a panel now in the list mode `listMode`:
// the mode (Option36, or "范围查询" Option22 when the step leaves it), the
// fields of the step's mode, the ticks Check1(k), TxtRc(1), TxtRc(0), then
// "逻辑和"/"逻辑或" and "保留"/"排除". A tick is set by the value 1 only (0
// and a greyed 2 clear), an odd/even box by any non-zero flag. A column
// without a value leaves its control as it is. The browser and the replay
// both restore through this list, so the panel reads the same after either.
QList<Assignment> restore(const TemplateStep &step, bool redOnly, bool listMode);

// `panel` with the restore applied.
PanelValues restored(const PanelValues &panel, const TemplateStep &step, bool redOnly);

// Whether a restore sets this control as a tick Check1(k).
bool isTick(const QString &control);

} // namespace IntegratedStep
