#pragma once

class QScreen;
class QWidget;

// Where a window opens. Every window and dialog opens within the work area of
// the screen its opener is on, centred on its opener (the screen's work area
// when nothing opened it); a window whose size does not fit there opens
// maximised, so no command row lies below the screen's edge. A window is
// placed each time the program shows it; while it stays open it keeps the
// place the player gives it.
namespace WindowPlacement {

// Where in the work area a window goes.
enum class Anchor
{
    Opener,     // centred on its opener (on the work area when there is none)
    LeftEdge,   // near the work area's left edge, a third of the way down
};
void setAnchor(QWidget *window, Anchor anchor);
Anchor anchor(const QWidget *window);

// Places every window of the program as it is shown (an application-wide
// watch); the program installs it at start, tests that look at windows too.
void install();

// Places `window` now, as the watch does as it is shown.
void place(QWidget *window);

// The window `window` is centred on: its parent's window, else the window the
// player was working in; nullptr when there is none.
QWidget *opener(const QWidget *window);
// The screen whose work area `window` opens in.
QScreen *screenFor(const QWidget *window);

} // namespace WindowPlacement
