/*
 * Presents the cached draws to a Qt view as a table; of its own it holds just a row count and a
 * by-draw mark for typed draws, and numbers are fetched from the cache on request. The row count
 * is a snapshot: once the cache has gained, lost or replaced draws, reload, appendTypedDraw or
 * removeNewest has to run so that views learn of it. Draws count from 1 and rows from 0.
 */
#include "history/HistoryGridModel.h"

#include "data/HistoryCache.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

// One entry more than the capacity lets a draw number index the marks directly; entry 0 stays
// unused.
HistoryGridModel::HistoryGridModel(const HistoryCache &cache, QObject *parent)
    : QAbstractTableModel(parent), m_cache(cache), m_rows(cache.drawCount()),
      m_typedHere(std::size_t(HistoryCache::Capacity) + 1, false)
{
}

int HistoryGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int HistoryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryGridModel::header(int column)
{
    switch (column) {
    case OrdinalColumn:
        return QStringLiteral("序数");
    case IssueColumn:
        return QStringLiteral("期号");
    case BlueColumn:
        return QStringLiteral("蓝球");
    default:
        // Column 2 gives 红1, column 7 gives 红6.
        return QStringLiteral("红") + QString::number(column - 1);
    }
}

QColor HistoryGridModel::textColour(int column)
{
    if (column == IssueColumn)
        return QColor(255, 0, 255);
    if (column == BlueColumn)
        return QColor(0, 0, 255);
    // Blue has to be tested before this: column 8 would pass here too and turn red.
    if (column >= FirstRedColumn)
        return QColor(255, 0, 0);
    return QApplication::palette().color(QPalette::ButtonText);
}

QString HistoryGridModel::cellText(int draw, int column) const
{
    if (column == OrdinalColumn) {
        const QString ordinal = QString::number(draw);
        return m_typedHere[std::size_t(draw)] ? ordinal + QStringLiteral("期") : ordinal;
    }
    // The cached numbers have no ordinal, so they sit one place lower: column 1 reads index 0, the
    // issue, and column 8 reads index 7, the blue.
    return QString::number(m_cache.numbers(draw)[std::size_t(column - 1)]);
}

QVariant HistoryGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(drawOf(index), column);
    case Qt::ForegroundRole:
        return textColour(column);
    case Qt::BackgroundRole:
        // The running number is the grid's fixed column and looks like its header.
        if (column == OrdinalColumn)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant HistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return header(section);
    if (role == Qt::ForegroundRole && section != OrdinalColumn)
        return textColour(section);
    return {};
}

Qt::ItemFlags HistoryGridModel::flags(const QModelIndex &index) const
{
    // The fixed column can never become the current cell.
    if (!index.isValid() || index.column() == OrdinalColumn)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void HistoryGridModel::reload()
{
    beginResetModel();
    std::fill(m_typedHere.begin(), m_typedHere.end(), false);
    m_rows = m_cache.drawCount();
    endResetModel();
}

void HistoryGridModel::appendTypedDraw()
{
    const int count = m_cache.drawCount();
    // With no surplus in the cache there is no row to insert, so the whole grid is read again.
    if (count <= m_rows) {
        reload();
        return;
    }
    // With 100 rows shown and 101 draws cached, this announces row 100 alone and marks draw 101.
    // Mark and count must be set before endInsertRows, when views may read the new row.
    beginInsertRows(QModelIndex(), m_rows, count - 1);
    for (int draw = m_rows + 1; draw <= count; ++draw)
        m_typedHere[std::size_t(draw)] = true;
    m_rows = count;
    endInsertRows();
}

void HistoryGridModel::removeNewest()
{
    const int count = m_cache.drawCount();
    if (count >= m_rows) {
        reload();
        return;
    }
    beginRemoveRows(QModelIndex(), count, m_rows - 1);
    // Cleared so that the number starts bare if another draw takes it later.
    for (int draw = count + 1; draw <= m_rows; ++draw)
        m_typedHere[std::size_t(draw)] = false;
    m_rows = count;
    endRemoveRows();
}

void HistoryGridModel::refreshDraws(int first, int last)
{
    // With 100 rows, draws 98..120 shrink to 98..100, rows 97 to 99. In an empty grid last becomes
    // 0 and nothing is emitted.
    first = std::max(first, 1);
    last = std::min(last, m_rows);
    if (first > last)
        return;
    Q_EMIT dataChanged(index(first - 1, IssueColumn), index(last - 1, BlueColumn));
}

QModelIndex HistoryGridModel::cell(int draw, int column) const
{
    return index(draw - 1, column);
}
