/*
 * Opens each workbench window through the main window and checks its single-parameter filters
 * against a second, independent count of the same parameters. For one form, the test reads every
 * row as a sorted ticket, computes the parameter itself, types the middle value as both bounds,
 * presses the filter's option button, and compares the survivors and the reason text of each
 * dropped row. The window's rows are restored after every filter, because each expectation is
 * counted over the full table. A custom interval and a sum with one position unticked follow in
 * the same window. One main window fixture serves all form rows.
 */
#include "app/AppSession.h"
#include "data/HistoryCache.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/FormsThroughMenus.h"
#include "support/WorkbenchTestWindows.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

using FormsThroughMenus::addEveryFormRow;
using FormsThroughMenus::click;
using WorkbenchTestWindows::typeInto;

namespace {

// The reds of a row, ascending, and its blue (0 without one).
struct Ticket
{
    std::array<int, 6> reds;
    int blue;
};

// Reads columns 1 to 6 as reds and column 7 as blue. Column 7 is asked for only when the ball set
// has a blue, so a red-only row keeps blue at 0.
Ticket ticketOf(const CombinationTable &table, qint64 row)
{
    Ticket ticket{};
    for (int fig = 1; fig <= 6; ++fig)
        ticket.reds[size_t(fig - 1)] = table.fig(row, fig);
    // The gap, span, consecutive and five-lowest counts index neighbours and ends of this array,
    // so they hold only on ascending reds.
    std::sort(ticket.reds.begin(), ticket.reds.end());
    ticket.blue = table.ballSet().hasBlue ? table.fig(row, 7) : 0;
    return ticket;
}

// The parameters of the single-parameter filters, counted here as a player
// would count them on the ticket (every position ticked, 33 reds, 16 blues);
// empty for the parameters this test leaves to others (positions, omissions).
std::function<int(const Ticket &)> parameterOf(Parameter parameter, const QList<int> &newestReds)
{
    // The helpers are captured by value in the returned functions, which are called after this
    // function has ended. For the same reason `[=]` takes a copy of the list behind `newestReds`.
    const auto count = [](const Ticket &t, const std::function<bool(int)> &test) {
        return int(std::count_if(t.reds.begin(), t.reds.end(), test));
    };
    const auto sum = [](const Ticket &t, const std::function<bool(int)> &test) {
        int total = 0;
        for (int r : t.reds)
            total += test(r) ? r : 0;
        return total;
    };
    const auto all = [](int) { return true; };
    switch (parameter) {
    case Parameter::WeightedSum: return [=](const Ticket &t) { return sum(t, all); };
    case Parameter::SumUnitsDigit: return [=](const Ticket &t) { return sum(t, all) % 10; };
    // Counts neighbouring pairs and not runs: 3 4 5 9 20 21 has the pairs 3-4, 4-5 and 20-21, so
    // it gives 3.
    case Parameter::ConsecutiveCount:
        return [](const Ticket &t) {
            int pairs = 0;
            for (size_t k = 1; k < 6; ++k)
                pairs += t.reds[k] - t.reds[k - 1] == 1 ? 1 : 0;
            return pairs;
        };
    case Parameter::EvenCount: return [=](const Ticket &t) { return count(t, [](int r) { return r % 2 == 0; }); };
    case Parameter::BigCount: return [=](const Ticket &t) { return count(t, [](int r) { return r > 16; }); };
    case Parameter::BigUnitsCount: return [=](const Ticket &t) { return count(t, [](int r) { return r % 10 > 4; }); };
    case Parameter::Zone1Count: return [=](const Ticket &t) { return count(t, [](int r) { return r <= 11; }); };
    case Parameter::Zone2Count: return [=](const Ticket &t) { return count(t, [](int r) { return r > 11 && r <= 22; }); };
    case Parameter::Zone3Count: return [=](const Ticket &t) { return count(t, [](int r) { return r > 22 && r <= 33; }); };
    case Parameter::Div3Count: return [=](const Ticket &t) { return count(t, [](int r) { return r % 3 == 0; }); };
    case Parameter::Div5Count: return [=](const Ticket &t) { return count(t, [](int r) { return r % 5 == 0; }); };
    // The widest step between neighbours: 1 5 9 20 22 33 has the steps 4, 4, 11, 2, 11 and gives
    // 11.
    case Parameter::MaxGap:
        return [](const Ticket &t) {
            int gap = 0;
            for (size_t k = 1; k < 6; ++k)
                gap = std::max(gap, t.reds[k] - t.reds[k - 1]);
            return gap;
        };
    case Parameter::FirstLastSpan: return [](const Ticket &t) { return t.reds[5] - t.reds[0]; };
    case Parameter::RepeatCount:
        return [=](const Ticket &t) { return count(t, [&](int r) { return newestReds.contains(r); }); };
    // Distinct differences over the 15 pairs, less 5. The reds 1 to 6 give only the differences 1
    // to 5, hence 0; fifteen different ones give the maximum of 10.
    case Parameter::AcValue:
        return [](const Ticket &t) {
            QSet<int> differences;
            for (size_t i = 0; i < 6; ++i)
                for (size_t j = i + 1; j < 6; ++j)
                    differences.insert(t.reds[j] - t.reds[i]);
            return int(differences.size()) - 5;
        };
    // Counts the reds whose last digit an earlier red already has: 1 2 5 11 12 21 has the tails 1,
    // 2 and 5, so 6 - 3 = 3.
    case Parameter::SameTailCount:
        return [](const Ticket &t) {
            QSet<int> tails;
            for (int r : t.reds)
                tails.insert(r % 10);
            return 6 - int(tails.size());
        };
    case Parameter::RedBlueSum: return [=](const Ticket &t) { return sum(t, all) + t.blue; };
    case Parameter::RedBlueRepeatCount:
        // The blue is looked for among the newest draw's reds.
        return [=](const Ticket &t) {
            return count(t, [&](int r) { return newestReds.contains(r); }) + (newestReds.contains(t.blue) ? 1 : 0);
        };
    case Parameter::RedBlueBigCount:
        return [=](const Ticket &t) { return count(t, [](int r) { return r > 16; }) + (t.blue > 8 ? 1 : 0); };
    // A blue of 0 would count as even here, so this count means something only on a ticket that
    // has a blue.
    case Parameter::RedBlueEvenCount:
        return [=](const Ticket &t) { return count(t, [](int r) { return r % 2 == 0; }) + (t.blue % 2 == 0 ? 1 : 0); };
    case Parameter::TailSum:
        return [](const Ticket &t) {
            int total = 0;
            for (int r : t.reds)
                total += r % 10;
            return total;
        };
    case Parameter::EvenSum: return [=](const Ticket &t) { return sum(t, [](int r) { return r % 2 == 0; }); };
    case Parameter::OddSum: return [=](const Ticket &t) { return sum(t, [](int r) { return r % 2 == 1; }); };
    case Parameter::SmallSum: return [=](const Ticket &t) { return sum(t, [](int r) { return r <= 16; }); };
    case Parameter::BigSum: return [=](const Ticket &t) { return sum(t, [](int r) { return r > 16; }); };
    // An empty std::function tests false, which is how the caller knows to pass over the row.
    default: return {};
    }
}

} // namespace

// The single-parameter filters of each of the fourteen workbench windows,
// opened through the main window's commands, pressed on the window's own
// option buttons and checked against parameters counted here.
class TestEveryFormsParameters : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    const HistoryCache &history() const { return m_fixture->session().history(); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("各窗参数"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void parameterFilters_data() { addEveryFormRow(); }

    // Every single-parameter filter of the window's panel but the positions
    // and omissions, keeping the middle value of its parameter: the
    // survivors, and the reason of every row that went with its value. Then
    // the custom interval, and a filter with a position unticked.
    void parameterFilters()
    {
        QFETCH(QString, form);
        // The draw at index drawCount() is taken as the newest one; its reds feed the repeat
        // counts.
        QList<int> newestReds;
        for (int k = 1; k <= 6; ++k)
            newestReds << history().red(history().drawCount(), k);
        // A failed QVERIFY or QCOMPARE inside this lambda returns from the lambda only, so the
        // rest of the window's checks are skipped while the test function itself goes on to its
        // last line.
        const bool opened = FormsThroughMenus::whileOpen(*m_fixture, form, [&](WorkbenchWindow &w) {
            const CombinationTable &table = *w.table();
            const qint64 all = table.rowCount();
            click(w, "Option22");
            int filters = 0;
            for (const ParameterRow &row : w.panel()->registry().rows()) {
                const std::function<int(const Ticket &)> parameter = parameterOf(row.parameter, newestReds);
                if (!parameter)
                    continue;
                // Values are kept by row index and counted before the filter is pressed; the
                // reasons further down are looked up by the same index.
                QList<int> values;
                for (qint64 r = 0; r < all; ++r)
                    values << parameter(ticketOf(table, r));
                // Sorting a copy leaves `values` in row order. The middle is an element of the
                // list, so at least one row survives; with 84 rows it would be the one at index
                // 42. An empty table would have no such element.
                QList<int> sorted = values;
                std::sort(sorted.begin(), sorted.end());
                const int middle = sorted.at(sorted.size() / 2);
                // Equal bounds make an interval of one value, so the expected number of survivors
                // is simply how often that value occurs.
                typeInto(w.control(row.boxName(BoxRole::Low)), QString::number(middle));
                typeInto(w.control(row.boxName(BoxRole::High)), QString::number(middle));
                // The byte array must outlive the calls below, since constData() points into it.
                const QByteArray option = row.option.toLatin1();
                click(w, option.constData());
                FormsThroughMenus::expectSurvivors(w, values.count(middle), option.constData());
                const QString caption = qobject_cast<QRadioButton *>(w.control(row.option))->text();
                // The fixed word after the caption depends on the parameter's group, so the
                // expected reason is built from both.
                const QString word = row.group == ParameterGroup::AllBalls ? QStringLiteral("全体球大小") : QStringLiteral("大小");
                // With value 3 and middle 2 the expected reason is the caption and word, then ":3
                // 保留2~2"; a single arg fills both places of %4.
                for (qint64 r = 0; r < all; ++r)
                    if (values.at(int(r)) != middle)
                        QCOMPARE(table.fliter(r), QStringLiteral("%1%2:%3 保留%4~%4").arg(caption, word).arg(values.at(int(r))).arg(middle));
                // Brings every row back before the next filter. Without it the survivors would be
                // those common to several filters, and the counts over all rows would no longer
                // match.
                click(w, "cmdRetn");
                FormsThroughMenus::expectSurvivors(w, all, "cmdRetn");
                ++filters;
            }
            // Guards against filters being passed over unnoticed: a row for which parameterOf
            // returns nothing does not raise the count.
            QCOMPARE(filters, w.form().redOnly() ? 21 : 22);

            // 自定区间: two or three reds above 8 and up to 11.
            typeInto(w.control(QStringLiteral("Text66(3)")), QStringLiteral("8"));
            // Box 3 is the exclusive lower bound and box 2 the inclusive upper one, so only 9, 10
            // and 11 count; boxes 0 and 1 hold the fewest and the most reds allowed there.
            typeInto(w.control(QStringLiteral("Text66(2)")), QStringLiteral("11"));
            typeInto(w.control(QStringLiteral("Text66(0)")), QStringLiteral("2"));
            typeInto(w.control(QStringLiteral("Text66(1)")), QStringLiteral("3"));
            click(w, "Option66");
            const auto inInterval = [&](qint64 r) {
                const Ticket t = ticketOf(table, r);
                return int(std::count_if(t.reds.begin(), t.reds.end(), [](int red) { return red > 8 && red <= 11; }));
            };
            const qint64 kept = FormsThroughMenus::rowsWhere(table, [&](qint64 r) {
                return inInterval(r) >= 2 && inInterval(r) <= 3;
            });
            // Some rows must stay and some must go, or the comparison would pass for a filter that
            // does nothing or drops everything.
            QVERIFY(kept > 0 && kept < all);
            FormsThroughMenus::expectSurvivors(w, kept, "Option66");
            for (qint64 r = 0; r < all; ++r)
                if (inInterval(r) > 3 || inInterval(r) < 2)
                    QCOMPARE(table.fliter(r), QStringLiteral("自定区间8~11大小:%1 保留2~3").arg(inInterval(r)));
            click(w, "cmdRetn");

            // The position ticks: the sum of the five lowest reds without the sixth.
            FormsThroughMenus::tick(w, "ChkBt(6)", false);
            // With the sixth position off, 2 5 8 11 16 30 sums to 42 and stays within 40 to 45,
            // although all six reds make 72.
            typeInto(w.control(QStringLiteral("Text2(0)")), QStringLiteral("40"));
            typeInto(w.control(QStringLiteral("Text2(1)")), QStringLiteral("45"));
            click(w, "Option23");
            // The reds are ascending, so leaving out index 5 leaves out the highest one, which is
            // what unticking position 6 must do.
            const auto fiveLowest = [&](qint64 r) {
                const Ticket t = ticketOf(table, r);
                return t.reds[0] + t.reds[1] + t.reds[2] + t.reds[3] + t.reds[4];
            };
            const qint64 summed = FormsThroughMenus::rowsWhere(table, [&](qint64 r) {
                return fiveLowest(r) >= 40 && fiveLowest(r) <= 45;
            });
            QVERIFY(summed > 0 && summed < all);
            FormsThroughMenus::expectSurvivors(w, summed, "ChkBt(6)");
            click(w, "cmdRetn");
            // Puts the tick back so that the window is left with the position taking part again.
            FormsThroughMenus::tick(w, "ChkBt(6)", true);
        });
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestEveryFormsParameters)
#include "TestEveryFormsParameters.moc"
