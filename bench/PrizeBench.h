#pragma once

#include <QStringList>
#include <QTextStream>

// Stores the real history in the profile "bench" (the history workload),
// writes the default full-ticket table (17,721,088 rows) as its `zuhe` with
// one "12~22区间" step (0~2 kept), opens the main window on the profile and
// checks the table through "6红+1蓝组合中奖查询(&I)", with a fresh store.
// Prints:
//   prize_check_s    from the menu command until the checker has painted
//                    both lists with the per-rank table and every figure
//                    (reading the table included)
//   prize_sort_s     "中奖排序(&A)" until both lists are painted in hits order
//   prize_page_ms    "翻页(&U)" until the page is painted, the slowest of
//                    five pages of either list
//   peak_rss_mb      the process's peak resident memory
int prizeWorkload(QTextStream &out, const QStringList &arguments);
