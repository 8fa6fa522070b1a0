#pragma once

#include <QFont>

// The Song face (宋体) the windows were designed with, at `pointSize` points.
// Where the desktop lacks it, the first face of a fallback list that it has
// stands in: the Noto CJK faces, which render the same digits and Chinese
// text. Text laid out in columns (the prize reports) asks for the fixed-pitch
// stand-in first, so that its columns stay aligned; the others ask for the
// serif one, the Song style.
enum class SongPitch { Proportional, Fixed };

QFont songFont(double pointSize, SongPitch pitch = SongPitch::Proportional);
