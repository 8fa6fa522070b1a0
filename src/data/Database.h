#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failed SQLite call: the engine's result code and one sentence for the
// player that says what failed and names the file. The statement itself is
// kept apart (statement()), for whoever needs to trace the failure.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(int code, const QString &message, const QString &statement = QString());
    int code() const { return m_code; }
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    bool isBusy() const;

    // The error of `statement` failing on `file` with the engine's own text.
    static DatabaseError of(int code, const QString &statement, const QString &file, const QString &engineText);
    // The error of a file that could not be opened.
    static DatabaseError opening(int code, const QString &file, const QString &engineText);
    // The same failure told of another file: a statement on an attached
    // database fails on that database, not on the connection's own file.
    DatabaseError onFile(const QString &file) const;

private:
    int m_code;
    QString m_message;
    QString m_statement;
    QString m_engineText;
};

class Statement;

// One connection to one SQLite file. Whoever opens a file owns the connection;
// it is never re-pointed at another file and never shared across threads.
class Database
{
public:
    // ReadAnywhere reads a file that may lie in a folder the program cannot
    // write (a read-only profile folder): there it opens read-only, and
    // without the shared-memory file that write-ahead logging needs and that
    // such a folder cannot take; elsewhere it is ReadWrite.
    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly, ReadAnywhere };

    // How long a statement waits for a file another connection holds locked.
    static constexpr int DefaultBusyTimeoutMs = 10000;

    Database() = default;
    explicit Database(const QString &path, Mode mode = Mode::ReadWrite, int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void open(const QString &path, Mode mode = Mode::ReadWrite, int busyTimeoutMs = DefaultBusyTimeoutMs);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    void exec(const QString &sql);
    Statement prepare(const QString &sql);

    // Convenience for one-value queries; no row gives an empty QVariant.
    QVariant scalar(const QString &sql, const QVariantList &args = {});
    // Runs a statement with bound arguments; returns the number of changed rows.
    int run(const QString &sql, const QVariantList &args = {});

    bool tableExists(const QString &table);
    QStringList columnNames(const QString &table);
    int userVersion();
    void setUserVersion(int version);
    int64_t lastInsertRowId() const;
    int changes() const;

    // Checks that the file is a readable SQLite database (header and schema).
    bool isHealthy();

    sqlite3 *handle() const { return m_db; }

    static QString quoteIdentifier(const QString &name);

private:
    [[noreturn]] void fail(int code, const QString &what) const;
    [[noreturn]] void failNotOpen(const QString &sql) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
};

// A prepared statement. Bind positions count from 1 as in SQLite.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&) = delete;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int position, int64_t value);
    Statement &bind(int position, int value) { return bind(position, int64_t(value)); }
    Statement &bind(int position, double value);
    Statement &bind(int position, const QString &value);
    Statement &bind(int position, const QByteArray &blob);
    Statement &bindNull(int position);
    Statement &bind(int position, const QVariant &value);
    Statement &bindAll(const QVariantList &values);

    // Steps once; true while a row is available.
    bool step();
    // Steps to completion (for statements that return no rows).
    void execute();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    int64_t int64At(int column) const;
    int intAt(int column) const { return int(int64At(column)); }
    double doubleAt(int column) const;
    QString textAt(int column) const;
    QByteArray blobAt(int column) const;
    QVariant valueAt(int column) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// BEGIN IMMEDIATE on construction; rolls back unless commit() was called.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
