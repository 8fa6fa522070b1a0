#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// A mouse move without a button onto `position` in the widget, delivered at
// once, as the pointer passing over it (hover captions and highlights).
inline void sendMouseMove(QWidget *widget, const QPoint &position = QPoint(3, 3))
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
