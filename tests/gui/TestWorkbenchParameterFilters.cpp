/*
 * Runs the workbench's parameter filters in real windows and holds the ticket count in the caption
 * against a brute-force count. sixesOf rebuilds the generated sixes, countOf applies the expected
 * rule to them, and the blues multiply the result. openLoaded fills a window, type sets its boxes,
 * and pressAndUndo runs one filter and takes it back, so that several filters can be tried on one
 * table. The tests share one fixture with its store and history; the test that appends a draw to
 * that history comes last.
 */
#include "app/AppSession.h"
#include "main/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/SingleParameterFilter.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>

namespace {

using Reds = std::array<int, 6>;

QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Every six of the pool, ascending, as the multi-pick generation makes them.
QList<Reds> sixesOf(const QList<int> &pool)
{
    // The sixes are ascending only because the pool is. Nine numbers give C(9,6) = 84 sixes; fewer
    // than six give none, since pick then never gets to k == 6.
    QList<Reds> sixes;
    Reds reds{};
    // A std::function captured by reference, so that it can call itself. from is the first pool
    // index still allowed at place k, which keeps a pool entry from being used twice in one six.
    std::function<void(int, int)> pick = [&](int from, int k) {
        if (k == 6) {
            sixes << reds;
            return;
        }
        for (int i = from; i < pool.size(); ++i) {
            reds[size_t(k)] = pool.at(i);
            pick(i + 1, k + 1);
        }
    };
    pick(0, 0);
    return sixes;
}

int countOf(const QList<Reds> &sixes, const std::function<bool(const Reds &)> &kept)
{
    return int(std::count_if(sixes.begin(), sixes.end(), kept));
}

int sumOf(const Reds &reds)
{
    return std::accumulate(reds.begin(), reds.end(), 0);
}

// Counts the distinct differences among the 15 pairs and takes off 5. Ascending input keeps each
// difference positive. 6 7 8 9 10 11 has only the differences 1 to 5, so its AC is 0; fifteen
// different ones would give the top value, 10.
int acOf(const Reds &reds)
{
    std::set<int> differences;
    for (int j = 1; j < 6; ++j)
        for (int i = 0; i < j; ++i)
            differences.insert(reds[size_t(j)] - reds[size_t(i)]);
    return int(differences.size()) - 5;
}

} // namespace

// The sums, AC value, custom interval, red-and-blue and small-number filters
// driven through the real windows of both ball sets; and reasons that stay
// those of their run after the omissions, the newest draw and a reopen.
class TestWorkbenchParameterFilters : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    WorkbenchLauncher &launcher() const
    {
        return *m_fixture->window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    }

    std::unique_ptr<WorkbenchWindow> openWindow(const QString &form)
    {
        auto workbench = std::make_unique<WorkbenchWindow>(*WorkbenchForm::find(form), launcher().services(),
                                                           m_fixture->window());
        if (!workbench->initialize())
            return nullptr;
        workbench->resize(1280, 800);
        workbench->show();
        return workbench;
    }

    std::unique_ptr<WorkbenchWindow> openLoaded(const QString &form, const QList<int> &pool, const QList<int> &blues)
    {
        std::unique_ptr<WorkbenchWindow> workbench = openWindow(form);
        if (!workbench)
            return nullptr;
        GenerationRequest request;
        request.ballSet = workbench->form().ballSet;
        request.source = WorkbenchSource::MultiPick;
        request.pool = pool;
        // The blues go in only for a ball set that has one, so the same arguments serve both
        // forms: with {1, 2}, GAgan gets two tickets per six and GAganR one.
        if (request.ballSet.hasBlue)
            request.blues = blues;
        workbench->load(request);
        if (!workbench->waitUntilLoaded())
            return nullptr;
        return workbench;
    }

    // A failed check in a helper returns from the helper alone: Qt Test marks the test as failed,
    // but the caller runs on.
    static void type(WorkbenchWindow &workbench, const QString &box, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(workbench.control(box));
        QVERIFY2(edit, qPrintable(box));
        // The old text has to go first, or the typed keys would be added to it. The comparison at
        // the end catches characters the box did not accept.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    static QRadioButton *option(WorkbenchWindow &workbench, const QString &name)
    {
        return qobject_cast<QRadioButton *>(workbench.control(name));
    }

    // Reads the number between the last 合计： and the final character of the caption: the label is
    // three characters long, hence at + 3, and chopped(1) drops the one character behind the
    // number. Text that is no number gives 0.
    static qint64 shownCount(WorkbenchWindow &workbench)
    {
        const QString caption = workbench.windowTitle();
        const qsizetype at = caption.lastIndexOf(QStringLiteral("合计："));
        return caption.mid(at + 3).chopped(1).toLongLong();
    }

    // Presses the option and checks the caption count, the column title and
    // that undo brings the rows back.
    static void pressAndUndo(WorkbenchWindow &workbench, const QString &name, qint64 expected, const QString &title,
                             const QString &reasonStart)
    {
        const qint64 before = shownCount(workbench);
        QRadioButton *pressed = option(workbench, name);
        QVERIFY2(pressed && pressed->isEnabled(), qPrintable(name));
        // On the caption, as the player presses it (the button may be wider).
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(8, pressed->height() / 2));
        QCOMPARE(shownCount(workbench), expected);
        // Column 0 is followed by the balls, seven with a blue and six without, so the parameter
        // column is 8 or 7.
        const int column = workbench.form().ballSet.hasBlue ? 8 : 7;
        QCOMPARE(workbench.gridModel()->headerData(column, Qt::Horizontal).toString(), title);
        QCOMPARE(pressed->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        const CombinationTable &table = workbench.lease().table();
        // A set bit in unslt marks a ticket that is out, and the first such row stands for the
        // rest. nextSet gives a negative number when no row is out; there is then no reason text
        // to compare.
        if (const qint64 out = table.unslt().nextSet(0); out >= 0)
            QVERIFY2(table.fliter(out).startsWith(reasonStart), qPrintable(table.fliter(out)));
        Screenshots::save(workbench, QStringLiteral("%1-%2.png").arg(workbench.objectName(), name));
        qobject_cast<QPushButton *>(workbench.control(QStringLiteral("cmdRetn")))->click();
        QCOMPARE(shownCount(workbench), before);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("参数过滤"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

private:
    // The two panels, and the blues each of their tickets is generated with.
    static void bothBallSets()
    {
        // Kept out of the private slots, because Qt Test would run a slot as a test of its own.
        // The blues column is the factor from the count of sixes to the count of tickets.
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("blues");
        QTest::newRow("GAgan") << "GAgan" << 2;
        QTest::newRow("GAganR") << "GAganR" << 1;
    }

private slots:
    void sumAndAcValue_data() { bothBallSets(); }

    void sumAndAcValue()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        // The pool 6..14, with the blues 1 and 2 in the full-ticket window.
        const QList<Reds> sixes = sixesOf(range(6, 14));
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(form, range(6, 14), {1, 2});
        QVERIFY(workbench);
        QCOMPARE(shownCount(*workbench), qint64(sixes.size() * blues));

        // The sum of the ticked reds: all six, then without the largest.
        type(*workbench, QStringLiteral("Text2(0)"), QStringLiteral("55"));
        // The sums in this pool run from 51 (6 to 11) to 69 (9 to 14), so 55~60 cuts on both
        // sides.
        type(*workbench, QStringLiteral("Text2(1)"), QStringLiteral("60"));
        const QString sumCaption = option(*workbench, QStringLiteral("Option23"))->text();
        pressAndUndo(*workbench, QStringLiteral("Option23"),
                     blues * countOf(sixes, [](const Reds &r) { return sumOf(r) >= 55 && sumOf(r) <= 60; }),
                     QStringLiteral("各位数和"), sumCaption + QStringLiteral("大小:"));
        qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(6)")))->setChecked(false);
        // With the sixth box off, the largest red leaves the sum: 7 8 9 10 11 14 counts as 45 and
        // stays, 6 7 8 9 10 11 counts as 40 and goes.
        type(*workbench, QStringLiteral("Text2(0)"), QStringLiteral("45"));
        type(*workbench, QStringLiteral("Text2(1)"), QStringLiteral("48"));
        pressAndUndo(*workbench, QStringLiteral("Option23"),
                     blues * countOf(sixes, [](const Reds &r) {
                         const int sum = sumOf(r) - r[5];
                         return sum >= 45 && sum <= 48;
                     }),
                     QStringLiteral("各位数和"), sumCaption + QStringLiteral("大小:"));
        qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(6)")))->setChecked(true);

        // The AC value, excluding 6~7.
        qobject_cast<QRadioButton *>(workbench->control(QStringLiteral("Option1(1)")))->click();
        // Option1(1) has turned the range into one to leave out. Two numbers of 6..14 differ by 8
        // at most, so AC is 3 at most here and the run keeps all tickets; keeping 6~7 instead
        // would leave none.
        type(*workbench, QStringLiteral("Text22(0)"), QStringLiteral("6"));
        type(*workbench, QStringLiteral("Text22(1)"), QStringLiteral("7"));
        pressAndUndo(*workbench, QStringLiteral("Option24"),
                     blues * countOf(sixes, [](const Reds &r) { return acOf(r) < 6 || acOf(r) > 7; }),
                     QStringLiteral("数字复杂度"), QStringLiteral("复杂度AC值大小:"));
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void customIntervalInBothModes_data() { bothBallSets(); }

    void customIntervalInBothModes()
    {
        QFETCH(QString, form);
        QFETCH(int, blues);
        const QList<Reds> sixes = sixesOf(range(6, 14));
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(form, range(6, 14), {1, 2});
        QVERIFY(workbench);
        const auto counted = [](const Reds &reds, const std::function<bool(int)> &in) {
            return int(std::count_if(reds.begin(), reds.end(), in));
        };

        // The load keeps the interval's design texts: no history column suggests them.
        for (const auto &[box, text] : {std::pair{"Text66(3)", "0"}, std::pair{"Text66(2)", "9"},
                                        std::pair{"Text66(0)", "0"}, std::pair{"Text66(1)", "9"}})
            QCOMPARE(qobject_cast<QLineEdit *>(workbench->control(QString::fromLatin1(box)))->text(),
                     QString::fromLatin1(text));

        // Range mode: 8 < red <= 11 (typed 7.6 counts as 8), two or three of them.
        type(*workbench, QStringLiteral("Text66(3)"), QStringLiteral("7.6"));
        // The box numbers don't follow the reading order: Text66(3) and Text66(2) are the ends of
        // the interval, Text66(0) and Text66(1) the least and greatest count.
        type(*workbench, QStringLiteral("Text66(2)"), QStringLiteral("11"));
        type(*workbench, QStringLiteral("Text66(0)"), QStringLiteral("2"));
        type(*workbench, QStringLiteral("Text66(1)"), QStringLiteral("3"));
        QCOMPARE(option(*workbench, QStringLiteral("Option66"))->text(), QStringLiteral("自定区间"));
        // The low end is exclusive and the high end inclusive, so 9, 10 and 11 count. 6 7 8 9 10
        // 11 has three of them and stays, 6 7 8 9 12 13 has one and goes. 45 sixes have two and 20
        // have three, 65 in all.
        pressAndUndo(*workbench, QStringLiteral("Option66"), blues * countOf(sixes, [&](const Reds &r) {
                         const int count = counted(r, [](int red) { return red > 8 && red <= 11; });
                         return count >= 2 && count <= 3;
                     }),
                     QStringLiteral("自定义区间"), QStringLiteral("自定区间8~11大小:"));

        // Number-set mode: the caption says so; exactly one of 6 7 8, ticks aside.
        qobject_cast<QRadioButton *>(workbench->control(QStringLiteral("Option36")))->click();
        QCOMPARE(option(*workbench, QStringLiteral("Option66"))->text(), QStringLiteral("指定号码"));
        qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(1)")))->setChecked(false);
        type(*workbench, QStringLiteral("TxtZdqj"), QStringLiteral("6 7 8"));
        type(*workbench, QStringLiteral("Text66(0)"), QStringLiteral("1"));
        type(*workbench, QStringLiteral("Text66(1)"), QStringLiteral("1"));
        // The expected count looks at all six places although the first box is off. One of 6 7 8
        // with five of the other six numbers makes 3 x 6 = 18 sixes, 36 tickets on GAgan.
        pressAndUndo(*workbench, QStringLiteral("Option66"), blues * countOf(sixes, [&](const Reds &r) {
                         return counted(r, [](int red) { return red >= 6 && red <= 8; }) == 1;
                     }),
                     QStringLiteral("自定义区间"), QStringLiteral("指定号码 6 7 8大小:"));
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void redAndBlueBigCount()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openWindow(QStringLiteral("GAgan"));
        QVERIFY(workbench);
        // Before its first run the option is magenta, the other full-ticket options red.
        QCOMPARE(option(*workbench, QStringLiteral("Option32"))->palette().color(QPalette::WindowText),
                 QColor(255, 0, 255));
        QCOMPARE(option(*workbench, QStringLiteral("Option23"))->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        GenerationRequest request;
        request.ballSet = workbench->form().ballSet;
        request.source = WorkbenchSource::MultiPick;
        request.pool = range(12, 20);
        request.blues = {1, 12};
        workbench->load(request);
        QVERIFY(workbench->waitUntilLoaded());
        const QList<Reds> sixes = sixesOf(range(12, 20));
        QCOMPARE(shownCount(*workbench), qint64(2 * sixes.size()));

        // Big: reds from 17, the blue 12; keep 2~3 over all seven.
        type(*workbench, QStringLiteral("Text6(2)"), QStringLiteral("2"));
        type(*workbench, QStringLiteral("Text6(3)"), QStringLiteral("3"));
        const auto bigs = [](const Reds &r) { return int(std::count_if(r.begin(), r.end(), [](int red) { return red > 16; })); };
        // The blue 1 is not big, while the blue 12 adds one to each of its tickets: two or three
        // big reds are needed beside the 1, one or two beside the 12. Of the sixes of 12..20, 4
        // have one big red, 30 two, 40 three and 10 four, which gives 70 + 34 = 104 tickets.
        const int kept = countOf(sixes, [&](const Reds &r) { return bigs(r) >= 2 && bigs(r) <= 3; })
            + countOf(sixes, [&](const Reds &r) { return bigs(r) + 1 >= 2 && bigs(r) + 1 <= 3; });
        pressAndUndo(*workbench, QStringLiteral("Option32"), kept, QStringLiteral("大数个数"),
                     QStringLiteral("红蓝大数个数全体球大小:"));
        // Without the blue's box the blue never counts.
        qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(7)")))->setChecked(false);
        // Both blues now follow the reds alone, 70 sixes each, so 140 tickets stay.
        pressAndUndo(*workbench, QStringLiteral("Option32"),
                     2 * countOf(sixes, [&](const Reds &r) { return bigs(r) >= 2 && bigs(r) <= 3; }),
                     QStringLiteral("大数个数"), QStringLiteral("红蓝大数个数全体球大小:"));
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void smallNumberSumOnTheRedOnlyPanel()
    {
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(QStringLiteral("GAganR"), range(12, 20), {});
        QVERIFY(workbench);
        // The red-only panel: default colours, positions "1位".."6位".
        QCOMPARE(option(*workbench, QStringLiteral("Option39"))->text(), QStringLiteral("小数之和"));
        QCOMPARE(option(*workbench, QStringLiteral("Option39"))->palette().color(QPalette::WindowText),
                 workbench->palette().color(QPalette::WindowText));
        QCOMPARE(qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(1)")))->text(),
                 QStringLiteral("1位"));
        QCOMPARE(qobject_cast<QCheckBox *>(workbench->control(QStringLiteral("ChkBt(6)")))->text(),
                 QStringLiteral("6位"));
        const QList<Reds> sixes = sixesOf(range(12, 20));
        // Reds up to 16 are summed, larger ones add 0. Only four reds of the pool are above 16, so
        // a six has at least two small ones. 12 13 17 18 19 20 gives 25 and 14 15 16 17 18 19
        // gives 45, both on the edge of the range and kept; four small reds give 54 or more and
        // go.
        const auto smallSum = [](const Reds &r) {
            return std::accumulate(r.begin(), r.end(), 0, [](int sum, int red) { return sum + (red <= 16 ? red : 0); });
        };
        type(*workbench, QStringLiteral("Text28(0)"), QStringLiteral("25"));
        type(*workbench, QStringLiteral("Text28(1)"), QStringLiteral("45"));
        pressAndUndo(*workbench, QStringLiteral("Option39"),
                     countOf(sixes, [&](const Reds &r) { return smallSum(r) >= 25 && smallSum(r) <= 45; }),
                     QStringLiteral("小数之和"), QStringLiteral("小数之和大小:"));
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());
    }

    void reasonsStayThoseOfTheirRun()
    {
        // The newest stored draw is 01 04 16 22 26 31.
        const QList<int> pool = range(1, 9);
        std::unique_ptr<WorkbenchWindow> workbench = openLoaded(QStringLiteral("GAgan"), pool, {1, 2});
        QVERIFY(workbench);
        auto *commands = &workbench->commands();
        // A normal step on the newest draw, counting steps on the omissions and
        // on the number set of the custom interval.
        type(*workbench, QStringLiteral("Text21(0)"), QStringLiteral("0"));
        type(*workbench, QStringLiteral("Text21(1)"), QStringLiteral("0"));
        QTest::mouseClick(option(*workbench, QStringLiteral("Option20")), Qt::LeftButton, {}, QPoint(8, 8));
        type(*workbench, QStringLiteral("Text26(0)"), QStringLiteral("0"));
        type(*workbench, QStringLiteral("Text26(1)"), QStringLiteral("0"));
        // Sets the error counts to zero, so that those in the snapshot come from the two counting
        // steps that follow.
        workbench->lease().table().writableErrnum().fill(0);
        QVERIFY(commands->runFilter(Parameter::OmissionSum, true));
        qobject_cast<QRadioButton *>(workbench->control(QStringLiteral("Option36")))->click();
        type(*workbench, QStringLiteral("TxtZdqj"), QStringLiteral("8 9"));
        type(*workbench, QStringLiteral("Text66(0)"), QStringLiteral("0"));
        type(*workbench, QStringLiteral("Text66(1)"), QStringLiteral("1"));
        QVERIFY(commands->runFilter(Parameter::IntervalCount, true));
        // runFilter was called on the commands directly, so the survivors are refreshed here
        // before shownCount reads the caption.
        workbench->refreshSurvivors();

        // One string per row with its out mark, error count and reason. The strings are copies, so
        // a snapshot can be compared with a later state of the table or with another window's
        // table, as long as the rows come in the same order.
        const auto snapshot = [](const CombinationTable &table) {
            QStringList rows;
            for (qint64 row = 0; row < table.rowCount(); ++row)
                rows << QStringLiteral("%1|%2|%3")
                            .arg(table.unslt().test(row))
                            .arg(table.errnum().raw(row))
                            .arg(table.fliter(row));
            return rows;
        };
        const QStringList before = snapshot(workbench->lease().table());
        const qint64 survivors = shownCount(*workbench);
        // Without 1 and 4, which the newest draw holds, the pool has seven numbers; they make
        // seven sixes, each with two blues. Five of the seven hold both 8 and 9, so the step on 8
        // 9 with 0~1 would have cut them if it did more than count.
        QCOMPARE(survivors, qint64(2 * 7));
        // Both counting steps must have left their reasons, or the comparisons below would say
        // nothing about them.
        QVERIFY(before.join(QString()).contains(QStringLiteral("遗漏数和大小:")));
        QVERIFY(before.join(QString()).contains(QStringLiteral("指定号码 8 9大小:2 保留0~1")));

        // The hub's look-up sets the omissions of a past issue.
        OmissionRow past;
        // Minus binds tighter than <<, so each turn appends 40 - n: 39 first, 2 last.
        for (int n = 1; n <= 38; ++n)
            past.omissions << 40 - n;
        m_fixture->session().omissions().restoreRedOmissions(past);
        QCOMPARE(snapshot(workbench->lease().table()), before);
        workbench->accept();
        QVERIFY(launcher().store().flush().isEmpty());

        // A new draw of six reds of the pool, then the table opened again.
        const ParsedDraw last = MainWindowFixture::realHistory().last();
        // 6 to 9 of the new draw lie in the pool 1..9, and each six of that pool holds at least
        // one of them, because only five numbers are below 6. Marks worked out afresh against this
        // draw would therefore differ from the stored ones.
        m_fixture->appendDraws({ParsedDraw{last.issue + 1, {6, 7, 8, 9, 10, 11}, 3}});
        QCOMPARE(m_fixture->session().history().red(m_fixture->session().history().drawCount(), 1), 6);
        std::unique_ptr<WorkbenchWindow> reopened = openWindow(QStringLiteral("GAganMb"));
        QVERIFY(reopened);
        reopened->reopen();
        QVERIFY(reopened->waitUntilLoaded());
        QCOMPARE(shownCount(*reopened), survivors);
        QCOMPARE(snapshot(reopened->lease().table()), before);
        reopened->accept();
    }
};

// A class with Q_OBJECT in a .cpp needs its moc output included after it, or the meta-object code
// is missing at link time.
QTEST_MAIN(TestWorkbenchParameterFilters)
#include "TestWorkbenchParameterFilters.moc"
