#include "analysis/HubSelection.h"

#include "board/BoardSelection.h"

HubSelection::HubSelection(BoardSelection &board) : m_board(board)
{
}

bool HubSelection::startAllowed(int redCount, int bankerCount, int blueCount)
{
    const int reds = redCount + bankerCount;
    return reds + blueCount > 7 && (reds > 6 || blueCount > 0);
}

bool HubSelection::startAllowed() const
{
    return startAllowed(m_board.redCount(), m_board.bankerCount(), m_board.blueCount());
}

bool HubSelection::redReleased(int n, Button button, const BankerMenu &bankerMenu)
{
    if (button == Button::Left)
        m_board.redClick(n);
    else
        m_board.redRightClick(n);   // remembers n for the banker menu
    const bool start = startAllowed();
    if (button == Button::Right && bankerMenu && bankerMenu())
        toggleBanker(n);
    refreshBetCount();
    return start;
}

bool HubSelection::blueClicked(int n)
{
    // The board refreshes the bet count on its own for a blue click.
    m_board.blueClick(n);
    return startAllowed();
}

void HubSelection::toggleBanker(int n)
{
    // The board's own banker toggle keeps a ticked red's box checked; here
    // the red is unticked first, box and all.
    if (m_board.redTicked(n))
        m_board.redClick(n);
    m_board.toggleBanker(n);
    refreshBetCount();
}

void HubSelection::sortReds()
{
    m_board.sortRedList();
}

void HubSelection::refreshBetCount()
{
    if (countsBets(m_board.redCount(), m_board.bankerCount()))
        m_board.refreshBetCount();
}
