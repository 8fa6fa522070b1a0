/*
 * Shows a very long model in a table view that knows only about a page of its rows. A small model
 * in between maps its row 0 to a movable source row, and the view's own scroll bar counts in
 * source rows. Scrolling, resizing and changes in the number of source rows lead to
 * updateWindow(), which sets the bar's range and then the rows of the small model. Cursor moves
 * and scrollTo() move the bar first and ask for a view index afterwards, because a source row
 * outside the window has none.
 */
#include "platform/HugeTableView.h"

#include "platform/CachedScrollBar.h"
#include "platform/GridColumns.h"
#include "platform/PlainTextDelegate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

// The rows of the source model from `first` on, as many as are on view.
class HugeTableWindow : public QAbstractTableModel
{
public:
    explicit HugeTableWindow(QObject *parent) : QAbstractTableModel(parent) {}

    void setSource(QAbstractItemModel *source)
    {
        beginResetModel();
        if (m_source)
            disconnect(m_source, nullptr, this, nullptr);
        m_source = source;
        m_first = 0;
        if (m_source) {
            connect(m_source, &QAbstractItemModel::modelReset, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::layoutChanged, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::rowsInserted, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::rowsRemoved, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::columnsInserted, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::columnsRemoved, this, &HugeTableWindow::sourceReset);
            connect(m_source, &QAbstractItemModel::dataChanged, this, &HugeTableWindow::sourceDataChanged);
            connect(m_source, &QAbstractItemModel::headerDataChanged, this, &HugeTableWindow::headerDataChanged);
        }
        endResetModel();
    }
    QAbstractItemModel *source() const { return m_source; }
    int first() const { return m_first; }

    void setWindow(int first, int rows)
    {
        // Layout passes come here through updateGeometries(). An unchanged window must not reset
        // the model, as a reset would start the next layout.
        if (first == m_first && rows == m_rows)
            return;
        const int oldCount = rowCount();
        m_first = first;
        const int oldRows = m_rows;
        m_rows = rows;
        // A new size needs a reset. A move of the same size only announces new contents, so the
        // view keeps its selection and current cell, which stay on their window rows while the
        // source rows beneath them change.
        if (rowCount() != oldCount || oldRows != rows) {
            beginResetModel();
            endResetModel();
        } else if (rowCount() > 0) {
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
            Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        }
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() || !m_source)
            return 0;
        // With 100 source rows, a first row of 95 and 11 rows asked for, 5 remain. If the source
        // shrinks to fewer rows than m_first, the count is 0 until the window is moved.
        return std::clamp(m_source->rowCount() - m_first, 0, m_rows);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_source ? 0 : m_source->columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !m_source)
            return {};
        return m_source->data(m_source->index(m_first + index.row(), index.column()), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (!m_source)
            return {};
        return m_source->headerData(orientation == Qt::Vertical ? m_first + section : section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || !m_source)
            return Qt::NoItemFlags;
        return m_source->flags(m_source->index(m_first + index.row(), index.column()));
    }

private:
    void sourceReset()
    {
        beginResetModel();
        endResetModel();
    }
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
    {
        // For 11 rows from 50 on, a change of source rows 45 to 52 becomes window rows 0 to 2. A
        // change of 70 to 80 gives top 20 and bottom 10, so nothing is sent.
        const int top = std::max(topLeft.row() - m_first, 0);
        const int bottom = std::min(bottomRight.row() - m_first, rowCount() - 1);
        if (top <= bottom)
            Q_EMIT dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()));
    }

    QPointer<QAbstractItemModel> m_source;
    int m_first = 0;
    int m_rows = 0;
};

HugeTableView::HugeTableView(QWidget *parent)
    : QTableView(parent), m_window(new HugeTableWindow(this)), m_bar(new CachedScrollBar(Qt::Vertical, this))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
    // pageRows() counts with the default row height, so rows must not be stretched one by one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    QTableView::setModel(m_window);
    // A page is repainted after every command: its texts are laid out once.
    setItemDelegate(new PlainTextDelegate(this));
    connect(m_bar, &QScrollBar::valueChanged, this, &HugeTableView::updateWindow);
}

void HugeTableView::setSourceModel(QAbstractItemModel *model)
{
    m_window->setSource(model);
    m_bar->setValue(0);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &HugeTableView::updateWindow, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &HugeTableView::updateWindow, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &HugeTableView::updateWindow, Qt::UniqueConnection);
    }
    updateWindow();
    // Measured over the whole table, not only the rows on view, so a column
    // does not grow as the player scrolls towards the large indexes.
    GridColumns::keepTextWhole(this, model);
}

QAbstractItemModel *HugeTableView::sourceModel() const
{
    return m_window->source();
}

int HugeTableView::sourceRowCount() const
{
    QAbstractItemModel *source = m_window->source();
    return source ? source->rowCount() : 0;
}

int HugeTableView::sourceRow(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid() || viewIndex.model() != m_window)
        return -1;
    return m_window->first() + viewIndex.row();
}

QModelIndex HugeTableView::viewIndex(int sourceRow, int column) const
{
    const int row = sourceRow - m_window->first();
    if (row < 0 || row >= m_window->rowCount())
        return {};
    return m_window->index(row, column);
}

int HugeTableView::firstShownRow() const
{
    return m_window->first();
}

// Counts whole rows: 205 pixels at 20 a row give 10. The result is at least 1, even for a viewport
// without height.
int HugeTableView::pageRows() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

void HugeTableView::updateWindow()
{
    const int total = sourceRowCount();
    const int page = pageRows();
    const int last = std::max(0, total - page);
    {
        // setRange() can pull the value back, and the valueChanged signal would then call this
        // method again before the window is set.
        const QSignalBlocker block(m_bar);
        m_bar->setRange(0, last);
        m_bar->setPageStep(page);
        m_bar->setSingleStep(1);
    }
    // With 100 rows and a page of 10 the bar ends at 90. From 0 the window has 11 rows, from 90 it
    // has 10.
    const int first = std::clamp(m_bar->value(), 0, last);
    // One row more than fits whole shows the partly visible row at the bottom,
    // except at the end, where the last row must sit whole at the bottom.
    m_window->setWindow(first, std::min(page + 1, total - first));
    // The extra row can make the table itself scrollable. Its hidden bar is held at 0, so the page
    // moves through m_bar alone.
    QTableView::verticalScrollBar()->setValue(0);
}

void HugeTableView::updateGeometries()
{
    QTableView::updateGeometries();
    // Setting the margins below can resize the viewport and call this method again; the nested
    // call ends here, once the table has done its own part.
    if (m_placingBar)
        return;
    m_placingBar = true;
    const QMargins margins = viewportMargins();
    const int width = m_bar->sizeHint().width();
    if (margins.right() != width)
        setViewportMargins(margins.left(), margins.top(), width, margins.bottom());
    const QRect area = viewport()->geometry();
    m_bar->setGeometry(area.right() + 1, area.top(), width, area.height());
    m_bar->show();
    m_placingBar = false;
    // A new viewport height can change the page size, so the window is worked out again.
    updateWindow();
}

// With 100 rows and a page of 10, row 95 stops the bar at 90: the row is on view, but not at the
// top.
void HugeTableView::scrollToSourceRow(int sourceRow)
{
    m_bar->setValue(std::clamp(sourceRow, 0, m_bar->maximum()));
}

// Moves no further than needed. With rows 20 to 29 whole on view, row 15 becomes the top one, and
// row 35 the bottom one with 26 at the top. Row 30, at best partly visible, moves the top to 21.
void HugeTableView::ensureSourceRowVisible(int sourceRow)
{
    const int first = m_bar->value();
    const int page = pageRows();
    if (sourceRow < first)
        m_bar->setValue(sourceRow);
    else if (sourceRow >= first + page)
        m_bar->setValue(sourceRow - page + 1);
}

void HugeTableView::scrollToFirstRow()
{
    m_bar->setValue(0);
}

void HugeTableView::scrollToLastRow()
{
    m_bar->setValue(m_bar->maximum());
}

void HugeTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int column = index.column();
    // Taken before scrolling, because afterwards the same index stands for another source row.
    const int row = sourceRow(index);
    switch (hint) {
    case PositionAtTop:
        scrollToSourceRow(row);
        break;
    case PositionAtBottom:
        scrollToSourceRow(row - pageRows() + 1);
        break;
    case PositionAtCenter:
        scrollToSourceRow(row - pageRows() / 2);
        break;
    case EnsureVisible:
        ensureSourceRowVisible(row);
        break;
    }
    // Only the horizontal part is left to the table itself.
    const QModelIndex shown = viewIndex(row, column);
    if (shown.isValid())
        QTableView::scrollTo(shown, EnsureVisible);
    QTableView::verticalScrollBar()->setValue(0);
}

void HugeTableView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // A notch is 120 units. Finer wheels send less at a time, so the rest is carried over: three
    // steps of -50 make one notch down and leave -30.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches != 0)
        m_bar->setValue(m_bar->value() - notches * QApplication::wheelScrollLines());
    event->accept();
}

// Moves in source rows, since the table would stop at the edge of its window. The row is clamped,
// so moving down from row 99 of 100 stays there, and is scrolled into view before its index is
// asked for. Sideways moves, and Home and End without Ctrl, stay within the row and are left to
// the table.
QModelIndex HugeTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int total = sourceRowCount();
    if (total == 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    const int column = current.isValid() ? current.column() : 0;
    int row = current.isValid() ? sourceRow(current) : firstShownRow();
    switch (cursorAction) {
    case MoveUp: --row; break;
    case MoveDown: ++row; break;
    case MovePageUp: row -= pageRows(); break;
    case MovePageDown: row += pageRows(); break;
    case MoveHome:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(cursorAction, modifiers);
        row = 0;
        break;
    case MoveEnd:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(cursorAction, modifiers);
        row = total - 1;
        break;
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
    row = std::clamp(row, 0, total - 1);
    ensureSourceRowVisible(row);
    return viewIndex(row, column);
}
