#pragma once

#include <QStringList>
#include <QTextStream>

// "多选参数导出" on the default full-ticket table (17,721,088 rows) reopened in
// GAganMb, with every parameter column ticked: the first 100,000 and then the
// first 1,000,000 rows kept, the rest taken out, and the export button
// clicked (the desktop is told to open the file but starts nothing). Then the
// same cells (running number, seven numbers, one number per parameter column)
// written by a bare constant-memory loop. Prints:
//   export_100k_s        click to return, 100,000 survivors
//   export_1m_s          click to return, 1,000,000 survivors
//   xlsx_floor_1m_s      the bare loop, 1,000,000 rows
//   export_peak_rss_mb   the most memory the 1,000,000-row export added to
//                        what the process held with the table loaded
int exportWorkload(QTextStream &out, const QStringList &arguments);
