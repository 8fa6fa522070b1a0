#include "analysis/frmGl.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "analysis/PositionStatistics.h"

#include <QHeaderView>
#include <QStyle>

frmGl::frmGl(const HistoryCache &history, int redMax, int blueMax, QWidget *parent)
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

    int width = FlexGrid::pixels(1800) + PositionStatistics::Positions * FlexGrid::pixels(2000);
    width += 2 * m_grid->frameWidth() + 4;
    // Room for a horizontal scroll bar, where the screen is narrower than the grid.
    int height = m_grid->horizontalHeader()->sizeHint().height() + 8 * FlexGrid::pixels(500)
                 + m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth() + 4
                 + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    AnalysisWindowFrame::resizeWithinScreen(this, QSize(width, height));
}
