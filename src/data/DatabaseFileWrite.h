#pragma once

#include <QString>
#include <functional>

class Database;

// Writes a database file whole or not at all: a new file is written beside
// `path` (ProgramFolder::unfinishedPath), filled by `fill` in one
// transaction, stamped with `userVersion`, closed and renamed over `path`.
// Any failure removes the unfinished file and leaves what lay at `path`
// untouched. The finished file keeps no journal beside it, so it can be
// copied or renamed as one plain file.
namespace DatabaseFileWrite {

// Whether SQLite syncs the unfinished file while filling it. Without syncing
// a crash can leave a damaged file, so it suits only data the program can
// write again from what it ships.
enum class Syncing { Normal, Off };

// False when the file could not be written or renamed into place.
bool writeWhole(const QString &path, int userVersion, const std::function<void(Database &)> &fill,
                Syncing syncing = Syncing::Normal);

} // namespace DatabaseFileWrite
