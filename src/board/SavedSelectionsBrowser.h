#pragma once

#include "board/SavedSelections.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// The browser of the stored selections: the red rows of [SAVE] above, the blue
// rows of [SAVEB] below. A double-click chooses the row's selection and hides
// the window; the right button offers "删除(&D)" and "改名(&N)" for the rows
// that carry the name of the current row, in that list's table only.
class SavedSelectionsBrowser : public QDialog
{
    Q_OBJECT

public:
    SavedSelectionsBrowser(SavedSelections &saved, QWidget *parent = nullptr);

    // The Idx of the chosen selection; 0 while none was chosen.
    int ChosenSelectionRow = 0;

    // Shows the browser modally and returns the Idx chosen (0 when the window
    // was closed without a choice).
    static int choose(QWidget *parent, SavedSelections &saved);

    QTableWidget *grid(SavedSelections::Table table) const;

    // The commands of the popup menus, on the current row of a list.
    void deleteCurrent(SavedSelections::Table table);
    void renameCurrent(SavedSelections::Table table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidget *buildGrid(const QString &name, SavedSelections::Table table);
    void fill(SavedSelections::Table table);
    void fitColumns(QTableWidget *grid);
    void choose(QTableWidget *grid, int row);
    void popUp(SavedSelections::Table table, const QPoint &globalPosition);
    QString currentName(SavedSelections::Table table) const;
    void reportFailure(const DatabaseError &error);

    SavedSelections &m_saved;
    QTableWidget *m_reds = nullptr;
    QTableWidget *m_blues = nullptr;
};
