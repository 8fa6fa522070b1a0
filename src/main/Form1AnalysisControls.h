#pragma once

#include "analysis/MainWindowControls.h"

class Form1;

// The main window's side of what the analysis windows reach of it.
class Form1AnalysisControls : public MainWindowControls
{
public:
    explicit Form1AnalysisControls(Form1 &window);

    QPushButton *startButton() const override;
    QAction *startMenuEntry() const override;
    QAction *startKey() const override;

    void runBoardPick(BoardPick pick) override;

private:
    Form1 &m_window;
};
