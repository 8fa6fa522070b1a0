#include "analysis/FollowMatrixWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/FlexGrid.h"
#include "analysis/HubSelection.h"
#include "analysis/MainStartControls.h"
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "platform/Dialogs.h"

#include <QEvent>

FollowMatrixWindow::FollowMatrixWindow(AppSession &session, MainWindowControls *mainWindow, int followLag, QWidget *parent)
    : QDialog(parent), m_session(session), m_redMax(session.redMax()), m_matrix(session.history(), followLag),
      m_selection(std::make_unique<HubSelection>(session.board()))
{
    if (mainWindow)
        m_startControls = std::make_unique<MainStartControls>(*mainWindow);
    AnalysisWindowFrame::frame(this, QStringLiteral("FrmGs"), QStringLiteral("历史变换统计"), true);
    m_grid = AnalysisWindowFrame::addGrid(this, 8, AnalysisWindowFrame::Headers::SameFont);
    m_grid->setToolTip(QStringLiteral("可以用鼠标选号，鼠标反键选胆"));
    m_grid->setTable(m_matrix.table(m_redMax));
    connect(m_grid, &FlexGrid::cellReleased, this,
            [this](int, int column, Qt::MouseButton button, const QPoint &globalPosition) {
                releasedInColumn(column, button, globalPosition);
            });
    connect(&m_session.board(), &BoardSelection::changed, this, &FollowMatrixWindow::paintMarks);
    paintMarks();

    AnalysisWindowFrame::resizeWithinScreen(this, QSize(FlexGrid::pixels(1200 + 400 * m_redMax) + 40, 720));
}

FollowMatrixWindow::~FollowMatrixWindow() = default;

int FollowMatrixWindow::selectionRow() const
{
    return FollowMatrix::selectionRow(m_redMax);
}

bool FollowMatrixWindow::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        refreshFollowMarks();
    else if (event->type() == QEvent::Show)
        m_grid->scrollToLastRow();
    return handled;
}

void FollowMatrixWindow::refreshFollowMarks()
{
    m_selection->sortReds();
    paintMarks();
}

void FollowMatrixWindow::paintMarks()
{
    const BoardSelection &board = m_session.board();
    const int row = selectionRow();
    for (int n = 1; n <= m_redMax; ++n) {
        QString mark;
        if (board.redTicked(n))
            mark = QStringLiteral("√");
        else if (board.bankerMarked(n))
            mark = QStringLiteral("◎");
        m_grid->setText(row, n, mark);
    }
}

void FollowMatrixWindow::releasedInColumn(int column, Qt::MouseButton button, const QPoint &globalPosition)
{
    // Only the number columns stand for a red.
    if (column < 1 || column > m_redMax)
        return;
    if (m_startControls)
        m_startControls->capture();
    const HubSelection::Button pressed = AnalysisWindowFrame::buttonOf(button);
    m_selection->redReleased(column, pressed, [this, globalPosition] {
        return Dialogs::instance().popupChoice(this, {BankerEntry}, globalPosition) == 0;
    });
    if (pressed == HubSelection::Button::Left && m_session.board().redTicked(column))
        m_grid->setCurrentCell(selectionRow(), column);
    // This window leaves the simulation's start controls as they were.
    if (m_startControls)
        m_startControls->restore();
}
