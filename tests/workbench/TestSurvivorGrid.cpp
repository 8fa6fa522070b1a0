/*
 * Tests the grid that lists the tickets of a table, from the model alone up to a real view over
 * 49,692,258 rows. The model turns a grid row into a table row by way of the marks, an optional
 * window of idx values and a chosen order. After a change the tests call refresh to rebuild the
 * list, or marksChanged to keep the rows where they are. The view has a model of its own between
 * itself and the source, so view rows and source rows are converted. The largest table is built
 * once and shared, marks included.
 */
#include "support/CpuTimer.h"
#include "platform/HugeTableView.h"
#include "support/Screenshots.h"
#include "workbench/CombinationCommands.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WheelMapper.h"

#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <random>

namespace {

// Both ends are included; a last below first gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Reads the cells from left to right: idx, the six reds, the blue on full tickets, then the
// parameter column if it is on. An empty cell comes out as 0 here, so a test for emptiness has to
// look at the model's value itself.
QList<int> shownRow(const QAbstractItemModel &model, int row)
{
    QList<int> values;
    for (int column = 0; column < model.columnCount(); ++column)
        values << model.data(model.index(row, column)).toInt();
    return values;
}

// The idx values a model lists, in its order.
QList<int> shownIdx(const SurvivorGridModel &model)
{
    QList<int> idx;
    for (int row = 0; row < model.rowCount(); ++row)
        idx << model.data(model.index(row, 0)).toInt();
    return idx;
}

// A red-only table of 27,132 rows (19 reds), idx running or `perIdx` rows an idx.
std::shared_ptr<CombinationTable> pagedTable(int perIdx)
{
    // Six out of 19 reds make the 27,132 rows. With perIdx 2, two neighbouring rows share an idx
    // and the last idx is 13,566.
    auto table = MultiPickGenerator::generate(CombinationBallSet::redOnly(), range(1, 19), {}).table;
    table->setIdxGrouped(perIdx);
    return table;
}

} // namespace

class TestSurvivorGrid : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<CombinationTable> m_largest;   // 38 reds x 18 blues

private Q_SLOTS:
    void initTestCase()
    {
        QElapsedTimer timer;
        timer.start();
        m_largest = MultiPickGenerator::generate(CombinationBallSet::fullTicket(), range(1, 38), range(1, 18)).table;
        // Six out of 38 reds can be taken in 2,760,681 ways, and each of these comes with 18
        // blues.
        QCOMPARE(m_largest->rowCount(), qint64(49692258));
        qInfo("49,692,258 rows generated in %lld ms", timer.elapsed());
    }

    // Compares the model's mapping from grid row to table row with a list made by testing each
    // mark in turn. The table has 924 red combinations times 18 blues, 16,632 rows, with about a
    // third of them out at random.
    void survivorIndexMatchesAPlainScan()
    {
        auto table = MultiPickGenerator::generate(CombinationBallSet::fullTicket(), range(1, 12), range(1, 30 - 12)).table;
        std::mt19937 random(11);
        CombinationBits &out = table->writableUnslt();
        for (qint64 row = 0; row < table->rowCount(); ++row)
            out.set(row, random() % 3 == 0);
        // Puts out rows 4096 to 12287, two full runs of 4096, so the model has to step over long
        // stretches without a survivor.
        for (qint64 row = 4096; row < 3 * 4096; ++row)   // whole blocks out
            out.set(row, true);
        std::vector<qint64> expected;
        for (qint64 row = 0; row < table->rowCount(); ++row)
            if (!out.test(row))
                expected.push_back(row);

        SurvivorGridModel model;
        model.setTable(table);
        QCOMPARE(model.shownCount(), qint64(expected.size()));
        QCOMPARE(model.rowCount(), int(expected.size()));
        for (size_t k = 0; k < expected.size(); ++k)
            if (model.tableRow(int(k)) != expected[k])
                QFAIL(qPrintable(QStringLiteral("grid row %1").arg(k)));
        // One past the last survivor gives -1 and not some row of the table.
        QCOMPARE(model.tableRow(int(expected.size())), qint64(-1));

        // With all rows on view a grid row equals its table row. That is why 4096 and the first
        // expected survivor can be used as grid rows below.
        model.setRowChoice(SurvivorGridModel::RowChoice::AllRows);
        QCOMPARE(model.shownCount(), table->rowCount());
        // A ticket that is out but on view has a grey idx cell.
        const QModelIndex firstOut = model.index(int(4096), 0);
        QCOMPARE(model.data(firstOut, Qt::ForegroundRole).value<QBrush>().color(), QColor(178, 178, 178));
        QVERIFY(!model.data(model.index(int(expected.front()), 0), Qt::ForegroundRole).isValid());
    }

    void columnsAndHeaders_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("full tickets") << false
                                      << QStringList{"号码索引", "1位", "2位", "3位", "4位", "5位", "6位", "蓝球", "12~22区间"};
        QTest::newRow("red-only") << true
                                  << QStringList{"号码索引", "红1位", "红2位", "红3位", "红4位", "红5位", "红6位", "12~22区间"};
    }
    void columnsAndHeaders()
    {
        QFETCH(bool, redOnly);
        QFETCH(QStringList, headers);
        const auto ballSet = redOnly ? CombinationBallSet::redOnly() : CombinationBallSet::fullTicket();
        auto table = MultiPickGenerator::generate(ballSet, {3, 12, 15, 22, 23, 30, 33}, {7, 9}).table;
        // Only row 0 gets a value, so row 1 can show that a missing value gives an empty cell.
        table->writableCanshu().set(0, 4);
        SurvivorGridModel model;
        model.setTable(table);
        QCOMPARE(model.columnCount(), headers.size() - 1);
        // The parameter column is added at the right end, so its index equals the column count
        // from before.
        model.setParameterColumn(true, QStringLiteral("12~22区间"));
        QCOMPARE(model.columnCount(), headers.size());
        QStringList actual;
        for (int column = 0; column < model.columnCount(); ++column)
            actual << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(actual, headers);
        const int parameter = model.parameterColumn();
        QCOMPARE(parameter, headers.size() - 1);
        QCOMPARE(model.data(model.index(0, parameter)).toInt(), 4);
        QVERIFY(!model.data(model.index(1, parameter)).isValid());   // empty, not 0
        // The first ticket takes the six lowest of the seven reds, leaving out 33, with blue 7 on
        // a full ticket. The parameter column is cut off before the comparison.
        QList<int> first = redOnly ? QList<int>{1, 3, 12, 15, 22, 23, 30} : QList<int>{1, 3, 12, 15, 22, 23, 30, 7};
        QCOMPARE(shownRow(model, 0).mid(0, first.size()), first);

        model.setHeaderTexts({"号码索引", "1球", "2球", "3球", "4球", "5球", "6球"});
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("1球"));
    }

    void ticketsOutOnViewAreGrey()
    {
        auto table = MultiPickGenerator::generate(CombinationBallSet::redOnly(), range(10, 22), {}).table;
        for (qint64 row = 0; row < table->rowCount(); ++row)
            table->writableCanshu().set(row, int(row % 7));
        table->writableUnslt().set(1);
        table->writableUnslt().set(3);
        SurvivorGridModel model;
        model.setTable(table);
        model.setRowChoice(SurvivorGridModel::RowChoice::AllRows);
        model.setParameterColumn(true, QStringLiteral("12~22区间"));
        HugeTableView view;
        // The model goes in through setModel here and through setSourceModel in the other tests;
        // sourceModel has to return it either way.
        view.setModel(&model);
        view.resize(620, 260);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.sourceModel(), &model);
        const QImage image = view.grab().toImage();
        QVERIFY(Screenshots::save(view, QStringLiteral("survivor-grid-grey.png")));
        // The idx text of row 1 is painted grey, that of row 0 black.
        auto darkest = [&](const QRect &cell) {
            // Glyph edges are blended with the background, so the darkest pixel of a cell comes
            // nearest to the pen colour. The image shows the whole view with its headers, so cell
            // positions have to be mapped from the viewport first.
            int value = 255;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    value = std::min(value, qGray(image.pixel(view.viewport()->mapTo(&view, QPoint(x, y)))));
            return value;
        };
        // Two pixels are taken off each side to keep the grid lines out. The grey pen has the
        // value 178, well above the limit of 120, while black text falls below 80.
        const int black = darkest(view.visualRect(view.viewIndex(0, 0)).adjusted(2, 2, -2, -2));
        const int grey = darkest(view.visualRect(view.viewIndex(1, 0)).adjusted(2, 2, -2, -2));
        QVERIFY2(black < 80 && grey > 120, qPrintable(QStringLiteral("%1 / %2").arg(black).arg(grey)));
    }

    void wheelGridIsOrderedByNumbers()
    {
        // The wheel's entries are positions in redList: 6 7 8 9 10 1 stands for 18 21 25 28 31 2.
        // Three lines with two blues make six rows. Ordered by numbers, the first line comes last
        // although its idx is 1, its reds keep the wheel's order within the row, and blue 4 comes
        // before 9.
        WheelMapper::Selection selection;
        selection.redList = {2, 5, 7, 11, 13, 18, 21, 25, 28, 31};
        selection.blues = {9, 4};
        const auto table = WheelMapper::map(CombinationBallSet::fullTicket(),
                                            {{6, 7, 8, 9, 10, 1, 0}, {1, 2, 3, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 7, 0}},
                                            selection)
                               .table;
        SurvivorGridModel model;
        model.setTable(table);
        model.setOrder(SurvivorGridModel::Order::Numbers);
        QCOMPARE(shownRow(model, 0), (QList<int>{2, 2, 5, 7, 11, 13, 18, 4}));
        QCOMPARE(shownRow(model, 1), (QList<int>{2, 2, 5, 7, 11, 13, 18, 9}));
        QCOMPARE(shownRow(model, 2), (QList<int>{3, 2, 5, 7, 11, 13, 21, 4}));
        QCOMPARE(shownRow(model, 5), (QList<int>{1, 18, 21, 25, 28, 31, 2, 9}));
    }

    void pages_data()
    {
        // A page is 10,000 idx values, not 10,000 rows. With two rows an idx it holds 20,000 rows,
        // and with 3,000 of its rows out it holds 7,000, without drawing rows from the next page.
        QTest::addColumn<int>("perIdx");
        QTest::addColumn<int>("outBelow");   // every third row out among idx 1..outBelow, from idx 1
        QTest::addColumn<qint64>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstIdx");
        QTest::addColumn<int>("lastIdx");
        QTest::newRow("page 1") << 1 << 0 << qint64(1) << 10000 << 1 << 10000;
        QTest::newRow("page 3, the last") << 1 << 0 << qint64(3) << 7132 << 20001 << 27132;
        QTest::newRow("page 4, past the end") << 1 << 0 << qint64(4) << 0 << 0 << 0;
        QTest::newRow("page 0") << 1 << 0 << qint64(0) << 0 << 0 << 0;
        // The largest page number whose last idx, page times 10,000, still fits into a qint64; the
        // next one would overflow.
        QTest::newRow("a page far past the end") << 1 << 0 << qint64(922337203685477) << 0 << 0 << 0;
        QTest::newRow("filtered rows leave the page") << 1 << 9000 << qint64(1) << 7000 << 2 << 10000;
        QTest::newRow("the next page keeps its rows") << 1 << 9000 << qint64(2) << 10000 << 10001 << 20000;
        QTest::newRow("two rows an idx: twice the rows") << 2 << 0 << qint64(1) << 20000 << 1 << 10000;
        QTest::newRow("two rows an idx: the last page") << 2 << 0 << qint64(2) << 7132 << 10001 << 13566;
        QTest::newRow("two rows an idx: past the end") << 2 << 0 << qint64(3) << 0 << 0 << 0;
    }
    void pages()
    {
        QFETCH(int, perIdx);
        QFETCH(int, outBelow);
        QFETCH(qint64, page);
        QFETCH(int, rows);
        QFETCH(int, firstIdx);
        QFETCH(int, lastIdx);
        auto table = pagedTable(perIdx);
        // With one row an idx, row r has idx r + 1. Row 0 is out in the filtered cases, so their
        // first page starts at idx 2.
        for (qint64 row = 0; row < outBelow; ++row)
            if (row % 3 == 0)
                table->writableUnslt().set(row);
        SurvivorGridModel model;
        model.setTable(table);
        // The window counts from 1 and includes both ends. Page 3 covers 20001 to 30000, of which
        // the table has 20001 to 27132; page 0 covers -9999 to 0 and matches nothing.
        model.setIdxWindow((page - 1) * 10000 + 1, page * 10000);
        model.refresh();
        QCOMPARE(model.shownCount(), qint64(rows));
        const QList<int> idx = shownIdx(model);
        // first and last need a list that is not empty, so the pages without rows skip these
        // checks.
        if (rows > 0) {
            QCOMPARE(idx.first(), firstIdx);
            QCOMPARE(idx.last(), lastIdx);
            QVERIFY(std::is_sorted(idx.begin(), idx.end()));
        }
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(!table->unslt().test(model.tableRow(row)));
        model.clearIdxWindow();
        model.refresh();
        QCOMPARE(model.shownCount(), table->survivorCount());
    }

    // Page 4970 begins at idx 49,690,001, which is table row 49,690,000 because rows count from 0.
    // That leaves 2,258 rows, and the page after it is empty.
    void theLastPageOfTheLargestTable()
    {
        SurvivorGridModel model;
        model.setTable(m_largest);
        model.setIdxWindow(4969 * 10000 + 1, 4970 * 10000);
        model.refresh();
        QCOMPARE(model.shownCount(), qint64(2258));
        QCOMPARE(shownRow(model, 0).first(), 49690001);
        QCOMPARE(model.tableRow(0), qint64(49690000));
        QCOMPARE(shownRow(model, 2257), (QList<int>{49692258, 33, 34, 35, 36, 37, 38, 18}));
        model.setIdxWindow(4970 * 10000 + 1, 4971 * 10000);
        model.refresh();
        QCOMPARE(model.rowCount(), 0);
    }

    void aPageOfExplicitIdxAndOfTheWheelOrder()
    {
        CombinationTable table(CombinationBallSet::redOnly());
        // The idx values are neither sorted nor unique, so a page cannot be taken as one stretch
        // of rows. Row 2 goes out below, so the 3 that still shows on the first page is the one of
        // row 5.
        const int tickets[] = {5, 10001, 3, 20000, 10000, 3};
        for (int i = 0; i < 6; ++i) {
            const int reds[] = {1 + i, 10, 11, 12, 13, 14};
            table.appendRow(PackedTicket::pack(reds, 6), tickets[i]);
        }
        auto shared = std::make_shared<CombinationTable>(table);
        shared->writableUnslt().set(2);
        SurvivorGridModel model;
        model.setTable(shared);
        // The wheel windows list by numbers; a page keeps the table's order.
        model.setOrder(SurvivorGridModel::Order::Numbers);
        model.setIdxWindow(1, 10000);
        model.refresh();
        QCOMPARE(shownIdx(model), (QList<int>{5, 10000, 3}));
        model.setIdxWindow(10001, 20000);
        model.refresh();
        QCOMPARE(shownIdx(model), (QList<int>{10001, 20000}));
        // The first red rises from row to row, so by numbers the tickets come out in the table's
        // own order.
        model.clearIdxWindow();
        model.refresh();
        QCOMPARE(shownIdx(model), (QList<int>{5, 10001, 20000, 10000, 3}));
    }

    void rowsStayInPlaceAfterAClick_data()
    {
        QTest::addColumn<bool>("numbersOrder");
        QTest::addColumn<bool>("windowed");
        QTest::newRow("table order") << false << false;
        QTest::newRow("by numbers") << true << false;
        QTest::newRow("a page") << false << true;
    }
    void rowsStayInPlaceAfterAClick()
    {
        QFETCH(bool, numbersOrder);
        QFETCH(bool, windowed);
        auto table = MultiPickGenerator::generate(CombinationBallSet::fullTicket(), range(1, 8), {3, 1}).table;
        // With row 0 out from the start, grid rows and table rows no longer agree, so a click has
        // to be translated through tableRow.
        table->writableUnslt().set(0);
        SurvivorGridModel model;
        model.setTable(table);
        if (numbersOrder)
            model.setOrder(SurvivorGridModel::Order::Numbers);
        if (windowed) {
            model.setIdxWindow(1, 10000);
            model.refresh();
        }
        QList<QList<int>> before;
        for (int row = 0; row < model.rowCount(); ++row)
            before << shownRow(model, row);
        const qint64 clicked = model.tableRow(2);
        QCOMPARE(CombinationCommands::toggleManualDelete(*table, clicked), CombinationCommands::ManualToggle::TookOut);
        // Reports the new marks without rebuilding the list: the ticket just taken out stays in
        // its place and turns grey. The refresh further down is what drops it.
        model.marksChanged();
        QList<QList<int>> after;
        for (int row = 0; row < model.rowCount(); ++row)
            after << shownRow(model, row);
        QCOMPARE(after, before);
        QCOMPARE(model.tableRow(2), clicked);
        QCOMPARE(model.data(model.index(2, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(178, 178, 178));
        QVERIFY(!model.data(model.index(3, 0), Qt::ForegroundRole).isValid());
        // A second click finds the same row and puts it back.
        QCOMPARE(CombinationCommands::toggleManualDelete(*table, model.tableRow(2)),
                 CombinationCommands::ManualToggle::PutBack);
        // Takes the same row out a third time, so that refresh has one row to drop. The ticket
        // that stood at grid row 3 then moves up to row 2.
        CombinationCommands::toggleManualDelete(*table, model.tableRow(2));
        model.refresh();
        QCOMPARE(model.shownCount(), qint64(before.size() - 1));
        QCOMPARE(shownRow(model, 2), before.at(3));
    }

    void lastOf49MillionRowsIsReachable_data()
    {
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("22 px rows") << 22;
        // 49.7M x 60 px is far past the int pixel range of a plain view.
        QTest::newRow("60 px rows (2.7x scale)") << 60;
    }
    // At 60 px the rows would be 2,981,535,480 px high, more than the int limit of 2,147,483,647;
    // at 22 px they come to 1,093,229,676 px and fit. The scroll bar counts rows instead of
    // pixels, and its maximum is the row count less one page.
    void lastOf49MillionRowsIsReachable()
    {
        QFETCH(int, rowHeight);
        SurvivorGridModel model;
        model.setTable(m_largest);
        HugeTableView view;
        view.verticalHeader()->setDefaultSectionSize(rowHeight);
        view.setSourceModel(&model);
        view.resize(720, 480);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const int page = view.pageRows();
        QVERIFY(page >= 3);
        QCOMPARE(view.rowScrollBar()->maximum(), 49692258 - page);
        view.scrollToLastRow();
        QApplication::processEvents();
        QCOMPARE(view.firstShownRow(), 49692258 - page);
        // viewIndex takes a source row and gives an index of the view's own model. last.row() is
        // therefore a row of view.model() and must not be used on the source model.
        const QModelIndex last = view.viewIndex(49692258 - 1, 0);
        QVERIFY(last.isValid());
        QCOMPARE(shownRow(*view.model(), last.row()), (QList<int>{49692258, 33, 34, 35, 36, 37, 38, 18}));
        // The last row has to lie wholly inside the viewport, and a hit test at its centre has to
        // find the same index, or a click there would act on another ticket.
        QVERIFY(view.viewport()->rect().contains(view.visualRect(last)));
        QCOMPARE(view.indexAt(view.visualRect(last).center()), last);
        if (rowHeight == 22)
            QVERIFY(Screenshots::save(view, QStringLiteral("survivor-grid-last.png")));

        view.scrollToFirstRow();
        QApplication::processEvents();
        QCOMPARE(shownRow(*view.model(), 0), (QList<int>{1, 1, 2, 3, 4, 5, 6, 1}));
    }

    void keysAndWheelMoveTheWindow()
    {
        SurvivorGridModel model;
        model.setTable(m_largest);
        HugeTableView view;
        view.setSourceModel(&model);
        view.resize(720, 480);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        // Starts in column 1, the first red. The jump to the end keeps the column, which is why
        // the current cell then reads 33.
        view.setCurrentIndex(view.viewIndex(0, 1));

        QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(view.sourceRow(view.currentIndex()), view.pageRows());
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view.sourceRow(view.currentIndex()), 49692258 - 1);
        QCOMPARE(view.currentIndex().data().toInt(), 33);
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view.sourceRow(view.currentIndex()), 0);
        QCOMPARE(view.firstShownRow(), 0);

        // A wheel notch is 120 units, so -240 is two notches down, each moving the window by the
        // system's number of scroll lines.
        QWheelEvent down(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &down);
        QCOMPARE(view.firstShownRow(), 2 * QApplication::wheelScrollLines());
    }

    void survivorsOfTheLargestTable()
    {
        // Every ticket out but those with blue 18: 2,760,681 survivors.
        CombinationBits &out = m_largest->writableUnslt();
        // The blue changes fastest from row to row, so the rows with remainder 17 by 18 hold blue
        // 18. That leaves one row for each red combination, the first of them with idx 18.
        for (qint64 row = 0; row < m_largest->rowCount(); ++row)
            out.set(row, row % 18 != 17);
        SurvivorGridModel model;
        CpuTimer timer;
        // The time around this call covers the model's search through 49.7 million marks; it is
        // measured as CPU time and must stay below 500 ms.
        model.setTable(m_largest);
        const qint64 refreshMs = timer.elapsedMs();
        QVERIFY2(refreshMs < 500, qPrintable(QString::number(refreshMs)));
        QCOMPARE(model.shownCount(), qint64(2760681));
        HugeTableView view;
        view.setSourceModel(&model);
        view.resize(720, 480);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(shownRow(*view.model(), 0), (QList<int>{18, 1, 2, 3, 4, 5, 6, 18}));
        view.scrollToLastRow();
        QApplication::processEvents();
        const QModelIndex last = view.viewIndex(2760681 - 1, 0);
        QCOMPARE(shownRow(*view.model(), last.row()), (QList<int>{49692258, 33, 34, 35, 36, 37, 38, 18}));
        // The marks belong to the shared table, so they are cleared for whatever uses it next.
        out.fill(false);
    }
};

// The views are real widgets, so a full QApplication is needed here.
QTEST_MAIN(TestSurvivorGrid)
#include "TestSurvivorGrid.moc"
