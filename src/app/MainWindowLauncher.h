#pragma once

class AppSession;
class QWidget;

// Opens the main window for an entered profile. The start-up window is handed
// one, so that it need not know the main window that stands above it.
class MainWindowLauncher
{
public:
    virtual ~MainWindowLauncher() = default;

    // Returns the new main window, not yet shown.
    virtual QWidget *createMainWindow(AppSession &session) = 0;
};
