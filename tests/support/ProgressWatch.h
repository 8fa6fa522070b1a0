#pragma once

#include "platform/WorkProgressWindow.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>

// The progress windows that closed while it watched, each by its last text.
class ProgressWatch : public QObject
{
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            if (auto *window = qobject_cast<WorkProgressWindow *>(watched))
                texts << window->text();
        return false;
    }
};
