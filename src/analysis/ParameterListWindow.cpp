#include "analysis/ParameterListWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "analysis/ListGridStyle.h"
#include "analysis/ParameterList.h"
#include "analysis/TrendGridWindow.h"
#include "platform/Dialogs.h"

#include <QHeaderView>

ParameterListWindow::ParameterListWindow(const HistoryCache &history, QWidget *parent) : QDialog(parent), m_history(history)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("FrmJcsarr"),
                               QStringLiteral("列表排序(双击任意参数列可对该参数进行历史排序,鼠标右键调用Excel打印预览)"),
                               true);
    m_grid = AnalysisWindowFrame::addGrid(this, 9, AnalysisWindowFrame::Headers::SystemFont);
    m_grid->setCellStyle(listGridStyle());
    m_grid->setStyleSheet(listGridSheet());
    connect(m_grid, &FlexGrid::cellDoubleClicked, this, [this](int, int column) { sortByColumn(column); });
    connect(m_grid, &FlexGrid::rightPressed, this, &ParameterListWindow::offerPopup);

    showOrder(ParameterList::issueOrder(m_history));
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(1000, 640));
}

void ParameterListWindow::showOrder(const std::vector<int> &order)
{
    m_grid->setTable(ParameterList::table(m_history, order));
    // Every column as wide as its header asks.
    m_grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    showList();
}

void ParameterListWindow::sortByColumn(int column)
{
    if (column < 0 || column >= ParameterList::ColumnCount)
        return;
    showOrder(ParameterList::sortedBy(m_history, column));
}

void ParameterListWindow::showList()
{
    const QStringList &headers = ParameterList::headers();
    for (int column = 0; column < headers.size(); ++column)
        m_grid->setText(0, column, headers.at(column));
    m_grid->scrollToLastRow();
}

void ParameterListWindow::offerPopup(const QPoint &globalPosition)
{
    if (Dialogs::instance().popupChoice(this, {TrendGridWindow::PrintEntry}, globalPosition) == 0)
        exportList();
}

GridExport::Outcome ParameterListWindow::exportList()
{
    return GridExport::exportAndShow(this, m_grid->table(), GridExport::Colours::Omit);
}
