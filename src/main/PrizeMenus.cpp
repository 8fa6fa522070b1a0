#include "main/PrizeMenus.h"

#include "app/AppSession.h"
#include "main/MainWindow.h"
#include "main/MainToolbar.h"
#include "platform/Dialogs.h"
#include "platform/WorkerWait.h"
#include "prize/PrizeCheckWindow.h"
#include "prize/PrizeRulesWindow.h"
#include "prize/PrizeReportsWindow.h"
#include "workbench/WorkbenchLauncher.h"

#include <QAction>

const QString PrizeMenus::CheckTitle = QStringLiteral("中奖查询");
const QString PrizeMenus::EmptyHistoryText =
    QStringLiteral("历史号码中还没有任何一期开奖号码,无法对奖.请先输入或读取最新一期的历史号码,然后再进行中奖查询.");

PrizeMenus::PrizeMenus(MainWindow &window, AppSession &session, WorkbenchLauncher &workbenches, QObject *parent)
    : QObject(parent), m_main(window), m_session(session), m_workbenches(workbenches)
{
    setObjectName(QStringLiteral("PrizeMenus"));
    for (const auto &[entry, form] : PrizeCheckForm::menuEntries())
        connect(m_main.menuEntry(entry), &QAction::triggered, this, [this, form] { check(form); });
    connect(m_main.menuEntry(QStringLiteral("meuPlc")), &QAction::triggered, this, [this] { openRules(true); });
    connect(m_main.menuEntry(QStringLiteral("meuRepot")), &QAction::triggered, this, [this] { openReports(true); });
    connect(m_main.toolbar(), &MainToolbar::buttonClicked, this, [this](const QString &key) {
        if (key == QLatin1String("zj"))
            m_main.menuEntry(QStringLiteral("mnuzhInq"))->trigger();
        else if (key == QLatin1String("gz"))
            openRules(false);
        else if (key == QLatin1String("yk"))
            openReports(false);
    });
}

void PrizeMenus::check(const PrizeCheckForm &form)
{
    if (form.kind != PrizeCheckForm::Kind::SevenRed)
        m_checkTableName = form.table;
    if (m_session.history().drawCount() < 1) {
        Dialogs::instance().message(&m_main, EmptyHistoryText, CheckTitle, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
        return;
    }
    CombinationStore &store = m_workbenches.store();
    const PrizeDraw draw = PrizeDraw::newest(m_session.history());
    // Reading a large table takes a while: the player sees that the check goes on.
    const PrizeCheckForm::Loaded loaded =
        runShowingProgress(&m_main, CheckTitle, QStringLiteral("正在读取号码表并核对中奖情况，请稍候……"), 0,
                           [&store, form, draw](std::atomic<qint64> &) { return form.check(store, draw); });
    PrizeCheckWindow window(form, loaded.check, m_session.currentUser(), &m_main);
    // The table cannot be read: the player learns why, and the checker shows nothing.
    if (!loaded.failure.isEmpty())
        Dialogs::instance().message(&m_main, loaded.failure, CheckTitle, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
    Q_EMIT checkerOpened(&window);
    window.exec();
}

template <typename Window, typename Opened>
void PrizeMenus::openWindow(QPointer<Window> &open, bool modal, Opened opened)
{
    // Every opening starts afresh from what is stored.
    delete open.data();
    if (modal) {
        Window window(m_session.currentUser(), &m_main);
        window.setWindowModality(Qt::ApplicationModal);
        Q_EMIT(this->*opened)(&window);
        window.exec();
        return;
    }
    auto *window = new Window(m_session.currentUser(), &m_main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    open = window;
    window->show();
    Q_EMIT(this->*opened)(window);
}

void PrizeMenus::openRules(bool modal)
{
    openWindow(m_rules, modal, &PrizeMenus::rulesOpened);
}

void PrizeMenus::openReports(bool modal)
{
    openWindow(m_reports, modal, &PrizeMenus::reportsOpened);
}
