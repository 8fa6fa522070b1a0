#include "main/Form1AnalysisControls.h"

#include "main/BoardController.h"
#include "main/Form1.h"
#include "main/MainToolbar.h"
#include "main/SimulationPanel.h"

Form1AnalysisControls::Form1AnalysisControls(Form1 &window) : m_window(window)
{
}

QPushButton *Form1AnalysisControls::startButton() const
{
    return m_window.simulation()->startButton();
}

QAction *Form1AnalysisControls::startMenuEntry() const
{
    return m_window.menuEntry(QStringLiteral("meuSta"));
}

QAction *Form1AnalysisControls::startKey() const
{
    return m_window.toolbar()->buttonByKey(QStringLiteral("sta"));
}

void Form1AnalysisControls::runBoardPick(BoardPick pick)
{
    BoardController &board = m_window.boardControl();
    switch (pick) {
    case BoardPick::RedHighFrequency: board.mnuHihg(); break;
    case BoardPick::RedLowFrequency: board.mnuLow(); break;
    case BoardPick::RedLongOmission: board.mnuYHigh(); break;
    case BoardPick::RedShortOmission: board.mnuYLow(); break;
    case BoardPick::BlueHighFrequency: board.mnuHihgB(); break;
    case BoardPick::BlueLowFrequency: board.mnuLowB(); break;
    case BoardPick::BlueLongOmission: board.mnuYHighB(); break;
    case BoardPick::BlueShortOmission: board.mnuYLowB(); break;
    }
}
