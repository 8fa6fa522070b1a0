/*
 * Turns the panel's control values into a filter's inputs or a record's stored value; filterInputs
 * joins one row's boxes with the panel-wide modes and the mask from tickedPositions, while stored
 * converts a single field.
 */
#include "workbench/filters/PanelValues.h"

#include "workbench/ParameterRegistry.h"

quint8 PanelValues::tickedPositions() const
{
    // Any nonzero value sets the bit, so a greyed box (2) counts as ticked; boxes 1, 3 and 7 give
    // 1 + 4 + 64 = 69.
    quint8 ticked = 0;
    // ChkBt(7), the blue, only where the panel has it (full tickets).
    for (int k = 1; k <= 7; ++k)
        if (check(QStringLiteral("ChkBt(%1)").arg(k)) != 0)
            ticked |= quint8(1u << (k - 1));
    return ticked;
}

QVariant PanelValues::stored(const PanelField &field) const
{
    switch (field.kind) {
    case PanelField::Kind::Text: {
        const QString typed = text(field.control);
        // text() gives a null string for a control that was never set, so that case is stored as
        // empty text too.
        return typed.isNull() ? QStringLiteral("") : typed;
    }
    case PanelField::Kind::Boolean: return int(option(field.control));
    case PanelField::Kind::Check:
    case PanelField::Kind::NegatedCheck: return field.stored(check(field.control));
    }
    return {};
}

FilterInputs PanelValues::filterInputs(const ParameterRow &row, const FilterContext &context) const
{
    FilterInputs inputs;
    inputs.caption = row.caption;
    inputs.lowText = text(row.boxName(BoxRole::Low));
    inputs.highText = text(row.boxName(BoxRole::High));
    inputs.listText = text(row.boxName(BoxRole::Values));
    inputs.listMode = listMode();
    inputs.keepMode = keep();
    inputs.context = context;
    // Must come after the context copy, which would overwrite the panel's mask with the caller's.
    inputs.context.tickedPositions = tickedPositions();
    // A position filter reads its odd/even pair.
    if (const int k = ParameterRegistry::positionOf(row.parameter)) {
        // Position 1 reads Check2(4) and Check2(5), position 3 reads Check2(8) and Check2(9); when
        // positionOf gives 0, the caller's parity values stay.
        inputs.context.parityOdd = int8_t(check(QStringLiteral("Check2(%1)").arg(2 * k + 2)));
        inputs.context.parityEven = int8_t(check(QStringLiteral("Check2(%1)").arg(2 * k + 3)));
    }
    return inputs;
}
