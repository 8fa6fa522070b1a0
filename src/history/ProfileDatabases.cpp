#include "history/ProfileDatabases.h"

#include "app/Profiles.h"
#include "data/DrawColumns.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "history/HistoryDownload.h"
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

// fig0..fig7, the columns the workbench copy shares with the history.
QString copyColumns()
{
    QStringList columns;
    for (const QString &name : DrawColumns::numberColumns().mid(1))
        columns << QLatin1Char('[') + name + QLatin1Char(']');
    return columns.join(QLatin1Char(','));
}

} // namespace

const QString ProfileDatabases::WorkbenchSchema = QStringLiteral("wb");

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
        && openWorkbench(result) && attachWorkbench(result)) {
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
    removeLeftovers();
    return true;
}

void ProfileDatabases::removeLeftovers()
{
    // A download the player turned down, or that failed its checks, is never
    // read again; the temporary file of a whole write that was cut off holds
    // nothing the finished file does not.
    for (const QString &name : {HistoryDownload::MainDatabaseName, HistoryDownload::FallbackDatabaseName})
        HistoryDownload::removeDownloadedDatabase(m_folder + QLatin1Char('/') + name);
    const QStringList profileFiles = {QFileInfo(historyPath()).fileName(), SelectionsFile, WorkbenchFile,
                                      Schemas::of(DatabaseKind::WorkbenchRedOnly).templateFile,
                                      Schemas::of(DatabaseKind::Probability).templateFile};
    for (const QString &name : profileFiles) {
        const QString temporary = ProgramFolder::unfinishedPath(m_folder + QLatin1Char('/') + name);
        if (QFileInfo(temporary).isFile() || QFileInfo(temporary).isSymLink())
            QFile::remove(temporary);
    }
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
        if (!moveAside(DatabaseKind::History, historyPath(), problem, result))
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
    // An empty file would be written to as it opens: it is told apart first.
    if (QFileInfo(historyPath()).size() == 0) {
        *problem = HistoryMessages::DatabaseHoldsNoTable;
        return Check::Damaged;
    }
    try {
        m_history.open(historyPath());
        if (m_history.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
            m_history.close();
            *problem = HistoryMessages::HistoryNotADatabase;
            return Check::Damaged;
        }
        // A database without a single table holds no history; upgrading it
        // would turn a lost history into an empty one without a word.
        if (holdsNoTable(m_history)) {
            m_history.close();
            *problem = HistoryMessages::DatabaseHoldsNoTable;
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

bool ProfileDatabases::holdsNoTable(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")).toInt() == 0;
}

bool ProfileDatabases::moveAside(DatabaseKind kind, const QString &path, const QString &problem, Opened &result)
{
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside)) {
        fail(result);
        return false;
    }
    // A journal left beside the old file must not be applied to the new one.
    for (const QString &suffix : Companions) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    }
    // Written from the schema: the template in the program folder may be the
    // very file that was damaged.
    if (!TemplateDatabases::create(kind, path)) {
        fail(result);
        return false;
    }
    const bool history = kind == DatabaseKind::History;
    (history ? result.movedHistoryPath : result.movedWorkbenchPath) = aside;
    if (result.noticeTitle.isEmpty())
        result.noticeTitle = history ? HistoryMessages::RepairTitle : HistoryMessages::WorkbenchRepairTitle;
    if (!result.notice.isEmpty())
        result.notice += QStringLiteral("\n\n");
    result.notice += (history ? HistoryMessages::HistoryMovedAside : HistoryMessages::WorkbenchMovedAside)
                         .arg(QDir::toNativeSeparators(path), problem, QDir::toNativeSeparators(aside));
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
    QString problem;
    try {
        if (openWorkbenchOnce(&problem) == Check::Usable)
            return true;
        if (!moveAside(DatabaseKind::Workbench, workbenchPath(), problem, result))
            return false;
        if (openWorkbenchOnce(&problem) == Check::Usable)
            return true;
        fail(result);
    } catch (const DatabaseError &error) {
        m_workbench.close();
        fail(result, &error);
    }
    return false;
}

ProfileDatabases::Check ProfileDatabases::openWorkbenchOnce(QString *problem)
{
    if (QFileInfo(workbenchPath()).size() == 0) {
        *problem = HistoryMessages::DatabaseHoldsNoTable;
        return Check::Damaged;
    }
    m_workbench.open(workbenchPath());
    // Saved settings and templates are the player's: a file that is not a
    // database stays where it is and ends the program, as it always has. Only
    // a file without any table, which holds nothing, is replaced.
    if (holdsNoTable(m_workbench)) {
        m_workbench.close();
        *problem = HistoryMessages::DatabaseHoldsNoTable;
        return Check::Damaged;
    }
    TemplateDatabases::upgrade(m_workbench, DatabaseKind::Workbench);
    addMissingTables(m_workbench, DatabaseKind::Workbench);
    return Check::Usable;
}

bool ProfileDatabases::attachWorkbench(Opened &result)
{
    try {
        m_history.run(QStringLiteral("ATTACH DATABASE ?1 AS [%1]").arg(WorkbenchSchema),
                      {QFileInfo(workbenchPath()).absoluteFilePath()});
        if (workbenchCopyDiffers()) {
            rebuildWorkbenchCopy();
            result.workbenchCopyRebuilt = true;
        }
        return true;
    } catch (const DatabaseError &error) {
        fail(result, &error);
        return false;
    }
}

bool ProfileDatabases::workbenchCopyDiffers()
{
    // Both tables keep draws in the order they were added: the newest is the
    // last row of each. A count and one row are cheap at every start.
    const QString numbers = copyColumns();
    auto countAndNewest = [this, &numbers](const QString &table, const QString &index) {
        QVariantList row{m_history.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))};
        Statement newest =
            m_history.prepare(QStringLiteral("SELECT %1,%2 FROM %3 ORDER BY rowid DESC LIMIT 1").arg(index, numbers, table));
        if (newest.step()) {
            for (int c = 0; c < newest.columnCount(); ++c)
                row << newest.valueAt(c);
        }
        return row;
    };
    return countAndNewest(QStringLiteral("[main].[fig]"), QStringLiteral("[Idx]"))
           != countAndNewest(QStringLiteral("[%1].[fig]").arg(WorkbenchSchema), QStringLiteral("[idx]"));
}

void ProfileDatabases::rebuildWorkbenchCopy()
{
    const QString numbers = copyColumns();
    Transaction transaction(m_history);
    m_history.exec(QStringLiteral("DELETE FROM [%1].[fig]").arg(WorkbenchSchema));
    m_history.exec(QStringLiteral("INSERT INTO [%1].[fig]([idx],%2) SELECT [Idx],%2 FROM [main].[fig] ORDER BY rowid")
                       .arg(WorkbenchSchema, numbers));
    transaction.commit();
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
