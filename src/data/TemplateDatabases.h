#pragma once

#include "data/DatabaseSchema.h"

#include <QString>
#include <QStringList>

class Database;

// Creates the template databases from their schema, upgrades files written by
// an older version, and copies templates into a profile folder.
class TemplateDatabases
{
public:
    // Writes a new database of `kind` at `path` (through a temporary file that is
    // renamed into place). Returns false when the file could not be written.
    static bool create(DatabaseKind kind, const QString &path);

    // Creates every template that the program folder lacks and rebuilds every
    // one that is damaged or of another version (see isUsableTemplate). The
    // temporary file of a write that never finished is removed.
    static void ensureInProgramFolder();

    static QString templatePath(DatabaseKind kind);

    // True when `path` is a whole database of `kind` as this program writes
    // it: readable, passing SQLite's quick check, at the schema's version and
    // holding every table of the schema.
    static bool isUsableTemplate(DatabaseKind kind, const QString &path);

    // Copies the template of `kind` to `destination` unless a file is there;
    // a template that is not usable is rebuilt first. The copy is written
    // beside the destination and renamed into place once whole. Returns true
    // when the destination exists afterwards.
    static bool copyIfMissing(DatabaseKind kind, const QString &destination);

    // Brings a file of an older version up to the current one: missing tables
    // and columns are added. A file at the current version is left alone.
    static void upgrade(Database &db, DatabaseKind kind);

    // Tables of the schema that the open file lacks.
    static QStringList missingTables(Database &db, DatabaseKind kind);

    // Opens `path` for reading and writing and upgrades it.
    static Database openUpgraded(const QString &path, DatabaseKind kind);
};
