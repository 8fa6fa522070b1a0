#include "main/MainWindow.h"

#include "platform/AltLetters.h"

#include "app/AppSession.h"
#include "app/Browser.h"
#include "app/AboutWindow.h"
#include "app/UserGuideWindow.h"
#include "compound/CompoundLauncher.h"
#include "data/DisplayFormats.h"
#include "data/SettingsStore.h"
#include "data/TextNumbers.h"
#include "history/HistoryGridModel.h"
#include "history/HistoryGridView.h"
#include "history/HistoryImportCommands.h"
#include "history/HistoryMessages.h"
#include "main/AnalysisLauncher.h"
#include "main/BoardController.h"
#include "main/DrawEntryBox.h"
#include "main/HelpWindow.h"
#include "main/MainMenus.h"
#include "main/MainToolbar.h"
#include "main/NumberBoardPanel.h"
#include "main/PrizeMenus.h"
#include "main/ProbabilityPanel.h"
#include "main/SimulationController.h"
#include "main/SimulationPanel.h"
#include "main/WheelMenus.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/LaterFeature.h"
#include "platform/SongFont.h"
#include "workbench/WorkbenchLauncher.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The size the window was designed for; larger screens give the grid and the
// charts the room.
constexpr QSize DesignSize(1280, 800);

constexpr int EntryBoxes = 7;
const QString ProfileSection = QStringLiteral("Initial");
const QString SetupSection = QStringLiteral("setup");
const QString LinkSection = QStringLiteral("Option");
// %1 the menu entry, %2 the settings file, %3 its section, %4 the key.
const QString LinkNotSet = QStringLiteral(
    "“%1”的地址还没有设置。\n请在设置文件“%2”的 [%3] 节中用 %4= 填写地址,然后再试。");


MainWindow::ProgramEnd &programEnd()
{
    static MainWindow::ProgramEnd end;
    return end;
}

void colourBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(AppSession &session, QWidget *parent)
    : QMainWindow(parent), m_session(session),
      m_store(session.currentUser(), session.history(), session.omissions())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Dialogs::programTitle());
    buildControls();
    connectCommands();
    connectLinks();
    m_simulationControl = new SimulationController(*this);
    m_boardControl = new BoardController(*this, m_session, this);
    // The generating workbench windows: the two list commands, the simulation
    // hand-over from its menu entry, its toolbar key and its offer.
    auto *workbenches = new WorkbenchLauncher(this, m_session, [this](int code) { endProgram(code); }, this);
    workbenches->setObjectName(QStringLiteral("WorkbenchLauncher"));
    connect(menuEntry(QStringLiteral("mnuLst")), &QAction::triggered, workbenches, &WorkbenchLauncher::listMultiPick);
    connect(menuEntry(QStringLiteral("mnuDtlst")), &QAction::triggered, workbenches,
            &WorkbenchLauncher::listBankerDrag);
    connect(menuEntry(QStringLiteral("meuAgarr")), &QAction::triggered, workbenches,
            &WorkbenchLauncher::arrangeSimulation);
    // A pick size or drag count that covers the ticked reds hands them over as the result.
    connect(m_boardControl, &BoardController::workbenchRequested, workbenches,
            [workbenches] { workbenches->arrangeSimulation(); });
    connect(m_toolbar, &MainToolbar::buttonClicked, workbenches, [workbenches](const QString &key) {
        if (key == QLatin1String("fx"))
            workbenches->arrangeSimulation();
    });
    // After the tick that ended the run has returned, not nested inside it.
    connect(m_simulationControl, &SimulationController::arrangeRequested, workbenches,
            &WorkbenchLauncher::arrangeSimulation, Qt::QueuedConnection);
    // The prize checkers, the prize rules and the profit-and-loss reports.
    new PrizeMenus(*this, m_session, *workbenches, this);
    // The seven-red compound windows.
    auto *compounds = new CompoundLauncher(this, *workbenches, this);
    connect(menuEntry(QStringLiteral("mnu8Lst")), &QAction::triggered, compounds, &CompoundLauncher::listMultiPick);
    connect(menuEntry(QStringLiteral("mnuDt8lst")), &QAction::triggered, compounds, &CompoundLauncher::listBankerDrag);
    connect(menuEntry(QStringLiteral("mnuCallfdf")), &QAction::triggered, compounds, &CompoundLauncher::reopen);
    // The reopen windows and the two ticket-list imports of "功能窗口".
    for (const auto &[entry, form] : WorkbenchLauncher::reopenEntries())
        connect(menuEntry(entry), &QAction::triggered, workbenches, [workbenches, form] { workbenches->reopen(form); });
    connect(menuEntry(QStringLiteral("mnuRdtxt")), &QAction::triggered, workbenches,
            [workbenches] { workbenches->readTicketList(true); });
    connect(menuEntry(QStringLiteral("mnuRdtxtR")), &QAction::triggered, workbenches,
            [workbenches] { workbenches->readTicketList(false); });
    // 历史分析: the menu entry, the button and the toolbar key open the analysis hub.
    new AnalysisLauncher(*this, m_session, this);
    // The wheel menus: items captioned from the wheel databases, and their commands.
    new WheelMenus(*this, m_session, *workbenches, this);
    // Signals and the session manager end the program the way "退出本程序" does.
    m_session.setEndRequest([this](int code) {
        if (code == 0)
            saveResultAndExit();
        else
            endProgram(code);
    });
    if (initialize())
        load();
}

MainWindow::~MainWindow()
{
    m_session.setEndRequest({});
}

void MainWindow::setProgramEnd(ProgramEnd end)
{
    programEnd() = std::move(end);
}

void MainWindow::endProgram(int exitCode)
{
    // The tables written in the background must be on disk before the
    // program goes, whichever way it goes.
    if (m_draining)
        return;
    m_draining = true;
    m_session.drainPendingWrites(this, [this](const QString &text) {
        m_savingNotice->setText(text);
        m_savingNotice->setVisible(!text.isEmpty());
        m_savingNotice->repaint();
    });
    m_draining = false;
    if (programEnd()) {
        programEnd()(exitCode);
        return;
    }
    // Every window goes with the program, whatever it was showing.
    QCoreApplication::exit(exitCode);
}

// ------------------------------------------------------------------ controls

void MainWindow::buildControls()
{
    m_menus = std::make_unique<MainMenus>(menuBar());
    m_toolbar = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralArea"));
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    layout->addWidget(buildHistorySide(), 0);
    layout->addWidget(buildBoardSide(), 1);
    // On a screen narrower than the controls need (1024 pixels) the area
    // scrolls instead of squeezing the board and the probabilities.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("CentralScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(central);
    setCentralWidget(scroller);

    buildStatusBar();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(10);

    resize(DesignSize);
}

QWidget *MainWindow::buildHistorySide()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("HistorySide"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_gridModel = new HistoryGridModel(m_session.history(), this);
    m_grid = new HistoryGridView(side);
    m_grid->setModel(m_gridModel);
    m_grid->fitColumnsToFont();
    m_grid->setEmptyHint(HistoryMessages::EmptyHistoryHint);
    int gridWidth = 2 * m_grid->frameWidth() + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    for (int column = 0; column < HistoryGridModel::ColumnCount; ++column)
        gridWidth += m_grid->columnWidth(column);
    m_grid->setMinimumWidth(gridWidth);
    m_grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_grid->setCommitHandler(
        [this](int draw, int column, const QString &text) { return commitGridEdit(draw, column, text); });
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildEntryRow(side));
    return side;
}

QWidget *MainWindow::buildEntryRow(QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("EntryArea"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(4);

    m_entryPrompt = new QLabel(HistoryMessages::entryPrompt(1), area);
    m_entryPrompt->setObjectName(QStringLiteral("Label12(1)"));
    QFont promptFont = m_entryPrompt->font();
    promptFont.setBold(true);
    m_entryPrompt->setFont(promptFont);
    // The command the entry messages send the player to, beside the prompt.
    auto *abandon = new QPushButton(QStringLiteral("放弃输入(&Q)"), area);
    abandon->setObjectName(QStringLiteral("cmdAbandon"));
    abandon->setToolTip(QStringLiteral("清空七个输入框，从第一个框重新输入"));
    abandon->setAutoDefault(false);
    connect(abandon, &QPushButton::clicked, this, &MainWindow::abandonEntry);
    auto *prompt = new QHBoxLayout;
    prompt->addWidget(m_entryPrompt);
    prompt->addStretch();
    prompt->addWidget(abandon);
    layout->addLayout(prompt);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(6);
    const QFont font = songFont(15.75);
    const QFontMetrics metrics(font);
    const QSize boxSize(metrics.horizontalAdvance(QStringLiteral("88")) + 18, metrics.height() + 10);
    for (int index = 1; index <= EntryBoxes; ++index) {
        auto *box = new DrawEntryBox(area);
        box->setObjectName(QStringLiteral("MaskEdBox1(%1)").arg(index));
        box->setFont(font);
        box->setFixedSize(boxSize);
        colourBackground(box, index < EntryBoxes ? QColor(255, 192, 192) : QColor(192, 192, 255));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, index] { entryBoxChanged(index); });
        m_entryBoxes[std::size_t(index)] = box;
        if (index == EntryBoxes)
            boxes->addSpacing(18);   // the blue stands apart from the reds
        boxes->addWidget(box);
    }
    boxes->addStretch();
    layout->addLayout(boxes);
    for (int index = 1; index < EntryBoxes; ++index)
        setTabOrder(m_entryBoxes[std::size_t(index)], m_entryBoxes[std::size_t(index + 1)]);

    auto *buttons = new QHBoxLayout;
    m_deleteLast = new QPushButton(QStringLiteral("删除上次(&L)"), area);
    m_deleteLast->setObjectName(QStringLiteral("Command44"));
    m_analysis = new QPushButton(QStringLiteral("历史分析(&A)"), area);
    m_analysis->setObjectName(QStringLiteral("Command48"));
    m_onlineUpdate = new QPushButton(QStringLiteral("历史更新(&W)"), area);
    m_onlineUpdate->setObjectName(QStringLiteral("Command43"));
    m_readHistory = new QPushButton(QStringLiteral("读取历史(&E)"), area);
    m_readHistory->setObjectName(QStringLiteral("cmdRead"));
    buttons->addWidget(m_deleteLast);
    buttons->addWidget(m_analysis);
    buttons->addWidget(m_readHistory);
    buttons->addWidget(m_onlineUpdate);
    buttons->addStretch();
    layout->addLayout(buttons);
    return area;
}

QWidget *MainWindow::buildBoardSide()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("BoardSide"));
    auto *layout = new QHBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    m_board = new NumberBoardPanel(side);
    m_simulation = new SimulationPanel(side);
    middle->addWidget(m_board);
    middle->addWidget(m_simulation, 1);
    layout->addLayout(middle, 3);

    m_probabilities = new ProbabilityPanel(side);
    layout->addWidget(m_probabilities, 2);

    m_simulation->sidePanel()->installEventFilter(this);
    m_simulation->countCaption()->installEventFilter(this);
    return side;
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_savingNotice = new QLabel(bar);
    m_savingNotice->setObjectName(QStringLiteral("SavingNotice"));
    m_savingNotice->hide();
    bar->addWidget(m_savingNotice);
    const QStringList tips = {QStringLiteral("显示当前日期"), QStringLiteral("显示当前时间"),
                              QStringLiteral("显示可能产生的彩票注数和金额")};
    for (int index = 1; index <= 3; ++index) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(index));
        panel->setToolTip(tips.at(index - 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(index == 3 ? 280 : 110);
        bar->addPermanentWidget(panel, index == 3 ? 1 : 0);
        m_panels[std::size_t(index)] = panel;
    }
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::refreshClock);
    m_clock->start();
    refreshClock();
}

void MainWindow::refreshClock()
{
    const QDateTime now = DisplayFormats::now();
    m_panels[1]->setText(DisplayFormats::shortDate(now.date()));
    m_panels[2]->setText(DisplayFormats::time(now.time()));
}

QLabel *MainWindow::statusPanel(int index) const
{
    return index >= 1 && index <= 3 ? m_panels.at(std::size_t(index)) : nullptr;
}

QAction *MainWindow::menuEntry(const QString &name) const
{
    return m_menus->action(name);
}

void MainWindow::connectCommands()
{
    connect(m_toolbar, &MainToolbar::buttonClicked, this, &MainWindow::runToolbarButton);
    connect(menuEntry(QStringLiteral("mnuLsApp")), &QAction::triggered, this, &MainWindow::focusNewestDrawEntry);
    connect(menuEntry(QStringLiteral("mnuDelast")), &QAction::triggered, this, &MainWindow::deleteLastDraw);
    connect(m_deleteLast, &QPushButton::clicked, this, &MainWindow::deleteLastDraw);
    connect(menuEntry(QStringLiteral("meuCln")), &QAction::triggered, this, &MainWindow::clearHistory);
    connect(menuEntry(QStringLiteral("mnuPtset")), &QAction::triggered, this, &MainWindow::askPrintPerLine);
    connect(menuEntry(QStringLiteral("mnuName")), &QAction::triggered, this, &MainWindow::renameProfile);
    connectHistoryImports();

    QAction *help = menuEntry(QStringLiteral("meuHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &MainWindow::openHelp);
    connect(menuEntry(QStringLiteral("meuDtl")), &QAction::triggered, this, [] { UserGuideWindow::openUserGuide(); });
    connect(menuEntry(QStringLiteral("meuAbt")), &QAction::triggered, this, [this] { AboutWindow::showAbout(this); });
}

void MainWindow::connectHistoryImports()
{
    m_imports = new HistoryImportCommands(this, m_store, this);
    connect(m_imports, &HistoryImportCommands::historyChanged, this, &MainWindow::showWholeHistory);
    // A half-typed grid edit must never be committed against a history that was just replaced.
    const auto run = [this](bool (HistoryImportCommands::*command)()) {
        return [this, command] {
            m_grid->hideEditBox();
            (m_imports->*command)();
        };
    };
    connect(menuEntry(QStringLiteral("mnuRed")), &QAction::triggered, this, run(&HistoryImportCommands::readWholeText));
    connect(menuEntry(QStringLiteral("mnuRead")), &QAction::triggered, this, run(&HistoryImportCommands::appendText));
    connect(menuEntry(QStringLiteral("mnuEdit")), &QAction::triggered, this, run(&HistoryImportCommands::editText));
    connect(menuEntry(QStringLiteral("mnuNew")), &QAction::triggered, this, run(&HistoryImportCommands::downloadText));
    connect(menuEntry(QStringLiteral("mnuNewol")), &QAction::triggered, this,
            run(&HistoryImportCommands::downloadDatabase));
    connect(m_readHistory, &QPushButton::clicked, this, run(&HistoryImportCommands::readWholeText));
    connect(m_onlineUpdate, &QPushButton::clicked, this, run(&HistoryImportCommands::downloadDatabase));
}

void MainWindow::connectLinks()
{
    connect(menuEntry(QStringLiteral("mnuCont")), &QAction::triggered, this, &MainWindow::contactAuthor);
    connect(menuEntry(QStringLiteral("mnuMsg")), &QAction::triggered, this,
            [this] { openSetting(QStringLiteral("ContactPage"), QStringLiteral("mnuMsg")); });
    connect(menuEntry(QStringLiteral("mnuPage")), &QAction::triggered, this,
            [this] { openSetting(QStringLiteral("HomePage"), QStringLiteral("mnuPage")); });
    for (int site = 1; site <= 3; ++site)
        connect(menuEntry(QStringLiteral("mnuDown(%1)").arg(site)), &QAction::triggered, this,
                [this, site] { openDownloadSite(site); });
}

// ------------------------------------------------------------ start and end

bool MainWindow::initialize()
{
    m_store.setPools(m_session.redMax(), m_session.blueMax());
    m_startupFailed = !showOpenOutcome(m_store.open());
    return !m_startupFailed;
}

bool MainWindow::showOpenOutcome(const HistoryStore::OpenResult &result)
{
    const ProfileDatabases::Opened &opened = result.databases;
    if (!result.ready()) {
        // Without its databases the profile cannot be worked with: the message,
        // then the program ends before the window is ever shown.
        Dialogs::instance().message(nullptr, opened.errorText, opened.errorTitle, Dialogs::Ok, Dialogs::Icon::None);
        endProgram(1);
        return false;
    }
    if (!opened.notice.isEmpty())
        Dialogs::instance().message(nullptr, opened.notice, opened.noticeTitle, Dialogs::Ok,
                                    Dialogs::Icon::Information);
    return true;
}

void MainWindow::load()
{
    updateEntryPrompt();
    readPrintPerLine();
    // Maximised, the window takes the screen's work area; the layouts share it out.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_simulation->setTrendHeightUnits(m_session.redMax());
    m_toolbar->button(2)->setEnabled(false);
    readStability();
    adaptToPools();
    showWholeHistory();
}

void MainWindow::readPrintPerLine()
{
    // A stored value that is no whole number of at least 1 cannot lay out a
    // printed line; the standard 5 stands in for it.
    const QString stored = SettingsStore::forProfile(m_session.currentUser()).value(SetupSection, QStringLiteral("dayin"),
                                                                                 QStringLiteral("5"));
    const std::optional<int16_t> value = TextNumbers::strictInt16(stored);
    m_session.setPrintPerLine(value && *value >= 1 ? *value : 5);
}

qint32 MainWindow::stopCountFor(int stability)
{
    if (stability == MainMenus::InfiniteStability)
        return MainMenus::InfiniteStability;
    return qint32(7.0 / 100.0 * stability * 20.0);
}

void MainWindow::readStability()
{
    const QString stored =
        SettingsStore::forProfile(m_session.currentUser()).value(ProfileSection, QStringLiteral("Wd"), QStringLiteral("100"));
    m_stabilityFactor = TextNumbers::strictInt16(stored).value_or(100);
    m_simulationStopCount = stopCountFor(m_stabilityFactor);
    const QStringList entries = MainMenus::stabilityEntries();
    const QList<int> values = MainMenus::stabilityValues();
    const qsizetype chosen = values.indexOf(int(m_stabilityFactor));
    m_menus->tickOnly(entries, chosen < 0 ? QString() : entries.at(chosen));
}

void MainWindow::adaptToPools()
{
    const int redMax = m_session.redMax();
    const int blueMax = m_session.blueMax();
    m_probabilities->enableUpTo(redMax);
    m_menus->tickOnly(MainMenus::redPoolEntries(), QStringLiteral("meuS(%1)").arg(redMax));
    m_menus->tickOnly(MainMenus::bluePoolEntries(), QStringLiteral("mnuBlue(%1)").arg(blueMax));
    m_session.board().PickSize = 6;
    m_board->enablePools(redMax, blueMax);
    // The simulation enables these once it can run or has a result.
    for (int index : {1, 3, 6})
        m_toolbar->button(index)->setEnabled(false);
    menuEntry(QStringLiteral("meuAgarr"))->setEnabled(false);
    m_menus->tickOnly(MainMenus::pickSizeEntries(), QStringLiteral("meuDanxuan(6)"));
}

void MainWindow::showWholeHistory()
{
    m_gridModel->reload();
    bringNewestDrawIntoView();
    updateEntryPrompt();
    updateHistoryCommands();
}

void MainWindow::bringNewestDrawIntoView()
{
    if (isVisible())
        m_grid->scrollToNewest();
    else
        m_scrollWhenShown = true;
}

void MainWindow::updateEntryPrompt()
{
    m_entryPrompt->setText(HistoryMessages::entryPrompt(m_store.nextIssue()));
}

void MainWindow::updateHistoryCommands()
{
    const bool hasDraws = m_session.history().drawCount() >= 1;
    m_deleteLast->setEnabled(hasDraws);
    m_analysis->setEnabled(hasDraws);
    menuEntry(QStringLiteral("mnuDelast"))->setEnabled(hasDraws);
    menuEntry(QStringLiteral("mnuSy"))->setEnabled(hasDraws);
}

void MainWindow::setVisible(bool visible)
{
    // A profile that could not be opened never shows its window.
    if (visible && m_startupFailed)
        return;
    QMainWindow::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_scrollWhenShown) {
        m_scrollWhenShown = false;
        // After the first layout pass, when the grid knows its height.
        QTimer::singleShot(0, this, [this] { m_grid->scrollToNewest(); });
    }
}

void MainWindow::saveSimulationResult()
{
    SettingsStore store = SettingsStore::forProfile(m_session.currentUser());
    for (int k = 0; k <= 6; ++k)
        store.setValue(ProfileSection, QString::number(k), QString::number(m_session.board().SimResult[std::size_t(k)]));
    store.sync();
}

void MainWindow::saveResultAndExit()
{
    if (m_ending)
        return;
    m_ending = true;
    saveSimulationResult();
    m_timer1->stop();
    endProgram(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    saveResultAndExit();
}

// --------------------------------------------------------- newest draw entry

void MainWindow::focusNewestDrawEntry()
{
    m_entryBoxes[1]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::abandonEntry()
{
    // Emptied without a word: an emptied blue box is no typed blue to check.
    for (int index = 1; index <= EntryBoxes; ++index) {
        const QSignalBlocker quiet(m_entryBoxes[std::size_t(index)]);
        m_entryBoxes[std::size_t(index)]->empty();
    }
    m_entryBoxes[1]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::entryBoxChanged(int index)
{
    if (index == EntryBoxes && !m_drawJustAppended) {
        if (commitTypedDraw() == Commit::Refused)
            return;
    }
    if (index < EntryBoxes) {
        DrawEntryBox *box = m_entryBoxes[std::size_t(index)];
        if (box->places().size() >= 2 && box->places().at(1) != DrawEntryBox::Prompt)
            m_entryBoxes[std::size_t(index + 1)]->setFocus(Qt::OtherFocusReason);
    }
}

MainWindow::Commit MainWindow::commitTypedDraw()
{
    // Thirteen places must be filled before the blue's last digit is typed;
    // the blue's second place is the one that commits.
    bool emptyBeforeLast = m_entryBoxes[EntryBoxes]->places().at(0) == DrawEntryBox::Prompt;
    for (int index = 1; index < EntryBoxes; ++index)
        emptyBeforeLast = emptyBeforeLast || m_entryBoxes[std::size_t(index)]->hasEmptyPlace();
    if (emptyBeforeLast)
        Dialogs::instance().message(this, HistoryMessages::EntryPlaceholder, HistoryMessages::EntryTitle, Dialogs::Ok,
                                    Dialogs::Icon::Critical);
    for (int index = 1; index <= EntryBoxes; ++index)
        if (m_entryBoxes[std::size_t(index)]->hasEmptyPlace())
            return Commit::Stopped;

    HistoryStore::TypedDraw typed{};
    for (int index = 1; index <= EntryBoxes; ++index)
        typed[std::size_t(index - 1)] = m_entryBoxes[std::size_t(index)]->number();
    const HistoryOutcome outcome = m_store.enterNewestDraw(typed);
    if (!showOutcome(outcome))
        return Commit::Refused;

    m_gridModel->appendTypedDraw();
    // The new row lies below the ones in view until the grid moves to it.
    bringNewestDrawIntoView();
    updateEntryPrompt();
    updateHistoryCommands();
    m_drawJustAppended = true;
    emptyEntryBoxes();
    m_entryBoxes[1]->setFocus(Qt::OtherFocusReason);
    return Commit::Stored;
}

void MainWindow::emptyEntryBoxes()
{
    for (int index = 1; index <= EntryBoxes; ++index)
        m_entryBoxes[std::size_t(index)]->empty();
}

bool MainWindow::showOutcome(const HistoryOutcome &outcome)
{
    Dialogs &dialogs = Dialogs::instance();
    if (!outcome.ok()) {
        dialogs.message(this, outcome.message, outcome.title, Dialogs::Ok, Dialogs::Icon::Critical);
        return false;
    }
    for (const QString &warning : outcome.warnings)
        dialogs.message(this, warning, QString(), Dialogs::Ok, Dialogs::Icon::Warning);
    return true;
}

// ------------------------------------------------------- grid and deleting

bool MainWindow::commitGridEdit(int draw, int column, const QString &text)
{
    const HistoryOutcome outcome = m_store.editCell(draw, column, text);
    if (!showOutcome(outcome))
        return false;
    int first = draw;
    int last = draw;
    for (const HistoryOutcome::Cell &cell : outcome.changedCells) {
        first = std::min(first, cell.row);
        last = std::max(last, cell.row);
    }
    m_gridModel->refreshDraws(first, last);
    updateEntryPrompt();
    return true;
}

void MainWindow::deleteLastDraw()
{
    if (m_session.history().drawCount() < 1)
        return;
    m_grid->hideEditBox();
    if (!showOutcome(m_store.deleteLast()))
        return;
    m_gridModel->removeNewest();
    updateEntryPrompt();
    updateHistoryCommands();
}

void MainWindow::clearHistory()
{
    const Dialogs::Button answer =
        Dialogs::instance().message(this, HistoryMessages::ClearQuestion, HistoryMessages::ClearTitle,
                                    Dialogs::Ok | Dialogs::Cancel, Dialogs::Icon::Question);
    if (answer != Dialogs::Ok)
        return;
    m_grid->hideEditBox();
    if (!showOutcome(m_store.clear()))
        return;
    m_gridModel->reload();
    // The prompt follows the empty history, so that it names the issue the
    // next typed draw really gets.
    updateEntryPrompt();
    updateHistoryCommands();
}

// ---------------------------------------------------------------- commands

void MainWindow::askPrintPerLine()
{
    SettingsStore store = SettingsStore::forProfile(m_session.currentUser());
    readPrintPerLine();
    const std::optional<QString> answer =
        Dialogs::instance().input(this, QStringLiteral("请输入打印的时候每一行的注数"), QStringLiteral("打印设置"),
                                  QString::number(m_session.printPerLine()));
    // Cancel, no number, one beyond 16 bits or below one entry a line keep the
    // value; a fraction goes to the nearest whole number, a half to the even one.
    if (answer) {
        const std::optional<int16_t> value = TextNumbers::strictInt16(*answer);
        if (value && *value >= 1)
            m_session.setPrintPerLine(*value);
    }
    store.setValue(SetupSection, QStringLiteral("dayin"), QString::number(m_session.printPerLine()));
    store.sync();
}

void MainWindow::renameProfile()
{
    m_session.profiles().replaceCurrent(this, m_session.profileIndex(), m_session.currentUser());
}

void MainWindow::openHelp()
{
    HelpWindow::showHelp();
}

void MainWindow::contactAuthor()
{
    const QString address = linkAddress(QStringLiteral("ContactMail"), QStringLiteral("mnuCont"));
    if (!address.isEmpty())
        DesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

void MainWindow::openSetting(const QString &key, const QString &entryName)
{
    const QString address = linkAddress(key, entryName);
    if (!address.isEmpty())
        openUrlInBrowser(address);
}

void MainWindow::openDownloadSite(int site)
{
    if (site >= 1 && site <= 3)
        openSetting(QStringLiteral("Download%1").arg(site), QStringLiteral("mnuDown(%1)").arg(site));
}

QString MainWindow::linkAddress(const QString &key, const QString &entryName)
{
    // The program ships without addresses: the player (or whoever hands the
    // program on) writes them into the profile list's settings file.
    const SettingsStore store = SettingsStore::profileList();
    const QString address = store.value(LinkSection, key).trimmed();
    if (address.isEmpty()) {
        const QString caption = captionWithoutAltLetter(menuEntry(entryName)->text());
        Dialogs::instance().message(this,
                                    LinkNotSet.arg(caption, QDir::toNativeSeparators(store.filePath()), LinkSection, key),
                                    Dialogs::programTitle(), Dialogs::Ok, Dialogs::Icon::Information);
    }
    return address;
}

void MainWindow::runToolbarButton(const QString &key)
{
    if (key == QLatin1String("ext"))
        saveResultAndExit();
    else if (key == QLatin1String("help"))
        openHelp();
    // The simulation, the analysis hub and the prize and report windows
    // connect their own keys.
}

// ------------------------------------------------------------------- events

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int index = 1; index <= EntryBoxes; ++index)
            if (watched == m_entryBoxes[std::size_t(index)])
                m_drawJustAppended = false;
    } else if (event->type() == QEvent::MouseMove) {
        // Over the side panel the toolbar makes room; its caption brings it back.
        if (watched == m_simulation->sidePanel()) {
            m_toolbar->setVisible(false);
        } else if (watched == m_simulation->countCaption()) {
            m_toolbar->setVisible(true);
            return true;   // not on to the panel beneath, which would hide it again
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
