#pragma once

#include <QFont>

// The Song face (宋体) the windows were designed with, at `pointSize` points.
// Where the desktop lacks it, the first face of this list that it has stands
// in: the fixed-pitch Song, then the Noto CJK faces (serif, the Song style;
// then mono; then sans), which render the same digits and Chinese text.
QFont songFont(double pointSize);
