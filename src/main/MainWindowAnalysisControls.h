#pragma once

#include "analysis/MainWindowControls.h"

class MainWindow;

// The main window's side of what the analysis windows reach of it.
class MainWindowAnalysisControls : public MainWindowControls
{
public:
    explicit MainWindowAnalysisControls(MainWindow &window);

    QPushButton *startButton() const override;
    QAction *startMenuEntry() const override;
    QAction *startKey() const override;

    void runBoardPick(BoardPick pick) override;

private:
    MainWindow &m_window;
};
