#pragma once

#include "workbench/CombinationBits.h"
#include "workbench/ReasonLog.h"

#include <QString>

class CombinationTable;

// The steps every workbench window takes on the marks of its table, whatever
// the filter: reset, undo, the two inversions, taking a ticket out by hand,
// and the marking half of the single-parameter protocol. Each is whole-table
// work on bit columns; the caller persists the step afterwards
// (CombinationLease::commitStep) and refreshes its grid.
namespace CombinationCommands {

inline const QString InvertAllPrefix = QStringLiteral("全部反选-");
inline const QString InvertLastPrefix = QStringLiteral("上次反选-");
inline const QString ManualDeleteText = QStringLiteral("手工删除");

// 全部复位: every row in, every reason the empty text. The undo point stays.
void resetAll(CombinationTable &table);

// 上次过滤复位: the rows in at the undo point and out now come back, with an
// empty reason. The undo point stays.
void undoLastStep(CombinationTable &table);

// 全部反选: saves the undo point, every row changes side, every reason gets
// "全部反选-" in front.
void invertAll(CombinationTable &table);

// 上次过滤反选: the rows in at the old undo point change side and get
// "上次反选-" in front; the marks from just before become the undo point.
void invertLastStep(CombinationTable &table);

// The undo point := the marks now (before a filter marks in normal mode).
void saveUndoPoint(CombinationTable &table);

// Marks `rows` out (normal mode of a filter): each gets the step's reason in
// place of its old one. Rows already out are left alone. Returns how many
// rows went out.
qint64 markOut(CombinationTable &table, const CombinationBits &rows, const ReasonStep &reason);

enum class ManualToggle { TookOut, PutBack, NoRow };

// A click on a grid row (ToggleManualDelete): saves the undo point, then puts
// the clicked table row back with the empty reason when it is out, or takes
// it out with "手工删除". Only that row: rows that share its idx (the blues of
// a wheel row or of a simulated ticket) are other tickets. A row outside the
// table changes nothing but the undo point.
ManualToggle toggleManualDelete(CombinationTable &table, qint64 row);

} // namespace CombinationCommands
