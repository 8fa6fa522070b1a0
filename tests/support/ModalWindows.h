#pragma once

#include <QWidget>
#include <functional>
#include <memory>

// What happens to the modal window once the step has run.
enum class AfterStep {
    LeaveOpen,
    // Closed if the step left it open: a check that failed inside must not
    // leave the test waiting on the window.
    Close,
};

// Runs `step` on the next modal window once it is up (a window other than
// `before`, the one that was modal when the command started), and on none
// that `accepts` turns down. The step may close the window; a real dialog's
// exec() then returns to the command. The flag returned is set once the step
// has run.
std::shared_ptr<bool> whenModalShows(std::function<void(QWidget *)> step, QWidget *before = nullptr,
                                     AfterStep after = AfterStep::LeaveOpen,
                                     std::function<bool(QWidget *)> accepts = {});

// The same for the next modal window of type Window.
template <typename Window>
std::shared_ptr<bool> whenModalShows(std::function<void(Window *)> step, AfterStep after = AfterStep::LeaveOpen)
{
    return whenModalShows([step](QWidget *modal) { step(static_cast<Window *>(modal)); }, nullptr, after,
                          [](QWidget *modal) { return qobject_cast<Window *>(modal) != nullptr; });
}
