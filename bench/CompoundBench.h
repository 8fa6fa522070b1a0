#pragma once

#include <QStringList>
#include <QTextStream>

// The seven-red compound window GAganf on the largest pool (C(38, 7) =
// 12,620,256 rows), driven as the player drives it. Prints:
//   compound_rows                        the rows generated
//   compound_generate_first_page_s       from the load until the grid's first page can be shown
//   compound_generate_persisted_s        until the table is in its file
//   compound_sqlite_bulk_insert_s        the same rows as a per-row SQL table, one
//                                        statement, one transaction
//   compound_filter_step_s               a press of "11~20区间" (0..2), to the grid shown
//   compound_integrated_s                "多(名称勾选)参数整合过滤" with all 22 boxes ticked
//   compound_history_match_s             "历史同4号滤" over every draw of the history
//   peak_rss_mb                          the process's peak resident memory
int compoundWorkload(QTextStream &out, const QStringList &arguments);
