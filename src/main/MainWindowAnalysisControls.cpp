#include "main/MainWindowAnalysisControls.h"

#include "main/BoardController.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "main/SimulationPanel.h"

MainWindowAnalysisControls::MainWindowAnalysisControls(MainWindow &window) : m_window(window)
{
}

QPushButton *MainWindowAnalysisControls::startButton() const
{
    return m_window.simulation()->startButton();
}

QAction *MainWindowAnalysisControls::startMenuEntry() const
{
    return m_window.menuEntry(QStringLiteral("meuSta"));
}

QAction *MainWindowAnalysisControls::startKey() const
{
    return m_window.toolbar()->buttonByKey(QStringLiteral("sta"));
}

void MainWindowAnalysisControls::runBoardPick(BoardPick pick)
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
