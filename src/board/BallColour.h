#pragma once

// Which board a pick works on.
enum class BallColour
{
    Red,
    Blue,
};
