#include "analysis/PositionSpreadWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "analysis/PositionStatistics.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

PositionSpreadWindow::PositionSpreadWindow(const HistoryCache &history, int redMax, int blueMax, QWidget *parent)
    : QDialog(parent)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("frmGl"), QStringLiteral("高级概率参数"), true);
    m_grid = AnalysisWindowFrame::addGrid(this, 9, AnalysisWindowFrame::Headers::SameFont);

    const PositionStatistics statistics = PositionStatistics::compute(history, redMax, blueMax);
    CellTable table(PositionStatistics::Rows + 1, PositionStatistics::Positions + 1, 1, 1);
    table.setColumnWidth(0, 1800);
    table.setColumnWidths(1, PositionStatistics::Positions, 2000);
    const QStringList positions = PositionStatistics::positionCaptions();
    for (int p = 1; p <= PositionStatistics::Positions; ++p)
        table.setText(0, p, positions.at(p - 1));
    const QStringList rows = PositionStatistics::rowCaptions();
    for (int row = 1; row <= PositionStatistics::Rows; ++row) {
        table.setText(row, 0, rows.at(row - 1));
        for (int p = 1; p <= PositionStatistics::Positions; ++p)
            table.setText(row, p, PositionStatistics::text(statistics.value(row, p)));
    }
    m_grid->setTable(std::move(table));
    m_grid->setRowHeight(m_grid->fontMetrics().height() + 6);
    // Rows 1 to 8 stand 500 twips high; the last keeps the grid's height.
    for (int row = 1; row <= 8; ++row)
        m_grid->verticalHeader()->resizeSection(row - 1, FlexGrid::pixels(500));

    AnalysisWindowFrame::resizeWithinScreen(this, wholeGridSize());
}

QSize PositionSpreadWindow::wholeGridSize() const
{
    // Measured on the grid as laid out, fonts and widened columns included,
    // so that every row and column shows whole when the screen has room.
    const int frame = 2 * m_grid->frameWidth();
    const QHeaderView *rows = m_grid->verticalHeader();
    const QHeaderView *columns = m_grid->horizontalHeader();
    // The caption column has a fixed width of its own, wider than its hint.
    const int rowHeader = rows->isHidden() ? 0 : std::max(rows->width(), rows->sizeHint().width());
    const int columnHeader = columns->isHidden() ? 0 : std::max(columns->height(), columns->sizeHint().height());
    QSize size(frame + rowHeader + columns->length() + 6, frame + columnHeader + rows->length() + 6);
    // A screen narrower than the grid: the scroll bar takes a row's room.
    if (size.width() > AnalysisWindowFrame::roomOnScreen().width())
        size.rheight() += m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return size;
}
