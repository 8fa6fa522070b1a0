/*
 * Wraps the SQLite C interface so that failed calls throw a DatabaseError whose message is a
 * finished sentence for the player. Database owns the connection and hands out Statement objects,
 * which own their compiled statement and carry the raw connection handle. scalar() and run() chain
 * prepare, bindAll and stepping for one-off queries. A statement used again goes through bind,
 * step, reading the columns and reset, in that order. Transaction sends its commands through
 * Database::exec, so the Database has to outlive it.
 */
#include "data/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// What the player is told a statement was doing: its first word decides.
QString actionOf(const QString &statement)
{
    const QString word = statement.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (word == QLatin1String("SELECT") || word == QLatin1String("PRAGMA") || word == QLatin1String("WITH"))
        return statement.contains(QLatin1Char('=')) && word == QLatin1String("PRAGMA") ? QStringLiteral("设置")
                                                                                      : QStringLiteral("读取");
    if (word == QLatin1String("ATTACH"))
        return QStringLiteral("打开");
    if (word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK")
        || word == QLatin1String("END"))
        return QStringLiteral("保存");
    return QStringLiteral("写入");
}

// The engine's result, in words the player can act on; the engine's own text
// follows where it says more than the code.
QString reasonOf(int code, const QString &engineText)
{
    QString reason;
    // Extended codes keep the primary code in their low byte, so 266 (SQLITE_IOERR_READ) & 0xff is
    // 10, SQLITE_IOERR, and one case covers the whole family.
    switch (code & 0xff) {
    case SQLITE_FULL: reason = QStringLiteral("磁盘空间已满"); break;
    case SQLITE_READONLY: reason = QStringLiteral("文件只能读取,不能写入"); break;
    case SQLITE_PERM:
    case SQLITE_AUTH: reason = QStringLiteral("没有访问权限"); break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: reason = QStringLiteral("文件已损坏或不是数据库"); break;
    case SQLITE_IOERR: reason = QStringLiteral("磁盘读写出错"); break;
    case SQLITE_CANTOPEN: reason = QStringLiteral("文件无法打开"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: reason = QStringLiteral("文件正被其他程序使用"); break;
    case SQLITE_NOMEM: reason = QStringLiteral("内存不足"); break;
    case SQLITE_TOOBIG: reason = QStringLiteral("数据太大"); break;
    default: break;
    }
    if (reason.isEmpty())
        return engineText.isEmpty() ? QStringLiteral("错误代码 %1").arg(code) : engineText;
    return engineText.isEmpty() ? reason : reason + QStringLiteral("(") + engineText + QStringLiteral(")");
}

QString shownPath(const QString &file)
{
    return file.isEmpty() ? QStringLiteral("(未命名)") : QDir::toNativeSeparators(file);
}

} // namespace

DatabaseError::DatabaseError(int code, const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message), m_statement(statement)
{
}

// The three texts go into one arg() call, so a percent sign in a path or an engine text is not
// taken for a placeholder.
DatabaseError DatabaseError::of(int code, const QString &statement, const QString &file, const QString &engineText)
{
    DatabaseError error(code,
                        QStringLiteral("%1数据库“%2”失败:%3.")
                            .arg(actionOf(statement), shownPath(file), reasonOf(code, engineText)),
                        statement);
    error.m_engineText = engineText;
    return error;
}

// Builds the sentence again from the kept code, statement and engine text; this is why of() stores
// the engine text apart from the message.
DatabaseError DatabaseError::onFile(const QString &file) const
{
    return of(m_code, m_statement, file, m_engineText);
}

DatabaseError DatabaseError::opening(int code, const QString &file, const QString &engineText)
{
    return DatabaseError(code, QStringLiteral("打开数据库“%1”失败:%2.").arg(shownPath(file), reasonOf(code, engineText)));
}

// The mask also catches extended forms, such as 517 (SQLITE_BUSY_SNAPSHOT), whose low byte is 5,
// SQLITE_BUSY.
bool DatabaseError::isBusy() const
{
    const int primary = m_code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Database::Database(const QString &path, Mode mode, int busyTimeoutMs)
{
    open(path, mode, busyTimeoutMs);
}

Database::~Database()
{
    close();
}

// The source gives up its handle so that its destructor closes nothing. Statements prepared
// earlier stay usable, as they hold the sqlite3 handle and not the Database.
Database::Database(Database &&other) noexcept : m_db(other.m_db), m_path(std::move(other.m_path))
{
    other.m_db = nullptr;
}

Database &Database::operator=(Database &&other) noexcept
{
    // Without this test a self-assignment would close the very handle it is about to take.
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_path = std::move(other.m_path);
        other.m_db = nullptr;
    }
    return *this;
}

void Database::open(const QString &path, Mode mode, int busyTimeoutMs)
{
    // The old connection goes first, so a failed open leaves the object closed and not on its
    // former file.
    close();
    const QFileInfo file(path);
    QByteArray name = file.absoluteFilePath().toUtf8();
    // SQLite then takes no lock of its own around the connection, so two threads must not use it
    // at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::ReadAnywhere) {
        // The folder decides, not the file, because write-ahead logging creates files beside the
        // database. From here on mode holds the resolved value, which the journal step below
        // relies on.
        mode = QFileInfo(file.absolutePath()).isWritable() ? Mode::ReadWrite : Mode::ReadOnly;
        // Nothing this program runs can change a file in a folder it cannot
        // write, so without a log beside it the file is read as it stands.
        // A log that is there is read with it, as SQLite can without writing.
        if (mode == Mode::ReadOnly && !QFileInfo::exists(file.absoluteFilePath() + QStringLiteral("-wal"))) {
            // The encoding turns a question mark or hash in the path into an escape, so that the
            // query part starts at "?immutable=1". SQLite reads this as a URI only with the flag
            // set on the next line.
            name = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded() + "?immutable=1";
            flags |= SQLITE_OPEN_URI;
        }
    }
    switch (mode) {
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadOnly:
    case Mode::ReadAnywhere: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The error text belongs to it
        // and must be copied before the close; closing a null handle does nothing.
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw DatabaseError::opening(rc, path, text);
    }
    m_db = db;
    m_path = path;
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    try {
        // Reading the schema here turns "not a database" into an error at open
        // time instead of at the first statement somewhere else.
        exec(QStringLiteral("PRAGMA schema_version"));
        // Switching to write-ahead logging writes to the file, which a read-only connection cannot
        // do.
        if (mode != Mode::ReadOnly)
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (...) {
        // When open() runs inside the constructor, an exception means the destructor will not run,
        // so the handle has to be released here.
        close();
        throw;
    }
}

// sqlite3_close_v2 puts off the real close until the last statement is finalized, so a Statement
// that is still alive does not make it fail. The path is kept, which lets failNotOpen() name the
// file afterwards.
void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::fail(int code, const QString &what) const
{
    throw DatabaseError::of(code, what, m_path, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
}

void Database::failNotOpen(const QString &sql) const
{
    throw DatabaseError(SQLITE_MISUSE, QStringLiteral("数据库“%1”没有打开.").arg(shownPath(m_path)), sql);
}

// Runs all statements in the text up to the first that fails and drops any rows, as no callback is
// given.
void Database::exec(const QString &sql)
{
    if (!m_db)
        failNotOpen(sql);
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite: it is copied first and then released with
        // sqlite3_free, which accepts null.
        const QString text = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DatabaseError::of(rc, sql, m_path, text);
    }
}

Statement Database::prepare(const QString &sql)
{
    if (!m_db)
        failNotOpen(sql);
    return Statement(m_db, sql);
}

// Reads the first row alone. A NULL in its first column gives the same invalid QVariant as no row,
// so callers cannot tell the two apart.
QVariant Database::scalar(const QString &sql, const QVariantList &args)
{
    Statement st = prepare(sql);
    st.bindAll(args);
    if (st.step())
        return st.valueAt(0);
    return {};
}

// SQLite counts the rows of the latest INSERT, UPDATE or DELETE, so after another kind of
// statement, such as CREATE TABLE, the result is still the older count.
int Database::run(const QString &sql, const QVariantList &args)
{
    Statement st = prepare(sql);
    st.bindAll(args);
    st.execute();
    return changes();
}

// NOCASE follows SQLite's own rule that table names ignore case. A match selects the constant 1, a
// valid QVariant; no match leaves it invalid. Attached databases are not searched.
bool Database::tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ?1 COLLATE NOCASE"),
                  {table}).isValid();
}

QStringList Database::columnNames(const QString &table)
{
    QStringList names;
    Statement st = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (st.step())
        names << st.textAt(1);
    return names;
}

int Database::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Database::setUserVersion(int version)
{
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

int64_t Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

// quick_check answers with the single row "ok" or with rows describing problems. A closed
// connection also ends in false, since failNotOpen() throws the type caught here.
bool Database::isHealthy()
{
    try {
        const QVariant result = scalar(QStringLiteral("PRAGMA quick_check"));
        return result.toString() == QLatin1String("ok");
    } catch (const DatabaseError &) {
        return false;
    }
}

// Inner quotes are doubled: a"b becomes "a""b".
QString Database::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db), m_sql(sql)
{
    // Only the first statement of the text is compiled, as the pointer to the rest is not asked
    // for. On an error SQLite leaves m_stmt null, so nothing remains to finalize when the
    // constructor throws.
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_sql(std::move(other.m_sql))
{
    other.m_stmt = nullptr;
}

// A Statement knows no path, so it asks the connection for its main file. For a failure on an
// attached database the caller can correct the name with DatabaseError::onFile().
void Statement::fail(int code) const
{
    const char *file = m_db ? sqlite3_db_filename(m_db, "main") : nullptr;
    throw DatabaseError::of(code, m_sql, QString::fromUtf8(file ? file : ""), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// As in the other overloads, a position the statement does not have makes SQLite return an error,
// and so does binding after a step without reset().
Statement &Statement::bind(int position, int64_t value)
{
    const int rc = sqlite3_bind_int64(m_stmt, position, value);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement &Statement::bind(int position, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, position, value);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement &Statement::bind(int position, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; the UTF-8 buffer is gone when this method
    // returns.
    const int rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement &Statement::bind(int position, const QByteArray &blob)
{
    const int rc = sqlite3_bind_blob(m_stmt, position, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement &Statement::bindNull(int position)
{
    const int rc = sqlite3_bind_null(m_stmt, position);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

// Picks the overload by the type held. The casts to int64_t matter, as qlonglong can be a
// different type that matches no overload exactly. Types not listed are stored as their toString()
// text.
Statement &Statement::bind(int position, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return bindNull(position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return bind(position, int64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(position, value.toDouble());
    case QMetaType::QByteArray:
        return bind(position, value.toByteArray());
    default:
        return bind(position, value.toString());
    }
}

Statement &Statement::bindAll(const QVariantList &values)
{
    // List index 0 goes to position 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void Statement::execute()
{
    while (step()) {
    }
}

// Resetting alone would keep the old values. With the bindings cleared too, a parameter not bound
// again is NULL in the next run.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// SQLite converts here: NULL reads as 0 and the text "12" as 12, so ask isNull() where the
// difference matters.
int64_t Statement::int64At(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::doubleAt(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::textAt(int column) const
{
    // The text is fetched before its length, because the fetch may convert the value and change
    // its byte count. NULL gives a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QByteArray Statement::blobAt(int column) const
{
    // SQLite returns a null pointer for an empty blob as well, so it reads the same as NULL.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(data, bytes) : QByteArray();
}

QVariant Statement::valueAt(int column) const
{
    // The type is that of the value in this row, not the column's declared type, so it can differ
    // from row to row.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(int64At(column)));
    case SQLITE_FLOAT: return QVariant(doubleAt(column));
    case SQLITE_TEXT: return QVariant(textAt(column));
    case SQLITE_BLOB: return QVariant(blobAt(column));
    default: return QVariant();
    }
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : m_db(db)
{
    // IMMEDIATE takes the write lock now, so a busy file shows here and not at a write halfway
    // through. If this throws, no transaction began and the destructor does not run.
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_done) {
        // A destructor must not throw, least of all during another exception. ROLLBACK itself
        // fails when SQLite has already rolled back after an error.
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    // The flag follows the COMMIT, so if that throws, the destructor still rolls back.
    m_db.exec(QStringLiteral("COMMIT"));
    m_done = true;
}
