#pragma once

#include <QAction>
#include <QString>
#include <QWidget>

// Commands of the main window whose windows or behaviour arrive in a later
// version: present, so the player sees what the program will offer, but
// disabled and saying so.
namespace LaterFeature {

inline const QString Tip = QStringLiteral("该功能在后续版本中提供");

// An action keeps its tooltip: a toolbar button still names its window.
inline void mark(QAction *action)
{
    action->setEnabled(false);
    action->setStatusTip(Tip);
}

inline void mark(QWidget *widget)
{
    widget->setEnabled(false);
    widget->setStatusTip(Tip);
    widget->setToolTip(Tip);
}

inline bool isMarked(const QAction *action)
{
    return action->statusTip() == Tip;
}

} // namespace LaterFeature
