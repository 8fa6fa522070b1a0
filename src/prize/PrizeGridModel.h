#pragma once

#include "prize/PrizeCheck.h"
#include "prize/PrizeRules.h"
#include "workbench/SurvivorGridModel.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One list of a prize checker: the survivors or the rows out of the checked
// table, with each row's numbers, hits and (under prize rules) rank and
// amount, and the reasons of a row out. Rows are read from the table and the
// check when the view asks; the list is in table order, in the check's hits
// order, or narrowed to a page of idx values (in table order).
class PrizeGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Content { Idx, Number, RedHits, BlueHit, Rank, Amount, Reasons };
    struct Column
    {
        Content content;
        QString header;
        int fig = 0;   // Number: fig1..
    };

    explicit PrizeGridModel(PrizeList list, QObject *parent = nullptr);

    PrizeList list() const { return m_list; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // The rank and amount columns read the rules; without them they stay empty.
    void setCheck(std::shared_ptr<const PrizeCheck> check, std::optional<PrizeRules> rules = std::nullopt);

    // The list's views.
    void showTableOrder();
    void showByHits();
    bool isByHits() const { return m_byHits; }
    // The rows of the list whose idx lies in [lowIdx, highIdx], in table order.
    void showPage(qint64 lowIdx, qint64 highIdx);

    qint64 shownCount() const;
    qint64 tableRow(int gridRow) const;   // -1 outside

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant cellText(const Column &column, qint64 row) const;

    PrizeList m_list;
    QList<Column> m_columns;
    std::shared_ptr<const PrizeCheck> m_check;
    std::optional<PrizeRules> m_rules;
    // Table order and pages: the workbench grid's lazy index over the marks.
    SurvivorGridModel m_rows;
    bool m_byHits = false;
    // Painting walks the rows of the hits order one by one: the last found.
    mutable qint64 m_cachedGridRow = -1;
    mutable qint64 m_cachedTableRow = -1;
};
