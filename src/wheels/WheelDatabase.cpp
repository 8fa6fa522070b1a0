#include "wheels/WheelDatabase.h"

#include "wheels/WheelDatabases.h"

#include <QFileInfo>

WheelDatabase::WheelDatabase(WheelFamily family) : WheelDatabase(family, WheelDatabases::path(family))
{
}

WheelDatabase::WheelDatabase(WheelFamily family, const QString &path) : m_family(family)
{
    if (!QFileInfo::exists(path))
        return;
    try {
        m_db.open(path, Database::Mode::ReadOnly);
    } catch (const DatabaseError &error) {
        m_db.close();
        m_error = error.message();
    }
}

bool WheelDatabase::hasTable(const QString &table)
{
    if (!isOpen())
        return false;
    try {
        return m_db.tableExists(table);
    } catch (const DatabaseError &error) {
        m_error = error.message();
        return false;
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
        return -1;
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
    }
    return rows;
}
