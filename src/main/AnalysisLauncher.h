#pragma once

#include "analysis/AnalysisModes.h"
#include "main/MainWindowAnalysisControls.h"

#include <QObject>
#include <QPointer>

class AppSession;
class MainWindow;
class FortuneWindow;
class AnalysisHubWindow;

// The main window's history-analysis command ("历史分析(&S)", the button
// "历史分析(&A)" and the toolbar key "ls"): stops the draw simulation and
// opens the analysis hub afresh, beside the main window. Also the fortune
// tool "运势分析(&S)", not modal.
class AnalysisLauncher : public QObject
{
    Q_OBJECT

public:
    AnalysisLauncher(MainWindow &mainWindow, AppSession &session, QObject *parent = nullptr);

    // Closes an open hub and shows a new one built from the history as it is.
    void openHub();
    AnalysisHubWindow *hub() const;
    AnalysisModes &modes() { return m_modes; }

    // Shows the fortune window, or brings the open one to the front.
    void openFortune();
    FortuneWindow *fortune() const;

Q_SIGNALS:
    void hubOpened(AnalysisHubWindow *hub);

private:
    void fitToWorkArea(AnalysisHubWindow *hub) const;

    MainWindow &m_main;
    MainWindowAnalysisControls m_controls;
    AppSession &m_session;
    QPointer<AnalysisHubWindow> m_hub;
    QPointer<FortuneWindow> m_fortune;
    AnalysisModes m_modes;
};
