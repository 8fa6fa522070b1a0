#pragma once

#include "platform/RowBlock.h"
#include "workbench/CombinationTable.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <vector>

// The workbench grid's rows: the survivors of a combination table (`unslt`
// false), the rows out (`unslt` true, the prize checkers' lower list), or
// every row, in table order or ordered by the numbers (the wheel
// windows' grid). Columns: `idx`, `fig1`..`fig6`, `fig7` in full tickets,
// then optionally `canshu` (the last filter's value) and `Fliter`.
//
// Nothing is copied: cells are read from the table when the view asks. The
// index from grid row to table row is one count per 4,096 table rows, built by
// counting bits of the flag words, so even 49.7M rows refresh in a few
// milliseconds; only the numbers order keeps a row list.
//
// Call refresh() after a step changed the marks (the grid then shows the new
// survivors), marksChanged() after a step that keeps the rows on view (a
// ticket taken out by hand stays, its idx cell turns grey). Between two
// refreshes grid rows map to table rows through the marks as they were at the
// last refresh, so a row taken out by hand neither vanishes nor shifts the
// rows after it.
//
// The page view narrows the rows to a block of idx values (setIdxWindow); the
// rows of a page keep table order and are listed once, as a page is small.
class SurvivorGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class RowChoice { Survivors, RowsOut, AllRows };
    enum class Order { Table, Numbers };

    explicit SurvivorGridModel(QObject *parent = nullptr);

    void setTable(std::shared_ptr<const CombinationTable> table);
    std::shared_ptr<const CombinationTable> table() const { return m_table; }

    // Each refreshes when it changes something.
    void setRowChoice(RowChoice choice);
    RowChoice rowChoice() const { return m_choice; }
    void setOrder(Order order);
    Order order() const { return m_order; }

    // The `canshu` column, titled by the filter that computed it ("" for none).
    void setParameterColumn(bool shown, const QString &title = QString());
    void setReasonColumn(bool shown, const QString &title = QStringLiteral("过滤原因"));
    // The row's own mark (`unslt`) right after the number columns, as the
    // template exclusion shows it under "选择"; its title is the header text
    // that follows the number columns' (setHeaderTexts).
    void setMarkColumn(bool shown);
    // Header texts of idx and the number columns; the default (and what an
    // empty list restores) is that of the refresh ("号码索引", "1位".."6位",
    // "蓝球" / "红1位".."红6位"). The red-only load shows "1球".."6球".
    void setHeaderTexts(const QStringList &texts);
    static QStringList refreshHeaders(CombinationBallSet ballSet);

    // Only the rows whose idx lies in [low, high] (the page view), in table
    // order whatever the order chosen; applies at the next refresh().
    void setIdxWindow(qint64 low, qint64 high);
    void clearIdxWindow();
    bool hasIdxWindow() const { return m_windowed; }

    // Rebuilds the row index from the marks and resets the model.
    void refresh();
    // The marks changed but the same rows stay on view: repaint only.
    void marksChanged();

    // Rows on view (64-bit; rowCount() is the same number).
    qint64 shownCount() const { return m_shown; }
    // The table row behind a grid row, -1 outside.
    qint64 tableRow(int gridRow) const;

    int parameterColumn() const;   // -1 when hidden
    int reasonColumn() const;      // -1 when hidden
    int markColumn() const;        // -1 when hidden

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static constexpr int BlockWords = int(RowBlock::Words);   // a block of rows per index entry

    void rebuildIndex();
    void listWindowRows();
    // The table rows [first, end) that may hold the idx values of the window.
    std::pair<qint64, qint64> windowRowRange() const;
    bool isShown(qint64 row) const;
    qint64 survivorRow(qint64 k) const;
    qint64 nextSurvivor(qint64 fromRow) const;
    int numberColumns() const;

    std::shared_ptr<const CombinationTable> m_table;
    RowChoice m_choice = RowChoice::Survivors;
    Order m_order = Order::Table;
    bool m_parameterShown = false;
    QString m_parameterTitle;
    bool m_reasonShown = false;
    bool m_markShown = false;
    QString m_reasonTitle;
    QStringList m_headers;
    bool m_customHeaders = false;

    bool m_windowed = false;
    qint64 m_windowLow = 0;
    qint64 m_windowHigh = -1;

    qint64 m_shown = 0;
    CombinationBits m_marks;                // rows not on view at the last refresh (`unslt`, or its inverse)
    std::vector<qint64> m_blockStart;       // survivors before each block
    std::vector<uint32_t> m_listedRows;     // Order::Numbers or a window: the rows on view
    mutable qint64 m_cachedGridRow = -1;
    mutable qint64 m_cachedTableRow = -1;
};
