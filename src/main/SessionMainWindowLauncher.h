#pragma once

#include "app/MainWindowLauncher.h"

// The start-up window's way to the main window.
class SessionMainWindowLauncher : public MainWindowLauncher
{
public:
    QWidget *createMainWindow(AppSession &session) override;
};
