#include "main/Form1.h"
#include "platform/LaterFeature.h"
#include "support/Form1Fixture.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QTest>
#include <QWidget>

// Every command the program shows works: no control of the fourteen
// workbench windows and no menu entry of the main window but the simulation's
// multi-ticket request ("多注单选摇奖设置", not built yet) still says it arrives
// in a later version.
class TestNoLaterFeatures : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form1Fixture> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<Form1Fixture>(QStringLiteral("功能齐全"), 33, 16);
        QVERIFY(m_fixture->open());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void mainWindowEntries()
    {
        QStringList marked;
        for (const QAction *action : m_fixture->window()->findChildren<QAction *>())
            if (LaterFeature::isMarked(action))
                marked << (action->objectName().isEmpty() ? action->text() : action->objectName());
        QCOMPARE(marked, QStringList{QStringLiteral("mnuMilt")});
    }

    void workbenchControls_data()
    {
        QTest::addColumn<QString>("form");
        for (const WorkbenchForm &form : WorkbenchForm::all())
            QTest::newRow(qPrintable(form.name)) << form.name;
    }

    void workbenchControls()
    {
        QFETCH(QString, form);
        std::unique_ptr<WorkbenchWindow> workbench =
            WorkbenchTestWindows::openOnStoredRows(*m_fixture, *WorkbenchForm::find(form));
        QVERIFY(workbench);
        QStringList marked;
        for (const QWidget *widget : workbench->findChildren<QWidget *>())
            if (widget->statusTip() == LaterFeature::Tip)
                marked << widget->objectName();
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestNoLaterFeatures)
#include "TestNoLaterFeatures.moc"
