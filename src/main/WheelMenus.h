#pragma once

#include "wheels/WheelCatalogue.h"
#include "workbench/GenerationRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class AppSession;
class BoardSelection;
class MainWindow;
class QAction;
class QMenu;
class WheelTicketsWindow;
class WorkbenchLauncher;

// The five wheel menus under "组号方式(&M)": their items, captioned with what
// each wheel yields for the board as it stands and enabled only where the
// installed wheel databases hold the wheel, and the items' commands, which
// hand a six-number wheel to the wheel workbench (GAganRote / GAganRoteR)
// and list a seven-red wheel in aganFRote / aganFRoteR.
//
// Items are named as the system names them: "meuRtxz(8)".."meuRtxz(16)",
// "mnukzjz(8)".."mnukzjz(18)" with "mnuKjz1065" and the like, "mnuRt54"..,
// "mnuRtF44".., "mnuZb(3)".."mnuZb(6)".
class WheelMenus : public QObject
{
    Q_OBJECT

public:
    // Six-number wheels are handed to `workbenches`.
    WheelMenus(MainWindow &window, AppSession &session, WorkbenchLauncher &workbenches, QObject *parent = nullptr);
    ~WheelMenus() override;

    QAction *item(const QString &name) const;
    QMenu *subMenu(const QString &name) const;

    // Captions and enabled items for the board as it stands. It runs when
    // "组号方式(&M)" opens and after the board changed; opening one of the
    // wheel menus also sorts the reds, so that positions refer to them sorted.
    void refresh();
    void openBasicMenu();        // mnuRt
    void openExtendedMenu();     // mnuExra
    void openSuperMenu();        // mnuQnjz
    void openSevenRedMenu();     // mnuFuxj
    void openBankerDragMenu();   // mnuDtxj

    // The items' commands. Each returns when the window it opened has closed.
    void chooseBasic();                        // meuRtxz(n)
    void chooseExtended(int reds, int code);   // mnuKjzNNGG
    void chooseSuper(int code);                // mnuRt54..mnuRt76
    void chooseSevenRed(int code);             // mnuRtF44..mnuRtF76
    void chooseBankerDrag(int code);           // mnuZb(3..6)

    // The wheel last handed to the wheel workbench, as it was handed over.
    const WheelHandOver &lastHandOver() const { return m_handOver; }

Q_SIGNALS:
    // A seven-red listing is about to run its modal loop.
    void listingOpened(WheelTicketsWindow *window);

private:
    void buildBasicMenu();
    void buildExtendedMenu();
    void buildSuperMenu();
    void buildSevenRedMenu();
    void buildBankerDragMenu();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    void scheduleRefresh();

    void refreshBasic();
    void refreshExtended();
    void refreshSuper();
    void refreshSevenRed();
    void refreshBankerDrag();

    // Reads the wheel and checks it against the numbers it stands for; an
    // empty list after the player was told why the wheel cannot be used.
    QList<QList<int>> readUsableWheel(WheelFamily family, const QString &table, int available);
    void handOverSixNumberWheel(WheelHandOver handOver);
    void tell(const QString &text);

    BoardSelection &board() const;
    QList<int> sortedReds() const;
    QString superStem() const;
    QString bankerDragStem() const;

    MainWindow &m_window;
    AppSession &m_session;
    WorkbenchLauncher &m_workbenches;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    WheelHandOver m_handOver;
    bool m_refreshPending = false;
};
