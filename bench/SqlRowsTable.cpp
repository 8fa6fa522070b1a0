#include "bench/SqlRowsTable.h"

#include "data/Database.h"
#include "workbench/CombinationTable.h"

#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct StatementDeleter
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using RawStatement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

RawStatement prepareRaw(Database &db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(1, QString::fromUtf8(sqlite3_errmsg(db.handle())));
    return RawStatement(stmt);
}

void stepDone(Database &db, sqlite3_stmt *stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw DatabaseError(1, QString::fromUtf8(sqlite3_errmsg(db.handle())));
    sqlite3_reset(stmt);
}

} // namespace

void SqlRowsTable::create(Database &db, const QString &name, const CombinationTable &table)
{
    QStringList columns{QStringLiteral("[idx] INTEGER")};
    for (int fig = 1; fig <= table.ballSet().figCount(); ++fig)
        columns << QStringLiteral("[fig%1] INTEGER").arg(fig);
    db.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(Database::quoteIdentifier(name), columns.join(QLatin1Char(','))));
}

void SqlRowsTable::insert(Database &db, const QString &name, const CombinationTable &table)
{
    const int figs = table.ballSet().figCount();
    const int columns = figs + 1;
    // Several rows per statement: far fewer trips through the engine.
    const int batch = std::max(1, 900 / columns);
    auto sqlFor = [&](int rows) {
        const QString values = QStringLiteral("(") + QStringLiteral("?,").repeated(columns - 1) + QStringLiteral("?)");
        QStringList all;
        for (int i = 0; i < rows; ++i)
            all << values;
        return QStringLiteral("INSERT INTO %1 VALUES %2").arg(Database::quoteIdentifier(name), all.join(QLatin1Char(',')));
    };
    auto bindRow = [&](sqlite3_stmt *st, int firstParam, qint64 row) {
        sqlite3_bind_int(st, firstParam, table.idx(row));
        const uint64_t word = table.packed(row);
        for (int fig = 1; fig <= figs; ++fig)
            sqlite3_bind_int(st, firstParam + fig, PackedTicket::ball(word, fig));
    };
    const qint64 rows = table.rowCount();
    qint64 row = 0;
    if (rows >= batch) {
        RawStatement many = prepareRaw(db, sqlFor(batch));
        for (; row + batch <= rows; row += batch) {
            for (int i = 0; i < batch; ++i)
                bindRow(many.get(), 1 + i * columns, row + i);
            stepDone(db, many.get());
        }
    }
    if (row < rows) {
        RawStatement one = prepareRaw(db, sqlFor(1));
        for (; row < rows; ++row) {
            bindRow(one.get(), 1, row);
            stepDone(db, one.get());
        }
    }
}

void SqlRowsTable::writeFile(const QString &path, const QString &name, const CombinationTable &table)
{
    {
        Database db(path, Database::Mode::ReadWriteCreate);
        db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        db.exec(QStringLiteral("PRAGMA cache_size=-65536"));
        db.exec(QStringLiteral("BEGIN"));
        create(db, name, table);
        insert(db, name, table);
        db.exec(QStringLiteral("COMMIT"));
    }
    // Synced to disk like the writer's file.
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}
