#include "support/ModalWindows.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void whenModalShows(std::function<void(QWidget *)> step, QWidget *before)
{
    QPointer<QWidget> earlier = before;
    QTimer::singleShot(5, [step, earlier, before] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (modal == before && earlier)) {
            whenModalShows(step, earlier);
            return;
        }
        step(modal);
    });
}
