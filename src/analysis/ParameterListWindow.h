#pragma once

#include "analysis/GridExport.h"

#include <QDialog>
#include <vector>

class FlexGrid;
class HistoryCache;

// The parameter list: every stored draw with its 44 history columns, in
// issue order; a double-click sorts by the clicked column, the right button
// exports the list (without colours).
class ParameterListWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ParameterListWindow(const HistoryCache &history, QWidget *parent = nullptr);

    FlexGrid *grid() const { return m_grid; }
    // Sorts the list by grid column `column`, then by issue.
    void sortByColumn(int column);
    // Headers over the columns and the end of the list in view.
    void showList();
    GridExport::Outcome exportList();

private:
    void showOrder(const std::vector<int> &order);
    void offerPopup(const QPoint &globalPosition);

    const HistoryCache &m_history;
    FlexGrid *m_grid = nullptr;
};
