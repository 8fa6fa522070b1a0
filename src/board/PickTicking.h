#pragma once

#include "board/BallColour.h"

class BoardSelection;

// Ticks n (cmdClk / cmdClkB) when it is not ticked yet; a red banker counts as
// not ticked and moves to the ticked reds. True when it ticked n.
bool tickUnticked(BoardSelection &board, BallColour colour, int n);
