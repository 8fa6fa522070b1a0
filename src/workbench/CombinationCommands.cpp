/*
 * Changes a table's marks and reasons together, over the same rows. A set bit in unslt means the
 * row is out. preunslt is the undo point: the inversions and the manual toggle overwrite it before
 * touching unslt, while markOut leaves that to its caller.
 */
#include "workbench/CombinationCommands.h"

#include "workbench/CombinationTable.h"

namespace CombinationCommands {

void resetAll(CombinationTable &table)
{
    table.writableUnslt().fill(false);
    table.writableReasons().clearAll();
}

void undoLastStep(CombinationTable &table)
{
    // Rows only come back, none go out: unslt 0110 and preunslt 0011 give 0100.
    const CombinationBits back = CombinationBits::andNot(table.unslt(), table.preunslt());
    if (back.none())
        return;
    table.writableUnslt().clearWhere(back);
    table.writableReasons().clear(back);
}

void saveUndoPoint(CombinationTable &table)
{
    table.writablePreunslt() = table.unslt();
}

void invertAll(CombinationTable &table)
{
    saveUndoPoint(table);
    table.writableUnslt().invert();
    table.writableReasons().modifyAll(ReasonStep::fixed(ReasonStep::Kind::Prefix, InvertAllPrefix));
}

void invertLastStep(CombinationTable &table)
{
    // saveUndoPoint overwrites preunslt, so the old undo point is copied first to build the mask
    // from.
    table.writableTmpunslt() = table.preunslt();
    saveUndoPoint(table);
    CombinationBits inAtUndoPoint = table.tmpunslt();
    inAtUndoPoint.invert();
    // An old undo point of 0011 gives mask 1100, so marks 0111 become 1011.
    table.writableUnslt().flipWhere(inAtUndoPoint);
    table.writableReasons().modifyRows(ReasonStep::fixed(ReasonStep::Kind::Prefix, InvertLastPrefix),
                                       inAtUndoPoint);
}

qint64 markOut(CombinationTable &table, const CombinationBits &rows, const ReasonStep &reason)
{
    // Computed before setWhere, after which this difference would be empty.
    const CombinationBits marked = CombinationBits::andNot(rows, table.unslt());
    const qint64 count = marked.count();
    if (count == 0)
        return 0;
    table.writableUnslt().setWhere(marked);
    table.writableReasons().replace(reason, marked);
    return count;
}

ManualToggle toggleManualDelete(CombinationTable &table, qint64 row)
{
    saveUndoPoint(table);
    // test and set do not check the row index themselves.
    if (row < 0 || row >= table.rowCount())
        return ManualToggle::NoRow;
    if (table.unslt().test(row)) {
        table.writableUnslt().set(row, false);
        table.writableReasons().clearRow(row);
        return ManualToggle::PutBack;
    }
    table.writableUnslt().set(row, true);
    table.writableReasons().replaceRow(ReasonStep::fixed(ReasonStep::Kind::Replace, ManualDeleteText), row);
    return ManualToggle::TookOut;
}

} // namespace CombinationCommands
