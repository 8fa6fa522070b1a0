#pragma once

#include <QStringList>
#include <QTextStream>

// Stores the real history in the profile "bench" (the history workload),
// writes the default full-ticket table (17,721,088 rows) as its `zuhe`, opens
// the main window on the profile and reopens the table through the menu
// entry "调用上次复选/胆拖 6红+1蓝  组合排列", with a fresh store. Prints:
//   reopen_full_first_page_s   from the menu command until the window has
//                              painted its first page of survivors
//   page_turn_ms               翻页 to a page painted, the slowest of five pages
//   manual_delete_ms           a click on a row until the caption is recounted
//                              and the grid repainted
//   show_all_first_page_ms     "所有组合(含被过滤)显示" after three steps (a
//                              filter, an inversion, a click) until painted
int reopenWorkload(QTextStream &out, const QStringList &arguments);
