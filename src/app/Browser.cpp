#include "app/Browser.h"

#include "platform/DesktopServices.h"

#include <QUrl>

void openUrlInBrowser(QString url)
{
    url = url.trimmed();
    if (url.isEmpty())
        return;
    // Addresses are often kept without their scheme ("www.example.cn").
    DesktopServices::openUrl(QUrl::fromUserInput(url));
}
