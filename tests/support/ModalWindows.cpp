/*
 * Polls by timer for a modal window and runs a step on it, which works while a dialog's exec()
 * blocks the caller because its event loop still fires timers.
 */
#include "support/ModalWindows.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

void waitForModal(const std::function<void(QWidget *)> &step, QWidget *before, AfterStep after,
                  const std::function<bool(QWidget *)> &accepts, const std::shared_ptr<bool> &ran)
{
    // The guarded pointer tells whether the earlier window still lives: a new one could be given
    // the same address and would otherwise be taken for it.
    QPointer<QWidget> earlier = before;
    QTimer::singleShot(5, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (modal == before && earlier) || (accepts && !accepts(modal))) {
            // The search starts again every 5 ms, without a time limit.
            waitForModal(step, earlier, after, accepts, ran);
            return;
        }
        // The step may delete the window, so it is tracked before the step runs.
        QPointer<QWidget> shown = modal;
        *ran = true;
        step(modal);
        if (after == AfterStep::Close && shown && shown->isVisible())
            shown->close();
    });
}

} // namespace

std::shared_ptr<bool> whenModalShows(std::function<void(QWidget *)> step, QWidget *before, AfterStep after,
                                     std::function<bool(QWidget *)> accepts)
{
    auto ran = std::make_shared<bool>(false);
    waitForModal(step, before, after, accepts, ran);
    return ran;
}
