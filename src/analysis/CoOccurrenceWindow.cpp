#include "analysis/CoOccurrenceWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/CoOccurrence.h"
#include "analysis/FlexGrid.h"
#include "analysis/ListGridStyle.h"
#include "analysis/NumberQuestions.h"
#include "platform/Dialogs.h"


CoOccurrenceWindow::CoOccurrenceWindow(const HistoryCache &history, int redMax, QWidget *parent)
    : QDialog(parent), m_history(history), m_redMax(redMax)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("FrmXg"), QStringLiteral("列表排序(鼠标右键可以切换2/3个码的历史相关)"),
                               false);
    m_grid = AnalysisWindowFrame::addGrid(this, 8, AnalysisWindowFrame::Headers::SameFont);
    m_grid->setCellStyle(listGridStyle());
    m_grid->setStyleSheet(listGridSheet());
    connect(m_grid, &FlexGrid::rightPressed, this, &CoOccurrenceWindow::offerPopup);
    showPairs();
    resize(FlexGrid::pixels(960 + 300 * m_redMax) + 40, 16 * (m_redMax + 2) + 40);
}

void CoOccurrenceWindow::showPairs()
{
    m_grid->setTable(CoOccurrence::pairs(m_history).table(m_redMax));
}

void CoOccurrenceWindow::showTriples()
{
    const std::optional<int> number = NumberQuestions::coOccurrenceNumber(this, m_redMax);
    if (!number)
        return;
    m_grid->setTable(CoOccurrence::triples(m_history, *number).table(m_redMax));
}

void CoOccurrenceWindow::offerPopup(const QPoint &globalPosition)
{
    const int chosen = Dialogs::instance().popupChoice(this, {PairEntry, TripleEntry}, globalPosition);
    if (chosen == 0)
        showPairs();
    else if (chosen == 1)
        showTriples();
}
