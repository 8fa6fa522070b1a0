/*
 * Converts between a panel's values and the columns of an integrated-filter step. Both directions
 * walk the field list that TemplateStepFields gives for the ball set and the mode, so a column and
 * its control are paired in one place. Restoring first yields an ordered list of assignments, and
 * the type of each value tells how to apply it: text for a box, an integer for a check box, a bool
 * for an option.
 */
#include "workbench/templates/IntegratedStep.h"

#include "data/TemplateStepFields.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/templates/TemplateStore.h"

namespace IntegratedStep {

namespace {

using Kind = TemplateStepField::Kind;

bool isToleranceField(const TemplateStepField &field)
{
    return field.control.startsWith(QStringLiteral("TxtRc("));
}

bool isModeField(const TemplateStepField &field)
{
    return field.control == QLatin1String("Option36");
}

// "逻辑和" and "保留": options whose partner takes the opposite.
bool isPairOption(const TemplateStepField &field)
{
    return field.kind == Kind::Boolean && !isModeField(field);
}

bool isTickField(const TemplateStepField &field)
{
    return isTick(field.control);
}

// The other option of a pair: Option37(0) -> Option37(1).
QString partnerOf(const QString &control)
{
    QString partner = control;
    // A name without "(0)" comes back unchanged.
    partner.replace(QStringLiteral("(0)"), QStringLiteral("(1)"));
    return partner;
}

} // namespace

TemplateStep record(const PanelValues &panel, bool redOnly)
{
    TemplateStep step = TemplateStep::ofCode(TemplateStepFields::IntegratedStepCode);
    // Only the fields of the panel's present mode are set here; restore passes over a column that
    // holds no value.
    for (const TemplateStepField &field : TemplateStepFields::written(redOnly, panel.listMode()))
        step.set(field.column, panel.stored(field));
    return step;
}

bool isTick(const QString &control)
{
    return control.startsWith(QStringLiteral("Check1("));
}

QList<Assignment> restore(const TemplateStep &step, bool redOnly, bool listMode)
{
    QList<Assignment> out;
    // The mode is settled first because it selects the field list below. A step without a mode
    // keeps the caller's and emits no Option36 assignment.
    const QVariant mode = step.value(QStringLiteral("opt36"));
    if (!mode.isNull()) {
        listMode = mode.toInt() != 0;
        out.append({QStringLiteral("Option36"), listMode});
    }
    const QList<TemplateStepField> fields = TemplateStepFields::written(redOnly, listMode);
    const auto present = [&](const TemplateStepField &field) { return !step.value(field.column).isNull(); };
    // The fields of the mode.
    for (const TemplateStepField &field : fields) {
        // These groups wait for the later passes, which fix their order whatever order the field
        // list has.
        if (isModeField(field) || isPairOption(field) || isTickField(field) || isToleranceField(field)
            || !present(field))
            continue;
        const QVariant value = step.value(field.column);
        if (field.kind == Kind::Text)
            out.append({field.control, value.toString()});
        else
            out.append({field.control, value.toInt() != 0 ? 1 : 0});
    }
    // The ticks, then the tolerance, then the two pairs of options.
    for (const TemplateStepField &field : fields)
        if (isTickField(field) && present(field))
            out.append({field.control, step.value(field.column).toInt() == 1 ? 1 : 0});
    // The outer loop over the names puts TxtRc(1) ahead of TxtRc(0) even if the field list has
    // them the other way round.
    for (const char *control : {"TxtRc(1)", "TxtRc(0)"})
        for (const TemplateStepField &field : fields)
            if (isToleranceField(field) && field.control == QLatin1String(control) && present(field))
                out.append({field.control, step.value(field.column).toString()});
    for (const TemplateStepField &field : fields) {
        if (!isPairOption(field) || !present(field))
            continue;
        // The choice lies in the control's name, the value being true either way: a stored 0 for
        // Option37(0) yields Option37(1) with true.
        const bool first = step.value(field.column).toInt() != 0;
        out.append({first ? field.control : partnerOf(field.control), true});
    }
    return out;
}

PanelValues restored(const PanelValues &panel, const TemplateStep &step, bool redOnly)
{
    PanelValues values = panel;
    for (const Assignment &a : restore(step, redOnly, panel.listMode())) {
        // Handled ahead of the general bool case, because Option36 may be false and has no "(0)"
        // or "(1)" partner to clear.
        if (a.control == QLatin1String("Option36")) {
            values.setOption(a.control, a.value.toBool());
            continue;
        }
        if (a.value.typeId() == QMetaType::Bool) {
            // One option of a pair selected: its partner clears.
            values.setOption(a.control, true);
            QString partner = a.control;
            if (partner.endsWith(QStringLiteral("(0)")))
                partner.replace(QStringLiteral("(0)"), QStringLiteral("(1)"));
            else
                partner.replace(QStringLiteral("(1)"), QStringLiteral("(0)"));
            // PanelValues is set for both options explicitly: selecting Option37(1) also writes
            // false to Option37(0).
            values.setOption(partner, false);
        } else if (a.value.typeId() == QMetaType::QString)
            values.setText(a.control, a.value.toString());
        else
            values.setCheck(a.control, a.value.toInt());
    }
    return values;
}

} // namespace IntegratedStep
