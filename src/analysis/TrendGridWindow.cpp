#include "analysis/TrendGridWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "data/HistoryCache.h"
#include "platform/Dialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

TrendGridWindow::TrendGridWindow(const TrendGridDescription &description, const HistoryCache &history, int redMax,
                                 QWidget *parent)
    : QDialog(parent)
{
    AnalysisWindowFrame::frame(this, description.formName, description.caption, true);
    m_grid = AnalysisWindowFrame::addGrid(this, 9, AnalysisWindowFrame::Headers::SameFont);
    // Text in the highlight colour on the window colour, as designed; a
    // deeper shade of it, so that the digits read on the green cells too.
    m_grid->setCellStyle({palette().color(QPalette::Highlight).darker(170), palette().color(QPalette::Base), QColor()});
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(192,192,192); }"));
    connect(m_grid, &FlexGrid::rightPressed, this, &TrendGridWindow::offerPopup);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->setTable(description.build(history, redMax));
    QGuiApplication::restoreOverrideCursor();
    sizeToGrid();
}

void TrendGridWindow::sizeToGrid()
{
    const CellTable &table = m_grid->table();
    int width = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    // The widths as shown: a column wider than designed holds its text whole.
    for (int column = table.fixedColumns(); column < table.columnCount(); ++column)
        width += m_grid->columnWidth(column - table.fixedColumns());
    width += m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + 2;
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(std::max(width, 320), 640));
}

void TrendGridWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_grid->scrollToLastRow();
}

void TrendGridWindow::offerPopup(const QPoint &globalPosition)
{
    if (Dialogs::instance().popupChoice(this, {PrintEntry}, globalPosition) == 0)
        exportGrid();
}

GridExport::Outcome TrendGridWindow::exportGrid()
{
    const GridExport::Outcome outcome = GridExport::exportAndShow(this, m_grid->table(), GridExport::Colours::Keep);
    // The export walked every cell; the last one is the current cell after it.
    const CellTable &table = m_grid->table();
    m_grid->setCurrentCell(table.rowCount() - 1, table.columnCount() - 1);
    return outcome;
}
