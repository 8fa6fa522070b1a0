#include "app/AppSession.h"
#include "data/HistoryCache.h"
#include "data/SuggestedRanges.h"
#include "data/TextNumbers.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/FormsThroughMenus.h"
#include "support/WorkbenchTestWindows.h"
#include "support/Screenshots.h"
#include "workbench/CombinationTable.h"
#include "workbench/DrawNumberSummary.h"
#include "workbench/FilterPanel.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using FormsThroughMenus::addEveryFormRow;
using FormsThroughMenus::click;
using FormsThroughMenus::rowsWhere;
using FormsThroughMenus::text;
using WorkbenchTestWindows::typeInto;

namespace {


// The player picks entry `index` of the list (also the one it shows).
void pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// Counted here from the history: the least and the most of a value over
// the newest `draws` draws.
std::pair<int, int> extremes(const HistoryCache &history, int draws, const std::function<int(int draw)> &value)
{
    int low = 99999, high = -99999;
    for (int draw = history.drawCount() - draws + 1; draw <= history.drawCount(); ++draw) {
        low = std::min(low, value(draw));
        high = std::max(high, value(draw));
    }
    return {low, high};
}

int redsIn(const HistoryCache &history, int draw, int first, int last)
{
    int count = 0;
    for (int k = 1; k <= 6; ++k)
        count += history.red(draw, k) >= first && history.red(draw, k) <= last ? 1 : 0;
    return count;
}

QString optionText(WorkbenchWindow &w, const char *name)
{
    return qobject_cast<QRadioButton *>(w.control(QString::fromLatin1(name)))->text();
}

int ticketRedsIn(const CombinationTable &table, qint64 row, int first, int last)
{
    int count = 0;
    for (int fig = 1; fig <= 6; ++fig)
        count += table.fig(row, fig) >= first && table.fig(row, fig) <= last ? 1 : 0;
    return count;
}

} // namespace

// Each of the fourteen workbench windows, opened through the main window's
// commands: its period lists beside the parameters, and its filter
// template (recording, browsing, replaying) through its own controls.
class TestEveryFormsPanels : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    const HistoryCache &history() const { return m_fixture->session().history(); }
    ScriptedDialogs &dialogs() const { return m_fixture->dialogs(); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("各窗测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void init() { dialogs().clear(); }

    void periodStatistics_data() { addEveryFormRow(); }

    // The period lists in each mode: one parameter's and every parameter's
    // (Combo1(20)) in the range mode and in the most-frequent mode, and one
    // in the mean and spread mode.
    void periodStatistics()
    {
        QFETCH(QString, form);
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            QCOMPARE(w.objectName(), form);
            FilterPanel *panel = w.panel();
            click(w, "Option22");
            // 12~22区间 over the newest 10 draws.
            pick(panel->periodList(7), 1);
            auto zone = extremes(history(), 10, [&](int d) { return redsIn(history(), d, 12, 22); });
            QCOMPARE(text(w, "Text9(0)"), QString::number(zone.first));
            QCOMPARE(text(w, "Text9(1)"), QString::number(zone.second));

            // 所有参数检索 over the newest 20: the zone and the first red.
            pick(panel->periodList(ParameterRegistry::AllParametersPeriodList), 2);
            zone = extremes(history(), 20, [&](int d) { return redsIn(history(), d, 12, 22); });
            const auto first = extremes(history(), 20, [&](int d) { return history().red(d, 1); });
            QCOMPARE(text(w, "Text9(0)"), QString::number(zone.first));
            QCOMPARE(text(w, "Text9(1)"), QString::number(zone.second));
            QCOMPARE(text(w, "Text12(0)"), QString::number(first.first));
            QCOMPARE(text(w, "Text12(1)"), QString::number(first.second));
            QCOMPARE(panel->periodList(7)->currentIndex(), 1);

            // The most frequent first reds of the newest 30 draws.
            click(w, "Option36");
            typeInto(w.control(QStringLiteral("Text12(2)")), QStringLiteral("4"));
            pick(panel->periodList(10), 3);
            const std::optional<ParameterSummary> summary =
                DrawNumberSummary::summarize(history(), QStringLiteral("fig1"), history().drawCount() - 30);
            QVERIFY(summary);
            QCOMPARE(text(w, "Text12(3)"), SuggestedRanges::frequentValuesText(*summary, 4));
            QStringList listed = text(w, "Text12(3)").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(listed.size(), 4);
            // Each value listed is drawn at least as often as any value left out.
            QHash<int, int> seen;
            for (int d = history().drawCount() - 29; d <= history().drawCount(); ++d)
                ++seen[history().red(d, 1)];
            int leastListed = 99999;
            for (const QString &value : listed)
                leastListed = std::min(leastListed, seen.value(value.toInt()));
            for (auto it = seen.cbegin(); it != seen.cend(); ++it)
                if (!listed.contains(QString::number(it.key())))
                    QVERIFY(it.value() <= leastListed);

            // 所有参数检索 in the most-frequent mode over the newest 50: the zone's list.
            typeInto(w.control(QStringLiteral("Text9(2)")), QStringLiteral("2"));
            pick(panel->periodList(ParameterRegistry::AllParametersPeriodList), 5);
            const std::optional<ParameterSummary> zones =
                SuggestedRanges::summarize(history(), QStringLiteral("Qnum1"), history().drawCount() - 50);
            QVERIFY(zones);
            QCOMPARE(text(w, "Text9(3)"), SuggestedRanges::frequentValuesText(*zones, 2));
            listed = text(w, "Text9(3)").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(listed.size(), 2);

            // The mean and spread mode at 50%: 12~22区间 over the newest 10.
            click(w, "Option21");
            auto *spread = panel->control<QComboBox>(QStringLiteral("Combo2"));
            QVERIFY(spread->isEnabled());
            spread->setCurrentText(QStringLiteral("50"));
            pick(panel->periodList(7), 1);
            const std::optional<ParameterSummary> newest =
                SuggestedRanges::summarize(history(), QStringLiteral("Qnum1"), history().drawCount() - 10);
            const std::optional<RangeTexts> around = SuggestedRanges::rangeTexts(*newest, true, std::nullopt, 50);
            QVERIFY(around);
            QCOMPARE(text(w, "Text9(0)"), around->low);
            QCOMPARE(text(w, "Text9(1)"), around->high);
            // The mean of those draws lies inside the range written.
            int sum = 0;
            for (int d = history().drawCount() - 9; d <= history().drawCount(); ++d)
                sum += redsIn(history(), d, 12, 22);
            QVERIFY(around->low.toDouble() <= sum / 10.0 && sum / 10.0 <= around->high.toDouble());
            QVERIFY(w.windowTitle().contains(QStringLiteral("合计")));
        });
        QVERIFY(opened);
    }

    void templateBrowseAndReplay_data() { addEveryFormRow(); }

    // An integrated step (12~22区间 0..1 kept), "invert all", an integrated
    // step of the most-frequent mode (the first red 6 or 7 kept), 相克号过滤
    // and the history match recorded by right clicks, browsed back into the
    // panel, replayed.
    void templateBrowseAndReplay()
    {
        QFETCH(QString, form);
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            QScrollBar *browser = w.panel()->templateBrowser();
            QVERIFY(browser && browser->isEnabled());
            auto *sentence = qobject_cast<QLabel *>(w.control(QStringLiteral("Label3")));
            QVERIFY(sentence);
            click(w, "Command4");
            QCOMPARE(browser->maximum(), 1);
            const CombinationTable &table = w.lease().table();
            const qint64 all = table.rowCount();
            QCOMPARE(table.survivorCount(), all);

            FormsThroughMenus::tick(w, "Check1(7)", true);
            typeInto(w.control(QStringLiteral("Text9(0)")), QStringLiteral("0"));
            typeInto(w.control(QStringLiteral("Text9(1)")), QStringLiteral("1"));
            FormsThroughMenus::tick(w, "Check3", true);
            typeInto(w.control(QStringLiteral("TxtRc(0)")), QStringLiteral("0"));
            dialogs().answerPopup(0);
            QTest::mousePress(w.control(QStringLiteral("Option29")), Qt::RightButton);
            dialogs().answerPopup(0);
            QTest::mouseRelease(w.control(QStringLiteral("Command2")), Qt::RightButton);
            // A step of the most-frequent mode: the first red 6 or 7.
            click(w, "Option36");
            FormsThroughMenus::tick(w, "Check1(7)", false);
            FormsThroughMenus::tick(w, "Check1(9)", true);
            typeInto(w.control(QStringLiteral("Text12(3)")), QStringLiteral("6 7"));
            dialogs().answerPopup(0);
            QTest::mousePress(w.control(QStringLiteral("Option29")), Qt::RightButton);
            QCOMPARE(dialogs().pendingAnswers(), 0);
            QCOMPARE(browser->maximum(), 3);
            // 相克号过滤 of 7 and 9, and the history match of four over the newest 200.
            const char *history4 = w.form().redOnly() ? "Option26" : "Optio37";
            for (const char *answer : {"2", "7", "9"})
                dialogs().answerInput(QString::fromLatin1(answer));
            dialogs().answerPopup(0);
            click(w, "Option25(0)", Qt::RightButton);
            dialogs().answerInput(QStringLiteral("200"));
            dialogs().answerPopup(0);
            click(w, history4, Qt::RightButton);
            QCOMPARE(dialogs().pendingAnswers(), 0);
            QCOMPARE(browser->maximum(), 5);
            QCOMPARE(table.survivorCount(), all);
            browser->setValue(4);
            QCOMPARE(sentence->text(),
                     QStringLiteral("模板过滤第4步，使用“%1”单选按钮功能，总个数为：2，分别为：7，9。").arg(optionText(w, "Option25(0)")));
            browser->setValue(5);
            QCOMPARE(sentence->text(),
                     QStringLiteral("模板过滤第5步，使用“%1”单选按钮功能，检索期数为：200").arg(optionText(w, history4)));

            // Browsing: the sentence of each step, and the recorded panel back.
            typeInto(w.control(QStringLiteral("Text9(0)")), QStringLiteral("5"));
            typeInto(w.control(QStringLiteral("Text12(3)")), QStringLiteral("9"));
            FormsThroughMenus::tick(w, "Check1(9)", false);
            click(w, "Option22");
            browser->setValue(3);
            QVERIFY(qobject_cast<QRadioButton *>(w.control(QStringLiteral("Option36")))->isChecked());
            QCOMPARE(text(w, "Text12(3)"), QStringLiteral("6 7"));
            QVERIFY(qobject_cast<QCheckBox *>(w.control(QStringLiteral("Check1(9)")))->isChecked());
            QVERIFY(!qobject_cast<QCheckBox *>(w.control(QStringLiteral("Check1(7)")))->isChecked());
            browser->setValue(2);
            QCOMPARE(sentence->text(),
                     QStringLiteral("模板过滤第2步，使用“%1”按钮功能")
                         .arg(QString(w.form().texts().invertAll).remove(QRegularExpression(QStringLiteral("\\(&.\\)")))));
            browser->setValue(1);
            QCOMPARE(sentence->text(),
                     QStringLiteral("模板过滤第1步，使用“多参数整合过滤”功能，参数设置详见参数设置列表"));
            QCOMPARE(text(w, "Text9(0)"), QStringLiteral("0"));
            QCOMPARE(text(w, "Text9(1)"), QStringLiteral("1"));
            QVERIFY(qobject_cast<QCheckBox *>(w.control(QStringLiteral("Check1(7)")))->isChecked());
            QVERIFY(!qobject_cast<QCheckBox *>(w.control(QStringLiteral("Check1(9)")))->isChecked());
            QVERIFY(!qobject_cast<QRadioButton *>(w.control(QStringLiteral("Option36")))->isChecked());
            QCOMPARE(table.survivorCount(), all);

            // Replay: two or more of 12..22, the first red 6 or 7, not both 7
            // and 9, and fewer than four shared with each of the newest 200 draws.
            click(w, "Command9");
            const qint64 expected = rowsWhere(table, [&](qint64 row) {
                return ticketRedsIn(table, row, 12, 22) >= 2 && (table.fig(row, 1) == 6 || table.fig(row, 1) == 7)
                    && !(FormsThroughMenus::holds(table, row, 7) && FormsThroughMenus::holds(table, row, 9))
                    && FormsThroughMenus::bestShare(table, row, history(), 200) < 4;
            });
            QVERIFY(expected > 0 && expected < all);
            QCOMPARE(table.survivorCount(), expected);
            QCOMPARE(w.windowTitle(), WorkbenchForm::countCaption(expected));
            QVERIFY(Screenshots::save(w, QStringLiteral("replayed-%1.png").arg(form)));
            click(w, "Command4");
            QCOMPARE(browser->maximum(), 1);
        });
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestEveryFormsPanels)
#include "TestEveryFormsPanels.moc"
