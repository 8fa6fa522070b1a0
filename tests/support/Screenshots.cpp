/*
 * Renders a widget to an image and writes it only when a folder is named, creating that folder if
 * needed.
 */
#include "support/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString Screenshots::folder()
{
    return qEnvironmentVariable("ZORVEL_SHOTS");
}

bool Screenshots::save(QWidget &widget, const QString &fileName)
{
    const QPixmap image = widget.grab();
    const QString shots = folder();
    if (shots.isEmpty())
        return true;
    return QDir().mkpath(shots) && image.save(QDir(shots).filePath(fileName));
}
