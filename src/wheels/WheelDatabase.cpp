#include "wheels/WheelDatabase.h"

#include "wheels/WheelDatabases.h"

#include <QFileInfo>

WheelDatabase::WheelDatabase(WheelFamily family) : WheelDatabase(family, WheelDatabases::path(family))
{
    m_repairable = true;
    if (!isOpen() && QFileInfo::exists(m_path))
        recoverOnce();
}

WheelDatabase::WheelDatabase(WheelFamily family, const QString &path) : m_family(family), m_path(path)
{
    open();
}

void WheelDatabase::open()
{
    if (!QFileInfo::exists(m_path))
        return;
    try {
        m_db.open(m_path, Database::Mode::ReadOnly);
    } catch (const DatabaseError &error) {
        m_db.close();
        m_error = error.message();
    }
}

// The start only looked at the file's header; a read that fails is the first
// sign of a damaged page, so the file gets the full check (and is rebuilt from
// the shipped text when it fails that) and the read is tried once more.
bool WheelDatabase::recoverOnce()
{
    if (!m_repairable || m_recovered)
        return false;
    m_recovered = true;
    m_db.close();
    if (!WheelDatabases::repair(m_family))
        return false;
    const QString earlier = m_error;
    m_error.clear();
    open();
    if (isOpen())
        return true;
    m_error = m_error.isEmpty() ? earlier : m_error;
    return false;
}

bool WheelDatabase::hasTable(const QString &table)
{
    if (!isOpen())
        return false;
    try {
        return m_db.tableExists(table);
    } catch (const DatabaseError &error) {
        m_error = error.message();
        return recoverOnce() && hasTable(table);
    }
}

int WheelDatabase::rowCount(const QString &table)
{
    if (!hasTable(table))
        return -1;
    try {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quoteIdentifier(table))).toInt();
    } catch (const DatabaseError &error) {
        m_error = error.message();
        return recoverOnce() ? rowCount(table) : -1;
    }
}

QList<QList<int>> WheelDatabase::rows(const QString &table)
{
    QList<QList<int>> rows;
    if (!hasTable(table))
        return rows;
    const int columns = WheelCatalogue::positionColumns(m_family);
    QStringList names;
    for (int i = 1; i <= columns; ++i)
        names << QStringLiteral("fig%1").arg(i);
    try {
        Statement select = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                            .arg(names.join(QLatin1Char(',')), Database::quoteIdentifier(table)));
        while (select.step()) {
            QList<int> row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row << select.intAt(i);
            rows << row;
        }
    } catch (const DatabaseError &error) {
        // A part of a wheel is no wheel: nothing is handed on, and the reason is kept.
        m_error = error.message();
        rows.clear();
        if (recoverOnce())
            return this->rows(table);
    }
    return rows;
}
