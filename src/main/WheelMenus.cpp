#include "main/WheelMenus.h"

#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "data/ProgramFolder.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "platform/Dialogs.h"
#include "wheels/WheelDatabase.h"
#include "wheels/WheelTickets.h"
#include "wheels/WheelTicketsWindow.h"
#include "workbench/WorkbenchLauncher.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

QString indexed(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

QString twoDigits(int count)
{
    return WheelTickets::twoDigits(count);
}

struct CodedItem
{
    const char *name;
    int code;
    const char *designCaption;
    const char *accessKey;   // the key the item keeps once captioned with its bets
};

// Menu order; the seven-red menu probes in this order, the super menu in its own.
const CodedItem SuperItems[] = {
    {"mnuRt54", 54, "红球中5保4(&F)", "(&F)"}, {"mnuRt55", 55, "红球中5保5(&V)", "(&V)"},
    {"mnuRt64", 64, "红球中6保4(&X)", "(&O)"}, {"mnuRt65", 65, "红球中6保5(&I)", "(&I)"},
    {"mnuRt74", 74, "红球中7保4(&U)", "(&N)"}, {"mnuRt75", 75, "红球中7保5(&E)", "(&E)"},
    {"mnuRt76", 76, "红球中7保6(&S)", "(&S)"},
};

const CodedItem SevenRedItems[] = {
    {"mnuRtF44", 44, "中4保4(&U)", "(&U)"}, {"mnuRtF54", 54, "中5保4(&F)", "(&F)"},
    {"mnuRtF64", 64, "中6保4(&O)", "(&O)"}, {"mnuRtF74", 74, "中7保4(&N)", "(&N)"},
    {"mnuRtF55", 55, "中5保5(&V)", "(&V)"}, {"mnuRtF65", 65, "中6保5(&I)", "(&I)"},
    {"mnuRtF75", 75, "中7保5(&E)", "(&E)"}, {"mnuRtF66", 66, "中6保6(&X)", "(&X)"},
    {"mnuRtF76", 76, "中7保6(&S)", "(&S)"},
};

struct BankerDragItem
{
    int index;
    int code;
    const char *designCaption;
    const char *accessKey;
};

const BankerDragItem BankerDragItems[] = {
    {3, 44, "红球中4保4(&U)", "(&U)"},
    {4, 54, "红球中5保4(&F)", "(&F)"},
    {5, 55, "红球中5保5(&V)", "(&V)"},
    {6, 65, "红球中6保5(&I)", "(&I)"},
};

constexpr int FirstBasic = 8;
constexpr int LastBasic = 16;
constexpr int FirstExtended = 8;
constexpr int LastExtended = 18;

QList<int> extendedCodes(int reds)
{
    if (reds == 8)
        return {76};
    if (reds == 9)
        return {55, 76};
    return {44, 54, 55, 64, 65, 76};
}

QString extendedCaption(int code)
{
    switch (code) {
    case 44: return QStringLiteral("红球中4保4(&U)");
    case 54: return QStringLiteral("红球中5保4(&O)");
    case 55: return QStringLiteral("红球中5保5(&V)");
    case 64: return QStringLiteral("红球中6保4(&R)");
    case 65: return QStringLiteral("红球中6保5(&I)");
    default: return QStringLiteral("红球中7保6(&S)");
    }
}

QString extendedItemName(int reds, int code)
{
    return QStringLiteral("mnuKjz") + twoDigits(reds) + QString::number(code);
}

QList<WheelMapper::WheelRow> wheelRows(const QList<QList<int>> &stored)
{
    QList<WheelMapper::WheelRow> rows;
    rows.reserve(stored.size());
    for (const QList<int> &positions : stored) {
        WheelMapper::WheelRow row{};
        for (int k = 0; k < std::min<int>(int(positions.size()), int(row.size())); ++k)
            row[size_t(k)] = positions.at(k);
        rows.append(row);
    }
    return rows;
}

} // namespace

WheelMenus::WheelMenus(MainWindow &window, AppSession &session, WorkbenchLauncher &workbenches, QObject *parent)
    : QObject(parent), m_window(window), m_session(session), m_workbenches(workbenches)
{
    setObjectName(QStringLiteral("WheelMenus"));
    buildBasicMenu();
    buildExtendedMenu();
    buildSuperMenu();
    buildBankerDragMenu();
    buildSevenRedMenu();

    MainMenus &menus = m_window.menus();
    connect(menus.menu(QStringLiteral("mnuSl")), &QMenu::aboutToShow, this, &WheelMenus::refresh);
    connect(menus.menu(QStringLiteral("mnuRt")), &QMenu::aboutToShow, this, &WheelMenus::openBasicMenu);
    connect(menus.menu(QStringLiteral("mnuExra")), &QMenu::aboutToShow, this, &WheelMenus::openExtendedMenu);
    connect(menus.menu(QStringLiteral("mnuQnjz")), &QMenu::aboutToShow, this, &WheelMenus::openSuperMenu);
    connect(menus.menu(QStringLiteral("mnuFuxj")), &QMenu::aboutToShow, this, &WheelMenus::openSevenRedMenu);
    connect(menus.menu(QStringLiteral("mnuDtxj")), &QMenu::aboutToShow, this, &WheelMenus::openBankerDragMenu);
    connect(&board(), &BoardSelection::changed, this, [this](const BoardChange &change) {
        // A sort moves places only; what the wheels yield stays the same.
        if (change.operation != BoardChange::Operation::RedSort)
            scheduleRefresh();
    });
    refresh();
}

WheelMenus::~WheelMenus() = default;

BoardSelection &WheelMenus::board() const
{
    return m_session.board();
}

QAction *WheelMenus::item(const QString &name) const
{
    return m_items.value(name);
}

QMenu *WheelMenus::subMenu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *WheelMenus::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(false);
    m_items.insert(name, action);
    return action;
}

// ------------------------------------------------------------------ building

void WheelMenus::buildBasicMenu()
{
    QMenu *menu = m_window.menus().menu(QStringLiteral("mnuRt"));
    const QString keys = QStringLiteral("EITVWRUFS");
    for (int reds = FirstBasic; reds <= LastBasic; ++reds) {
        QAction *action = addItem(menu, indexed(QStringLiteral("meuRtxz"), reds),
                                  QStringLiteral("红球%1数选6中5(&%2)").arg(reds).arg(keys.at(reds - FirstBasic)));
        connect(action, &QAction::triggered, this, &WheelMenus::chooseBasic);
    }
}

void WheelMenus::buildExtendedMenu()
{
    QMenu *menu = m_window.menus().menu(QStringLiteral("mnuExra"));
    const QString keys = QStringLiteral("ENTLWRUVXSG");
    for (int reds = FirstExtended; reds <= LastExtended; ++reds) {
        QMenu *sub = menu->addMenu(QStringLiteral("红球%1数选扩展矩阵(&%2)").arg(reds).arg(keys.at(reds - FirstExtended)));
        const QString name = indexed(QStringLiteral("mnukzjz"), reds);
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        sub->menuAction()->setEnabled(false);
        m_menus.insert(name, sub);
        for (int code : extendedCodes(reds)) {
            QAction *action = addItem(sub, extendedItemName(reds, code), extendedCaption(code));
            connect(action, &QAction::triggered, this, [this, reds, code] { chooseExtended(reds, code); });
        }
    }
}

void WheelMenus::buildSuperMenu()
{
    QMenu *menu = m_window.menus().menu(QStringLiteral("mnuQnjz"));
    for (const CodedItem &entry : SuperItems) {
        QAction *action =
            addItem(menu, QString::fromLatin1(entry.name), QString::fromUtf8(entry.designCaption));
        const int code = entry.code;
        connect(action, &QAction::triggered, this, [this, code] { chooseSuper(code); });
    }
}

void WheelMenus::buildSevenRedMenu()
{
    QMenu *menu = m_window.menus().menu(QStringLiteral("mnuFuxj"));
    for (const CodedItem &entry : SevenRedItems) {
        QAction *action =
            addItem(menu, QString::fromLatin1(entry.name), QString::fromUtf8(entry.designCaption));
        const int code = entry.code;
        connect(action, &QAction::triggered, this, [this, code] { chooseSevenRed(code); });
    }
}

void WheelMenus::buildBankerDragMenu()
{
    QMenu *menu = m_window.menus().menu(QStringLiteral("mnuDtxj"));
    for (const BankerDragItem &entry : BankerDragItems) {
        QAction *action = addItem(menu, indexed(QStringLiteral("mnuZb"), entry.index),
                                  QString::fromUtf8(entry.designCaption));
        const int code = entry.code;
        connect(action, &QAction::triggered, this, [this, code] { chooseBankerDrag(code); });
    }
}

// ------------------------------------------------------------------ refreshing

void WheelMenus::scheduleRefresh()
{
    // A template or a pick ticks many numbers in a row; one look at the
    // databases after the last of them is enough.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            refresh();
    });
}

void WheelMenus::refresh()
{
    m_refreshPending = false;
    refreshBasic();
    refreshExtended();
    refreshSuper();
    refreshSevenRed();
    refreshBankerDrag();
}

QList<int> WheelMenus::sortedReds() const
{
    QList<int> reds;
    for (int n : board().reds())
        reds.append(n);
    std::sort(reds.begin(), reds.end());
    return reds;
}

QString WheelMenus::superStem() const
{
    return twoDigits(board().redCount());
}

QString WheelMenus::bankerDragStem() const
{
    const BoardSelection &selection = board();
    return QStringLiteral("%1%2%3")
        .arg(selection.bankerCount())
        .arg(6)
        .arg(selection.redCount() + selection.bankerCount());
}

void WheelMenus::refreshBasic()
{
    const int reds = board().redCount();
    WheelDatabase database(WheelFamily::Basic);
    for (int count = FirstBasic; count <= LastBasic; ++count)
        m_items.value(indexed(QStringLiteral("meuRtxz"), count))
            ->setEnabled(count == reds && database.rowCount(WheelCatalogue::basicTableName(count)) > 0);
}

void WheelMenus::refreshExtended()
{
    const int reds = board().redCount();
    WheelDatabase database(WheelFamily::Extended);
    for (int count = FirstExtended; count <= LastExtended; ++count) {
        bool any = false;
        for (int code : extendedCodes(count)) {
            const bool available =
                count == reds && database.rowCount(WheelCatalogue::extendedTableName(count, code)) > 0;
            m_items.value(extendedItemName(count, code))->setEnabled(available);
            any = any || available;
        }
        m_menus.value(indexed(QStringLiteral("mnukzjz"), count))->menuAction()->setEnabled(any);
    }
}

void WheelMenus::refreshSuper()
{
    const BoardSelection &selection = board();
    WheelDatabase database(WheelFamily::Super);
    for (const CodedItem &entry : SuperItems) {
        QAction *action = m_items.value(QString::fromLatin1(entry.name));
        const int rows = database.rowCount(superStem() + QString::number(entry.code));
        action->setEnabled(rows > 0);
        // A disabled item keeps the caption it had.
        if (rows > 0)
            action->setText(WheelTickets::superCaption(selection.redCount(), WheelTickets::guarantee(entry.code), rows,
                                                       selection.blueCount(), QString::fromLatin1(entry.accessKey)));
    }
}

void WheelMenus::refreshSevenRed()
{
    const BoardSelection &selection = board();
    WheelDatabase database(WheelFamily::SevenRed);
    for (const CodedItem &entry : SevenRedItems) {
        QAction *action = m_items.value(QString::fromLatin1(entry.name));
        const int rows = database.rowCount(superStem() + QString::number(entry.code));
        action->setEnabled(rows > 0);
        if (rows > 0)
            action->setText(WheelTickets::sevenRedCaption(selection.redCount(), WheelTickets::guarantee(entry.code),
                                                          rows, selection.blueCount(),
                                                          QString::fromLatin1(entry.accessKey)));
    }
}

void WheelMenus::refreshBankerDrag()
{
    const BoardSelection &selection = board();
    WheelDatabase database(WheelFamily::BankerDrag);
    for (const BankerDragItem &entry : BankerDragItems) {
        QAction *action = m_items.value(indexed(QStringLiteral("mnuZb"), entry.index));
        const int rows =
            selection.bankerCount() > 0 ? database.rowCount(bankerDragStem() + QString::number(entry.code)) : -1;
        action->setEnabled(rows > 0);
        if (rows > 0)
            action->setText(WheelTickets::bankerDragCaption(selection.bankerCount(), selection.redCount(),
                                                            WheelTickets::guarantee(entry.code), rows,
                                                            selection.blueCount(),
                                                            QString::fromLatin1(entry.accessKey)));
    }
}

// Opening a wheel menu sorts the reds first: the wheel's positions count the
// chosen reds from the smallest.

void WheelMenus::openBasicMenu()
{
    board().sortRedList();
    refreshBasic();
}

void WheelMenus::openExtendedMenu()
{
    board().sortRedList();
    refreshExtended();
}

void WheelMenus::openSuperMenu()
{
    board().sortRedList();
    refreshSuper();
}

void WheelMenus::openSevenRedMenu()
{
    board().sortRedList();
    refreshSevenRed();
}

void WheelMenus::openBankerDragMenu()
{
    board().sortRedList();
    refreshBankerDrag();
}

// ------------------------------------------------------------------ commands

void WheelMenus::tell(const QString &text)
{
    Dialogs::instance().message(&m_window, text, QString(), Dialogs::Ok, Dialogs::Icon::Warning);
}

QList<QList<int>> WheelMenus::readUsableWheel(WheelFamily family, const QString &table, int available)
{
    WheelDatabase database(family);
    const QList<QList<int>> rows = database.rows(table);
    if (rows.isEmpty()) {
        QString text = QStringLiteral("无法打开旋转矩阵“%1”（%2）。请检查程序目录中的旋转矩阵数据库。")
                           .arg(table, WheelFiles::databaseName(family));
        if (!database.error().isEmpty())
            text += QLatin1Char('\n') + database.error();
        tell(text);
        return {};
    }
    const QString problem = WheelTickets::positionProblem(rows, WheelCatalogue::positionColumns(family), available);
    if (!problem.isEmpty()) {
        tell(problem);
        return {};
    }
    return rows;
}

void WheelMenus::handOverSixNumberWheel(WheelHandOver handOver)
{
    m_handOver = std::move(handOver);
    m_workbenches.openWheel(m_handOver);
}

void WheelMenus::chooseBasic()
{
    board().sortRedList();
    const int reds = board().redCount();
    // The workbench reads the basic wheel itself; it is read here only to
    // make sure it fits the chosen reds.
    if (readUsableWheel(WheelFamily::Basic, WheelCatalogue::basicTableName(reds), reds).isEmpty())
        return;
    handOverSixNumberWheel(WheelHandOver{});
}

void WheelMenus::chooseExtended(int reds, int code)
{
    board().sortRedList();
    const QList<QList<int>> rows =
        readUsableWheel(WheelFamily::Extended, WheelCatalogue::extendedTableName(reds, code), board().redCount());
    if (rows.isEmpty())
        return;
    handOverSixNumberWheel(WheelHandOver{true, wheelRows(rows), false, {}});
}

void WheelMenus::chooseSuper(int code)
{
    board().sortRedList();
    const QList<QList<int>> rows =
        readUsableWheel(WheelFamily::Super, superStem() + QString::number(code), board().redCount());
    if (rows.isEmpty())
        return;
    handOverSixNumberWheel(WheelHandOver{true, wheelRows(rows), false, {}});
}

void WheelMenus::chooseBankerDrag(int code)
{
    BoardSelection &selection = board();
    selection.sortRedList();
    // The drag numbers ascending, then the bankers in the order they were marked.
    QList<int> numbers = sortedReds();
    for (int banker : selection.bankers())
        numbers.append(banker);
    const QList<QList<int>> rows =
        readUsableWheel(WheelFamily::BankerDrag, bankerDragStem() + QString::number(code), int(numbers.size()));
    if (rows.isEmpty())
        return;
    handOverSixNumberWheel(WheelHandOver{true, wheelRows(rows), true, numbers});
}

void WheelMenus::chooseSevenRed(int code)
{
    BoardSelection &selection = board();
    selection.sortRedList();
    const QList<QList<int>> rows =
        readUsableWheel(WheelFamily::SevenRed, superStem() + QString::number(code), selection.redCount());
    if (rows.isEmpty())
        return;
    QList<int> blues;
    for (int blue : selection.blues())
        blues.append(blue);
    const HistoryCache &history = m_session.history();
    const PrintTarget target{ProgramFolder::profileFolder(m_session.currentUser()),
                             history.issue(history.drawCount())};
    WheelTicketsWindow listing(WheelTickets(rows, sortedReds(), blues), target, m_session.printPerLine(), &m_window);
    Q_EMIT listingOpened(&listing);
    listing.exec();
}
