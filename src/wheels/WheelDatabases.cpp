#include "wheels/WheelDatabases.h"

#include "data/Database.h"
#include "data/DatabaseFileWrite.h"
#include "data/ProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace {

QString shippedResource(WheelFamily family)
{
    return QStringLiteral(":/wheels/%1.txt").arg(WheelFiles::databaseName(family));
}

// What the first hundred bytes of an SQLite file say: its user version and
// how long the file must be. Reading them costs one small read, where opening
// the file and checking every page costs most of a start.
bool headerSaysCurrent(const QString &path, int dataVersion)
{
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() != 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto bigEndian = [&header](int offset, int bytes) {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(header[offset + i]);
        return value;
    };
    const quint32 rawPageSize = bigEndian(16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const quint32 pages = bigEndian(28, 4);
    // The page count in the header is valid only while the change counter
    // agrees with the one stored beside it.
    const bool countValid = bigEndian(24, 4) == bigEndian(92, 4);
    return countValid && pages > 0 && pageSize >= 512 && file.size() == pageSize * qint64(pages)
           && int(bigEndian(60, 4)) == dataVersion;
}

// The full check: the file opens, carries the version and every page reads.
bool checksAsCurrent(const QString &path, int dataVersion)
{
    if (!QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        return false;
    try {
        Database db(path, Database::Mode::ReadOnly);
        return db.userVersion() == dataVersion && db.isHealthy();
    } catch (const DatabaseError &) {
        return false;
    }
}

QString createTableSql(const QString &table, int columns)
{
    QStringList definitions;
    for (int i = 1; i <= columns; ++i)
        definitions << QStringLiteral("fig%1 INTEGER").arg(i);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(Database::quoteIdentifier(table), definitions.join(QStringLiteral(", ")));
}

QString insertSql(const QString &table, int columns)
{
    QStringList names;
    for (int i = 1; i <= columns; ++i)
        names << QStringLiteral("fig%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Database::quoteIdentifier(table), names.join(QLatin1Char(',')),
             QStringLiteral("?,").repeated(columns - 1) + QLatin1Char('?'));
}

void writeTable(Database &db, const WheelTable &table, int columns)
{
    db.exec(createTableSql(table.spec.name, columns));
    Statement insert = db.prepare(insertSql(table.spec.name, columns));
    for (uint64_t ticket : table.tickets) {
        int column = 1;
        for (int position = 1; ticket && column <= columns; ++position, ticket >>= 1)
            if (ticket & 1)
                insert.bind(column++, position);
        insert.execute();
        insert.reset();
    }
}

} // namespace

void WheelDatabases::ensureInProgramFolder()
{
    for (WheelFamily family : WheelFiles::families())
        ensure(family);
}

bool WheelDatabases::ensure(WheelFamily family)
{
    const int version = shippedVersion(family);
    if (version == 0)
        return false;
    const QString target = path(family);
    // What a build that was cut off left behind.
    QFile::remove(ProgramFolder::unfinishedPath(target));
    return headerSaysCurrent(target, version) || repair(family);
}

bool WheelDatabases::repair(WheelFamily family)
{
    const int version = shippedVersion(family);
    const QString target = path(family);
    if (version == 0)
        return false;
    if (checksAsCurrent(target, version))
        return true;
    QList<WheelTable> tables;
    if (!WheelText::read(shippedText(family), family, tables, nullptr))
        return false;
    return build(family, tables, target, version);
}

int WheelDatabases::shippedVersion(WheelFamily family)
{
    Q_INIT_RESOURCE(wheels);
    // The shipped text as it lies in the program, compressed or not: any
    // change of the text changes these bytes, and hashing them needs no
    // decompression.
    const QResource resource(shippedResource(family));
    if (!resource.isValid() || resource.size() <= 0)
        return 0;
    return dataVersionOf(QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                 qsizetype(resource.size())));
}

QString WheelDatabases::path(WheelFamily family)
{
    return ProgramFolder::path(WheelFiles::fileName(family));
}

QByteArray WheelDatabases::shippedText(WheelFamily family)
{
    Q_INIT_RESOURCE(wheels);
    QFile file(shippedResource(family));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<WheelTable> WheelDatabases::shippedTables(WheelFamily family)
{
    QList<WheelTable> tables;
    WheelText::read(shippedText(family), family, tables, nullptr);
    return tables;
}

bool WheelDatabases::build(WheelFamily family, const QList<WheelTable> &tables, const QString &path, int dataVersion)
{
    const int columns = WheelCatalogue::positionColumns(family);
    // The shipped text can always build the file again, so the writer does
    // not sync: a crash while writing only loses the unfinished file.
    return DatabaseFileWrite::writeWhole(
        path, dataVersion,
        [&tables, columns](Database &db) {
            for (const WheelTable &table : tables)
                writeTable(db, table, columns);
        },
        DatabaseFileWrite::Syncing::Off);
}

int WheelDatabases::dataVersionOf(const QByteArray &text)
{
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    const quint32 value = (quint32(quint8(digest[0])) << 24) | (quint32(quint8(digest[1])) << 16)
                          | (quint32(quint8(digest[2])) << 8) | quint32(quint8(digest[3]));
    // Zero is what a fresh database reports, so it never names shipped data.
    return int(value & 0x7FFFFFFF) | 1;
}
