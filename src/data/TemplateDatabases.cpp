#include "data/TemplateDatabases.h"

#include "data/Database.h"
#include "data/DatabaseFileWrite.h"
#include "data/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void createTable(Database &db, const TableSpec &table)
{
    db.exec(Schemas::createTableSql(table));
    for (const QString &index : table.indexes)
        db.exec(index);
    if (table.seed)
        table.seed(db);
}

} // namespace

bool TemplateDatabases::create(DatabaseKind kind, const QString &path)
{
    const DatabaseSchema &schema = Schemas::of(kind);
    // A template is copied as a plain file, so it keeps no journal beside it.
    return DatabaseFileWrite::writeWhole(path, schema.version, [&schema](Database &db) {
        for (const TableSpec &table : schema.tables)
            createTable(db, table);
    });
}

QString TemplateDatabases::templatePath(DatabaseKind kind)
{
    return ProgramFolder::path(Schemas::of(kind).templateFile);
}

bool TemplateDatabases::isUsableTemplate(DatabaseKind kind, const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return false;
    try {
        Database db(path, Database::Mode::ReadOnly);
        return db.isHealthy() && db.userVersion() == Schemas::of(kind).version && missingTables(db, kind).isEmpty();
    } catch (const DatabaseError &) {
        return false;
    }
}

void TemplateDatabases::ensureInProgramFolder()
{
    for (DatabaseKind kind : Schemas::allKinds()) {
        const QString path = templatePath(kind);
        QFile::remove(ProgramFolder::unfinishedPath(path));
        // Templates hold nothing of the player's: a damaged one is simply written again.
        if (!isUsableTemplate(kind, path))
            create(kind, path);
    }
}

bool TemplateDatabases::copyIfMissing(DatabaseKind kind, const QString &destination)
{
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return QFileInfo::exists(destination);
    const QString source = templatePath(kind);
    if (!isUsableTemplate(kind, source) && !create(kind, source))
        return false;
    const QString temporary = ProgramFolder::unfinishedPath(destination);
    QFile::remove(temporary);
    const bool copied = QFile::copy(source, temporary)
                        && QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                | QFile::ReadOther)
                        && ProgramFolder::replaceFile(temporary, destination);
    if (!copied)
        QFile::remove(temporary);
    return copied;
}

void TemplateDatabases::upgrade(Database &db, DatabaseKind kind)
{
    const DatabaseSchema &schema = Schemas::of(kind);
    if (db.userVersion() >= schema.version)
        return;
    Transaction transaction(db);
    for (const TableSpec &table : schema.tables) {
        if (!db.tableExists(table.name)) {
            createTable(db, table);
            continue;
        }
        const QStringList present = db.columnNames(table.name);
        for (const ColumnSpec &column : table.columns) {
            if (present.contains(column.name, Qt::CaseInsensitive))
                continue;
            QString type = column.type;
            type.replace(QStringLiteral("PRIMARY KEY"), QString());
            db.exec(QStringLiteral("ALTER TABLE [%1] ADD COLUMN [%2] %3").arg(table.name, column.name, type));
        }
    }
    db.setUserVersion(schema.version);
    transaction.commit();
}

QStringList TemplateDatabases::missingTables(Database &db, DatabaseKind kind)
{
    QStringList missing;
    for (const TableSpec &table : Schemas::of(kind).tables)
        if (!db.tableExists(table.name))
            missing << table.name;
    return missing;
}

Database TemplateDatabases::openUpgraded(const QString &path, DatabaseKind kind)
{
    Database db(path, Database::Mode::ReadWrite);
    upgrade(db, kind);
    return db;
}
