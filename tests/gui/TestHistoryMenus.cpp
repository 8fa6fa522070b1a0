// The history import commands as the player reaches them: through the menus
// and buttons of the real main window.
#include "history/HistoryGridView.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/TestHome.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Drives the import commands through the real main window and checks what reaches the history
// grid. Each test builds its own fixture, opens a window on it, queues the dialog answers and then
// triggers a menu entry or button. The results are read back through the grid's model and a few
// named controls.
class TestHistoryMenus : public QObject
{
    Q_OBJECT

private:
    QString copyOfRealHistory(MainWindowFixture &fixture)
    {
        const QString copy = fixture.home().file(QStringLiteral("下载的历史.txt"));
        // QFile::copy does not overwrite an existing target, so a leftover copy has to go first; a
        // failed copy returns an empty string.
        QFile::remove(copy);
        if (!QFile::copy(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")), copy))
            return {};
        return copy;
    }

    int gridRows(MainWindow *form) { return form->grid()->model()->rowCount(); }

private Q_SLOTS:
    void wholeReadFromTheMenuFillsTheGrid()
    {
        MainWindowFixture fixture;
        MainWindow *form = fixture.open();
        QAction *read = form->menuEntry(QStringLiteral("mnuRed"));
        QVERIFY(read && read->isEnabled());

        // Both answers are queued before the trigger, because the command shows its dialogs while
        // it runs: first the question, then the file choice.
        fixture.dialogs().answerMessage(Dialogs::Ok);
        fixture.dialogs().answerOpenFile(copyOfRealHistory(fixture));
        read->trigger();

        QCOMPARE(gridRows(form), 2054);
        auto *prompt = form->findChild<QLabel *>(QStringLiteral("Label12(1)"));
        QVERIFY(prompt);
        // The prompt must name this issue, which shows that it was refreshed after the read.
        QVERIFY2(prompt->text().contains(QStringLiteral("2026097")), qPrintable(prompt->text()));
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Command44"))->isEnabled());
    }

    void cancelledQuestionKeepsTheHistory()
    {
        MainWindowFixture fixture;
        MainWindow *form = fixture.open();
        fixture.appendDraws(MainWindowFixture::realHistory().mid(0, 10));
        fixture.dialogs().answerMessage(Dialogs::Cancel);
        form->findChild<QPushButton *>(QStringLiteral("cmdRead"))->click();
        // The ten draws appended before the question are still there after Cancel.
        QCOMPARE(gridRows(form), 10);
    }

    void downloadWithoutServerSaysSo()
    {
        MainWindowFixture fixture;
        MainWindow *form = fixture.open();
        auto *update = form->findChild<QPushButton *>(QStringLiteral("Command43"));
        QVERIFY(update && update->isEnabled());
        update->click();
        // The text of the message is left open; what counts is that the player is told something
        // and that the grid stays empty.
        QVERIFY(!fixture.dialogs().messageTexts().isEmpty());
        QCOMPARE(gridRows(form), 0);
    }
};

QTEST_MAIN(TestHistoryMenus)
#include "TestHistoryMenus.moc"
