#pragma once

#include <QString>
#include <optional>

class Database;
class PanelValues;

// The filter template `moban` of a workbench database: its steps in replay
// order (`Idx` 1, 2, …), each with its step code (`intCmdnb`) and the panel
// values its code records.
namespace FilterTemplate {

int stepCount(Database &db);

// AddTemplateStep ("添加到过滤模板"): a new last step with Idx = the steps so
// far + 1 and the given code, nothing else written. Returns its row id.
qint64 appendStep(Database &db, int stepCode);

// Fills the integrated-filter step `rowId` with the panel through the ball
// set's field map: the fields of the statistics mode the panel is in, texts
// as typed, tick boxes as their values (the odd/even boxes negated), options
// as 1 or 0. A column the table lacks is left out.
void writeIntegratedStep(Database &db, qint64 rowId, const PanelValues &panel, bool redOnly);

} // namespace FilterTemplate
