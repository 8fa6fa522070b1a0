/*
 * Joins the number board and the selection menus to the session's BoardSelection. Clicks and
 * commands change that object, and its signals come back to showSelection() and showBetText(),
 * which redraw the boxes, lists and status text; no copy of the selection is kept here. Pick sizes
 * and drag counts both pass through applyPickSize(), which resets the simulation by signal and
 * then either readies it or takes the ticked reds as the result. Frequency picks, omission picks
 * and template runs read the history through a connection opened for that command. The saved
 * selections are one shared object that must stay in place while the template window is open.
 */
#include "main/BoardController.h"

#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "board/SavedSelections.h"
#include "board/SelectionTemplateWindow.h"
#include "board/DrawRangeDialog.h"
#include "board/SavedSelectionsBrowser.h"
#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "data/TextNumbers.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "main/NumberBoardPanel.h"
#include "main/SimulationController.h"
#include "platform/Dialogs.h"
#include "platform/InputMessages.h"
#include "platform/LaterFeature.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Section of the profile's settings that holds the stability value and both pool sizes.
const QString ProfileSection = QStringLiteral("Initial");
const QString BankerEntry = QStringLiteral("胆-选择/取消");

// Gives the name under which an indexed menu entry is looked up: "meuS" and 33 become "meuS(33)".
QString indexed(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The sub-menus of "组号方式(&M)" whose captions say whether the blue takes part.
struct CaptionPair
{
    const char *name;
    const char *withBlue;
    const char *redOnly;
};

// refreshCombinationMenu() shows the first caption of a row while at least one blue is chosen,
// else the second. Both captions of a row keep the same access key, so the keyboard way into an
// entry does not change with the selection.
const CaptionPair CombinationCaptions[] = {
    {"meuAgn", "红球摇奖复选选择（6红+1蓝排列）(&M)", "红球摇奖复选选择（6红球排列）(&M)"},
    {"mnuDantuo", "红球摇奖胆拖选择（6红+1蓝排列）(&T)", "红球摇奖胆拖选择（6红球排列）(&T)"},
    {"mnuRt", "红球基本旋转矩阵（6红+1蓝排列）(&R)", "红球基本旋转矩阵（6红球排列）(&R)"},
    {"mnuExra", "红球扩展旋转矩阵（6红+1蓝排列）(&E)", "红球扩展旋转矩阵（6红球排列）(&E)"},
    {"mnuQnjz", "红球超级旋转矩阵（6红+1蓝排列）(&A)", "红球超级旋转矩阵（6红球排列）(&A)"},
    {"mnuDtxj", "红球胆拖旋转矩阵（6红+1蓝排列）(&D)", "红球胆拖旋转矩阵（6红球排列）(&D)"},
    {"mnuFuxj", "红球复7式旋转矩阵（7红+1蓝排列）(&F)", "红球复7式旋转矩阵（7红球排列）(&F)"},
    {"mnuLst", "红球复选组合排列（6红+1蓝排列）(&L)", "红球复选组合排列（6红球排列）(&L)"},
    {"mnuDtlst", "红球胆拖组合排列（6红+1蓝排列）(&S)", "红球胆拖组合排列（6红球排列）(&S)"},
};

// An entry that a later version brings stays disabled whatever the selection
// allows; once its feature is there, the selection decides.
void enableUnlessLater(QAction *action, bool enabled)
{
    // A null action is passed over, so callers may hand on a lookup that found nothing.
    if (action)
        action->setEnabled(enabled && !LaterFeature::isMarked(action));
}

// The drag refresh counts with six picks where the stability entries count
// with seven; "无穷大" means the same limit everywhere.
qint32 dragStopCount(int stability)
{
    if (stability == MainMenus::InfiniteStability)
        return MainMenus::InfiniteStability;
    // Worked out in floating point, then cut to a whole number: a stability of 100 gives 120, and
    // 3 gives 3.6, cut to 3.
    return qint32(6.0 / 100.0 * stability * 20.0);
}

const QString TicketCountOutOfRange =
    QStringLiteral("摇奖注数应在1到%1注之间，请重新设置。").arg(BoardSelection::TicketCapacity);

const QString HighPrompt = QStringLiteral(
    "请在下面填写需要选择的历史号码中高频（出现概率比较大）的号码的个数，软件将从高到底自动检索相应个数的号码并选号");
const QString LowPrompt = QStringLiteral(
    "请在下面填写需要选择的历史号码中低频（出现概率比较小）的号码的个数，软件将从高到底自动检索相应个数的号码并选号");

QString atLeastPrompt(int example)
{
    // The example is the number the input box proposes, 6 for red and 8 for blue; arg() fills both
    // places of %1 with it.
    return QStringLiteral("请在下面填写需要选择的遗漏次数高于的条件（比如填“%1”将选择遗漏次数大于或等于“%1”的号码），"
                          "软件将自动检索相应号码并选号")
        .arg(example);
}

const QString AtMostPrompt = QStringLiteral(
    "请在下面填写需要选择的遗漏次数低于的条件（比如填“3”将选择遗漏次数小于或等于“3”的号码），软件将自动检索相应号码并选号");

} // namespace

BoardController::BoardController(MainWindow &window, AppSession &session, QObject *parent)
    : QObject(parent), m_window(window), m_session(session)
{
    setObjectName(QStringLiteral("BoardController"));
    connectBoard();
    connectMenus();
    connectSimulation();
    // The board belongs to the session and may hold a selection before this object exists. No
    // signal announces that state, so it is shown once by hand; later changes arrive through the
    // connections made above.
    showSelection(BoardChange{});
    showBetText(board().betText());
}

BoardController::~BoardController()
{
    // The window is a child of the main window and would outlive this object, yet it works on the
    // SavedSelections held here. It has to go before the members are destroyed.
    if (m_templateWindow)
        delete m_templateWindow.data();
}

DrawRangeDialog *BoardController::rangeDialog() const
{
    // Null until a frequency pick has asked for a range, and again after the dialog was left
    // without accepting.
    return m_rangeDialog.data();
}

SelectionTemplateWindow *BoardController::templateWindow() const
{
    return m_templateWindow.data();
}

BoardSelection &BoardController::board() const
{
    // Hands out the session's own object, open to changes even from const methods.
    return m_session.board();
}

QAction *BoardController::entry(const QString &name) const
{
    return m_window.menuEntry(name);
}

QLabel *BoardController::label(const QString &name) const
{
    // Searches the number board panel only. showSelection() uses the result unchecked, so the
    // label names it asks for must exist on that panel.
    return m_window.board()->findChild<QLabel *>(name);
}

QString BoardController::profileFile(const QString &fileName) const
{
    // The user is asked for at each call, so the path follows a change of profile; do not keep it
    // across one.
    return ProgramFolder::profileFile(m_session.currentUser(), fileName);
}

int BoardController::redMax() const
{
    return m_session.redMax();
}

int BoardController::blueMax() const
{
    return m_session.blueMax();
}

void BoardController::makeMine(QAction *action)
{
    if (!action)
        return;
    // An entry that must start disabled has to be disabled after this call, as connectMenus() does
    // for the drag menu, the pick sizes and the drag counts.
    action->setStatusTip(QString());
    action->setEnabled(true);
}

// ------------------------------------------------------------------ wiring

void BoardController::connectBoard()
{
    NumberBoardPanel *panel = m_window.board();
    // Runs over all boxes of the panel, not just those of the present pool, so a later change of
    // pool needs no new connections.
    for (int n = 1; n <= NumberBoardPanel::RedNumbers; ++n) {
        QCheckBox *box = panel->redBox(n);
        box->installEventFilter(this);
        // The left button and the keyboard toggle through clicked(); the other
        // buttons arrive through the filter.
        connect(box, &QCheckBox::clicked, this, [this, n] { redReleased(n, Qt::LeftButton, QPoint()); });
    }
    // Blue boxes treat all mouse buttons alike: clicked() and the event filter both end in
    // blueReleased().
    for (int n = 1; n <= NumberBoardPanel::BlueNumbers; ++n) {
        QCheckBox *box = panel->blueBox(n);
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, n] { blueReleased(n); });
    }

    // The result is used unchecked: the six names below must belong to buttons of the panel.
    const auto button = [panel](const char *name) {
        auto *found = panel->findChild<QPushButton *>(QString::fromLatin1(name));
        found->setStatusTip(QString());
        found->setToolTip(QString());
        found->setEnabled(true);
        return found;
    };
    // The pool size is read when the button is clicked, not when it is connected, so a pool chosen
    // later is respected.
    connect(button("Command41"), &QPushButton::clicked, this, [this] { board().selectAllRed(redMax()); });
    connect(button("Command42"), &QPushButton::clicked, this, [this] { board().invertRed(redMax()); });
    connect(button("Command45"), &QPushButton::clicked, this, [this] { board().clearRed(); });
    connect(button("Command141"), &QPushButton::clicked, this, [this] { board().selectAllBlue(blueMax()); });
    connect(button("Command142"), &QPushButton::clicked, this, [this] { board().invertBlue(blueMax()); });
    connect(button("Command145"), &QPushButton::clicked, this, [this] { board().clearBlue(); });

    // The way back from the model: the commands only change the BoardSelection, and the display
    // follows from these two signals.
    connect(&board(), &BoardSelection::changed, this, &BoardController::showSelection);
    connect(&board(), &BoardSelection::betTextChanged, this, &BoardController::showBetText);
}

void BoardController::connectSimulation()
{
    SimulationController &simulation = m_window.simulationControl();
    // The flag says whether the trend chart goes too: a new pick size or red pool clears it, a new
    // blue pool keeps it. The simulation is the context object, so the connection ends with it.
    connect(this, &BoardController::simulationResetRequested, &simulation, [&simulation](bool clearTrendChart) {
        if (clearTrendChart)
            simulation.clearTrendChart();
        simulation.resetSimulation();
    });
    connect(this, &BoardController::simulationReady, &simulation, &SimulationController::showReady);
    connect(this, &BoardController::simulationUnavailable, &simulation, &SimulationController::showUnavailable);
}

void BoardController::connectMenus()
{
    MainMenus &menus = m_window.menus();

    // The banker popup's only entry acts on the number last clicked.
    QAction *banker = entry(QStringLiteral("mnuDan"));
    makeMine(banker);
    // The popup in redReleased() triggers this same action, so the menu and the right click share
    // one path.
    connect(banker, &QAction::triggered, this, [this] { board().toggleBanker(); });

    // 选号管理
    const QList<std::pair<const char *, void (BoardController::*)()>> selection = {
        {"mnuCall", &BoardController::mnuCall},       {"mnuSave", &BoardController::mnuSave},
        {"mnuCallAdd", &BoardController::mnuCallAdd}, {"mnuHihg", &BoardController::mnuHihg},
        {"mnuLow", &BoardController::mnuLow},         {"mnuYHigh", &BoardController::mnuYHigh},
        {"mnuYLow", &BoardController::mnuYLow},       {"mnuHihgB", &BoardController::mnuHihgB},
        {"mnuLowB", &BoardController::mnuLowB},       {"mnuYHighB", &BoardController::mnuYHighB},
        {"mnuYLowB", &BoardController::mnuYLowB},     {"mnusltmoban", &BoardController::openSelectionTemplates}};
    // Each method named in the table runs without arguments; the entry name alone decides the
    // command.
    for (const auto &[name, command] : selection) {
        QAction *action = entry(QString::fromLatin1(name));
        makeMine(action);
        connect(action, &QAction::triggered, this, command);
    }

    QAction *tickets = entry(QStringLiteral("mnuMilt"));
    connect(tickets, &QAction::triggered, this, &BoardController::mnuMilt);

    // 组号方式: acts when it opens.
    connect(menus.menu(QStringLiteral("mnuSl")), &QMenu::aboutToShow, this, &BoardController::refreshCombinationMenu);
    // Notes that the drag sub-menu was opened during this visit to the menu.
    // refreshCombinationMenu() clears the flag when the outer menu opens, and chooseDragCount()
    // asks for no workbench unless it is set.
    connect(menus.menu(QStringLiteral("mnuDantuo")), &QMenu::aboutToShow, this,
            [this] { board().DragMenuOpened = true; });
    // The pick sizes below hand the reds on in ascending order.
    connect(menus.menu(QStringLiteral("meuAgn")), &QMenu::aboutToShow, this, [this] { board().sortRedList(); });
    makeMine(entry(QStringLiteral("mnuDantuo")));
    // Disabled after makeMine(), which enables. refreshCombinationMenu() turns it on once there is
    // a banker.
    entry(QStringLiteral("mnuDantuo"))->setEnabled(false);
    for (int size = 6; size <= 16; ++size) {
        QAction *action = entry(indexed(QStringLiteral("meuDanxuan"), size));
        makeMine(action);
        // Stays off until enableSinglePickEntries() finds enough reds.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, size] { choosePickSize(size); });
    }
    for (int count = 1; count <= 16; ++count) {
        QAction *action = entry(indexed(QStringLiteral("mnuDtuo"), count));
        makeMine(action);
        action->setEnabled(false);
        // The true marks a choice by the player; enableSinglePickEntries() makes the same call
        // with false to set a default.
        connect(action, &QAction::triggered, this, [this, count] { chooseDragCount(count, true); });
    }

    // Pools.
    for (int pool = 28; pool <= 38; ++pool) {
        QAction *action = entry(indexed(QStringLiteral("meuS"), pool));
        makeMine(action);
        connect(action, &QAction::triggered, this, [this, pool] { chooseRedPool(pool); });
    }
    for (int pool = 12; pool <= 18; ++pool) {
        QAction *action = entry(indexed(QStringLiteral("mnuBlue"), pool));
        makeMine(action);
        connect(action, &QAction::triggered, this, [this, pool] { chooseBluePool(pool); });
    }
}

bool BoardController::eventFilter(QObject *watched, QEvent *event)
{
    // Handles only the release of a button other than the left one. Everything else, and a release
    // on an object that is not a number box, goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The left button is the box's own click (clicked()).
        if (mouse->button() != Qt::LeftButton) {
            NumberBoardPanel *panel = m_window.board();
            for (int n = 1; n <= NumberBoardPanel::RedNumbers; ++n) {
                if (watched == panel->redBox(n)) {
                    // A filter sees the event before the widget's own check for being enabled, so
                    // a disabled box has to be told apart here.
                    if (panel->redBox(n)->isEnabled())
                        redReleased(n, mouse->button(), mouse->globalPosition().toPoint());
                    // The release is used up even for a disabled box and does not reach it.
                    return true;
                }
            }
            for (int n = 1; n <= NumberBoardPanel::BlueNumbers; ++n) {
                if (watched == panel->blueBox(n)) {
                    if (panel->blueBox(n)->isEnabled())
                        blueReleased(n);
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------ the board

void BoardController::redReleased(int n, Qt::MouseButton button, const QPoint &globalPosition)
{
    BoardSelection &selection = board();
    if (button == Qt::RightButton) {
        // Must come before the popup: toggleBanker() takes no number and acts on the one clicked
        // last, which this call sets.
        selection.redRightClick(n);
        const int chosen = Dialogs::instance().popupChoice(&m_window, {BankerEntry}, globalPosition);
        // 0 is the place of the popup's single entry; with another answer the banker state is not
        // toggled.
        if (chosen == 0)
            entry(QStringLiteral("mnuDan"))->trigger();
    } else {
        selection.redClick(n);
    }
    // With a banker on the board the drag counts depend on the numbers of reds and bankers, so
    // they are brought up to date after the click instead of waiting for the menu to open.
    if (selection.bankerCount() > 0)
        enableSinglePickEntries();
}

void BoardController::blueReleased(int n)
{
    board().blueClick(n);
}

void BoardController::showSelection(const BoardChange &change)
{
    const BoardSelection &selection = board();
    // The boxes are redrawn for a sort as well; only the lists and counts below wait for another
    // kind of change.
    showBoxes();
    // A sort changes the places only; the lists show the new order with the next change.
    if (change.operation != BoardChange::Operation::RedSort) {
        label(QStringLiteral("Label100"))->setText(selection.redListText());
        label(QStringLiteral("Label5"))->setText(QString::number(selection.redCount()));
        label(QStringLiteral("Label8"))->setText(selection.bankerListText());
        label(QStringLiteral("Label19"))->setText(QString::number(selection.bankerCount()));
        label(QStringLiteral("Label3"))->setText(selection.blueListText());
        label(QStringLiteral("Label15"))->setText(QString::number(selection.blueCount()));
    }
    NumberBoardPanel *panel = m_window.board();
    panel->findChild<QPushButton *>(QStringLiteral("Command42"))->setEnabled(selection.redInvertEnabled());
    panel->findChild<QPushButton *>(QStringLiteral("Command142"))->setEnabled(selection.blueInvertEnabled());

    // The selection went back to its default pick size, so the menu tick must move to 6 to agree
    // with it.
    if (change.pickSizeReset) {
        m_window.menus().tickOnly(MainMenus::pickSizeEntries(), QStringLiteral("meuDanxuan(6)"));
        // The basic wheels need a red selection again.
        for (int size = 8; size <= 16; ++size)
            if (QAction *wheel = entry(indexed(QStringLiteral("meuRtxz"), size)))
                wheel->setEnabled(false);
    }
}

void BoardController::showBoxes()
{
    const BoardSelection &selection = board();
    NumberBoardPanel *panel = m_window.board();
    // Qt has already toggled a clicked box before clicked() arrives. Setting each box from the
    // selection gives the selection the last word.
    for (int n = 1; n <= NumberBoardPanel::RedNumbers; ++n) {
        QCheckBox *box = panel->redBox(n);
        // setChecked() sends toggled() when the state changes; blocked, so that redrawing the
        // board is not heard as an action of the player.
        const QSignalBlocker quiet(box);
        box->setChecked(selection.redBoxChecked(n));
    }
    for (int n = 1; n <= NumberBoardPanel::BlueNumbers; ++n) {
        QCheckBox *box = panel->blueBox(n);
        const QSignalBlocker quiet(box);
        box->setChecked(selection.blueBoxChecked(n));
    }
}

void BoardController::showBetText(const QString &text)
{
    m_window.statusPanel(3)->setText(text);
}

// ------------------------------------------------------------------ 组号方式

void BoardController::refreshCombinationMenu()
{
    BoardSelection &selection = board();
    // The outer menu opens before its sub-menus, so after this the flag is true only if the drag
    // sub-menu was opened in the same visit.
    selection.DragMenuOpened = false;
    const bool withBlue = selection.blueCount() > 0;
    for (const CaptionPair &pair : CombinationCaptions)
        if (QAction *action = entry(QString::fromLatin1(pair.name)))
            action->setText(QString::fromUtf8(withBlue ? pair.withBlue : pair.redOnly));

    const int reds = selection.redCount();
    const int bankers = selection.bankerCount();
    // The mode follows the banker count here, each time the menu opens; enableSinglePickEntries()
    // at the end relies on it.
    if (bankers != 0) {
        selection.BankerMode = true;
        entry(QStringLiteral("mnuDantuo"))->setEnabled(true);
        enableUnlessLater(entry(QStringLiteral("mnuDtxj")), true);
    } else {
        selection.BankerMode = false;
        entry(QStringLiteral("mnuDantuo"))->setEnabled(false);
        enableUnlessLater(entry(QStringLiteral("mnuDtxj")), false);
        entry(QStringLiteral("meuAgn"))->setEnabled(reds > 6);
    }
    enableUnlessLater(entry(QStringLiteral("mnuLst")), reds > 6);
    // Reds and bankers are counted apart: 5 reds and 2 bankers make 7 and enable this entry, while
    // mnuLst, which looks at the 5 reds alone, stays off.
    enableUnlessLater(entry(QStringLiteral("mnuDtlst")), reds + bankers > 6 && bankers > 0);
    enableUnlessLater(entry(QStringLiteral("mnu8Lst")), reds > 7);
    // Seven bankers would leave no place for a drag number: an empty table.
    enableUnlessLater(entry(QStringLiteral("mnuDt8lst")), reds + bankers > 7 && bankers > 0 && bankers <= 6);
    // Has to run last, because it reads the BankerMode set above.
    enableSinglePickEntries();
}

void BoardController::enableSinglePickEntries()
{
    BoardSelection &selection = board();
    const int reds = selection.redCount();
    const int bankers = selection.bankerCount();
    // With 9 reds the sizes 6 to 9 are enabled; with 5 or fewer, none.
    for (int size = 6; size <= 16; ++size)
        entry(indexed(QStringLiteral("meuDanxuan"), size))->setEnabled(reds >= 6 && size <= std::min(reds, 16));
    // Without reds the pick size, the stop count and the drag entries keep their last values.
    if (reds == 0)
        return;
    if (!selection.BankerMode) {
        // Only an unset size gets the default of 6; a size the player has chosen is kept.
        if (selection.PickSize == 0)
            selection.PickSize = 6;
        m_window.setSimulationStopCount(dragStopCount(m_window.stabilityFactor()));
        return;
    }
    // Six bankers leave no place for a drag number.
    if (bankers >= 6)
        return;
    // Bankers and drag numbers together fill six places: 2 bankers leave 4 to pick.
    selection.PickSize = 6 - bankers;
    readStabilityForDrags();
    // With 2 bankers and 5 reds just the counts 4 and 5 are enabled: fewer would not fill the six
    // places, more would exceed the reds.
    for (int count = 1; count <= 16; ++count)
        entry(indexed(QStringLiteral("mnuDtuo"), count))->setEnabled(count >= 6 - bankers && count <= reds);
    // Takes the smallest valid count as the default, with its tick and a reset simulation; false
    // keeps it from asking for a workbench.
    chooseDragCount(selection.PickSize, false);
    if (reds + bankers > 6 && selection.blueCount() > 0)
        selection.refreshBetCount();
}

void BoardController::readStabilityForDrags()
{
    // Starts from the stored setting, not from the value now in the window; a profile without the
    // entry reads as 100.
    const QString stored =
        SettingsStore::forProfile(m_session.currentUser()).value(ProfileSection, QStringLiteral("Wd"), QStringLiteral("100"));
    // A stored text that is not a 16-bit whole number also falls back to 100.
    m_window.setStabilityFactor(TextNumbers::strictInt16(stored).value_or(100));
    m_window.setSimulationStopCount(dragStopCount(m_window.stabilityFactor()));
    const QList<int> values = MainMenus::stabilityValues();
    // The values and the entry names are parallel lists, matched by position. A stored value
    // outside the list is still used, but no tick moves.
    const qsizetype chosen = values.indexOf(int(m_window.stabilityFactor()));
    if (chosen >= 0)
        m_window.menus().tickOnly(MainMenus::stabilityEntries(), MainMenus::stabilityEntries().at(chosen));
}

void BoardController::applyPickSize(int size, const QString &entryPrefix)
{
    BoardSelection &selection = board();
    // The old simulation is reset before the new size is set, so that its result is not carried
    // over to another pick size.
    emit simulationResetRequested(true);
    QStringList group;
    // The two groups start at different numbers: pick sizes run from 6 to 16, drag counts from 1
    // to 16.
    const int first = entryPrefix == QLatin1String("meuDanxuan") ? 6 : 1;
    for (int index = first; index <= 16; ++index)
        group << indexed(entryPrefix, index);
    m_window.menus().tickOnly(group, indexed(entryPrefix, size));
    selection.PickSize = size;
    // With more reds than places there is something to draw, so the simulation is made ready: 6
    // out of 8 goes this way, 6 out of 6 does not.
    if (size < selection.redCount()) {
        emit simulationReady();
        return;
    }
    emit simulationUnavailable();
    // The ticked reds are the result already; places beyond the ticked reds
    // hold nothing to hand on.
    selection.SimResult.fill(0);
    // The red list counts from 1, the result from 0, hence i + 1. With size 6 and 5 reds, places 0
    // to 4 are filled and place 5 keeps its 0.
    for (int i = 0; i < size && i < selection.redCount() && i < BoardSelection::SimResultSize; ++i)
        selection.SimResult[std::size_t(i)] = selection.redList()[std::size_t(i + 1)];
}

void BoardController::choosePickSize(int size)
{
    BoardSelection &selection = board();
    // Comes first: when the size takes in all reds, it is this call that fills the SimResult which
    // the flag below puts to use.
    applyPickSize(size, QStringLiteral("meuDanxuan"));
    if (size >= selection.redCount()) {
        selection.UseSimResult = true;
        emit workbenchRequested(selection.blueCount() > 0 ? Workbench::MultiPick : Workbench::MultiPickRedOnly);
    }
    // The bet count is worked out anew only for more than six reds and bankers together and at
    // least one blue; otherwise it is left as it is.
    if (selection.bankerCount() + selection.redCount() > 6 && selection.blueCount() > 0)
        selection.refreshBetCount();
}

void BoardController::chooseDragCount(int count, bool fromMenu)
{
    BoardSelection &selection = board();
    applyPickSize(count, QStringLiteral("mnuDtuo"));
    // Stricter than for pick sizes: the count must equal the number of reds and come from the drag
    // menu itself. The default set by enableSinglePickEntries() therefore opens nothing.
    if (fromMenu && count == selection.redCount() && selection.DragMenuOpened)
        emit workbenchRequested(selection.blueCount() > 0 ? Workbench::BankerDrag : Workbench::BankerDragRedOnly);
    if (selection.bankerCount() + selection.redCount() > 6 && selection.blueCount() > 0)
        selection.refreshBetCount();
}

void BoardController::mnuMilt()
{
    const std::optional<QString> answer = Dialogs::instance().input(
        &m_window, QStringLiteral("请输入单词摇奖生成注数！"), QStringLiteral("摇奖注数设置"), QStringLiteral("1"));
    // Cancel and an answer that is not a number both end up empty here and get the same message.
    const std::optional<double> typed = answer ? TextNumbers::strict(*answer) : std::nullopt;
    if (!typed) {
        Dialogs::instance().message(&m_window, InputMessages::NotAWholeNumber, InputMessages::Title);
        return;
    }
    // The ticket list has places 1..11520; a count outside them would store
    // nothing, or hand generation an empty list.
    const std::optional<int16_t> count = TextNumbers::toInt16(*typed);
    // An empty count means the number did not convert to 16 bits; it is refused with the same text
    // as one outside the range.
    if (!count || *count < 1 || *count > BoardSelection::TicketCapacity) {
        Dialogs::instance().message(&m_window, TicketCountOutOfRange, InputMessages::Title);
        return;
    }
    board().requestTickets(*count);
}

// ------------------------------------------------------------------ pools

void BoardController::chooseRedPool(int pool) { choosePool(BallColour::Red, pool); }
void BoardController::chooseBluePool(int pool) { choosePool(BallColour::Blue, pool); }

void BoardController::choosePool(BallColour colour, int pool)
{
    const bool red = colour == BallColour::Red;
    m_window.menus().tickOnly(red ? MainMenus::redPoolEntries() : MainMenus::bluePoolEntries(),
                              indexed(red ? QStringLiteral("meuS") : QStringLiteral("mnuBlue"), pool));
    // The session is changed before the board and the history store are told, because both are
    // given the sizes read back from it.
    if (red)
        m_session.setRedMax(qint16(pool));
    else
        m_session.setBlueMax(qint16(pool));
    SettingsStore store = SettingsStore::forProfile(m_session.currentUser());
    store.setValue(ProfileSection, red ? QStringLiteral("Bitnum") : QStringLiteral("BitnumB"), QString::number(pool));
    // Written out at once, so that the choice does not depend on a later save.
    store.sync();
    // Only the red pool clears the simulation's trend chart.
    emit simulationResetRequested(red);
    m_window.board()->enablePools(m_session.redMax(), m_session.blueMax());
    // Both sizes are passed together, the unchanged one included.
    m_window.historyStore().setPools(m_session.redMax(), m_session.blueMax());
}

// ------------------------------------------------------------------ automatic picks

void BoardController::mnuHihg() { pickByFrequency(BallColour::Red, FrequencyPicker::Order::MostFrequent); }
void BoardController::mnuLow() { pickByFrequency(BallColour::Red, FrequencyPicker::Order::LeastFrequent); }
void BoardController::mnuHihgB() { pickByFrequency(BallColour::Blue, FrequencyPicker::Order::MostFrequent); }
void BoardController::mnuLowB() { pickByFrequency(BallColour::Blue, FrequencyPicker::Order::LeastFrequent); }
void BoardController::mnuYHigh() { pickByOmission(BallColour::Red, OmissionPicker::Test::AtLeast); }
void BoardController::mnuYLow() { pickByOmission(BallColour::Red, OmissionPicker::Test::AtMost); }
void BoardController::mnuYHighB() { pickByOmission(BallColour::Blue, OmissionPicker::Test::AtLeast); }
void BoardController::mnuYLowB() { pickByOmission(BallColour::Blue, OmissionPicker::Test::AtMost); }

void BoardController::pickByFrequency(BallColour colour, FrequencyPicker::Order order)
{
    const bool most = order == FrequencyPicker::Order::MostFrequent;
    // The proposal is 10, except for the least frequent blues, where it is 3.
    const QString proposal = !most && colour == BallColour::Blue ? QStringLiteral("3") : QStringLiteral("10");
    const std::optional<QString> answer =
        Dialogs::instance().input(&m_window, most ? HighPrompt : LowPrompt,
                                  most ? QStringLiteral("高频选号") : QStringLiteral("低频选号"), proposal);
    // Cancel ends the command; an answer that is no number asks for none.
    if (!answer)
        return;
    const int wanted = TextNumbers::strictInt16(*answer).value_or(0);
    const int pool = colour == BallColour::Red ? redMax() : blueMax();
    try {
        // A connection of this command's own, opened only after the player has answered. A failure
        // to open it or to read from it lands in the handler below.
        Database history(m_window.historyStore().historyDatabasePath());
        const auto [firstIssue, lastIssue] = FrequencyPicker::issueSpan(history);
        const DrawRange range = chooseRange(firstIssue, lastIssue);
        FrequencyPicker picker(history);
        // The ranking covers the draws of the chosen range; the wanted count and the pool size
        // then go to tick() along with it.
        FrequencyPicker::tick(board(), colour, picker.ranking(colour, order, range, pool), wanted, pool);
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

DrawRange BoardController::chooseRange(qint32 firstIssue, qint32 lastIssue)
{
    // Loaded on first use, then only hidden: the choice stays for the next pick.
    if (!m_rangeDialog)
        m_rangeDialog = new DrawRangeDialog(firstIssue, lastIssue, &m_window);
    if (m_rangeDialog->exec() == QDialog::Accepted)
        return m_rangeDialog->range();
    // The close box unloads it; a freshly loaded dialog counts all draws.
    delete m_rangeDialog.data();
    // Leaving the dialog does not cancel the pick; the command goes on with this default range.
    return DrawRange{};
}

void BoardController::pickByOmission(BallColour colour, OmissionPicker::Test test)
{
    const bool atLeast = test == OmissionPicker::Test::AtLeast;
    const bool red = colour == BallColour::Red;
    // The proposals match the examples in the prompts: 6 for red and 8 for blue with "at least", 3
    // for both with "at most".
    const QString proposal = atLeast ? (red ? QStringLiteral("6") : QStringLiteral("8")) : QStringLiteral("3");
    const std::optional<QString> answer =
        Dialogs::instance().input(&m_window, atLeast ? atLeastPrompt(red ? 6 : 8) : AtMostPrompt,
                                  atLeast ? QStringLiteral("高次遗漏选号") : QStringLiteral("低次遗漏选号"), proposal);
    // Cancel ends the command: it must never tick the whole pool as a bound of 0 would.
    if (!answer)
        return;
    const int bound = TextNumbers::strictInt16(*answer).value_or(0);
    try {
        Database history(m_window.historyStore().historyDatabasePath());
        // The omissions of the newest draw are read first; the test, the bound and the pool size
        // of the same colour then decide what is ticked.
        OmissionPicker::tick(board(), colour, OmissionPicker::newestOmissions(history, colour), test, bound,
                             red ? redMax() : blueMax());
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

void BoardController::reportDatabaseFailure(const QString &what)
{
    // Shows the message and returns: the command that failed ends, the program runs on.
    Dialogs::instance().message(&m_window, QStringLiteral("数据库读写错误：%1").arg(what), QStringLiteral("数据库错误"),
                                Dialogs::Ok, Dialogs::Icon::Critical);
}

// ------------------------------------------------------------------ saved selections

SavedSelections &BoardController::savedSelections()
{
    // The path follows the current user, and a different path replaces the object. While the
    // template window is open it is kept, since that window holds a reference to it which
    // replacing would leave dangling.
    const QString path = profileFile(QStringLiteral("numsave.mdb"));
    // The template window keeps using the one it was given.
    if (!m_saved || (m_saved->path() != path && !m_templateWindow))
        m_saved = std::make_unique<SavedSelections>(path);
    return *m_saved;
}

void BoardController::mnuSave()
{
    const std::optional<QString> answer = Dialogs::instance().input(
        &m_window, QStringLiteral("请输入本次选号结果的名字："), QStringLiteral("选号结果保存"),
        SavedSelections::stampedName(QStringLiteral("选号保存于"), DisplayFormats::now()));
    // Cancel and an empty name both save nothing, and the database is not opened for them.
    if (!answer || answer->isEmpty())
        return;
    SavedSelections &saved = savedSelections();
    QString problem;
    // Has to succeed before save(); the reason for a failure comes back as text, not as an
    // exception.
    if (!saved.open(&problem)) {
        reportDatabaseFailure(problem);
        return;
    }
    try {
        saved.save(*answer, board());
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

void BoardController::mnuCall()
{
    recall(true);
}

void BoardController::mnuCallAdd()
{
    recall(false);
}

void BoardController::recall(bool inPlace)
{
    SavedSelections &saved = savedSelections();
    QString problem;
    if (!saved.open(&problem)) {
        reportDatabaseFailure(problem);
        return;
    }
    const int chosen = SavedSelectionsBrowser::choose(&m_window, saved);
    // 0 means that nothing was chosen; the board stays as it is.
    if (chosen == 0)
        return;
    if (inPlace)
        saved.recallInPlace(board(), chosen);
    else
        saved.recallAdding(board(), chosen);
}

// ------------------------------------------------------------------ selection template

void BoardController::openSelectionTemplates()
{
    // At most one template window exists: an open one is brought to the front, and its contents
    // are not loaded again.
    if (m_templateWindow) {
        m_templateWindow->show();
        m_templateWindow->raise();
        m_templateWindow->activateWindow();
        return;
    }
    SavedSelections &saved = savedSelections();
    // The result is not needed here: the window is built either way, and runTemplate() tries to
    // open the file again and checks whether it is open.
    saved.open();
    auto *window = new SelectionTemplateWindow(profileFile(QStringLiteral("filnum.mdb")), saved, &m_window);
    // A window that cannot load ends the program through the main window. It is deleted first and
    // was never stored, so m_templateWindow stays null.
    if (!window->load()) {
        delete window;
        m_window.saveResultAndExit();
        return;
    }
    connect(window, &SelectionTemplateWindow::runRequested, this, &BoardController::runTemplate);
    // Stored only after a successful load. From here on savedSelections() keeps its object until
    // the window is gone.
    m_templateWindow = window;
    window->show();
}

void BoardController::runTemplate(const QList<SelectionTemplateStep> &steps)
{
    // While the template window is open this is the very object that window works with.
    SavedSelections &saved = savedSelections();
    saved.open();
    try {
        Database history(m_window.historyStore().historyDatabasePath());
        SelectionTemplates::Sources sources;
        // Points to the local connection, so the sources are valid only until the end of this
        // block.
        sources.history = &history;
        // Null tells the run that there are no saved selections to draw on; a file that did not
        // open does not stop the template here.
        sources.saved = saved.isOpen() ? &saved : nullptr;
        sources.redMax = redMax();
        sources.blueMax = blueMax();
        SelectionTemplates::run(steps, board(), sources);
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}
