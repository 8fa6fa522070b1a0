/*
 * Reads a model's titles and cells into plain lists that a test can compare in one go.
 */
#include "support/ModelContents.h"

#include <QAbstractItemModel>

QStringList headers(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.headerData(c, Qt::Horizontal).toString();
    return texts;
}

QList<QList<int>> shownRows(const QAbstractItemModel &model, int columns)
{
    QList<QList<int>> rows;
    const int shown = columns < 0 ? model.columnCount() : columns;
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<int> row;
        // A cell whose value is not a number reads as 0, so it looks the same as a real zero.
        for (int c = 0; c < shown; ++c)
            row << model.data(model.index(r, c)).toInt();
        rows << row;
    }
    return rows;
}
