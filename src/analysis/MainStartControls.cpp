#include "analysis/MainStartControls.h"

#include "analysis/MainWindowControls.h"

#include <QAction>
#include <QPushButton>

MainStartControls::MainStartControls(MainWindowControls &window) : m_window(window)
{
}

void MainStartControls::capture()
{
    m_button = m_window.startButton()->isEnabled();
    m_menu = m_window.startMenuEntry()->isEnabled();
    m_key = m_window.startKey()->isEnabled();
}

void MainStartControls::restore() const
{
    m_window.startButton()->setEnabled(m_button);
    m_window.startMenuEntry()->setEnabled(m_menu);
    m_window.startKey()->setEnabled(m_key);
}

void MainStartControls::setButtonAndMenu(bool enabled) const
{
    m_window.startButton()->setEnabled(enabled);
    m_window.startMenuEntry()->setEnabled(enabled);
}
