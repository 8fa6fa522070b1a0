/*
 * Builds the database under a temporary name and renames it into place at the end, turning a
 * DatabaseError into false.
 */
#include "data/DatabaseFileWrite.h"

#include "data/Database.h"
#include "data/ProgramFolder.h"

#include <QFile>

bool DatabaseFileWrite::writeWhole(const QString &path, int userVersion, const std::function<void(Database &)> &fill,
                                   Syncing syncing)
{
    const QString temporary = ProgramFolder::unfinishedPath(path);
    QFile::remove(temporary);
    try {
        Database db(temporary, Database::Mode::ReadWriteCreate);
        // Database::open() has switched on write-ahead logging; this undoes it, and must come
        // before BEGIN.
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (syncing == Syncing::Off)
            db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        Transaction transaction(db);
        fill(db);
        db.setUserVersion(userVersion);
        transaction.commit();
        // Closed before the rename, since Windows refuses to replace open files.
        db.close();
    } catch (const DatabaseError &) {
        QFile::remove(temporary);
        return false;
    }
    if (ProgramFolder::replaceFile(temporary, path))
        return true;
    QFile::remove(temporary);
    return false;
}
