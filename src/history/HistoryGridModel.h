#pragma once

#include <QAbstractTableModel>
#include <vector>

class HistoryCache;

// The history grid's view of the draw history: one row a draw, read from the
// history cache only when a cell is painted, so that the full history of 32,767
// draws opens at once. Row r of the model is draw r + 1. Columns: 0 the running
// number ("序数", the grid's fixed column), 1 the issue, 2..7 the reds, 8 the blue.
class HistoryGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    static constexpr int OrdinalColumn = 0;
    static constexpr int IssueColumn = 1;
    static constexpr int FirstRedColumn = 2;
    static constexpr int BlueColumn = 8;

    explicit HistoryGridModel(const HistoryCache &cache, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The whole history was replaced or re-read: every row as the cache holds it,
    // running numbers bare.
    void reload();
    // The cache holds one more draw, typed by the player: its running number
    // carries "期", the mark of a draw entered by hand in this session.
    void appendTypedDraw();
    // The newest draw left the cache.
    void removeNewest();
    // The cache changed the numbers of draws first..last (1-based).
    void refreshDraws(int first, int last);

    // Grid coordinates (row 1..drawCount(), column 0..8) to a model index and back.
    QModelIndex cell(int draw, int column) const;
    static int drawOf(const QModelIndex &index) { return index.row() + 1; }

    static QString header(int column);
    static QColor textColour(int column);

private:
    int shownRows() const;
    QString cellText(int draw, int column) const;

    const HistoryCache &m_cache;
    int m_rows = 0;
    std::vector<bool> m_typedHere;   // by draw; true for a draw entered by hand
};
