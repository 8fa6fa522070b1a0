#pragma once

#include <functional>

class QWidget;

// Runs `step` on the next modal window once it is up (a window other than
// `before`, the one that was modal when the command started). The step may
// close the window; a real dialog's exec() then returns to the command.
void whenModalShows(std::function<void(QWidget *)> step, QWidget *before = nullptr);
