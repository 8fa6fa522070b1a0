#pragma once

#include "data/PanelFields.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QHash>
#include <QString>
#include <QVariant>

struct ParameterRow;

// What the filter panel holds at one moment, by the controls' names:
// the text of every box ("Text9(0)" → "0"), the value of every tick box
// ("Check1(7)" → 0 clear, 1 ticked, 2 greyed) and whether every option button
// is selected ("Option36" → false). The panel hands it out; a stored template
// step or saved setting becomes one too. Filters read their inputs from it,
// so a run from the panel and a run from a stored row are the same code.
class PanelValues
{
public:
    void setText(const QString &control, const QString &text) { m_values.insert(control, text); }
    void setCheck(const QString &control, int value) { m_values.insert(control, value); }
    void setOption(const QString &control, bool selected) { m_values.insert(control, selected); }

    bool contains(const QString &control) const { return m_values.contains(control); }
    // Empty, 0 and false for a control the panel does not have.
    QString text(const QString &control) const { return m_values.value(control).toString(); }
    int check(const QString &control) const { return m_values.value(control).toInt(); }
    bool option(const QString &control) const { return m_values.value(control).toBool(); }

    // "保留" (Option1(0)), "逻辑和" (Option37(0)), "最值查询" (Option36).
    bool keep() const { return option(QStringLiteral("Option1(0)")); }
    bool logicalAnd() const { return option(QStringLiteral("Option37(0)")); }
    bool listMode() const { return option(QStringLiteral("Option36")); }
    // The red positions ticked in ChkBt(1)..ChkBt(6), as FilterContext keeps them.
    quint8 tickedPositions() const;

    // What a record (a saved setting, a template step) stores for `field`:
    // a box's text as typed, an empty box as the empty text (not as no
    // value), an option as 1 or 0, a tick box as its value (negated for the
    // odd/even boxes).
    QVariant stored(const PanelField &field) const;

    // A filter's inputs from its row's boxes, in the panel's keep mode and
    // statistics mode; the context brings what the panel does not hold (the
    // history), the positions are the panel's.
    FilterInputs filterInputs(const ParameterRow &row, const FilterContext &context) const;

private:
    QHash<QString, QVariant> m_values;
};
