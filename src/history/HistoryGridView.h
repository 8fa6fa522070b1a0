#pragma once

#include <QTableView>
#include <functional>

class QLineEdit;

// The history grid MSFlexGrid1 with its in-place edit box Text1. A digit, Enter
// or a double click on a data cell opens the box over the current cell; Enter
// or Tab in the box commits, Up and Down commit and move a row, Escape cancels.
// A key or mouse press in the grid drops an open edit. Committing is the
// window's business: the handler stores the value and says whether it took it;
// a refused value keeps the box open with its text and the focus.
class HistoryGridView : public QTableView
{
    Q_OBJECT

public:
    // draw 1..n, column 1..8, the box's text; true when the value was stored.
    using CommitHandler = std::function<bool(int draw, int column, const QString &text)>;

    explicit HistoryGridView(QWidget *parent = nullptr);

    void setCommitHandler(CommitHandler handler) { m_commit = std::move(handler); }

    QLineEdit *editBox() const { return m_editBox; }
    bool isEditing() const;

    // Opens the edit box over the current cell holding `text`, the caret at its end.
    void showTextBox(const QString &text);
    // Collapses the selection to the current cell.
    void unselect();
    void hideEditBox();

    // Scrolls so that the newest draw is the last visible row.
    void scrollToNewest();
    int topVisibleDraw() const;
    int bottomVisibleDraw() const;

    // Column widths for the grid's font: wide enough for any issue and ordinal.
    void fitColumnsToFont();

    // The line the grid shows while it holds no draw, pointing the player to
    // where draws come from; an empty text shows nothing.
    void setEmptyHint(const QString &text);
    // The hint as shown now: empty while the grid holds draws.
    QString shownHint() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class After { Stay, TabRight, TabLeft, RowUp, RowDown };

    bool handleEditBoxKey(QKeyEvent *key);
    void commitEdit(After after);
    void moveByTab(bool backwards);
    void moveCurrentRow(int step);
    void placeEditBox();
    bool currentIsDataCell() const;

    QLineEdit *m_editBox = nullptr;
    CommitHandler m_commit;
    QString m_emptyHint;
};
