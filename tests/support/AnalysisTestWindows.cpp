#include "support/AnalysisTestWindows.h"

#include "analysis/AnalysisHubWindow.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"
#include "platform/LaterFeature.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace AnalysisTestWindows {

AnalysisHubWindow *openHub(MainWindowFixture &fixture, QSize size)
{
    fixture.window()->menuEntry(QStringLiteral("mnuSy"))->trigger();
    auto *launcher = fixture.window()->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"));
    if (!launcher || !launcher->hub())
        return nullptr;
    AnalysisHubWindow *hub = launcher->hub();
    if (size.isValid())
        hub->resize(size);
    if (!QTest::qWaitForWindowExposed(hub))
        return nullptr;
    return hub;
}

std::shared_ptr<bool> whenHubWindowOpens(AnalysisHubWindow *hub, std::function<void(QDialog *)> inspect)
{
    auto inspected = std::make_shared<bool>(false);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(hub, &AnalysisHubWindow::windowOpened, hub,
                                   [connection, inspect, inspected](QDialog *window) {
        QObject::disconnect(*connection);
        QTimer::singleShot(0, window, [window, inspect, inspected] {
            const bool exposed = QTest::qWaitForWindowExposed(window);
            if (exposed) {
                *inspected = true;
                inspect(window);
            }
            // Closed even when it was not shown, so that the command returns.
            window->reject();
            QVERIFY2(exposed, qPrintable(window->objectName()));
        });
    });
    return inspected;
}

void inspectEntry(AnalysisHubWindow *hub, const QString &entry, const std::function<void(QDialog *)> &inspect)
{
    const std::shared_ptr<bool> opened = whenHubWindowOpens(hub, inspect);
    QAction *action = hub->findChild<QAction *>(entry);
    QVERIFY2(action, qPrintable(entry));
    QVERIFY2(action->isEnabled(), qPrintable(entry));
    QVERIFY(!LaterFeature::isMarked(action));
    action->trigger();
    QVERIFY2(*opened, qPrintable(entry));
}

} // namespace AnalysisTestWindows
