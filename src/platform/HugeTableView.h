#pragma once

#include <QPointer>
#include <QTableView>

class QScrollBar;
class HugeTableWindow;

// A table view for models of tens of millions of rows. Qt measures a view's
// rows in int pixels, so 49.7M rows of 44 pixels (a 2× screen) overflow it,
// and the row header alone would cost memory per row. This view therefore
// shows only the rows that fit, through a window onto the model, and moves
// that window with a scroll bar of its own that counts rows, not pixels: the
// last row is reachable at any scale. Wheel, keys and scrollTo() move the
// window like a normal view scrolls. Its cells are painted by
// PlainTextDelegate, which lays out each text once.
//
// setModel() and setSourceModel() both give it the model; the view's own
// indexes belong to the window: map them with sourceRow() and viewIndex().
class HugeTableView : public QTableView
{
    Q_OBJECT

public:
    explicit HugeTableView(QWidget *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    void setModel(QAbstractItemModel *model) override { setSourceModel(model); }
    QAbstractItemModel *sourceModel() const;

    // The model row behind a view index, -1 when invalid.
    int sourceRow(const QModelIndex &viewIndex) const;
    // The view index of a model cell, invalid when the row is not on view.
    QModelIndex viewIndex(int sourceRow, int column) const;

    // The model row at the top, and how many rows fit whole.
    int firstShownRow() const;
    int pageRows() const;
    void scrollToSourceRow(int sourceRow);   // puts it at the top (clamped)
    void ensureSourceRowVisible(int sourceRow);
    void scrollToFirstRow();
    void scrollToLastRow();
    QScrollBar *rowScrollBar() const { return m_bar; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void wheelEvent(QWheelEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void updateWindow();
    int sourceRowCount() const;

    HugeTableWindow *m_window = nullptr;
    QScrollBar *m_bar = nullptr;
    int m_wheelRemainder = 0;
    bool m_placingBar = false;
};
