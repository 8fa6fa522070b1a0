#pragma once

#include "prize/PrizeCheckForm.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AppSession;
class MainWindow;
class PrizeCheckWindow;
class WorkbenchLauncher;
class PrizeRulesWindow;
class PrizeReportsWindow;

// The main window's prize commands: the nine checker items of "功能窗口(&D)"
// (and the toolbar key "zj", the first of them), "中奖规则(&P)" with the
// toolbar key "gz", and "盈亏报告(&R)" with the toolbar key "yk". The menu
// items open their windows modally, the toolbar keys the rules editor and the
// report browser modelessly.
//
// A check reads its table through the session's combination store on a
// worker thread, then shows the checker modally; it returns when the checker
// has closed. With no draw in the history there is nothing to check against:
// the player is told so and no checker opens.
class PrizeMenus : public QObject
{
    Q_OBJECT

public:
    PrizeMenus(MainWindow &window, AppSession &session, WorkbenchLauncher &workbenches, QObject *parent = nullptr);

    void check(const PrizeCheckForm &form);
    void openRules(bool modal);
    void openReports(bool modal);

    // The table the last full-ticket or red-only item named (CheckTableName).
    QString checkTableName() const { return m_checkTableName; }

    static const QString CheckTitle;
    static const QString EmptyHistoryText;

Q_SIGNALS:
    // Just before the window's modal loop starts, or once a modeless one shows.
    void checkerOpened(PrizeCheckWindow *window);
    void rulesOpened(PrizeRulesWindow *window);
    void reportsOpened(PrizeReportsWindow *window);

private:
    template <typename Window, typename Opened>
    void openWindow(QPointer<Window> &open, bool modal, Opened opened);

    MainWindow &m_main;
    AppSession &m_session;
    WorkbenchLauncher &m_workbenches;
    QString m_checkTableName;
    QPointer<PrizeRulesWindow> m_rules;
    QPointer<PrizeReportsWindow> m_reports;
};
