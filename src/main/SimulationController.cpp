#include "main/SimulationController.h"

#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "data/SettingsStore.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/MainToolbar.h"
#include "main/ProbabilityPanel.h"
#include "main/SimulationCharts.h"
#include "main/SimulationPanel.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace {

const QString ProfileSection = QStringLiteral("Initial");

// Toolbar positions of the keys the simulation moves.
constexpr int StartKey = 1;
constexpr int PauseKey = 2;
constexpr int ResetKey = 3;
constexpr int GenerationKey = 6;

} // namespace

SimulationController::SimulationController(MainWindow &window)
    : QObject(&window), m_window(window), m_simulation(DrawSimulation::systemRandom())
{
    m_charts = new SimulationCharts(*window.simulation(), *window.probabilities(), this);
    connectControls();
    connectStabilityEntries();
}

SimulationController::~SimulationController() = default;

void SimulationController::connectControls()
{
    connect(m_window.simulationTimer(), &QTimer::timeout, this, &SimulationController::tick);

    SimulationPanel *panel = m_window.simulation();
    connect(panel->startButton(), &QPushButton::clicked, this, &SimulationController::start);
    connect(panel->pauseButton(), &QPushButton::clicked, this, &SimulationController::pause);
    connect(panel->resetButton(), &QPushButton::clicked, this, &SimulationController::reset);

    connect(entry(QStringLiteral("meuSta")), &QAction::triggered, this, &SimulationController::startFromMenu);
    connect(entry(QStringLiteral("meuSup")), &QAction::triggered, this, &SimulationController::pause);
    connect(entry(QStringLiteral("meuRst")), &QAction::triggered, this, &SimulationController::resetFromMenu);

    // The keys do exactly what the buttons do.
    connect(m_window.toolbar(), &MainToolbar::buttonClicked, this, [this](const QString &pressed) {
        if (pressed == QLatin1String("sta"))
            start();
        else if (pressed == QLatin1String("sup"))
            pause();
        else if (pressed == QLatin1String("rst"))
            reset();
    });

    connect(&board(), &BoardSelection::changed, this, &SimulationController::applyBoardChange);
}

void SimulationController::connectStabilityEntries()
{
    for (const QString &name : MainMenus::stabilityEntries())
        connect(entry(name), &QAction::triggered, this, [this, name] { chooseStability(name); });
}

QAction *SimulationController::entry(const QString &name) const
{
    return m_window.menuEntry(name);
}

QAction *SimulationController::key(const QString &name) const
{
    return m_window.toolbar()->buttonByKey(name);
}

BoardSelection &SimulationController::board() const
{
    return m_window.session().board();
}

int SimulationController::redMax() const
{
    return m_window.session().redMax();
}

bool SimulationController::isRunning() const
{
    return m_window.simulationTimer()->isActive();
}

// ------------------------------------------------------------------ controls

void SimulationController::setStartControls(bool enabled)
{
    m_window.simulation()->startButton()->setEnabled(enabled);
    entry(QStringLiteral("meuSta"))->setEnabled(enabled);
    m_window.toolbar()->button(StartKey)->setEnabled(enabled);
}

void SimulationController::setPauseControls(bool enabled)
{
    m_window.simulation()->pauseButton()->setEnabled(enabled);
    entry(QStringLiteral("meuSup"))->setEnabled(enabled);
    m_window.toolbar()->button(PauseKey)->setEnabled(enabled);
}

void SimulationController::setResetControls(bool enabled)
{
    m_window.simulation()->resetButton()->setEnabled(enabled);
    entry(QStringLiteral("meuRst"))->setEnabled(enabled);
    m_window.toolbar()->button(ResetKey)->setEnabled(enabled);
}

void SimulationController::setGenerationEntries(bool enabled)
{
    entry(QStringLiteral("meuAgarr"))->setEnabled(enabled);
    m_window.toolbar()->button(GenerationKey)->setEnabled(enabled);
}

void SimulationController::showContinueCaption()
{
    // Once paused or stopped, Start reads "continue" for as long as the window is open.
    m_window.simulation()->startButton()->setText(ContinueCaption);
    entry(QStringLiteral("meuSta"))->setText(ContinueCaption);
    m_window.toolbar()->button(StartKey)->setToolTip(ContinueTip);
}

void SimulationController::startTimer()
{
    m_window.simulationTimer()->start();
}

void SimulationController::stopTimer()
{
    m_window.simulationTimer()->stop();
}

void SimulationController::applyBoardChange(const BoardChange &change)
{
    if (change.stopTimer)
        stopTimer();
    switch (change.start) {
    case StartControls::Untouched:
        break;
    case StartControls::Enabled:
        m_window.simulation()->startButton()->setEnabled(true);
        entry(QStringLiteral("meuSta"))->setEnabled(true);
        // Marking a banker enables the button and the menu entry only.
        if (change.operation != BoardChange::Operation::BankerToggle)
            m_window.toolbar()->button(StartKey)->setEnabled(true);
        break;
    case StartControls::Disabled:
        setStartControls(false);
        break;
    }
}

// ------------------------------------------------------------------ commands

void SimulationController::start()
{
    setGenerationEntries(true);
    if (board().PickSize < board().redCount()) {
        setGenerationEntries(false);
        startTimer();
        setStartControls(false);
        setPauseControls(true);
        setResetControls(true);
        return;
    }
    // Nothing to choose from: the ticked reds are the result already, so only
    // the hand-over to generation is offered.
    setStartControls(false);
    setPauseControls(true);
    setResetControls(false);
    stopTimer();
}

void SimulationController::startFromMenu()
{
    setGenerationEntries(true);
    startTimer();
    setStartControls(false);
    setPauseControls(true);
}

void SimulationController::pause()
{
    stopTimer();
    setGenerationEntries(true);
    showContinueCaption();
    setStartControls(true);
    setPauseControls(false);
}

void SimulationController::reset()
{
    clearAndRestart();
    setGenerationEntries(false);
}

void SimulationController::resetFromMenu()
{
    clearAndRestart();
}

void SimulationController::clearAndRestart()
{
    clearTrendChart();
    resetSimulation();
    setStartControls(false);
    setPauseControls(true);
    startTimer();
}

void SimulationController::resetSimulation()
{
    m_simulation.reset(board());
}

void SimulationController::clearTrendChart()
{
    m_charts->clearTrend();
}

void SimulationController::showReady()
{
    stopTimer();
    setStartControls(true);
    setPauseControls(false);
    setResetControls(true);
    setGenerationEntries(false);
}

void SimulationController::showUnavailable()
{
    stopTimer();
    setStartControls(false);
    setPauseControls(false);
    setResetControls(false);
    setGenerationEntries(false);
}

void SimulationController::showHalted()
{
    stopTimer();
    setStartControls(false);
    setPauseControls(false);
    setResetControls(true);
}

void SimulationController::chooseStability(const QString &name)
{
    const qsizetype index = MainMenus::stabilityEntries().indexOf(name);
    if (index < 0)
        return;
    const int value = MainMenus::stabilityValues().at(index);
    m_window.setStabilityFactor(qint16(value));
    SettingsStore store = SettingsStore::forProfile(m_window.session().currentUser());
    store.setValue(ProfileSection, QStringLiteral("Wd"), QString::number(value));
    store.sync();
    m_window.menus().tickOnly(MainMenus::stabilityEntries(), name);
    // A running simulation goes on; the new count applies from the next tick.
    m_window.setSimulationStopCount(MainWindow::stopCountFor(value));
}

// --------------------------------------------------------------------- ticks

void SimulationController::tick()
{
    const DrawSimulation::Step step = m_simulation.tick(board(), redMax(), m_window.simulationStopCount());
    switch (step) {
    case DrawSimulation::Step::Skipped:
        return;
    case DrawSimulation::Step::NoReds:
        stopBecauseNothingIsTicked();
        return;
    case DrawSimulation::Step::Drawn:
    case DrawSimulation::Step::Stable:
        break;
    }
    showTick();
    if (step == DrawSimulation::Step::Stable)
        endRun();
}

int SimulationController::runTicks(int count)
{
    int ran = 0;
    while (ran < count && isRunning()) {
        tick();
        ++ran;
    }
    return ran;
}

void SimulationController::showTick()
{
    const BoardSelection &selection = board();
    const int pickSize = selection.PickSize;
    const int pool = redMax();
    for (int slot = 0; slot < pickSize; ++slot)
        m_charts->showDrawnNumber(slot, m_simulation.drawnNumber(slot));
    for (int number = 1; number <= pool; ++number)
        m_charts->showPercent(number, m_simulation.percent(number), selection.redCount());
    for (int slot = 0; slot < pickSize; ++slot)
        m_charts->showRankedNumber(slot, selection.SimResult[std::size_t(slot)]);
    m_charts->showTickCount(m_simulation.tickCount());

    m_window.simulation()->setTrendHeightUnits(pool);
    std::array<int, DrawSimulation::Slots> previous{};
    for (int slot = 0; slot < pickSize; ++slot)
        previous[std::size_t(slot)] = m_simulation.previousResult(slot);
    m_charts->addTrendStep(m_simulation.tickCount(), pool, previous.data(), selection.SimResult.data(), pickSize);
}

void SimulationController::endRun()
{
    stopTimer();
    setGenerationEntries(true);
    showContinueCaption();
    setStartControls(true);
    setPauseControls(false);
    setResetControls(true);

    switch (m_simulation.finishRun(board())) {
    case DrawSimulation::RunEnd::NextRun:
        reset();
        return;
    case DrawSimulation::RunEnd::NoRoom:
        return;
    case DrawSimulation::RunEnd::Offer:
        break;
    }
    // The timer is off while the offer is shown, so no tick runs meanwhile.
    const Dialogs::Button answer = Dialogs::instance().message(&m_window, OfferText, OfferTitle,
                                                               Dialogs::Ok | Dialogs::Cancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Ok)
        Q_EMIT arrangeRequested();
}

void SimulationController::stopBecauseNothingIsTicked()
{
    // The last ticked red was unticked during the run. The counts and the
    // result stay; Start follows the board, and Reset or a new selection
    // begins again.
    stopTimer();
    setPauseControls(false);
}
