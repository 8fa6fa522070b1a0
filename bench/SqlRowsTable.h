#pragma once

#include <QString>

class CombinationTable;
class Database;

// The tickets of a table as a per-row SQL table (`idx`, `fig1`..`fig7`),
// created and filled with one prepared statement in the caller's
// transaction. The program keeps no such table; the benches use it as the
// yardstick a plain SQL store of the same rows would cost.
namespace SqlRowsTable {
void create(Database &db, const QString &name, const CombinationTable &table);
void insert(Database &db, const QString &name, const CombinationTable &table);
// Both into a fresh file at `path`, with the statement and file settings the
// table writer uses, in one transaction.
void writeFile(const QString &path, const QString &name, const CombinationTable &table);
}
