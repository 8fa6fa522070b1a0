#pragma once

#include "analysis/HubSelection.h"

#include <QSize>
#include <QString>

class FlexGrid;
class QDialog;
class QLabel;
class QWidget;

// The set-up the analysis dialogs built around one grid share.
namespace AnalysisWindowFrame {

// Names and captions the dialog; no help button, and a maximise button where asked.
void frame(QDialog *dialog, const QString &objectName, const QString &title, bool maximizable);

enum class Headers
{
    SystemFont,
    SameFont,   // the headers take the grid's font too
};

// A grid "MSFlexGrid1" that fills the window, in the analysis font of that size.
FlexGrid *addGrid(QWidget *window, double points, Headers headers);

// 95 % of the primary screen's work area: the most a window opens at.
QSize roomOnScreen();
// Resizes to the size asked, at most roomOnScreen().
void resizeWithinScreen(QWidget *window, QSize size);

// Widens a label to its text where the text is wider, and moves it inside its
// parent with `margin` pixels to spare on every side, so that an axis label
// at a picture's edge never touches or crosses the window's edge.
void keepLabelInside(QLabel *label, int margin = 2);

// The mouse button as the hub selection tells them apart.
HubSelection::Button buttonOf(Qt::MouseButton button);

} // namespace AnalysisWindowFrame
