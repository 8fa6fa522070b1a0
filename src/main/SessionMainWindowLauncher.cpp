#include "main/SessionMainWindowLauncher.h"

#include "main/MainWindow.h"

QWidget *SessionMainWindowLauncher::createMainWindow(AppSession &session)
{
    return new MainWindow(session);
}
