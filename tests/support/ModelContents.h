#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;

// What a grid's model shows, as the GUI tests compare it.

// The column titles, left to right.
QStringList headers(const QAbstractItemModel &model);

// The rows as numbers, top down: the first `columns` columns of each, all of
// them when `columns` is negative.
QList<QList<int>> shownRows(const QAbstractItemModel &model, int columns = -1);
