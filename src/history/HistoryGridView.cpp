/*
 * Shows the draws in a table and edits one cell at a time through a single line edit laid over the
 * current cell. Keys reach it by two routes: keyPressEvent serves the grid itself, while an event
 * filter hands the box's keys to handleEditBoxKey, which commits, cancels or lets the box use
 * them. Both routes rely on the current index to say which cell is being edited, so the box must
 * be closed before that index moves. Scrolling and resizing put an open box back over its cell.
 */
#include "history/HistoryGridView.h"

#include "history/HistoryGridModel.h"
#include "platform/GridColumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

HistoryGridView::HistoryGridView(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own item editors stay off; editing goes through the line edit created below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolled by pixels, so that the newest draw can stand at the top.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab is handled by event() and moveByTab instead, which stop at the first and last data
    // columns.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);

    // As a child of the viewport the box shares the coordinates visualRect returns, so a cell's
    // rectangle can be used as its geometry unchanged.
    m_editBox = new QLineEdit(viewport());
    m_editBox->setObjectName(QStringLiteral("Text1"));
    m_editBox->setFrame(false);
    m_editBox->setAlignment(Qt::AlignCenter);
    m_editBox->hide();
    // Routes the box's key presses through eventFilter before the box sees them.
    m_editBox->installEventFilter(this);
    GridColumns::keepTextWhole(this);
}

bool HistoryGridView::isEditing() const
{
    return m_editBox->isVisible();
}

void HistoryGridView::fitColumnsToFont()
{
    const QFontMetrics metrics(font());
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    const int padding = 14;
    // One width serves all ball columns: the wider of a two-digit number in the grid's font and a
    // red heading in the header's font, plus the padding.
    const int ball = std::max(metrics.horizontalAdvance(QStringLiteral("88")),
                              headerMetrics.horizontalAdvance(QStringLiteral("红8")))
                     + padding;
    setColumnWidth(HistoryGridModel::OrdinalColumn, metrics.horizontalAdvance(QStringLiteral("32767期")) + padding);
    setColumnWidth(HistoryGridModel::IssueColumn, metrics.horizontalAdvance(QStringLiteral("2026888")) + padding);
    for (int column = HistoryGridModel::FirstRedColumn; column <= HistoryGridModel::BlueColumn; ++column)
        setColumnWidth(column, ball);
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    GridColumns::widenToText(this);
}

int HistoryGridView::topVisibleDraw() const
{
    // Gives 0 only when no row lies at the top edge, as in an empty grid; row 41 there means draw
    // 42.
    const int row = rowAt(0);
    return row < 0 ? 0 : row + 1;
}

int HistoryGridView::bottomVisibleDraw() const
{
    // No row at the bottom edge means the draws end above it, so the last one is the answer: five
    // draws in a tall grid give 5.
    const int row = rowAt(viewport()->height() - 1);
    return row < 0 ? (model() ? model()->rowCount() : 0) : row + 1;
}

void HistoryGridView::scrollToNewest()
{
    // The grid keeps itself filled: the newest draw shows on the last visible
    // line, with as many earlier draws above it as fit.
    if (!model() || model()->rowCount() == 0)
        return;
    scrollToBottom();
}

void HistoryGridView::setEmptyHint(const QString &text)
{
    m_emptyHint = text;
    viewport()->update();
}

QString HistoryGridView::shownHint() const
{
    return model() && model()->rowCount() == 0 ? m_emptyHint : QString();
}

void HistoryGridView::paintEvent(QPaintEvent *event)
{
    // The table paints first, so the hint lies on top of the empty background.
    QTableView::paintEvent(event);
    const QString hint = shownHint();
    if (hint.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect room = viewport()->rect().adjusted(12, 12, -12, -12);
    painter.drawText(room, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, hint);
}

bool HistoryGridView::currentIsDataCell() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && current.column() > HistoryGridModel::OrdinalColumn;
}

void HistoryGridView::showTextBox(const QString &text)
{
    if (!currentIsDataCell())
        return;
    // Hidden while it is refilled and moved, so the box does not appear over the earlier cell with
    // the new text.
    m_editBox->hide();
    m_editBox->setFont(font());
    m_editBox->setText(text);
    m_editBox->setCursorPosition(int(text.size()));
    placeEditBox();
    m_editBox->raise();
    m_editBox->show();
    m_editBox->setFocus(Qt::OtherFocusReason);
}

void HistoryGridView::placeEditBox()
{
    // An invalid rectangle, as for a cell that is not shown, leaves the box where it was.
    // Otherwise it is inset by one pixel a side: a 60 by 20 cell gets a 58 by 18 box.
    const QRect cell = visualRect(currentIndex());
    if (cell.isValid())
        m_editBox->setGeometry(cell.adjusted(1, 1, -1, -1));
}

void HistoryGridView::hideEditBox()
{
    m_editBox->hide();
}

void HistoryGridView::unselect()
{
    const QModelIndex current = currentIndex();
    // Despite the name, one cell stays selected: the current one replaces whatever was selected
    // before.
    if (current.isValid() && selectionModel())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

bool HistoryGridView::event(QEvent *event)
{
    // Tab moves between the columns of the current draw, never out of the grid.
    if (event->type() == QEvent::KeyPress) {
        // Caught here because QWidget::event would use Tab to move the focus before keyPressEvent
        // saw it.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

void HistoryGridView::keyPressEvent(QKeyEvent *event)
{
    // A key the open edit box left alone comes up to the grid: Ctrl on its own
    // before Ctrl+A, a function key. It must not close the box and drop what
    // was typed.
    if (isEditing() && m_editBox->hasFocus()) {
        // Ignoring the event passes it on to the grid's parent, so window shortcuts still have a
        // chance at it.
        event->ignore();
        return;
    }
    // Reached with the box closed or without the focus; an open one is dropped uncommitted before
    // the current cell can change.
    hideEditBox();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveByTab(event->key() == Qt::Key_Backtab || event->modifiers() == Qt::ShiftModifier);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIsDataCell())
            showTextBox(currentIndex().data().toString());
        return;
    default:
        break;
    }
    const QString text = event->text();
    // isDigit also accepts digits of other scripts, so the range check keeps just 0 to 9. The
    // digit replaces the cell's value: 7 typed on a cell showing 12 opens the box with 7.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        showTextBox(text);
        return;
    }
    // Any other character is dropped; the keys without one still move the cell.
    if (!text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    QTableView::keyPressEvent(event);
}

void HistoryGridView::moveByTab(bool backwards)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // The column stays within 1..8: Shift+Tab on the issue and Tab on the blue leave it where it
    // is, and the row never changes.
    int column = current.column();
    if (backwards && column > HistoryGridModel::IssueColumn)
        --column;
    else if (!backwards && column < HistoryGridModel::BlueColumn)
        ++column;
    setCurrentIndex(model()->index(current.row(), column));
    unselect();
}

void HistoryGridView::moveCurrentRow(int step)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // A step past the first or last draw is dropped rather than wrapped.
    const int row = current.row() + step;
    if (row < 0 || row >= model()->rowCount())
        return;
    setCurrentIndex(model()->index(row, current.column()));
    unselect();
}

void HistoryGridView::mousePressEvent(QMouseEvent *event)
{
    // Must precede the base call, which may make another cell current while the box still held
    // text for the old one.
    hideEditBox();
    QTableView::mousePressEvent(event);
}

void HistoryGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The cell under the pointer must be the current one. A click on the ordinal column or below
    // the last row fails that test or the data cell test, so it opens nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) == currentIndex()
        && currentIsDataCell())
        showTextBox(currentIndex().data().toString());
}

bool HistoryGridView::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key; false lets the box handle it, as with digits and the caret
    // keys.
    if (watched == m_editBox && event->type() == QEvent::KeyPress)
        return handleEditBoxKey(static_cast<QKeyEvent *>(event));
    return QTableView::eventFilter(watched, event);
}

bool HistoryGridView::handleEditBoxKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitEdit(After::Stay);
        return true;
    case Qt::Key_Tab:
        commitEdit(key->modifiers() == Qt::ShiftModifier ? After::TabLeft : After::TabRight);
        return true;
    case Qt::Key_Backtab:
        commitEdit(After::TabLeft);
        return true;
    case Qt::Key_Escape:
        hideEditBox();
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
        commitEdit(After::RowUp);
        return true;
    case Qt::Key_Down:
        commitEdit(After::RowDown);
        return true;
    default:
        return false;
    }
}

void HistoryGridView::commitEdit(After after)
{
    const QModelIndex current = currentIndex();
    // Without a handler nothing can be stored, so the box stays open as after a refusal.
    if (!currentIsDataCell() || !m_commit)
        return;
    // A refused value leaves the box open with its text and the focus.
    if (!m_commit(HistoryGridModel::drawOf(current), current.column(), m_editBox->text()))
        return;
    hideEditBox();
    setFocus(Qt::OtherFocusReason);
    // Moving comes after the box is closed and the grid has the focus. The move helpers read the
    // current index afresh, so they start from wherever the handler left it.
    switch (after) {
    case After::Stay:
        break;
    case After::TabRight:
    case After::TabLeft:
        // From the blue column neither Tab nor Shift+Tab moves.
        if (current.column() != HistoryGridModel::BlueColumn)
            moveByTab(after == After::TabLeft);
        break;
    case After::RowUp:
        moveCurrentRow(-1);
        break;
    case After::RowDown:
        moveCurrentRow(1);
        break;
    }
}

void HistoryGridView::scrollContentsBy(int dx, int dy)
{
    // The base call scrolls first; only then does visualRect give the cell's new place.
    QTableView::scrollContentsBy(dx, dy);
    if (isEditing())
        placeEditBox();
}

void HistoryGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (isEditing())
        placeEditBox();
}
