/*
 * Opens the analysis hub and the fortune window from the main window's menu, button and toolbar.
 * Both windows delete themselves on closing and are held by guarded pointers, which then read
 * null. The hub is rebuilt at each opening, while an open fortune window is reused. The modes
 * object lives here and is handed to each new hub, so it outlasts them.
 */
#include "main/AnalysisLauncher.h"

#include "analysis/FortuneWindow.h"
#include "analysis/AnalysisHubWindow.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "main/SimulationController.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

AnalysisLauncher::AnalysisLauncher(MainWindow &mainWindow, AppSession &session, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_controls(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("AnalysisLauncher"));
    connect(m_main.menuEntry(QStringLiteral("mnuSy")), &QAction::triggered, this, &AnalysisLauncher::openHub);
    // This button may be absent; the menu entries and the toolbar are taken as present.
    if (auto *button = m_main.findChild<QPushButton *>(QStringLiteral("Command48")))
        connect(button, &QPushButton::clicked, this, &AnalysisLauncher::openHub);
    connect(m_main.toolbar(), &MainToolbar::buttonClicked, this, [this](const QString &key) {
        if (key == QLatin1String("ls"))
            openHub();
    });
    connect(m_main.menuEntry(QStringLiteral("mnuYsfx")), &QAction::triggered, this, &AnalysisLauncher::openFortune);
}

void AnalysisLauncher::openHub()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Comes before the old hub is deleted and the new one reads the session.
    m_main.simulationControl().showHalted();
    // Every opening builds the hub afresh from the history as it is now.
    delete m_hub.data();
    auto *hub = new AnalysisHubWindow(m_controls, m_session, m_modes, &m_main);
    // A widget with a parent would be drawn inside it; the flag makes the hub a window of its own,
    // still owned by the main window.
    hub->setWindowFlag(Qt::Window, true);
    hub->setAttribute(Qt::WA_DeleteOnClose);
    m_hub = hub;
    fitToWorkArea(hub);
    hub->show();
    QGuiApplication::restoreOverrideCursor();
    emit hubOpened(hub);
}

void AnalysisLauncher::fitToWorkArea(AnalysisHubWindow *hub) const
{
    const QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole work area; the controls grow or shrink with it.
    const QRect area = screen->availableGeometry();
    hub->setGeometry(area);
}

AnalysisHubWindow *AnalysisLauncher::hub() const
{
    return m_hub.data();
}

void AnalysisLauncher::openFortune()
{
    // Null on first use and again after the player closed the window.
    if (!m_fortune) {
        m_fortune = new FortuneWindow(&m_main);
        m_fortune->setAttribute(Qt::WA_DeleteOnClose);
        m_fortune->setWindowModality(Qt::NonModal);
    }
    m_fortune->show();
    m_fortune->raise();
    m_fortune->activateWindow();
}

FortuneWindow *AnalysisLauncher::fortune() const
{
    return m_fortune.data();
}
