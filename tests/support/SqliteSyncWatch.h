#pragma once

#include <functional>

// Fault injection for tests: from now on every SQLite connection this process
// opens goes through a file layer that calls `afterSync` with the file's path
// each time a file reached the disk (the sync returned). A child process can
// stop itself there and be killed at an exact point, for instance right
// after one database of a transaction committed. Meant for a forked child:
// it stays installed until the process ends.
namespace SqliteSyncWatch {

void install(std::function<void(const char *path)> afterSync);

} // namespace SqliteSyncWatch
