#include "history/ProfileDatabases.h"

#include "app/Profiles.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "history/HistoryMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString SelectionsFile = QStringLiteral("numsave.mdb");
const QString WorkbenchFile = QStringLiteral("filnum.mdb");

// Files SQLite may keep beside a database; they belong to it and move with it.
const QStringList Companions = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

bool isDamage(const DatabaseError &error)
{
    const int primary = error.code() & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

QString asideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

} // namespace

ProfileDatabases::ProfileDatabases(const QString &profileName) : m_profileName(profileName)
{
}

QStringList ProfileDatabases::requiredHistoryTables()
{
    return {QStringLiteral("fig"), QStringLiteral("Ylqs"), QStringLiteral("YlqsB"), QStringLiteral("Gailv"),
            QStringLiteral("GailvB")};
}

QString ProfileDatabases::historyPath() const
{
    return ProgramFolder::historyDatabasePath(m_profileName);
}

QString ProfileDatabases::selectionsPath() const
{
    return ProgramFolder::profileFile(m_profileName, SelectionsFile);
}

QString ProfileDatabases::workbenchPath() const
{
    return ProgramFolder::profileFile(m_profileName, WorkbenchFile);
}

void ProfileDatabases::close()
{
    m_history.close();
    m_workbench.close();
}

ProfileDatabases::Opened ProfileDatabases::open()
{
    close();
    Opened result;
    if (prepareFolder(result) && restoreMissingFiles(result) && openHistory(result) && checkSelections(result)
        && openWorkbench(result)) {
        return result;
    }
    close();
    return result;
}

void ProfileDatabases::fail(Opened &result, const DatabaseError *error)
{
    if (error && error->isBusy()) {
        result.status = Opened::Status::Busy;
        result.errorTitle = HistoryMessages::DatabaseTitle;
        result.errorText = HistoryMessages::OpenBusy;
        return;
    }
    result.status = Opened::Status::Fatal;
    result.errorTitle = HistoryMessages::DatabaseTitle;
    result.errorText = HistoryMessages::OpenFailed;
}

bool ProfileDatabases::prepareFolder(Opened &result)
{
    // Only a plain folder directly inside the program folder is a profile folder.
    m_folder = Profiles::safeFolderOf(m_profileName);
    if (!m_folder.isEmpty() && !QFileInfo(m_folder).isDir())
        QDir().mkdir(m_folder);
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir() || Profiles::safeFolderOf(m_profileName).isEmpty()) {
        fail(result);
        return false;
    }
    return true;
}

bool ProfileDatabases::restoreMissingFiles(Opened &result)
{
    const QList<QPair<DatabaseKind, QString>> files = {{DatabaseKind::History, historyPath()},
                                                       {DatabaseKind::Selections, selectionsPath()},
                                                       {DatabaseKind::Workbench, workbenchPath()}};
    for (const auto &[kind, path] : files) {
        const QFileInfo info(path);
        // A link could lead the writers out of the profile folder.
        if (info.isSymLink() || (info.exists() && !info.isFile())) {
            fail(result);
            return false;
        }
        if (info.exists())
            continue;
        if (!TemplateDatabases::copyIfMissing(kind, path)) {
            fail(result);
            return false;
        }
        result.restoredFiles << info.fileName();
    }
    return true;
}

bool ProfileDatabases::openHistory(Opened &result)
{
    QString problem;
    try {
        if (openHistoryOnce(&problem) == Check::Usable)
            return true;
        if (!moveHistoryAside(problem, result))
            return false;
        if (openHistoryOnce(&problem) == Check::Usable)
            return true;
        fail(result);
    } catch (const DatabaseError &error) {
        fail(result, &error);
    }
    return false;
}

ProfileDatabases::Check ProfileDatabases::openHistoryOnce(QString *problem)
{
    QStringList missing;
    try {
        m_history.open(historyPath());
        if (m_history.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
            m_history.close();
            *problem = HistoryMessages::HistoryNotADatabase;
            return Check::Damaged;
        }
        TemplateDatabases::upgrade(m_history, DatabaseKind::History);
        for (const QString &table : requiredHistoryTables()) {
            if (!m_history.tableExists(table))
                missing << table;
        }
    } catch (const DatabaseError &error) {
        m_history.close();
        if (!isDamage(error))
            throw;
        *problem = HistoryMessages::HistoryNotADatabase;
        return Check::Damaged;
    }
    if (!missing.isEmpty()) {
        m_history.close();
        *problem = HistoryMessages::HistoryLacksTables.arg(missing.join(QStringLiteral(", ")));
        return Check::Damaged;
    }
    // Scratch tables hold nothing of the player's: they are simply added again.
    addMissingTables(m_history, DatabaseKind::History);
    return Check::Usable;
}

bool ProfileDatabases::moveHistoryAside(const QString &problem, Opened &result)
{
    const QString path = historyPath();
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside)) {
        fail(result);
        return false;
    }
    // A journal left beside the old file must not be applied to the template.
    for (const QString &suffix : Companions) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    }
    if (!TemplateDatabases::copyIfMissing(DatabaseKind::History, path)) {
        fail(result);
        return false;
    }
    result.movedHistoryPath = aside;
    result.noticeTitle = HistoryMessages::RepairTitle;
    result.notice = HistoryMessages::HistoryMovedAside.arg(QDir::toNativeSeparators(path), problem,
                                                           QDir::toNativeSeparators(aside));
    return true;
}

bool ProfileDatabases::checkSelections(Opened &result)
{
    try {
        Database selections(selectionsPath());
        TemplateDatabases::upgrade(selections, DatabaseKind::Selections);
        addMissingTables(selections, DatabaseKind::Selections);
        return true;
    } catch (const DatabaseError &error) {
        fail(result, &error);
        return false;
    }
}

bool ProfileDatabases::openWorkbench(Opened &result)
{
    try {
        m_workbench.open(workbenchPath());
        TemplateDatabases::upgrade(m_workbench, DatabaseKind::Workbench);
        addMissingTables(m_workbench, DatabaseKind::Workbench);
        return true;
    } catch (const DatabaseError &error) {
        m_workbench.close();
        fail(result, &error);
        return false;
    }
}

// A file at the current version that lost a table gets it back empty, as the
// template would have it; the tables that are present keep their rows.
void ProfileDatabases::addMissingTables(Database &db, DatabaseKind kind)
{
    if (TemplateDatabases::missingTables(db, kind).isEmpty())
        return;
    const int version = db.userVersion();
    db.setUserVersion(0);
    TemplateDatabases::upgrade(db, kind);
    if (version > db.userVersion())
        db.setUserVersion(version);
}
