#pragma once

#include <QString>

// Opens a web address in the desktop's browser without waiting for it. A
// browser that cannot be started is not reported: the caller has nothing to add.
void openUrlInBrowser(QString url);
