/*
 * Opens the main window, the workbench windows and the compound windows in turn, and collects the
 * controls whose tips carry the later-version mark. The search is shared: markedControls walks
 * everything below a window and returns names, and a test passes when that list is empty. One
 * fixture lives from initTestCase to cleanupTestCase, so the board selection made for one compound
 * row is still there when the next begins.
 */
#include "app/AppSession.h"
#include "board/BoardSelection.h"
#include "compound/CompoundLauncher.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "main/MainWindow.h"
#include "main/MainMenus.h"
#include "platform/LaterFeature.h"
#include "support/MainWindowFixture.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace {

// The controls below `root` that still say they arrive in a later version.
QStringList markedControls(const QObject &root)
{
    QStringList marked;
    // Actions and widgets are searched separately because a QAction is no QWidget. An action
    // without an object name is listed by its text, so the failure message can still point to it.
    for (const QAction *action : root.findChildren<QAction *>())
        if (LaterFeature::isMarked(action))
            marked << (action->objectName().isEmpty() ? action->text() : action->objectName());
    // Either tip is enough to list a widget. findChildren goes down through all levels but leaves
    // out root itself.
    for (const QWidget *widget : root.findChildren<QWidget *>())
        if (widget->statusTip() == LaterFeature::Tip || widget->toolTip() == LaterFeature::Tip)
            marked << widget->objectName();
    return marked;
}

} // namespace

// Every command the program shows works: no control of the main window, of
// the fourteen workbench windows or of the three compound windows says that
// it arrives in a later version.
class TestNoLaterFeatures : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    // The selection belongs to the fixture's session, so changes made through this reference
    // outlast the test row that makes them.
    BoardSelection &board() const { return m_fixture->session().board(); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("功能齐全"), 33, 16);
        QVERIFY(m_fixture->open());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void mainWindowControls()
    {
        const QStringList marked = markedControls(*m_fixture->window());
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1Char(' '))));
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
        // The form name comes from WorkbenchForm::all(), which is why the result of find is
        // dereferenced without a check.
        std::unique_ptr<WorkbenchWindow> workbench =
            WorkbenchTestWindows::openOnStoredRows(*m_fixture, *WorkbenchForm::find(form));
        QVERIFY(workbench);
        const QStringList marked = markedControls(*workbench);
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1Char(' '))));
    }

    // The reopen row follows the two that write the compound table.
    void compoundControls_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("banker");
        QTest::addColumn<QString>("form");
        QTest::newRow("GAganf") << "mnu8Lst" << false << "GAganf";
        QTest::newRow("Gdanaganf") << "mnuDt8lst" << true << "Gdanaganf";
        QTest::newRow("GAganfMb") << "mnuCallfdf" << false << "GAganfMb";
    }

    void compoundControls()
    {
        QFETCH(QString, command);
        QFETCH(bool, banker);
        QFETCH(QString, form);
        // The board still holds the selection of the row before, so it is emptied first; the
        // commands then start from reds 1 to 8, with number 1 as banker where the row asks for it.
        board().clearRed();
        for (int n = 1; n <= 8; ++n)
            board().redClick(n);
        if (banker)
            board().toggleBanker(1);
        MainWindow *window = m_fixture->window();
        auto *launcher = window->findChild<CompoundLauncher *>(QStringLiteral("CompoundLauncher"));
        QVERIFY(launcher);
        QString opened;
        QStringList marked;
        // Triggering an entry from code opens no menu. The signal is sent by hand so that whatever
        // listens to it has run before the entry's enabled state is read.
        Q_EMIT window->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        QVERIFY2(window->menuEntry(command)->isEnabled(), qPrintable(command));
        // The first callback opens the window, the second looks at it while it is open. Results
        // are copied out to locals and compared afterwards, since a failed check inside a lambda
        // would return from the lambda only.
        WorkbenchTestWindows::whileCompoundOpen(*launcher, [&] { window->menuEntry(command)->trigger(); },
                                                [&](CompoundWorkbenchWindow &compound) {
                                                    opened = compound.objectName();
                                                    marked = markedControls(compound);
                                                });
        // If the second callback never ran, opened is still empty and this comparison fails; the
        // empty list of marked controls alone would have passed.
        QCOMPARE(opened, form);
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestNoLaterFeatures)
#include "TestNoLaterFeatures.moc"
