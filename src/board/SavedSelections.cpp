/*
 * Stores board selections in a small database and puts them back on a board. A save writes one row
 * into each of three tables under a common [Idx], and a recall collects the three rows by that
 * value. Listing, deleting and renaming work on one table at a time. The connection must be opened
 * before anything is saved or listed. Writing and listing pass database errors on, while reading
 * numbers for a recall turns them into an empty result.
 */
#include "board/SavedSelections.h"

#include "board/BoardSelection.h"
#include "data/TemplateDatabases.h"

#include <QFileInfo>

SavedSelections::SavedSelections(const QString &path) : m_path(path)
{
}

bool SavedSelections::open(QString *problem)
{
    if (m_db.isOpen())
        return true;
    try {
        // The copy has to come before the open, which needs the file in place; the upgrade then
        // works on the open connection before any other query uses it.
        if (!TemplateDatabases::copyIfMissing(DatabaseKind::Selections, m_path)) {
            if (problem)
                *problem = QStringLiteral("无法创建 %1").arg(QFileInfo(m_path).fileName());
            return false;
        }
        m_db.open(m_path);
        TemplateDatabases::upgrade(m_db, DatabaseKind::Selections);
        return true;
    } catch (const DatabaseError &error) {
        // Closing after a failure, for instance in the upgrade, keeps isOpen false, so the next
        // call tries again instead of taking a half-prepared file as ready.
        m_db.close();
        if (problem)
            *problem = error.message();
        return false;
    }
}

QString SavedSelections::tableName(Table table)
{
    switch (table) {
    case Table::Reds:
        return QStringLiteral("SAVE");
    case Table::Blues:
        return QStringLiteral("SAVEB");
    case Table::Bankers:
        return QStringLiteral("SAVEdan");
    }
    return QString();
}

// The number of f columns in a table, which is also the highest number its board holds. Bankers
// share the size of the reds.
int SavedSelections::capacity(Table table)
{
    return table == Table::Blues ? BoardSelection::BlueNumbers : BoardSelection::RedNumbers;
}

QString SavedSelections::stampedName(const QString &prefix, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Only the year is padded to two digits: 5 March 2024, 09:07:02 gives "24-3-5日9.7.2秒" after
    // the prefix.
    return prefix
           + QStringLiteral("%1-%2-%3日%4.%5.%6秒")
                 .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                 .arg(date.month())
                 .arg(date.day())
                 .arg(time.hour())
                 .arg(time.minute())
                 .arg(time.second());
}

void SavedSelections::insertRow(Table table, const QString &name, int idx, const std::vector<int> &numbers)
{
    QStringList columns{QStringLiteral("[Name]"), QStringLiteral("[BitR]"), QStringLiteral("[Idx]")};
    QStringList places{QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3")};
    const int count = int(std::min<std::size_t>(numbers.size(), std::size_t(capacity(table))));
    // Only the f columns in use are named. For the numbers 3 and 17 the statement lists f1 and f2
    // with ?4 and ?5, since ?1 to ?3 are taken by name, count and [Idx]; the other f columns are
    // left out.
    for (int k = 1; k <= count; ++k) {
        columns << QStringLiteral("[f%1]").arg(k);
        places << QStringLiteral("?%1").arg(k + 3);
    }
    Statement insert = m_db.prepare(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                        .arg(tableName(table), columns.join(QStringLiteral(", ")),
                                             places.join(QStringLiteral(", "))));
    insert.bind(1, name);
    insert.bind(2, count);
    insert.bind(3, idx);
    for (int k = 1; k <= count; ++k)
        insert.bind(k + 3, numbers.at(std::size_t(k - 1)));
    insert.execute();
}

int SavedSelections::save(const QString &name, const BoardSelection &board)
{
    Transaction transaction(m_db);
    // All three tables are asked because rows can be deleted from one of them alone. Maxima of 7,
    // 7 and 5 give 8; with all three empty the maximum is null, which reads as 0, and the first
    // selection gets 1.
    const int idx = m_db.scalar(QStringLiteral("SELECT MAX(m) FROM (SELECT MAX([Idx]) AS m FROM [SAVE] "
                                               "UNION ALL SELECT MAX([Idx]) FROM [SAVEB] "
                                               "UNION ALL SELECT MAX([Idx]) FROM [SAVEdan])"))
                        .toInt()
                    + 1;
    // All three rows are written even when a part is empty; such a row has the count 0 and no f
    // columns set.
    insertRow(Table::Reds, name, idx, board.reds());
    insertRow(Table::Bankers, name, idx, board.bankers());
    insertRow(Table::Blues, name, idx, board.blues());
    transaction.commit();
    return idx;
}

QList<SavedSelections::Row> SavedSelections::rows(Table table)
{
    QStringList columns{QStringLiteral("[Name]"), QStringLiteral("[BitR]"), QStringLiteral("[Idx]")};
    const int places = capacity(table);
    for (int k = 1; k <= places; ++k)
        columns << QStringLiteral("[f%1]").arg(k);
    Statement query = m_db.prepare(
        QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(columns.join(QStringLiteral(", ")), tableName(table)));
    QList<Row> rows;
    while (query.step()) {
        Row row;
        row.name = query.textAt(0);
        row.count = query.intAt(1);
        row.idx = query.intAt(2);
        // f1 is result column 3, behind name, count and [Idx], so fk is read at k + 2. A stored
        // count above the table's places is cut here, though row.count keeps the stored value.
        for (int k = 1; k <= std::min(row.count, places); ++k)
            row.numbers.append(query.intAt(k + 2));
        rows.append(row);
    }
    return rows;
}

int SavedSelections::remove(Table table, const QString &name)
{
    return m_db.run(QStringLiteral("DELETE FROM [%1] WHERE [Name] = ?1").arg(tableName(table)), {name});
}

int SavedSelections::rename(Table table, const QString &name, const QString &newName)
{
    return m_db.run(QStringLiteral("UPDATE [%1] SET [Name] = ?1 WHERE [Name] = ?2").arg(tableName(table)),
                    {newName, name});
}

std::optional<QList<int>> SavedSelections::numbers(Table table, int idx)
{
    try {
        const int places = capacity(table);
        QStringList columns{QStringLiteral("[BitR]")};
        for (int k = 1; k <= places; ++k)
            columns << QStringLiteral("[f%1]").arg(k);
        Statement query = m_db.prepare(QStringLiteral("SELECT %1 FROM [%2] WHERE [Idx] = ?1 ORDER BY rowid LIMIT 1")
                                           .arg(columns.join(QStringLiteral(", ")), tableName(table)));
        query.bind(1, idx);
        // No row gives no value, while a row with count 0 gives an empty list. Both recalls treat
        // the two alike.
        if (!query.step())
            return std::nullopt;
        QList<int> numbers;
        // The stored count is held within 0 and the number of f columns, so the loop never asks
        // for a column outside the query.
        const int count = std::clamp(query.intAt(0), 0, places);
        for (int k = 1; k <= count; ++k) {
            // A number the board cannot hold is passed over.
            const int n = query.intAt(k);
            if (n >= 1 && n <= places)
                numbers.append(n);
        }
        return numbers;
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
}

void SavedSelections::recallInPlace(BoardSelection &board, int idx)
{
    const auto reds = numbers(Table::Reds, idx);
    // The board is cleared even when no row was found, so recalling an unknown [Idx] leaves it
    // empty rather than unchanged.
    board.clearRed();
    for (int n : reds.value_or(QList<int>()))
        board.ensureRedTicked(n);
    // The mark is tested first because toggling a banker that is already marked would take the
    // mark off again.
    for (int n : numbers(Table::Bankers, idx).value_or(QList<int>()))
        if (!board.bankerMarked(n))
            board.toggleBanker(n);
    const auto blues = numbers(Table::Blues, idx);
    board.clearBlue();
    for (int n : blues.value_or(QList<int>()))
        board.ensureBlueTicked(n);
}

void SavedSelections::recallAdding(BoardSelection &board, int idx)
{
    // Nothing is cleared here, so the saved numbers join what is already on the board, and an
    // [Idx] without rows changes nothing.
    for (int n : numbers(Table::Reds, idx).value_or(QList<int>()))
        board.ensureRedTicked(n);
    for (int n : numbers(Table::Blues, idx).value_or(QList<int>()))
        board.ensureBlueTicked(n);
    for (int n : numbers(Table::Bankers, idx).value_or(QList<int>()))
        if (!board.bankerMarked(n))
            board.toggleBanker(n);
}
