#pragma once

#include <QStringList>
#include <QTextStream>

// The integrated filter "多选(勾选)参数整合过滤" on the default full-ticket table
// (17,721,088 rows), in the real window: the profile "bench" (the history
// workload), the table stored as its `zuhe`, the main window opened and the
// table reopened through "调用上次复选/胆拖 6红+1蓝  组合排列". Every box whose
// filter is registered is ticked ("12~22区间" 0~2 and the suggested ranges of
// the others), "保留" and "逻辑和", no tolerance. Prints:
//   integrated_filters     the boxes the run counted
//   integrated_rows        the rows of the table
//   integrated_s           from the press on Option29 until the grid has
//                          painted the survivors
//   integrated_persist_s   from the run's end until its step is on disk
//   integrated_31_s        the same run with 31 boxes, each counting one of the
//                          registered filters in turn (a stand-in for the
//                          whole panel), until painted
//   peak_rss_mb            the peak resident memory of the process
int integratedWorkload(QTextStream &out, const QStringList &arguments);
