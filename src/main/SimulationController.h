#pragma once

#include "board/DrawSimulation.h"

#include <QObject>
#include <QString>

class BoardSelection;
class MainWindow;
class QAction;
class SimulationCharts;
struct BoardChange;

// The draw simulation of the main window: runs one simulated draw per tick of
// simulationTimer, shows it, ends a run when the ranking is stable and drives the nine
// simulation controls (Start, Pause and Reset as buttons, menu entries and
// toolbar keys), the two generation entries and the stability menu.
//
// The enabled flags, the captions and the timer are the controls' state: no
// separate state is kept beside them.
class SimulationController : public QObject
{
    Q_OBJECT

public:
    static inline const QString ContinueCaption = QStringLiteral("继续(&G)");
    static inline const QString ContinueTip = QStringLiteral("继续摇奖分析");
    static inline const QString OfferText =
        QStringLiteral("预测结果已经得出！是否现在就将结果排列组合出来，以便再观察参数和缩水过滤？");
    static inline const QString OfferTitle = QStringLiteral("通告");

    explicit SimulationController(MainWindow &window);
    ~SimulationController() override;

    DrawSimulation &simulation() { return m_simulation; }
    SimulationCharts &charts() { return *m_charts; }
    // Tests draw from a seeded source; the program from the system's generator.
    void setRandomSource(DrawSimulation::RandomSource random) { m_simulation.setRandomSource(std::move(random)); }

    bool isRunning() const;

    // ---- the commands -----------------------------------------------------------------
    void start();            // ComSta, toolbar "sta"
    void startFromMenu();    // meuSta: runs without looking at the pick size
    void pause();            // ComSpd, meuSup, toolbar "sup"
    void reset();            // ComRst, toolbar "rst", the next run of a multi-ticket request
    void resetFromMenu();    // meuRst: leaves the generation entries as they are
    // meuSpd1..meuSpd10: `entry` is the entry's name.
    void chooseStability(const QString &entry);

    // One tick of simulationTimer.
    void tick();
    // Runs up to `count` ticks while the timer stays on, without waiting for
    // it; returns how many ran. The run's own end stops it early.
    int runTicks(int count);

    // ---- for the window's other commands (pick size, pools, board, analysis) ---------
    // Clears the counts, the percentages and the ranking; the chart stays.
    void resetSimulation();
    void clearTrendChart();
    void stopTimer();
    // A pick size below the ticked reds: the simulation can start.
    void showReady();
    // A pick size covering the ticked reds: the selection goes to a workbench.
    void showUnavailable();
    // The history analysis window opened.
    void showHalted();

Q_SIGNALS:
    // OK in the offer after the last run: the arrange command hands the result
    // to generation.
    void arrangeRequested();

private:
    void connectControls();
    void connectStabilityEntries();
    void applyBoardChange(const BoardChange &change);

    void showTick();
    void endRun();
    void stopBecauseNothingIsTicked();

    void setStartControls(bool enabled);
    void setPauseControls(bool enabled);
    void setResetControls(bool enabled);
    void setGenerationEntries(bool enabled);
    void showContinueCaption();
    void startTimer();

    void clearAndRestart();

    QAction *entry(const QString &name) const;
    QAction *key(const QString &name) const;
    BoardSelection &board() const;
    int redMax() const;

    MainWindow &m_window;
    DrawSimulation m_simulation;
    SimulationCharts *m_charts = nullptr;
};
