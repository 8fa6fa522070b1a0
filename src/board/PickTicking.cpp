/*
 * Gives the pickers one shared tick step whose result lets them count only the numbers they really
 * changed.
 */
#include "board/PickTicking.h"

#include "board/BoardSelection.h"

bool tickUnticked(BoardSelection &board, BallColour colour, int n)
{
    if (colour == BallColour::Red) {
        if (board.redTicked(n))
            return false;
        board.cmdClk(n);
    } else {
        if (board.blueTicked(n))
            return false;
        board.cmdClkB(n);
    }
    return true;
}
