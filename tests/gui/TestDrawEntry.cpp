// The newest draw typed into the seven entry boxes, as a new player types it:
// clicking into a box, typing over a full box, giving the entry up, and a
// grid edit that is refused while real message boxes take the focus.

#include "app/AppSession.h"
#include "data/HistoryCache.h"
#include "history/HistoryGridModel.h"
#include "history/HistoryGridView.h"
#include "history/HistoryMessages.h"
#include "main/DrawEntryBox.h"
#include "main/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QList<ParsedDraw> firstDraws(int count)
{
    return MainWindowFixture::realHistory().mid(0, count);
}

} // namespace

class TestDrawEntry : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    MainWindow *window() const { return m_fixture->window(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }
    const HistoryCache &cache() const { return m_fixture->session().history(); }
    DrawEntryBox *box(int index) const { return window()->entryBox(index); }

    // Types into whichever control has the focus, one key at a time.
    void typeAtFocus(const QString &keys)
    {
        for (const QChar key : keys) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, "no control has the focus");
            QTest::keyClick(focus, key.toLatin1());
        }
    }

    // A click where the player's mouse lands in a box: anywhere in it.
    void clickInto(int index, double across)
    {
        DrawEntryBox *target = box(index);
        const QPoint at(int(target->width() * across), target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_fixture->open();
    }

    void cleanup()
    {
        Dialogs::install(nullptr);
        m_fixture.reset();
    }

    // Wherever the mouse lands in an empty box, the digits fill it from its
    // first place and the focus moves on after the second.
    void clickPutsTheCaretAtTheStart_data()
    {
        QTest::addColumn<double>("across");
        QTest::newRow("on the first place") << 0.25;
        QTest::newRow("on the second place") << 0.8;
        QTest::newRow("right of the digits") << 0.97;
    }

    void clickPutsTheCaretAtTheStart()
    {
        QFETCH(double, across);
        clickInto(1, across);
        QCOMPARE(QApplication::focusWidget(), box(1));
        QCOMPARE(box(1)->cursorPosition(), 0);
        typeAtFocus(QStringLiteral("03"));
        QCOMPARE(box(1)->places(), QStringLiteral("03"));
        QCOMPARE(QApplication::focusWidget(), box(2));

        // A click into a box half typed starts it over from its first place too.
        typeAtFocus(QStringLiteral("1"));
        clickInto(2, across);
        QCOMPARE(box(2)->cursorPosition(), 0);
        typeAtFocus(QStringLiteral("0712192531"));
        typeAtFocus(QStringLiteral("09"));
        QVERIFY2(dialogs().shown().isEmpty(), qPrintable(dialogs().messageTexts().join('\n')));
        QCOMPARE(cache().drawCount(), 1);
        QCOMPARE(cache().red(1, 1), 3);
        QCOMPARE(cache().red(1, 2), 7);
        QCOMPARE(cache().blue(1), 9);
    }

    void typingIntoAFullBoxReplacesIt()
    {
        clickInto(1, 0.5);
        typeAtFocus(QStringLiteral("030712192531"));
        QCOMPARE(QApplication::focusWidget(), box(7));

        // The second red was meant to be 08: click it and type over it.
        clickInto(2, 0.8);
        typeAtFocus(QStringLiteral("0"));
        QCOMPARE(box(2)->places(), QStringLiteral("0_"));
        QCOMPARE(QApplication::focusWidget(), box(2));
        typeAtFocus(QStringLiteral("8"));
        QCOMPARE(box(2)->places(), QStringLiteral("08"));
        QCOMPARE(QApplication::focusWidget(), box(3));
        QCOMPARE(box(3)->places(), QStringLiteral("12"));
        QVERIFY(dialogs().shown().isEmpty());

        // A blue out of the pool is refused; typed over, the new blue is stored.
        box(7)->setFocus(Qt::OtherFocusReason);
        typeAtFocus(QStringLiteral("17"));
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryRange});
        QCOMPARE(box(7)->places(), QStringLiteral("17"));
        clickInto(7, 0.9);
        typeAtFocus(QStringLiteral("1"));
        QCOMPARE(box(7)->places(), QStringLiteral("1_"));
        typeAtFocus(QStringLiteral("6"));
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryRange});
        QCOMPARE(cache().drawCount(), 1);
        QCOMPARE(cache().red(1, 2), 8);
        QCOMPARE(cache().blue(1), 16);
    }

    void abandonEmptiesTheBoxesAndStartsOver()
    {
        auto *abandon = window()->findChild<QPushButton *>(QStringLiteral("cmdAbandon"));
        QVERIFY(abandon && abandon->isVisible());
        // The command the entry messages name is there under that name.
        QVERIFY(abandon->text().startsWith(QStringLiteral("放弃输入")));
        for (const QString &message : {HistoryMessages::EntryPlaceholder, HistoryMessages::EntryRange,
                                       HistoryMessages::EntryRepeat})
            QVERIFY(message.contains(QStringLiteral("请点'放弃输入'按钮")));

        // Half a draw, then a refused whole one: each time the boxes empty silently.
        clickInto(1, 0.5);
        typeAtFocus(QStringLiteral("03071"));
        QTest::mouseClick(abandon, Qt::LeftButton);
        for (int index = 1; index <= 7; ++index)
            QCOMPARE(box(index)->places(), QStringLiteral("__"));
        QCOMPARE(QApplication::focusWidget(), box(1));
        QVERIFY(dialogs().shown().isEmpty());

        typeAtFocus(QStringLiteral("03071919253109"));
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryRepeat});
        QTest::mouseClick(abandon, Qt::LeftButton);
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryRepeat});
        QCOMPARE(box(7)->places(), QStringLiteral("__"));
        QCOMPARE(QApplication::focusWidget(), box(1));
        QCOMPARE(cache().drawCount(), 0);

        typeAtFocus(QStringLiteral("03071219253109"));
        QCOMPARE(cache().drawCount(), 1);
        QCOMPARE(dialogs().messageTexts(), QStringList{HistoryMessages::EntryRepeat});
    }

    void refusedGridEditKeepsTheTextAndTheFocus()
    {
        m_fixture->appendDraws(firstDraws(2));   // draw 1: 06 08 14 15 24 25 06
        QtDialogs real;
        Dialogs::install(&real);
        HistoryGridView *grid = window()->grid();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(window()->gridModel()->cell(1, 4));
        typeAtFocus(QStringLiteral("08"));
        QLineEdit *editBox = grid->editBox();
        QString shown;
        whenModalShows([&shown](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            shown = box->text();
            box->buttons().first()->click();
        });
        QTest::keyClick(editBox, Qt::Key_Return);
        QCOMPARE(shown, HistoryMessages::GridRangeOrder);
        QVERIFY(editBox->isVisible());
        QCOMPARE(editBox->text(), QStringLiteral("08"));
        // The window is active again with the box in focus: the next keys correct the value.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), editBox, 60000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        typeAtFocus(QStringLiteral("9"));
        QCOMPARE(editBox->text(), QStringLiteral("09"));
        for (int index = 1; index <= 7; ++index)
            QCOMPARE(box(index)->places(), QStringLiteral("__"));
        QTest::keyClick(editBox, Qt::Key_Return);
        QVERIFY(!editBox->isVisible());
        QCOMPARE(cache().red(1, 3), 9);
    }
};

QTEST_MAIN(TestDrawEntry)
#include "TestDrawEntry.moc"
