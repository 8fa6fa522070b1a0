/*
 * Serves one list of a prize check to a table view, reading a cell from the combination table or
 * the check only when the view asks. A grid row is first turned into a table row, by m_rows in
 * table order or on a page and by the check in hits order; that table row then picks the cell's
 * value. Until setCheck supplies a check with a table, the model has no rows. Each change of view
 * sits inside a model reset, because row count and order can both change.
 */
#include "prize/PrizeGridModel.h"

#include <limits>

PrizeGridModel::PrizeGridModel(PrizeList list, QObject *parent) : QAbstractTableModel(parent), m_list(list)
{
    m_rows.setRowChoice(list == PrizeList::Survivors ? SurvivorGridModel::RowChoice::Survivors
                                                     : SurvivorGridModel::RowChoice::RowsOut);
}

void PrizeGridModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void PrizeGridModel::setCheck(std::shared_ptr<const PrizeCheck> check, std::optional<PrizeRules> rules)
{
    beginResetModel();
    m_check = std::move(check);
    m_rules = std::move(rules);
    m_byHits = false;
    m_cachedGridRow = -1;
    // A page chosen for the previous check must not narrow the new one.
    m_rows.clearIdxWindow();
    m_rows.setTable(m_check ? m_check->table() : nullptr);
    endResetModel();
}

void PrizeGridModel::showTableOrder()
{
    beginResetModel();
    // The cached row may go stale here: only the hits order reads it, and showByHits empties it
    // first.
    m_byHits = false;
    m_rows.clearIdxWindow();
    m_rows.refresh();
    endResetModel();
}

void PrizeGridModel::showByHits()
{
    beginResetModel();
    m_byHits = true;
    m_cachedGridRow = -1;
    endResetModel();
}

void PrizeGridModel::showPage(qint64 lowIdx, qint64 highIdx)
{
    beginResetModel();
    m_byHits = false;
    m_rows.setIdxWindow(lowIdx, highIdx);
    m_rows.refresh();
    endResetModel();
}

qint64 PrizeGridModel::shownCount() const
{
    if (!m_check || !m_check->hasTable())
        return 0;
    return m_byHits ? m_check->rowCount(m_list) : m_rows.shownCount();
}

qint64 PrizeGridModel::tableRow(int gridRow) const
{
    if (gridRow < 0 || gridRow >= shownCount())
        return -1;
    if (!m_byHits)
        return m_rows.tableRow(gridRow);
    // The view asks cell by cell, so the columns of one row share a single rowByHits call.
    if (gridRow != m_cachedGridRow) {
        m_cachedTableRow = m_check->rowByHits(m_list, gridRow);
        m_cachedGridRow = gridRow;
    }
    return m_cachedTableRow;
}

int PrizeGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Qt counts rows in int: 3,000,000,000 rows are reported as 2,147,483,647, where a plain cast
    // would not keep the count.
    return int(std::min<qint64>(shownCount(), std::numeric_limits<int>::max()));
}

int PrizeGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PrizeGridModel::cellText(const Column &column, qint64 row) const
{
    // Needs a check with a table; data gets here only after tableRow has found a row, which it
    // cannot without them.
    const CombinationTable &table = *m_check->table();
    switch (column.content) {
    case Content::Idx:
        return table.idx(row);
    case Content::Number:
        // fig counts from 1; with a six-number ball set, a column for fig 7 stays blank.
        return column.fig <= table.ballSet().figCount() ? QVariant(table.fig(row, column.fig)) : QVariant();
    case Content::RedHits:
        return m_check->redHits(row);
    case Content::BlueHit:
        return m_check->blueHit(row) ? 1 : 0;
    case Content::Rank:
    case Content::Amount: {
        // A pair that no rule fits has neither.
        const int number = m_rules ? m_rules->ruleFor(m_check->redHits(row), m_check->blueHit(row)) : 0;
        // Without rules number is 0 too, so m_rules is read below only when it holds rules.
        if (number == 0)
            return {};
        const PrizeRule &rule = m_rules->rule(number);
        return column.content == Content::Rank ? QVariant(rule.rankName) : QVariant(rule.amount);
    }
    case Content::Reasons:
        return table.fliter(row);
    }
    return {};
}

QVariant PrizeGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const qint64 row = tableRow(index.row());
        return row < 0 ? QVariant() : cellText(column, row);
    }
    case Qt::TextAlignmentRole:
        return column.content == Content::Reasons ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant PrizeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Numbers the position in the current view, so a page starts at 1 again.
        if (role == Qt::DisplayRole)
            return section + 1;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    const Column &column = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == Qt::TextAlignmentRole && column.content == Content::Reasons)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}
