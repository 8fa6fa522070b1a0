/*
 * Stores the filter panel's values as rows of the canshu table and turns such a row back into
 * assignments for the panel's controls. PanelFields decides which columns belong to a setting and
 * which mark tells this panel's rows from others; every query except the insert in save() filters
 * on that mark. Loading takes two steps: read() fetches a row, then loadOf() interprets it without
 * touching the database or the panel.
 */
#include "workbench/SavedSettings.h"

#include "data/Database.h"
#include "workbench/filters/PanelValues.h"

#include <QStringList>

SavedSettings::SavedSettings(Database &db, const PanelFields &fields) : m_db(db), m_fields(fields)
{
}

QString SavedSettings::failureText(const QString &what, const QString &message)
{
    // The text says that the filter settings were left unchanged, so it fits only failures that
    // changed nothing. Passing both strings to one arg() call keeps a "%1" inside them from being
    // replaced.
    return QStringLiteral("%1失败，过滤设置未作改动：%2").arg(what, message);
}

// Gives "column IS NOT NULL" when the mark must be present and "column IS NULL" otherwise.
QString SavedSettings::ownRowsCondition() const
{
    const PanelFields::RowMark mark = m_fields.ownRows();
    return QStringLiteral("%1 IS %2NULL")
        .arg(Database::quoteIdentifier(mark.column), mark.present ? QStringLiteral("NOT ") : QString());
}

qint64 SavedSettings::save(const QString &name, const PanelValues &panel)
{
    const QStringList present = m_db.columnNames(QStringLiteral("canshu"));
    const PanelField *mode = m_fields.modeField();
    const bool listMode = mode && panel.option(mode->control);
    QStringList columns{QStringLiteral("[Name]")};
    QVariantList values{name};
    for (const PanelField &field : m_fields.setting(listMode)) {
        // A table without some of the fields' columns can still be saved to: those fields are left
        // out of the insert.
        if (!present.contains(field.column, Qt::CaseInsensitive))
            continue;
        columns << Database::quoteIdentifier(field.column);
        values << panel.stored(field);
    }
    // One placeholder per value: three values give "?, ?, ?", and the name alone gives "?".
    const QString places = QStringLiteral("?, ").repeated(int(values.size()) - 1) + QStringLiteral("?");
    m_db.run(QStringLiteral("INSERT INTO [canshu](%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), places),
             values);
    return m_db.lastInsertRowId();
}

QList<SavedSettings::Entry> SavedSettings::list()
{
    QList<Entry> entries;
    Statement select = m_db.prepare(
        QStringLiteral("SELECT rowid, [Name] FROM [canshu] WHERE %1 ORDER BY rowid").arg(ownRowsCondition()));
    while (select.step())
        entries.append({select.int64At(0), select.isNull(1) ? QString() : select.textAt(1)});
    return entries;
}

int SavedSettings::count(const QString &name)
{
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu] WHERE [Name] = ? AND %1").arg(ownRowsCondition()), {name})
        .toInt();
}

// Names need not be unique here, so every own row bearing the name is renamed.
int SavedSettings::rename(const QString &name, const QString &newName)
{
    return m_db.run(QStringLiteral("UPDATE [canshu] SET [Name] = ? WHERE [Name] = ? AND %1").arg(ownRowsCondition()),
                    {newName, name});
}

int SavedSettings::remove(const QString &name)
{
    return m_db.run(QStringLiteral("DELETE FROM [canshu] WHERE [Name] = ? AND %1").arg(ownRowsCondition()), {name});
}

// Gives nullopt both for an unknown row id and for a row that lacks this panel's mark.
std::optional<StoredSetting> SavedSettings::read(qint64 rowId)
{
    Statement select = m_db.prepare(
        QStringLiteral("SELECT rowid, * FROM [canshu] WHERE rowid = ? AND %1").arg(ownRowsCondition()));
    select.bind(1, int64_t(rowId));
    if (!select.step())
        return std::nullopt;
    StoredSetting row;
    row.rowId = select.int64At(0);
    // Column 0 is the rowid selected in front of the star, so the table's own columns start at 1.
    for (int column = 1; column < select.columnCount(); ++column) {
        const QString name = select.columnName(column);
        if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
            row.name = select.isNull(column) ? QString() : select.textAt(column);
            continue;
        }
        const PanelField *field = m_fields.field(name);
        if (!field || select.isNull(column))
            continue;
        // Keyed by the field's own spelling of the column, not the table's, because loadOf() looks
        // values up that way. NULL columns get no entry.
        row.values.insert(field->column, field->kind == PanelField::Kind::Text ? QVariant(select.textAt(column))
                                                                              : QVariant(qlonglong(select.int64At(column))));
    }
    return row;
}

SettingLoad SavedSettings::loadOf(const StoredSetting &row, bool panelListMode) const
{
    SettingLoad load;
    const PanelField *mode = m_fields.modeField();
    if (mode && row.holds(mode->column))
        load.listMode = row.values.value(mode->column).toLongLong() != 0;
    // The stored mode wins, the panel's current mode fills in when the row has none, and without a
    // mode field it is false. The result selects which fields are loaded.
    const bool listMode = mode ? load.listMode.value_or(panelListMode) : false;
    for (const PanelField &field : m_fields.setting(listMode)) {
        // The mode is reported through load.listMode, so it is not assigned a second time.
        if ((mode && field.column == mode->column) || !row.holds(field.column))
            continue;
        const QVariant stored = row.values.value(field.column);
        switch (field.kind) {
        case PanelField::Kind::Text:
            load.assignments.append({field.control, field.kind, stored.toString()});
            break;
        case PanelField::Kind::Boolean:
            load.assignments.append({field.control, field.kind, stored.toLongLong() != 0});
            break;
        case PanelField::Kind::Check:
        case PanelField::Kind::NegatedCheck: {
            // Any value but 0 ticks an odd/even box, however wide it is.
            const qint64 value = stored.toLongLong();
            // The negated case compares all 64 bits before converting: 4,294,967,296 gives 1,
            // where a plain cast to int would give 0.
            const int box = field.kind == PanelField::Kind::NegatedCheck ? int(value != 0) : field.boxValue(int(value));
            load.assignments.append({field.control, field.kind, box});
            break;
        }
        }
    }
    return load;
}
