/*
 * Adds steps to the moban table and fills a step's columns from the panel. appendStep returns the
 * row id by which writeIntegratedStep finds its row.
 */
#include "workbench/FilterTemplate.h"

#include "data/Database.h"
#include "data/TemplateStepFields.h"
#include "workbench/filters/PanelValues.h"

#include <QStringList>

namespace FilterTemplate {

int stepCount(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM [moban]")).toInt();
}

qint64 appendStep(Database &db, int stepCode)
{
    // The count is taken before the insert: with three steps stored, the new one gets Idx 4.
    db.run(QStringLiteral("INSERT INTO [moban]([Idx], [intCmdnb]) VALUES (?1, ?2)"), {stepCount(db) + 1, stepCode});
    return db.lastInsertRowId();
}

void writeIntegratedStep(Database &db, qint64 rowId, const PanelValues &panel, bool redOnly)
{
    const QStringList present = db.columnNames(QStringLiteral("moban"));
    QStringList assignments;
    QVariantList values;
    for (const TemplateStepField &field : TemplateStepFields::written(redOnly, panel.listMode())) {
        if (!present.contains(field.column, Qt::CaseInsensitive))
            continue;
        assignments << QStringLiteral("%1 = ?").arg(Database::quoteIdentifier(field.column));
        values << panel.stored(field);
    }
    // An UPDATE with an empty SET list is not valid SQL.
    if (assignments.isEmpty())
        return;
    // Bound last, since the placeholder of the WHERE clause follows those of the assignments.
    values << rowId;
    db.run(QStringLiteral("UPDATE [moban] SET %1 WHERE rowid = ?").arg(assignments.join(QStringLiteral(", "))), values);
}

} // namespace FilterTemplate
