/*
 * Wraps SQLite's default VFS in one that forwards its calls and adds one thing: after a successful
 * xSync it hands the file's path to a callback. SQLite reaches the functions through two tables,
 * watchVfs for the file system and watchMethods for an open file. watchedOpen() ties them together
 * by opening the real file in memory right behind a WatchedFile, where realOf() finds it again.
 * install() fills both tables and registers the layer, so connections opened before that are not
 * watched.
 */
#include "support/SqliteSyncWatch.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Null until the first install(), which also makes it the mark that the layer is already
// registered.
sqlite3_vfs *realVfs = nullptr;
// SQLite keeps pointers to a registered VFS and to a file's method table, so both live in static
// storage.
sqlite3_vfs watchVfs;
sqlite3_io_methods watchMethods;
std::function<void(const char *)> syncWatcher;

// One block of szOsFile bytes from SQLite holds this struct and, behind it, the real VFS's own
// file object.
struct WatchedFile
{
    // Has to stay the first member: SQLite passes a sqlite3_file pointer and the functions cast it
    // to WatchedFile.
    sqlite3_file base;
    sqlite3_file *real;
    // Borrowed from xOpen; SQLite keeps the name valid until xClose. Null for a temporary file.
    const char *path;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<WatchedFile *>(file)->real;
}

int watchedClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int watchedRead(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}

int watchedWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}

int watchedTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int watchedSync(sqlite3_file *f, int flags)
{
    // The real sync comes first, so that a watcher which stops the process does so after this sync
    // and before SQLite's next step.
    const int rc = realOf(f)->pMethods->xSync(realOf(f), flags);
    const char *path = reinterpret_cast<WatchedFile *>(f)->path;
    // A failed sync is not reported. An empty std::function would throw when called, and a
    // temporary file has no name to report.
    if (rc == SQLITE_OK && syncWatcher && path)
        syncWatcher(path);
    return rc;
}

int watchedFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}

int watchedLock(sqlite3_file *f, int level)
{
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int watchedUnlock(sqlite3_file *f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int watchedCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int watchedFileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int watchedSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}

int watchedDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

int watchedShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}

int watchedShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}

void watchedShmBarrier(sqlite3_file *f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}

int watchedShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

int watchedFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}

int watchedUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *page)
{
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
}

int watchedOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *watched = reinterpret_cast<WatchedFile *>(file);
    // The first byte after the struct; with three 8-byte pointers in it that is offset 24.
    watched->real = reinterpret_cast<sqlite3_file *>(watched + 1);
    watched->path = name;
    const int rc = realVfs->xOpen(realVfs, name, watched->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed xOpen. Following the real
    // file's null or non-null state keeps a file that the real VFS left unopened from being
    // closed.
    watched->base.pMethods = watched->real->pMethods ? &watchMethods : nullptr;
    return rc;
}

int watchedDelete(sqlite3_vfs *, const char *name, int syncDirectory)
{
    return realVfs->xDelete(realVfs, name, syncDirectory);
}

int watchedAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return realVfs->xAccess(realVfs, name, flags, out);
}

int watchedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void *watchedDlOpen(sqlite3_vfs *, const char *name)
{
    return realVfs->xDlOpen(realVfs, name);
}

void watchedDlError(sqlite3_vfs *, int size, char *out)
{
    realVfs->xDlError(realVfs, size, out);
}

void (*watchedDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return realVfs->xDlSym(realVfs, handle, symbol);
}

void watchedDlClose(sqlite3_vfs *, void *handle)
{
    realVfs->xDlClose(realVfs, handle);
}

int watchedRandomness(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xRandomness(realVfs, size, out);
}

int watchedSleep(sqlite3_vfs *, int microseconds)
{
    return realVfs->xSleep(realVfs, microseconds);
}

int watchedCurrentTime(sqlite3_vfs *, double *out)
{
    return realVfs->xCurrentTime(realVfs, out);
}

int watchedGetLastError(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xGetLastError(realVfs, size, out);
}

int watchedCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

} // namespace

void SqliteSyncWatch::install(std::function<void(const char *path)> afterSync)
{
    syncWatcher = std::move(afterSync);
    // A later call only swaps the watcher. Going on would find this layer as the default VFS, and
    // a forwarded call would then call itself without end.
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    std::memset(&watchVfs, 0, sizeof watchVfs);
    // Version 2 ends with xCurrentTimeInt64, so SQLite does not look for the system-call hooks of
    // version 3.
    watchVfs.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must cover both objects: a real file of 120
    // bytes behind 24 bytes of WatchedFile needs 144.
    watchVfs.szOsFile = int(sizeof(WatchedFile)) + realVfs->szOsFile;
    watchVfs.mxPathname = realVfs->mxPathname;
    watchVfs.zName = "sync-watch";
    watchVfs.xOpen = watchedOpen;
    watchVfs.xDelete = watchedDelete;
    watchVfs.xAccess = watchedAccess;
    watchVfs.xFullPathname = watchedFullPathname;
    watchVfs.xDlOpen = watchedDlOpen;
    watchVfs.xDlError = watchedDlError;
    watchVfs.xDlSym = watchedDlSym;
    watchVfs.xDlClose = watchedDlClose;
    watchVfs.xRandomness = watchedRandomness;
    watchVfs.xSleep = watchedSleep;
    watchVfs.xCurrentTime = watchedCurrentTime;
    watchVfs.xGetLastError = watchedGetLastError;
    watchVfs.xCurrentTimeInt64 = watchedCurrentTimeInt64;

    std::memset(&watchMethods, 0, sizeof watchMethods);
    // Version 2 adds the four shared-memory methods that WAL uses and version 3 adds xFetch and
    // xUnfetch, so all six have to be filled in.
    watchMethods.iVersion = 3;
    watchMethods.xClose = watchedClose;
    watchMethods.xRead = watchedRead;
    watchMethods.xWrite = watchedWrite;
    watchMethods.xTruncate = watchedTruncate;
    watchMethods.xSync = watchedSync;
    watchMethods.xFileSize = watchedFileSize;
    watchMethods.xLock = watchedLock;
    watchMethods.xUnlock = watchedUnlock;
    watchMethods.xCheckReservedLock = watchedCheckReservedLock;
    watchMethods.xFileControl = watchedFileControl;
    watchMethods.xSectorSize = watchedSectorSize;
    watchMethods.xDeviceCharacteristics = watchedDeviceCharacteristics;
    watchMethods.xShmMap = watchedShmMap;
    watchMethods.xShmLock = watchedShmLock;
    watchMethods.xShmBarrier = watchedShmBarrier;
    watchMethods.xShmUnmap = watchedShmUnmap;
    watchMethods.xFetch = watchedFetch;
    watchMethods.xUnfetch = watchedUnfetch;
    // The 1 makes it the default for connections that name no VFS. It comes last because SQLite
    // may use the tables from here on.
    sqlite3_vfs_register(&watchVfs, 1);
}
