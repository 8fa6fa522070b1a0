#include "analysis/FlexGrid.h"

#include "platform/GridColumns.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent), m_model(new CellTableModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    setRowHeight(16);
    m_corner = new QLabel(this);
    m_corner->setObjectName(QStringLiteral("FixedCorner"));
    m_corner->setAlignment(Qt::AlignCenter);
    m_corner->setAutoFillBackground(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    m_corner->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        m_followLastRow = verticalScrollBar()->sliderPosition() >= verticalScrollBar()->maximum();
    });
    // The designed widths hold as long as the text fits them at the font of the day.
    GridColumns::keepTextWhole(this);
}

void FlexGrid::setTable(CellTable table)
{
    m_model->setTable(std::move(table));
    applyLayout();
}

void FlexGrid::setRowHeight(int pixels)
{
    verticalHeader()->setDefaultSectionSize(pixels);
}

void FlexGrid::applyLayout()
{
    const CellTable &cells = table();
    const int fixedRows = cells.fixedRows();
    const int fixedColumns = cells.fixedColumns();
    for (int column = fixedColumns; column < cells.columnCount(); ++column)
        setColumnWidth(column - fixedColumns, std::max(1, pixels(cells.columnWidth(column))));

    int fixedWidth = 0;
    for (int column = 0; column < fixedColumns; ++column)
        fixedWidth += pixels(cells.columnWidth(column));
    verticalHeader()->setVisible(fixedColumns > 0);
    if (fixedColumns > 0)
        verticalHeader()->setFixedWidth(fixedWidth);
    horizontalHeader()->setVisible(fixedRows > 0);

    QStringList corner;
    for (int row = 0; row < fixedRows; ++row) {
        QStringList line;
        for (int column = 0; column < fixedColumns; ++column)
            line << cells.text(row, column);
        corner << line.join(QLatin1Char(' '));
    }
    m_corner->setText(corner.join(QLatin1Char('\n')));
    m_corner->setVisible(fixedRows > 0 && fixedColumns > 0);
    GridColumns::widenToText(this);
    updateGeometries();
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (m_corner) {
        const int frame = frameWidth();
        m_corner->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
        m_corner->setFont(horizontalHeader()->font());
        m_corner->raise();
    }
    if (m_followLastRow)
        scrollToBottom();
}

void FlexGrid::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->indexOf(row, column);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::scrollToLastRow()
{
    m_followLastRow = true;
    scrollToBottom();
}

QRect FlexGrid::cellRect(int row, int column) const
{
    return visualRect(m_model->indexOf(row, column));
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightPressed(event->globalPosition().toPoint());
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseReleaseEvent(event);
    if (index.isValid())
        emit cellReleased(m_model->gridRow(index.row()), m_model->gridColumn(index.column()), event->button(),
                          event->globalPosition().toPoint());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton)
        emit cellDoubleClicked(m_model->gridRow(index.row()), m_model->gridColumn(index.column()));
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            emit rightPressed(mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == verticalHeader()->viewport()) {
        // A double-click on a row caption acts on its row, as on its cells.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int section = verticalHeader()->logicalIndexAt(mouse->position().toPoint());
        if (section >= 0 && mouse->button() == Qt::LeftButton)
            emit cellDoubleClicked(m_model->gridRow(section), 0);
    }
    return QTableView::eventFilter(watched, event);
}
