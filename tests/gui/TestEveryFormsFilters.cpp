/*
 * Runs the filter controls of each window and compares what survives with a count made
 * independently from the table's figures. A _data slot supplies one row per form, the test opens
 * that form through the fixture's main window, and the checks run in a lambda that gets the open
 * window. A filter that asks questions needs its answers queued before the click, because the
 * scripted dialogs serve them while the click is handled. Nearly every filter is followed by
 * cmdRetn, which has to bring the full set back, so each expected count rests on one condition
 * alone. All tests share one fixture; only the dialogs are cleared between them.
 */
#include "app/AppSession.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "data/HistoryCache.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/FormsThroughMenus.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationTable.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using FormsThroughMenus::addEveryFormRow;
using FormsThroughMenus::bestShare;
using FormsThroughMenus::click;
using FormsThroughMenus::holds;
using FormsThroughMenus::rowsWhere;
using FormsThroughMenus::tick;
using WorkbenchTestWindows::typeInto;

namespace {

// Adds figures 1 to redCount, counted from 1, so a blue figure stored after the reds stays out of
// the sum. Taking the limit from the table's ball set avoids fixing the number of reds here.
int sumOfReds(const CombinationTable &table, qint64 row)
{
    int sum = 0;
    for (int fig = 1; fig <= table.ballSet().redCount; ++fig)
        sum += table.fig(row, fig);
    return sum;
}

} // namespace

// Each of the fourteen workbench windows and the three seven-red compound
// windows, opened through the main window's commands: the position
// filters, the history match and the number and sum filters through the
// window's own controls, against counts made here from the table's tickets.
class TestEveryFormsFilters : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and used by every data row, so a window's changes to the session
    // would be seen by the rows after it.
    std::unique_ptr<MainWindowFixture> m_fixture;

    const HistoryCache &history() const { return m_fixture->session().history(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }

    // Queues the texts in the order the prompts will ask for them; call it before the click that
    // opens the first prompt.
    void answers(const QStringList &texts)
    {
        for (const QString &text : texts)
            dialogs().answerInput(text);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("各窗过滤"), 33, 16);
        // Every later test needs the loaded history; if this check fails, Qt Test skips the test
        // functions.
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs before each data row. historyMatch compares the whole list of messages, so one left
    // from an earlier row would make it fail.
    void init() { dialogs().clear(); }

    void positionFilters_data() { addEveryFormRow(); }

    // Every red position and the blue, each kept in a range of its own and
    // undone; the first position kept odd only; the second by a list.
    void positionFilters()
    {
        QFETCH(QString, form);
        // The checks inside the lambda leave only the lambda when they fail; control then returns
        // to whileOpen, not straight out of the test.
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            const CombinationTable &table = *w.table();
            const qint64 all = table.rowCount();
            // Figure 7 is the blue, so a table without one stops after the six reds.
            const int members = table.ballSet().hasBlue ? 7 : 6;
            for (int p = 1; p <= members; ++p) {
                const bool blue = p == 7;
                // Control names follow from the position. For p = 2 they are Option14, Text13(0)
                // and Text13(1), with Check2(6) for odd and Check2(7) for even; the blue breaks
                // the pattern and is named outright.
                const QByteArray option = blue ? "Option19" : QStringLiteral("Option%1").arg(12 + p).toLatin1();
                const QString box = blue ? QStringLiteral("Text18") : QStringLiteral("Text%1").arg(11 + p);
                const QByteArray odd = QStringLiteral("Check2(%1)").arg(blue ? 16 : 2 * p + 2).toLatin1();
                const QByteArray even = QStringLiteral("Check2(%1)").arg(blue ? 17 : 2 * p + 3).toLatin1();
                // The range moves up with the position: 7..8 for the first red, 8..9 for the
                // second, 12..13 for the sixth, and just 2 for the blue. Whatever the range, it
                // must split the table, or the check on expected below fails.
                const int low = blue ? 2 : 6 + p, high = blue ? 2 : 7 + p;
                // With the even box off, the first position keeps only 7 out of 7..8.
                const bool oddOnly = p == 1;
                tick(w, odd.constData(), true);
                tick(w, even.constData(), !oddOnly);
                typeInto(w.control(box + QStringLiteral("(0)")), QString::number(low));
                typeInto(w.control(box + QStringLiteral("(1)")), QString::number(high));
                click(w, option.constData());
                // Restates the rule from the raw figure, with both limits included, so the
                // window's own filter code plays no part in the expected count.
                const auto kept = [&](qint64 row) {
                    const int v = table.fig(row, p);
                    return v >= low && v <= high && (!oddOnly || v % 2 == 1);
                };
                const qint64 expected = rowsWhere(table, kept);
                // Strictly between none and all: otherwise a filter that did nothing, or one that
                // dropped every row, could match the count.
                QVERIFY2(expected > 0 && expected < all, option.constData());
                FormsThroughMenus::expectSurvivors(w, expected, option.constData());
                // The reason of a row out for its value.
                const QString caption = qobject_cast<QRadioButton *>(w.control(QString::fromLatin1(option)))->text();
                for (qint64 row = 0; row < table.rowCount(); ++row) {
                    const int v = table.fig(row, p);
                    // Picks a row that is over the range but passes the parity rule, so the range
                    // is the only reason it can carry. For the first position that means an odd
                    // value such as 9, reported with 保留7~8. One such row is enough, hence the
                    // break.
                    if (v > high && (!oddOnly || v % 2 == 1)) {
                        QCOMPARE(table.fliter(row), QStringLiteral("%1%2:%3 保留%4~%5")
                                                        .arg(caption, blue ? QStringLiteral("全体球大小")
                                                                           : QStringLiteral("大小"))
                                                        .arg(v)
                                                        .arg(low)
                                                        .arg(high));
                        break;
                    }
                }
                click(w, "cmdRetn");
                FormsThroughMenus::expectSurvivors(w, all, "cmdRetn");
                // Only the first pass left its even box off; it goes back on before the next
                // position is tried.
                tick(w, even.constData(), true);
            }
            // The most-frequent mode keeps the values listed, whatever their parity.
            click(w, "Option36");
            // This is the even box of the second position. With it off, the even 8 must still be
            // kept beside 11, which shows that parity is ignored in this mode.
            tick(w, "Check2(7)", false);
            typeInto(w.control(QStringLiteral("Text13(3)")), QStringLiteral("8 11"));
            click(w, "Option14");
            const qint64 listed = rowsWhere(table, [&](qint64 row) { return table.fig(row, 2) == 8 || table.fig(row, 2) == 11; });
            QVERIFY(listed > 0 && listed < all);
            FormsThroughMenus::expectSurvivors(w, listed, "Option14");
            click(w, "cmdRetn");
            tick(w, "Check2(7)", true);
            // Switches back from the mode that Option36 chose.
            click(w, "Option22");
        });
        // The checks live in the lambda, so a false result from whileOpen has to fail the test
        // here.
        QVERIFY(opened);
    }

    void historyMatch_data() { addEveryFormRow(); }

    // 历史同4(号)过滤 over the newest 200 draws, after two refused answers.
    void historyMatch()
    {
        QFETCH(QString, form);
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            const CombinationTable &table = *w.table();
            // The same filter has a different control name in red-only forms. The spelling Optio37
            // is the name the lookup uses, so keep it.
            const char *option = w.form().redOnly() ? "Option26" : "Optio37";
            // Letters and a negative count are asked again.
            dialogs().answerInput(QStringLiteral("x"));
            // Each refused text brings up a message that must be closed before the next prompt, so
            // inputs and Ok answers alternate: x, Ok, -1, Ok, 200.
            dialogs().answerMessage(Dialogs::Ok);
            dialogs().answerInput(QStringLiteral("-1"));
            dialogs().answerMessage(Dialogs::Ok);
            dialogs().answerInput(QStringLiteral("200"));
            click(w, option);
            // Nothing left over means that all three prompts and both messages really appeared.
            QCOMPARE(dialogs().pendingAnswers(), 0);
            QCOMPARE(dialogs().messageTexts(), (QStringList{"请输入数字", "请输入一个正数"}));
            QCOMPARE(dialogs().shown().first().title, QStringLiteral("历史过滤"));
            // The first prompt offers the full number of stored draws as its default.
            QCOMPARE(dialogs().shown().first().proposal, QString::number(history().drawCount()));
            // A ticket stays only if its best match with any one of the newest 200 draws is three
            // numbers or fewer.
            const qint64 expected = rowsWhere(table, [&](qint64 row) { return bestShare(table, row, history(), 200) < 4; });
            QVERIFY(expected > 0 && expected < table.rowCount());
            FormsThroughMenus::expectSurvivors(w, expected, option);
            const QString caption = qobject_cast<QRadioButton *>(w.control(QString::fromLatin1(option)))->text();
            // The first row marked as out serves as the sample: its reason must name the filter
            // and the 200 draws, and its stored value must equal the best match counted here.
            const qint64 out = table.unslt().nextSet(0);
            QVERIFY(table.fliter(out).startsWith(caption + QStringLiteral(" 检索前 200 期")));
            QCOMPARE(table.canshu().raw(out), bestShare(table, out, history(), 200));
            click(w, "cmdRetn");
            FormsThroughMenus::expectSurvivors(w, table.rowCount(), "cmdRetn");
        });
        QVERIFY(opened);
    }

    void numberAndSumFilters_data() { addEveryFormRow(); }

    // 相克号过滤 of 7 and 9, 相克分组过滤 of 6 7 8 two to a group, and the sum
    // of the reds kept in 55..60, each undone.
    void numberAndSumFilters()
    {
        QFETCH(QString, form);
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            const CombinationTable &table = *w.table();
            const qint64 all = table.rowCount();

            // The count comes first, then that many numbers. A ticket goes only if it holds both 7
            // and 9; holding one of them is fine.
            answers({"2", "7", "9"});
            click(w, "Option25(0)");
            qint64 expected = rowsWhere(table, [&](qint64 row) { return !(holds(table, row, 7) && holds(table, row, 9)); });
            QVERIFY(expected < all);
            FormsThroughMenus::expectSurvivors(w, expected, "相克号过滤");
            click(w, "cmdRetn");

            // Three numbers, two to a group, then 6, 7 and 8. The closing 0 is asked for as well,
            // since no answer may be left pending below; compoundForms queues the same answers
            // without it.
            answers({"3", "2", "6", "7", "8", "0"});
            const char *group = w.form().redOnly() ? "Option31" : "Option35";
            click(w, group);
            expected = rowsWhere(table, [&](qint64 row) {
                // A ticket with 6 and 8 counts 2 and is dropped; one with only 6 counts 1 and
                // stays.
                return int(holds(table, row, 6)) + int(holds(table, row, 7)) + int(holds(table, row, 8)) < 2;
            });
            QVERIFY(expected < all);
            FormsThroughMenus::expectSurvivors(w, expected, "相克分组过滤");
            click(w, "cmdRetn");
            QCOMPARE(dialogs().pendingAnswers(), 0);

            typeInto(w.control(QStringLiteral("Text2(0)")), QStringLiteral("55"));
            typeInto(w.control(QStringLiteral("Text2(1)")), QStringLiteral("60"));
            click(w, "Option23");
            // Both limits are included, so sums of 55 and 60 are kept.
            expected = rowsWhere(table, [&](qint64 row) { return sumOfReds(table, row) >= 55 && sumOfReds(table, row) <= 60; });
            QVERIFY(expected > 0 && expected < all);
            FormsThroughMenus::expectSurvivors(w, expected, "各位数和");
            click(w, "cmdRetn");
            FormsThroughMenus::expectSurvivors(w, all, "cmdRetn");
        });
        QVERIFY(opened);
    }

    void compoundForms_data()
    {
        // The column must be called form, the name that compoundForms fetches.
        QTest::addColumn<QString>("form");
        for (const char *form : {"GAganf", "Gdanaganf", "GAganfMb"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }

    // The history match, the relation and group filters and the first
    // position in the seven-red windows.
    void compoundForms()
    {
        QFETCH(QString, form);
        const bool opened = FormsThroughMenus::whileCompoundOpen(*m_fixture, form, [&](CompoundWorkbenchWindow &w) {
            QCOMPARE(w.objectName(), form);
            // A reference to the window's own table, so survivorCount shows the state after each
            // step without fetching it again.
            const CombinationTable &table = *w.table();
            const qint64 all = table.rowCount();
            QVERIFY(all > 0);
            // The table, the grid and the price label must agree after each step. The label shows
            // 14元 for each surviving row, so 10 rows read 140元.
            const auto expectShown = [&](qint64 expected, const char *step) {
                QVERIFY2(table.survivorCount() == expected, step);
                QVERIFY2(w.gridModel()->rowCount() == expected, step);
                QVERIFY2(w.findChild<QLabel *>(QStringLiteral("Label6"))->text() == QStringLiteral("%1元").arg(expected * 14),
                         step);
            };

            dialogs().answerInput(QStringLiteral("200"));
            w.findChild<QRadioButton *>(QStringLiteral("Option26"))->click();
            QCOMPARE(dialogs().pendingAnswers(), 0);
            qint64 expected = rowsWhere(table, [&](qint64 row) { return bestShare(table, row, history(), 200) < 4; });
            QVERIFY(expected > 0 && expected < all);
            expectShown(expected, "历史同4号滤");
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            expectShown(all, "cmdRetn");

            // 相克号过滤 of 7 and 9; 相克号分组过滤 of 6 7 8, two to a group.
            for (const char *answer : {"2", "7", "9"})
                dialogs().answerInput(QString::fromLatin1(answer));
            // Only a press is sent, with no release, so the filter has to run on the press itself;
            // Option26 above is driven by a full click.
            QTest::mousePress(w.findChild<QRadioButton *>(QStringLiteral("Option25(0)")), Qt::LeftButton);
            expected = rowsWhere(table, [&](qint64 row) { return !(holds(table, row, 7) && holds(table, row, 9)); });
            QVERIFY(expected > 0 && expected < all);
            expectShown(expected, "相克号过滤");
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            for (const char *answer : {"3", "2", "6", "7", "8"})
                dialogs().answerInput(QString::fromLatin1(answer));
            QTest::mousePress(w.findChild<QRadioButton *>(QStringLiteral("Option31")), Qt::LeftButton);
            QCOMPARE(dialogs().pendingAnswers(), 0);
            expected = rowsWhere(table, [&](qint64 row) {
                return int(holds(table, row, 6)) + int(holds(table, row, 7)) + int(holds(table, row, 8)) < 2;
            });
            QVERIFY(expected > 0 && expected < all);
            expectShown(expected, "相克号分组过滤");
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            expectShown(all, "cmdRetn");

            w.findChild<QLineEdit *>(QStringLiteral("Text12(0)"))->setText(QStringLiteral("7"));
            w.findChild<QLineEdit *>(QStringLiteral("Text12(1)"))->setText(QStringLiteral("8"));
            // No parity box is touched here, so both 7 and 8 are expected to stay, unlike the
            // first pass of positionFilters. The limits must be in the boxes before the press that
            // reads them.
            QTest::mousePress(w.findChild<QRadioButton *>(QStringLiteral("Option13")), Qt::LeftButton);
            expected = rowsWhere(table, [&](qint64 row) { return table.fig(row, 1) >= 7 && table.fig(row, 1) <= 8; });
            QVERIFY(expected > 0 && expected < all);
            expectShown(expected, "第1位");
            w.findChild<QPushButton *>(QStringLiteral("cmdRetn"))->click();
            expectShown(all, "cmdRetn");
        });
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestEveryFormsFilters)
#include "TestEveryFormsFilters.moc"
