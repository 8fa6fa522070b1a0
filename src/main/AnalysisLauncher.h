#pragma once

#include "analysis/AnalysisModes.h"
#include "main/Form1AnalysisControls.h"

#include <QObject>
#include <QPointer>

class AppSession;
class Form1;
class frmYunshi;
class frmpic;

// The main window's history-analysis command ("历史分析(&S)", the button
// "历史分析(&A)" and the toolbar key "ls"): stops the draw simulation and
// opens the analysis hub afresh, beside the main window. Also the fortune
// tool "运势分析(&S)", not modal.
class AnalysisLauncher : public QObject
{
    Q_OBJECT

public:
    AnalysisLauncher(Form1 &mainWindow, AppSession &session, QObject *parent = nullptr);

    // Closes an open hub and shows a new one built from the history as it is.
    void openHub();
    frmpic *hub() const;
    AnalysisModes &modes() { return m_modes; }

    // Shows the fortune window, or brings the open one to the front.
    void openFortune();
    frmYunshi *fortune() const;

Q_SIGNALS:
    void hubOpened(frmpic *hub);

private:
    void fitToWorkArea(frmpic *hub) const;

    Form1 &m_main;
    Form1AnalysisControls m_controls;
    AppSession &m_session;
    QPointer<frmpic> m_hub;
    QPointer<frmYunshi> m_fortune;
    AnalysisModes m_modes;
};
