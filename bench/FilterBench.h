#pragma once

#include <QStringList>
#include <QTextStream>

// The filter commands as the player meets them, in the real GAgan window on
// the default full-ticket table (17,721,088 rows): each figure runs from the
// press of the control until the caption and the grid have repainted.
// Between commands the step's write is let to finish, as between a player's
// clicks. Then the same filter step as set-based SQL over the rows in SQLite.
// Prints:
//   filter_step_s        press "12~22区间" (Option10) to repainted survivors
//   filter_survivors     the survivors it left
//   undo_s               上次过滤复位 (cmdRetn), likewise
//   invert_all_s         全部反选 (Command2), likewise
//   reset_s              全部复位 (Command1), likewise
//   filter_persist_s     from the filter's repaint until its step is on disk
//   sql_update_step_s    parameter, undo point and marking as UPDATEs in SQLite
int filterWorkload(QTextStream &out, const QStringList &arguments);
