#pragma once

#include <QString>

class QWidget;

// Pictures of windows for a person to look at. They are written only when
// the environment variable ZORVEL_SHOTS names a folder, so that a test run
// writes nothing outside its own temporary folders and parallel runs do not
// collide.
//     ZORVEL_SHOTS=/tmp/my-shots ctest -R TestMainWindow
namespace Screenshots {

// The folder ZORVEL_SHOTS names; empty when it is not set.
QString folder();

// Grabs `widget` (as a test that looks at it would) and, with a folder named,
// saves the image there as `fileName`. False only when the image should have
// been written and was not.
bool save(QWidget &widget, const QString &fileName);

} // namespace Screenshots
