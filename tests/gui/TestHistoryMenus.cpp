// The history import commands as the player reaches them: through the menus
// and buttons of the real main window.
#include "history/HistoryGridView.h"
#include "main/Form1.h"
#include "platform/ScriptedDialogs.h"
#include "support/Form1Fixture.h"
#include "support/TestHome.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestHistoryMenus : public QObject
{
    Q_OBJECT

private:
    QString copyOfRealHistory(Form1Fixture &fixture)
    {
        const QString copy = fixture.home().file(QStringLiteral("下载的历史.txt"));
        QFile::remove(copy);
        if (!QFile::copy(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")), copy))
            return {};
        return copy;
    }

    int gridRows(Form1 *form) { return form->grid()->model()->rowCount(); }

private Q_SLOTS:
    void wholeReadFromTheMenuFillsTheGrid()
    {
        Form1Fixture fixture;
        Form1 *form = fixture.open();
        QAction *read = form->menuEntry(QStringLiteral("mnuRed"));
        QVERIFY(read && read->isEnabled());

        fixture.dialogs().answerMessage(Dialogs::Ok);
        fixture.dialogs().answerOpenFile(copyOfRealHistory(fixture));
        read->trigger();

        QCOMPARE(gridRows(form), 2054);
        auto *prompt = form->findChild<QLabel *>(QStringLiteral("Label12(1)"));
        QVERIFY(prompt);
        QVERIFY2(prompt->text().contains(QStringLiteral("2026097")), qPrintable(prompt->text()));
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Command44"))->isEnabled());
    }

    void cancelledQuestionKeepsTheHistory()
    {
        Form1Fixture fixture;
        Form1 *form = fixture.open();
        fixture.appendDraws(Form1Fixture::realHistory().mid(0, 10));
        fixture.dialogs().answerMessage(Dialogs::Cancel);
        form->findChild<QPushButton *>(QStringLiteral("cmdRead"))->click();
        QCOMPARE(gridRows(form), 10);
    }

    void downloadWithoutServerSaysSo()
    {
        Form1Fixture fixture;
        Form1 *form = fixture.open();
        auto *update = form->findChild<QPushButton *>(QStringLiteral("Command43"));
        QVERIFY(update && update->isEnabled());
        update->click();
        QVERIFY(!fixture.dialogs().messageTexts().isEmpty());
        QCOMPARE(gridRows(form), 0);
    }
};

QTEST_MAIN(TestHistoryMenus)
#include "TestHistoryMenus.moc"
