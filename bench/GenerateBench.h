#pragma once

#include <QStringList>
#include <QTextStream>

// Generation of the default full-ticket table (33 reds x 16 blues,
// 17,721,088 rows) and of the red-only table of 33 reds, with the grid and
// the file behind them. Prints:
//   generate_full_first_page_s   until the grid model's first page can be shown
//   generate_full_persisted_s    until the table is in a fresh file
//   full_rows                    its rows
//   table_file_mb                the size of its file
//   sqlite_bulk_insert_s         the same rows as a per-row SQL table in a
//                                fresh file, one prepared statement, one
//                                transaction: what a plain SQL store would cost
//   generate_red_s               the red-only table (1,107,568 rows)
//   peak_rss_mb                  the process's peak resident memory
// Files go to a temporary folder in the program folder.
int generateWorkload(QTextStream &out, const QStringList &arguments);

// The same full-ticket table written by one store and read back whole by a
// fresh store, as a later run of the program reopens it. Prints:
//   reopen_load_s    the fresh store's read, file to table in memory
//   table_file_mb    the size of the file
int reopenLoadWorkload(QTextStream &out, const QStringList &arguments);
