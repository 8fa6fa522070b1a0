#include "support/Form1Fixture.h"

#include "app/AppSession.h"
#include "app/Profiles.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "main/Form1.h"
#include "platform/ScriptedDialogs.h"
#include "support/HistorySample.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QTest>

Form1Fixture::Form1Fixture(const QString &profile, int redMax, int blueMax) : m_profile(profile)
{
    m_home = std::make_unique<TestHome>();
    TemplateDatabases::ensureInProgramFolder();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    Form1::setProgramEnd([this](int code) { m_ends.append(code); });
    Profiles().add(profile, QString());
    SettingsStore store = SettingsStore::forProfile(profile);
    store.setValue(QStringLiteral("Initial"), QStringLiteral("Bitnum"), QString::number(redMax));
    store.setValue(QStringLiteral("Initial"), QStringLiteral("BitnumB"), QString::number(blueMax));
    store.sync();
    enterProfile();
}

Form1Fixture::~Form1Fixture()
{
    m_window.reset();
    Form1::setProgramEnd({});
    m_session.reset();
    m_dialogs.reset();
    m_home.reset();
}

void Form1Fixture::enterProfile()
{
    m_session = std::make_unique<AppSession>();
    const int index = int(m_session->profiles().names().indexOf(m_profile)) + 1;
    m_session->enter(index);
}

Form1 *Form1Fixture::create()
{
    m_window = std::make_unique<Form1>(*m_session);
    return m_window.get();
}

Form1 *Form1Fixture::open()
{
    create();
    if (m_window->startupFailed())
        return m_window.get();
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 800);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the main window did not become active");
    QCoreApplication::processEvents();
    return m_window.get();
}

Form1 *Form1Fixture::restart()
{
    m_window.reset();
    enterProfile();
    return open();
}

void Form1Fixture::closeWindow()
{
    if (m_window)
        m_window->close();
}

void Form1Fixture::appendDraws(const QList<ParsedDraw> &draws)
{
    const HistoryOutcome outcome = m_window->historyStore().appendParsedDraws(draws);
    if (!outcome.ok())
        qWarning("appending draws failed: %s", qPrintable(outcome.message));
    m_window->showWholeHistory();
    QCoreApplication::processEvents();
}

const QList<ParsedDraw> &Form1Fixture::realHistory()
{
    static const QList<ParsedDraw> draws =
        readHistorySample(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")));
    return draws;
}
