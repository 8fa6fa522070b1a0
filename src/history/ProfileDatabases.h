#pragma once

#include "data/Database.h"
#include "data/DatabaseSchema.h"

#include <QString>
#include <QStringList>

// The files of one profile folder that the main window works with: the history
// database "<profile>.mdb", the saved selections "numsave.mdb" and the
// workbench database "filnum.mdb". open() brings the folder into a usable state
// first: a missing folder is created, what an earlier run left unfinished is
// removed (the temporary file of a whole write, a downloaded history database
// that was never stored), missing files come back from the templates
// (history, selections, workbench, in that order; never over a file that is
// present), files of an older version are upgraded, and a history database
// that is not a database, holds no table at all or lacks one of its tables is
// moved aside and written anew from the schema, so that the player's file is
// never destroyed; so is a workbench database without any table.
//
// The workbench database is attached to the history connection as [wb], so
// that a history change and the workbench copy of [fig] are written in one
// transaction. open() compares the copy with the history (row count and newest
// row) and builds it again from the history when they differ.
//
// This object owns its two connections (history and workbench); the selections
// file is only checked, its feature opens it for itself. Nothing outside the
// profile folder is touched.
class ProfileDatabases
{
public:
    struct Opened
    {
        enum class Status {
            Ready,   // both connections are open
            Fatal,   // the profile cannot be used: show errorText under errorTitle, then end the program
            Busy,    // another program holds a file: show errorText; nothing was changed
        };
        Status status = Status::Ready;
        QString errorTitle;
        QString errorText;
        // Set when a damaged history or workbench database was moved aside:
        // tells the player where the old file lies now (show it under noticeTitle).
        QString noticeTitle;
        QString notice;
        QString movedHistoryPath;
        QString movedWorkbenchPath;
        // True when the workbench copy of [fig] differed from the history and
        // was built again from it.
        bool workbenchCopyRebuilt = false;
        // File names restored from the templates, in the order of restoring.
        QStringList restoredFiles;

        bool ready() const { return status == Status::Ready; }
    };

    explicit ProfileDatabases(const QString &profileName);

    Opened open();
    void close();
    bool isOpen() const { return m_history.isOpen() && m_workbench.isOpen(); }

    Database &history() { return m_history; }
    Database &workbench() { return m_workbench; }

    QString profileName() const { return m_profileName; }
    QString historyPath() const;
    QString selectionsPath() const;
    QString workbenchPath() const;

    // The tables of the history database that the history writers rely on.
    static QStringList requiredHistoryTables();

    // The name of the workbench database on the history connection.
    static const QString WorkbenchSchema;   // "wb"

private:
    enum class Check { Usable, Damaged };

    bool prepareFolder(Opened &result);
    void removeLeftovers();
    bool restoreMissingFiles(Opened &result);
    bool openHistory(Opened &result);
    Check openHistoryOnce(QString *problem);
    bool moveAside(DatabaseKind kind, const QString &path, const QString &problem, Opened &result);
    bool checkSelections(Opened &result);
    bool openWorkbench(Opened &result);
    Check openWorkbenchOnce(QString *problem);
    bool attachWorkbench(Opened &result);
    bool workbenchCopyDiffers();
    void rebuildWorkbenchCopy();
    static bool holdsNoTable(Database &db);
    static void addMissingTables(Database &db, DatabaseKind kind);
    static void fail(Opened &result, const DatabaseError *error = nullptr);

    QString m_profileName;
    QString m_folder;
    Database m_history;
    Database m_workbench;
};
