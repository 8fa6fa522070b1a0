#pragma once

#include <QCursor>

// The mouse pointers of the chart pictures, drawn here.
namespace ChartCursors {

// A magnifying glass, its hot spot 9 pixels from the left and 8 from the top.
QCursor magnifier();
// A rising zigzag trend line on a checkered cyan ground.
QCursor trend();
// A small coloured pie.
QCursor pie();

} // namespace ChartCursors
