/*
 * Drives the period lists of the GAgan and GAganR windows as a player would and compares the
 * parameter boxes with values worked out from the history. A test opens a window on the shared
 * fixture, chooses a statistics mode, calls pick, and reads the boxes back through text or
 * boxesOf. Expected texts come from expectedList and expectedRange, which start at the same draw
 * index the pick should use; one test counts the draws by hand instead. The last test replaces the
 * fixture with a shorter history, so it has to stay last.
 */
#include "app/AppSession.h"
#include "data/HistoryCache.h"
#include "data/SuggestedRanges.h"
#include "data/TextNumbers.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/DrawNumberSummary.h"
#include "workbench/FilterPanel.h"
#include "workbench/PeriodStatistics.h"
#include "workbench/WorkbenchWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// The player picks entry `index` of the list (also the one it shows).
void pick(QComboBox *list, int index)
{
    // QComboBox sends activated only for a choice made by the user, so it is sent by hand, after
    // the index is set, and the list already shows the entry when the slots run. Picking the shown
    // entry again changes no index but still sends the signal.
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

std::optional<ParameterSummary> summaryOf(const HistoryCache &history, const QString &field, int idxFrom)
{
    // Number columns have a summary of their own; the other fields go through SuggestedRanges.
    // Both return an optional, which expectedList and expectedRange dereference, so the field and
    // start index must be ones that yield a summary.
    if (DrawNumberSummary::isNumberColumn(field))
        return DrawNumberSummary::summarize(history, field, idxFrom);
    return SuggestedRanges::summarize(history, field, idxFrom);
}

QString text(const FilterPanel *panel, const QString &box)
{
    return panel->control<QLineEdit>(box)->text();
}

// Every box of the panel's rows, by name.
QHash<QString, QString> boxesOf(const FilterPanel *panel)
{
    // A snapshot of texts, not of widgets: two of them taken before and after a pick can be
    // compared as a whole. It includes the count boxes, which a pick reads but must not change.
    QHash<QString, QString> boxes;
    for (const ParameterRow &row : panel->registry().rows())
        for (BoxRole role : {BoxRole::Low, BoxRole::High, BoxRole::Count, BoxRole::Values})
            boxes.insert(row.boxName(role), text(panel, row.boxName(role)));
    return boxes;
}

} // namespace

// The period lists beside the parameters of a full-ticket and a red-only
// window, over the real history: a pick recomputes its row (Combo1(20):
// every row) in the statistics mode in force, and nothing else.
class TestPeriodStatistics : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    // Asked from the fixture at each call, so it follows when the last test puts another fixture
    // in place. A reference kept from before that would dangle.
    const HistoryCache &history() { return m_fixture->session().history(); }

    std::unique_ptr<WorkbenchWindow> openLoaded(const QString &form)
    {
        return WorkbenchTestWindows::openGenerated(*m_fixture, form);
    }

    // Works from the history alone, without the window. It shows whether a pick used the right
    // field, start and count; the arithmetic itself is checked separately in
    // theLatestDrawsAreCounted.
    QString expectedList(const ParameterRow &row, int idxFrom, int count)
    {
        return SuggestedRanges::frequentValuesText(*summaryOf(history(), row.historyField, idxFrom), count);
    }

    // Average chooses the mean mode over the plain range. Spread is the figure set in Combo2,
    // which aRowInEachMode puts at 50 before passing the same number here.
    RangeTexts expectedRange(const ParameterRow &row, int idxFrom, bool average, int spread)
    {
        return *SuggestedRanges::rangeTexts(*summaryOf(history(), row.historyField, idxFrom), average, std::nullopt,
                                             spread);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("期数测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void startIndex_data()
    {
        QTest::addColumn<int>("drawCount");
        QTest::addColumn<int>("windowLength");
        QTest::addColumn<int>("expected");   // -99999: no window
        // The start is the draw count less the window length, as in 1000 - 10 = 990. A length of 0
        // means all draws and starts at 0, whatever the count.
        QTest::newRow("all draws") << 2054 << 0 << 0;
        QTest::newRow("latest 10 of 1000") << 1000 << 10 << 990;
        // The start is not clamped: 150 - 200 stays at -50. The last test shows that a window
        // longer than the history gives the same boxes as all draws.
        QTest::newRow("200 of 150") << 150 << 200 << -50;
        QTest::newRow("150 of 150") << 150 << 150 << 0;
        QTest::newRow("all of more than 16 bits") << 40000 << 0 << 0;
        // 40000 is above 32767, the largest signed 16-bit number, so a real window has no start,
        // while the row above still gets 0 for all draws. 32767 itself is accepted: 32767 - 10 =
        // 32757.
        QTest::newRow("beyond 16 bits") << 40000 << 10 << -99999;
        QTest::newRow("the largest history") << 32767 << 10 << 32757;
    }

    void startIndex()
    {
        QFETCH(int, drawCount);
        QFETCH(int, windowLength);
        QFETCH(int, expected);
        const std::optional<int> start = PeriodStatistics::startIndex(drawCount, windowLength);
        // An int column cannot hold "no value", hence the marker -99999, which no draw count and
        // length in these rows can produce as a start.
        if (expected == -99999)
            QVERIFY(!start);
        else
            QCOMPARE(start, std::optional<int>(expected));
    }

    void listsAreFilledAndPickNothing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("lists");
        QTest::addColumn<QString>("label");
        // The number of lists is one more than the rows counted in allParameters, 31 here and 29
        // for GAganR, because one further list serves all rows together.
        QTest::newRow("GAgan") << "GAgan" << 32 << "所有参数检索:";
        QTest::newRow("GAganR") << "GAganR" << 30 << "所有参数检索";
    }

    void listsAreFilledAndPickNothing()
    {
        QFETCH(QString, form);
        QFETCH(int, lists);
        QFETCH(QString, label);
        std::unique_ptr<WorkbenchWindow> window = openLoaded(form);
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        // Taken before any list is touched and compared once after the loop, so a box changed by
        // any of the lists fails the test.
        const QHash<QString, QString> loaded = boxesOf(panel);
        for (int k = 0; k < lists; ++k) {
            QComboBox *list = panel->periodList(k);
            QVERIFY(list->isEnabled());
            // Entry 0 stands for all draws and entry k for the latest k * 10, so the last of the
            // 21, entry 20, carries 200.
            QCOMPARE(list->count(), 21);
            // No entry is chosen at first; with the index at -1 the list shows its placeholder
            // text.
            QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(list->placeholderText(), QStringLiteral("所有期"));
            QCOMPARE(list->itemText(0), QStringLiteral("前所有期"));
            QCOMPARE(list->itemData(20).toInt(), 200);
            QCOMPARE(list->toolTip(), QStringLiteral("选择检索期数范围来检索历史号码参数最值或均值差幅自动设置过滤条件"));
            // Choosing an entry by code is no pick.
            list->setCurrentIndex(3);
        }
        QCOMPARE(boxesOf(panel), loaded);
        QCOMPARE(window->control("Label14(1)")->property("text").toString(), label);
        window->reject();
    }

    void aRowInEachMode_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("mode");   // the option chosen
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("entry");
        // The boxes the pick has to write: low then high for Option22 and Option21, the values box
        // alone for Option36. The order matters, as the test reads them by position.
        QTest::addColumn<QStringList>("written");
        QTest::newRow("GAgan range") << "GAgan" << "Option22" << 7 << 1 << QStringList{"Text9(0)", "Text9(1)"};
        QTest::newRow("GAgan mean") << "GAgan" << "Option21" << 0 << 10 << QStringList{"Text2(0)", "Text2(1)"};
        QTest::newRow("GAgan lists") << "GAgan" << "Option36" << 3 << 5 << QStringList{"Text5(5)"};
        QTest::newRow("GAgan twin") << "GAgan" << "Option36" << 23 << 2 << QStringList{"Text2(7)"};
        QTest::newRow("GAgan blue") << "GAgan" << "Option22" << 16 << 3 << QStringList{"Text18(0)", "Text18(1)"};
        QTest::newRow("GAganR range") << "GAganR" << "Option22" << 4 << 1 << QStringList{"Text6(0)", "Text6(1)"};
        QTest::newRow("GAganR mean") << "GAganR" << "Option21" << 27 << 4 << QStringList{"Text28(0)", "Text28(1)"};
        QTest::newRow("GAganR lists") << "GAganR" << "Option36" << 0 << 8 << QStringList{"Text2(3)"};
        QTest::newRow("GAganR position") << "GAganR" << "Option36" << 12 << 0 << QStringList{"Text14(3)"};
    }

    void aRowInEachMode()
    {
        QFETCH(QString, form);
        QFETCH(QString, mode);
        QFETCH(int, list);
        QFETCH(int, entry);
        QFETCH(QStringList, written);
        std::unique_ptr<WorkbenchWindow> window = openLoaded(form);
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        // The mode and the spread are set before the pick, because the pick works with the mode in
        // force at that moment. click() is used since, unlike setChecked(), it also sends clicked.
        panel->control<QRadioButton>(mode)->click();
        panel->control<QComboBox>(QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("50"));
        // Every box holds a mark, so whatever is written shows.
        for (const ParameterRow &row : panel->registry().rows())
            for (BoxRole role : {BoxRole::Low, BoxRole::High, BoxRole::Values})
                panel->control<QLineEdit>(row.boxName(role))->setText(QStringLiteral("mark"));
        // Taken after the marks and before the pick. The count boxes were not marked, because list
        // mode reads its number of values from them.
        const QHash<QString, QString> before = boxesOf(panel);

        pick(panel->periodList(list), entry);
        const int windowLength = panel->periodList(list)->currentData().toInt();
        QCOMPARE(windowLength, entry * 10);
        // With 2054 draws, entry 3 covers 30 of them and starts at 2024. Entry 0 needs its own
        // case: its length of 0 would put the start at the draw count, behind the last draw.
        const int idxFrom = entry == 0 ? 0 : history().drawCount() - windowLength;
        const ParameterRow *row = panel->registry().rowOfBox(written.first());
        QVERIFY(row);
        // Ties the two halves of a data row together: the box named as written must belong to the
        // row that the picked list serves.
        QCOMPARE(row->periodList, list);
        if (mode == QLatin1String("Option36")) {
            // The cast cuts off a fraction, whereas the window rounds 2.5 to 2 and 3.5 to 4, so
            // this expectation holds for whole counts only.
            const int count = int(TextNumbers::lenient(text(panel, row->boxName(BoxRole::Count))));
            QCOMPARE(text(panel, written.first()), expectedList(*row, idxFrom, count));
        } else {
            const RangeTexts range = expectedRange(*row, idxFrom, mode == QLatin1String("Option21"), 50);
            QCOMPARE(text(panel, written.at(0)), range.low);
            QCOMPARE(text(panel, written.at(1)), range.high);
        }
        // Nothing else changed.
        QHash<QString, QString> after = boxesOf(panel);
        // The written boxes are taken out of both snapshots and the rest must be equal, so a pick
        // that spills into another row is caught. The mark must be gone from the written ones,
        // which shows that they really were written.
        for (const QString &box : written) {
            QVERIFY(after.value(box) != QLatin1String("mark"));
            after.remove(box);
        }
        QHash<QString, QString> others = before;
        for (const QString &box : written)
            others.remove(box);
        QCOMPARE(after, others);
        QCOMPARE(window->windowTitle().contains(QStringLiteral("合计")), true);
        window->reject();
    }

    void theLatestDrawsAreCounted()
    {
        // 12~22区间 over the latest 10 draws, counted here from the history.
        std::unique_ptr<WorkbenchWindow> window = openLoaded(QStringLiteral("GAgan"));
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        // No mode is clicked here, so the test counts on the window opening in the plain range
        // mode, the one that writes lowest and highest.
        pick(panel->periodList(7), 1);
        // Both lie outside the possible 0 to 6, so the first draw replaces them.
        int low = 99, high = -1;
        // Draws are numbered from 1 and both ends are included: with 2054 draws the loop runs from
        // 2045 to 2054, ten draws. The same window has start index 2044.
        for (int draw = history().drawCount() - 9; draw <= history().drawCount(); ++draw) {
            int zone = 0;
            for (int k = 1; k <= 6; ++k)
                zone += history().red(draw, k) >= 12 && history().red(draw, k) <= 22;
            low = std::min(low, zone);
            high = std::max(high, zone);
        }
        QCOMPARE(text(panel, "Text9(0)"), QString::number(low));
        QCOMPARE(text(panel, "Text9(1)"), QString::number(high));
        // The entry shown, picked again, writes again.
        panel->control<QLineEdit>("Text9(0)")->setText(QStringLiteral("x"));
        pick(panel->periodList(7), 1);
        QCOMPARE(text(panel, "Text9(0)"), QString::number(low));
        window->reject();
    }

    void countBoxesAreReadLeniently_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("values");   // -1: the list keeps its text
        // Halves go to the even neighbour, so 2.5 becomes 2 and, in the next row, 3.5 becomes 4.
        // Rounding halves up would list 3 here.
        QTest::newRow("2.5 lists 2") << "2.5" << 2;
        QTest::newRow("3.5 lists 4") << "3.5" << 4;
        QTest::newRow("5个 lists 5") << "5个" << 5;
        // Text without a number and a negative count both empty the list. That differs from the
        // 40000 row, where the box is left alone.
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("40000 does not fit") << "40000" << -1;
    }

    void countBoxesAreReadLeniently()
    {
        QFETCH(QString, count);
        QFETCH(int, values);
        std::unique_ptr<WorkbenchWindow> window = openLoaded(QStringLiteral("GAganR"));
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        panel->control<QRadioButton>(QStringLiteral("Option36"))->click();
        panel->control<QLineEdit>("Text2(2)")->setText(count);
        // This text tells a box that was not written from one that was written empty.
        panel->control<QLineEdit>("Text2(3)")->setText(QStringLiteral("kept"));
        pick(panel->periodList(0), 0);
        const QString list = text(panel, "Text2(3)");
        // Empty parts are skipped because splitting an empty text gives one empty part, which
        // would count as one value where none are expected.
        if (values < 0)
            QCOMPARE(list, QStringLiteral("kept"));
        else
            QCOMPARE(int(list.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()), values);
        window->reject();
    }

    void allParameters_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("listMode");
        QTest::newRow("GAgan ranges") << "GAgan" << false;
        QTest::newRow("GAgan lists") << "GAgan" << true;
        QTest::newRow("GAganR ranges") << "GAganR" << false;
        QTest::newRow("GAganR lists") << "GAganR" << true;
    }

    void allParameters()
    {
        QFETCH(QString, form);
        QFETCH(bool, listMode);
        std::unique_ptr<WorkbenchWindow> window = openLoaded(form);
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        panel->control<QRadioButton>(listMode ? QStringLiteral("Option36") : QStringLiteral("Option22"))->click();
        // Another list shows its own entry; a count of 40000 leaves its row.
        pick(panel->periodList(7), 2);
        const QString text7 = panel->periodList(7)->currentText();
        // Points into the panel's own registry, so it is good only while the window lives.
        const ParameterRow *first = &panel->registry().rows().first();
        panel->control<QLineEdit>(first->boxName(BoxRole::Count))->setText(QStringLiteral("40000"));
        panel->control<QLineEdit>(first->boxName(BoxRole::Values))->setText(QStringLiteral("kept"));
        // In list mode the first row keeps its own text, since its count of 40000 must leave the
        // box as it is; the others are marked so that an unwritten one shows.
        for (const ParameterRow &row : panel->registry().rows())
            panel->control<QLineEdit>(row.boxName(listMode ? BoxRole::Values : BoxRole::Low))->setText(
                row.parameter == first->parameter && listMode ? QStringLiteral("kept") : QStringLiteral("mark"));

        pick(panel->periodList(ParameterRegistry::AllParametersPeriodList), 5);
        // Entry 5 covers 50 draws, so the history must hold at least that many.
        const int idxFrom = history().drawCount() - 50;
        int rows = 0;
        for (const ParameterRow &row : panel->registry().rows()) {
            const QByteArray where = row.caption.toUtf8();
            if (listMode && row.parameter == first->parameter) {
                QCOMPARE(text(panel, row.boxName(BoxRole::Values)), QStringLiteral("kept"));
                continue;
            }
            if (listMode) {
                const int count = int(TextNumbers::lenient(text(panel, row.boxName(BoxRole::Count))));
                QVERIFY2(text(panel, row.boxName(BoxRole::Values)) == expectedList(row, idxFrom, count), where);
            } else {
                // Ranges use no count, so the first row is checked like the others here, in spite
                // of the 40000 in its count box.
                const RangeTexts range = expectedRange(row, idxFrom, false, 0);
                QVERIFY2(text(panel, row.boxName(BoxRole::Low)) == range.low, where);
                QVERIFY2(text(panel, row.boxName(BoxRole::High)) == range.high, where);
            }
            ++rows;
        }
        // Guards against a registry that is empty or short, over which the loop would pass without
        // checking much. In list mode the first row was skipped by continue, which leaves 30 or
        // 28.
        QCOMPARE(rows, (form == QLatin1String("GAgan") ? 31 : 29) - (listMode ? 1 : 0));
        // A pick for all rows must not move the lists of single rows: list 7 still shows entry 2,
        // and list 3, never picked, shows none.
        QCOMPARE(panel->periodList(7)->currentText(), text7);
        QCOMPARE(panel->periodList(3)->currentIndex(), -1);
        Screenshots::save(*window, QStringLiteral("periods-%1-%2.png").arg(form, listMode ? "lists" : "ranges"));
        window->reject();
    }

    // Last: the history is cut to 150 draws.
    void aWindowLongerThanTheHistoryTakesEveryDraw()
    {
        // The old fixture goes first. Assigning the new one directly would build it while the old
        // window and session were still alive.
        m_fixture.reset();
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("短历史"), 33, 16);
        QVERIFY(m_fixture->openWithHistory(MainWindowFixture::realHistory().mid(0, 150)));
        QCOMPARE(history().drawCount(), 150);
        std::unique_ptr<WorkbenchWindow> window = openLoaded(QStringLiteral("GAgan"));
        QVERIFY(window);
        FilterPanel *panel = window->panel();
        for (bool listMode : {false, true}) {
            panel->control<QRadioButton>(listMode ? QStringLiteral("Option36") : QStringLiteral("Option22"))->click();
            pick(panel->periodList(ParameterRegistry::AllParametersPeriodList), 0);
            // The boxes for all draws are the yardstick for the two longer picks below, taken anew
            // in each mode because the modes write different boxes.
            const QHash<QString, QString> allDraws = boxesOf(panel);
            for (const ParameterRow &row : panel->registry().rows())
                panel->control<QLineEdit>(row.boxName(listMode ? BoxRole::Values : BoxRole::Low))->setText("mark");
            // Entry 20 asks for 200 of the 150 draws, a start of -50. The marks set just before
            // must all be overwritten for the comparison to hold.
            pick(panel->periodList(ParameterRegistry::AllParametersPeriodList), 20);
            QCOMPARE(boxesOf(panel), allDraws);
            // 前150期 over 150 draws starts at 0 as well.
            pick(panel->periodList(0), 15);
            QCOMPARE(boxesOf(panel), allDraws);
        }
        window->reject();
    }
};

QTEST_MAIN(TestPeriodStatistics)
#include "TestPeriodStatistics.moc"
