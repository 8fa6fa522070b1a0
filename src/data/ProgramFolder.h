#pragma once

#include <QString>

// The one writable folder that holds everything the program keeps: profiles,
// template and wheel databases, the history text folder, spreadsheets, the
// guide text and the settings files. ZORVEL_HOME overrides where it lies.
class ProgramFolder
{
public:
    static QString root();
    // Forgets the cached root so that a changed ZORVEL_HOME takes effect (tests).
    static void reset();

    static QString path(const QString &fileName);
    static QString profileFolder(const QString &profileName);
    static QString profileFile(const QString &profileName, const QString &fileName);
    static QString historyDatabasePath(const QString &profileName);
    static QString settingsFolder();
    static QString historyTextFolder();

    // True when `path` lies inside the program folder once links are resolved.
    static bool contains(const QString &path);
    // True when a file may be written or replaced at `path`: it lies inside the
    // program folder once links are resolved and is not a link itself (writing
    // through a link would change its target, wherever that lies).
    static bool mayWriteFile(const QString &path);
    // Why a file that mayWriteFile() refuses was not written.
    static QString notAPlainFileMessage();

    // Puts `from` in the place of `to` in one step, so that a reader finds the
    // old file or the new one, never a mix or none. The reason of a failure
    // goes to *error.
    static bool replaceFile(const QString &from, const QString &to, QString *error = nullptr);
    // The name a whole write of `path` goes to before it is renamed into
    // place; one that is found at start was cut off and is removed.
    static QString unfinishedPath(const QString &path);

    // Writes `bytes` as the whole new content of `path` through a temporary
    // file that replaces the old one only once every byte is on disk; a full
    // disk leaves the old file as it was. The reason of a failure goes to *error.
    // With `ownerOnly` the new file is readable by its owner alone from its
    // first byte on (a file that holds password hashes).
    static bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                               bool ownerOnly = false);
};
