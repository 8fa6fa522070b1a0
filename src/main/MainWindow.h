#pragma once

#include "history/HistoryStore.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class AppSession;
class BoardController;
class DrawEntryBox;
class HistoryGridModel;
class HistoryGridView;
class HistoryImportCommands;
class MainMenus;
class MainToolbar;
class NumberBoardPanel;
class ProbabilityPanel;
class QAction;
class QLabel;
class QPushButton;
class QTimer;
class SimulationController;
class SimulationPanel;

// The main window of an entered profile: the history grid with the entry boxes
// of the newest draw on the left, the number board, the draw simulation and
// its percentage bars on the right, the menu bar, the toolbar and the status
// bar. Creating it runs the start-up (the profile's databases and the history)
// and the set-up; the caller shows it. The window only shows and collects:
// every change of the history is HistoryStore's.
//
// Qt layouts fit the window to any screen, so the controls are never scaled by
// hand.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppSession &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppSession &session() { return m_session; }
    HistoryStore &historyStore() { return m_store; }

    // How the program ends: on shut-down and when the profile cannot be opened.
    // Every way out first drains the session's pending table writes; then the
    // default leaves the event loop with the code; tests record the call.
    // An empty function restores the default.
    using ProgramEnd = std::function<void(int exitCode)>;
    static void setProgramEnd(ProgramEnd end);
    void endProgram(int exitCode);

    // The start-up: opens the profile's databases and loads the history. False
    // when the profile cannot be used; the message was shown, the program was
    // ended and the window will not show.
    bool initialize();
    // The set-up: settings, ticks, enabled states, the grid and the prompt.
    void load();
    bool startupFailed() const { return m_startupFailed; }

    // Refills the grid from the history cache, scrolls the newest draw to the
    // top and brings the prompt and the history commands up to date.
    void showWholeHistory();

    // Commands.
    void focusNewestDrawEntry();   // "手工追加最新历史号码(&A)"
    void abandonEntry();           // "放弃输入(&Q)": empties the seven boxes
    void deleteLastDraw();         // "删除上次(&L)", "删除上次历史号码(&D)"
    void clearHistory();           // "清空历史号码列表(&C)"
    void askPrintPerLine();        // "打印设置(&R)"
    void renameProfile();          // "用户名设置(&N)"
    void openHelp();               // "帮助文档(&H)", F1, toolbar "help"
    void contactAuthor();          // "联系作者(&C)"
    void openDownloadSite(int site);
    void saveResultAndExit();      // toolbar "ext"

    MainMenus &menus() const { return *m_menus; }
    QAction *menuEntry(const QString &name) const;
    MainToolbar *toolbar() const { return m_toolbar; }
    HistoryGridView *grid() const { return m_grid; }
    HistoryGridModel *gridModel() const { return m_gridModel; }
    DrawEntryBox *entryBox(int index) const { return m_entryBoxes.at(std::size_t(index)); }
    QLabel *entryPrompt() const { return m_entryPrompt; }
    NumberBoardPanel *board() const { return m_board; }
    SimulationPanel *simulation() const { return m_simulation; }
    SimulationController &simulationControl() const { return *m_simulationControl; }
    // The number board, its menus, the automatic picks and the saved selections.
    BoardController &boardControl() const { return *m_boardControl; }
    ProbabilityPanel *probabilities() const { return m_probabilities; }
    QLabel *statusPanel(int index) const;
    QTimer *simulationTimer() const { return m_timer1; }

    // The simulation's stability (the profile's "Wd") and the tick count at
    // which a simulation stops.
    qint16 stabilityFactor() const { return m_stabilityFactor; }
    void setStabilityFactor(qint16 factor) { m_stabilityFactor = factor; }
    qint32 simulationStopCount() const { return m_simulationStopCount; }
    void setSimulationStopCount(qint32 ticks) { m_simulationStopCount = ticks; }
    // A draw was just stored; the blue box commits nothing until the next key press.
    bool drawJustAppended() const { return m_drawJustAppended; }

    // The stop count of a stored stability value.
    static qint32 stopCountFor(int stability);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Commit { Stored, Stopped, Refused };

    void buildControls();
    QWidget *buildHistorySide();
    QWidget *buildEntryRow(QWidget *parent);
    QWidget *buildBoardSide();
    void buildStatusBar();
    // Scrolls the grid to the newest draw now, or once the window shows.
    void bringNewestDrawIntoView();
    void connectCommands();
    void connectHistoryImports();
    void connectLinks();

    bool showOpenOutcome(const HistoryStore::OpenResult &result);
    void saveSimulationResult();

    void readPrintPerLine();
    void readStability();
    void adaptToPools();
    void updateEntryPrompt();
    void updateHistoryCommands();
    void refreshClock();

    void entryBoxChanged(int index);
    Commit commitTypedDraw();
    bool commitGridEdit(int draw, int column, const QString &text);
    bool showOutcome(const HistoryOutcome &outcome);
    void emptyEntryBoxes();

    void runToolbarButton(const QString &key);
    void openSetting(const QString &key, const QString &entryName);
    // The address stored under `key`; empty, after telling the player where to
    // set it, when none is stored.
    QString linkAddress(const QString &key, const QString &entryName);

    AppSession &m_session;
    HistoryStore m_store;
    std::unique_ptr<MainMenus> m_menus;
    MainToolbar *m_toolbar = nullptr;
    HistoryGridModel *m_gridModel = nullptr;
    HistoryGridView *m_grid = nullptr;
    QLabel *m_entryPrompt = nullptr;
    std::array<DrawEntryBox *, 8> m_entryBoxes{};   // 1..7
    QPushButton *m_deleteLast = nullptr;             // Command44
    QPushButton *m_analysis = nullptr;               // Command48
    QPushButton *m_onlineUpdate = nullptr;           // Command43
    QPushButton *m_readHistory = nullptr;            // cmdRead
    HistoryImportCommands *m_imports = nullptr;
    NumberBoardPanel *m_board = nullptr;
    SimulationPanel *m_simulation = nullptr;
    SimulationController *m_simulationControl = nullptr;
    BoardController *m_boardControl = nullptr;
    ProbabilityPanel *m_probabilities = nullptr;
    std::array<QLabel *, 4> m_panels{};              // 1..3
    QTimer *m_timer1 = nullptr;
    QTimer *m_clock = nullptr;
    qint16 m_stabilityFactor = 100;
    qint32 m_simulationStopCount = 140;
    bool m_drawJustAppended = false;
    bool m_startupFailed = false;
    bool m_scrollWhenShown = false;
    bool m_ending = false;
    bool m_draining = false;
    QLabel *m_savingNotice = nullptr;
};
