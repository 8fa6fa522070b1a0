/*
 * Builds the surroundings the main window needs, opens the real window in them and takes
 * everything down again. The constructor prepares the folder, profile and settings and enters a
 * session; create() or open() must then make the window before draws can be appended. The
 * callbacks for program end and desktop opens are global to the program and point into this
 * object, so the destructor has to remove them.
 */
#include "support/MainWindowFixture.h"

#include "app/AppSession.h"
#include "app/Profiles.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "main/MainWindow.h"
#include "platform/DesktopServices.h"
#include "platform/ScriptedDialogs.h"
#include "support/HistorySample.h"
#include "support/TestHome.h"
#include "workbench/filters/ReasonRenderers.h"

#include <QApplication>
#include <QTest>

MainWindowFixture::MainWindowFixture(const QString &profile, int redMax, int blueMax) : m_profile(profile)
{
    // What the program's start does before any window opens.
    ReasonRenderers::registerAll();
    // The home comes before the templates, the profile and the settings, since all of these are
    // written into its folders.
    m_home = std::make_unique<TestHome>();
    TemplateDatabases::ensureInProgramFolder();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    MainWindow::setProgramEnd([this](int code) { m_ends.append(code); });
    Profiles().add(profile, QString());
    SettingsStore store = SettingsStore::forProfile(profile);
    store.setValue(QStringLiteral("Initial"), QStringLiteral("Bitnum"), QString::number(redMax));
    store.setValue(QStringLiteral("Initial"), QStringLiteral("BitnumB"), QString::number(blueMax));
    // The pool sizes must be written out before the profile is entered below.
    store.sync();
    enterProfile();
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes first because it was built on the session, and the home last because the
    // others may still use its files.
    m_window.reset();
    MainWindow::setProgramEnd({});
    if (m_recordsDesktop)
        DesktopServices::setLauncher({});
    m_session.reset();
    m_dialogs.reset();
    m_home.reset();
}

void MainWindowFixture::enterProfile()
{
    m_session = std::make_unique<AppSession>();
    // Profiles are entered by a number counted from 1: the first name, at index 0, is entered as
    // 1.
    const int index = int(m_session->profiles().names().indexOf(m_profile)) + 1;
    m_session->enter(index);
}

MainWindow *MainWindowFixture::create()
{
    m_window = std::make_unique<MainWindow>(*m_session);
    return m_window.get();
}

MainWindow *MainWindowFixture::open()
{
    create();
    // A failed start-up returns the window unshown, so the caller can still ask it what happened.
    if (m_window->startupFailed())
        return m_window.get();
    // A maximised state would override the fixed size, so it is dropped before resizing.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 800);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the main window did not become active");
    QCoreApplication::processEvents();
    return m_window.get();
}

bool MainWindowFixture::openWithHistory(const QList<ParsedDraw> &draws)
{
    MainWindow *window = open();
    return window && !window->startupFailed() && appendDraws(draws);
}

MainWindow *MainWindowFixture::restart()
{
    // The old window must be gone before enterProfile() replaces the session it refers to.
    m_window.reset();
    enterProfile();
    return open();
}

void MainWindowFixture::closeWindow()
{
    if (m_window)
        m_window->close();
}

bool MainWindowFixture::appendDraws(const QList<ParsedDraw> &draws)
{
    const HistoryOutcome outcome = m_window->historyStore().appendParsedDraws(draws);
    if (!outcome.ok())
        qWarning("appending draws failed: %s", qPrintable(outcome.message));
    m_window->showWholeHistory();
    QCoreApplication::processEvents();
    return outcome.ok();
}

void MainWindowFixture::recordDesktopOpens()
{
    m_recordsDesktop = true;
    DesktopServices::setLauncher([this](const QUrl &url) {
        // The answer is read at each call, so setDesktopStarts() also works after recording has
        // begun.
        m_desktopOpens << url;
        return m_desktopStarts;
    });
}

QStringList MainWindowFixture::filesOpenedOnDesktop() const
{
    QStringList files;
    for (const QUrl &url : m_desktopOpens)
        files << url.toLocalFile();
    return files;
}

const QList<ParsedDraw> &MainWindowFixture::realHistory()
{
    return realHistoryDraws();
}
