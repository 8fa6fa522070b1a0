#include "main/MainWindow.h"
#include "platform/HugeTableView.h"
#include "support/MainWindowFixture.h"
#include "support/WorkbenchTestWindows.h"
#include "support/Screenshots.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchWindow.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {


// Where a control of the window lies, in the window's coordinates.
QRect placeOf(const QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

} // namespace

// What a click on a workbench grid does, and what stays where it is while
// the grid changes: the filter panel beside the grid and the view options.
class TestWorkbenchGridClicks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

    static QPoint cellCentre(WorkbenchWindow &w, int gridRow)
    {
        HugeTableView *grid = w.grid();
        grid->scrollToSourceRow(gridRow);
        QCoreApplication::processEvents();
        const QModelIndex cell = grid->viewIndex(gridRow, 2);
        return cell.isValid() ? grid->visualRect(cell).center() : QPoint(-1, -1);
    }

    // A double click as the window system delivers it: press, release, then
    // the second press as a double click, and its release.
    static void doubleClick(WorkbenchWindow &w, int gridRow)
    {
        const QPoint at = cellCentre(w, gridRow);
        QWidget *viewport = w.grid()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

    static QRadioButton *option(WorkbenchWindow &w, const char *name)
    {
        return qobject_cast<QRadioButton *>(w.control(QString::fromLatin1(name)));
    }

    // A click on an option's circle: a wide option takes no click beyond its caption.
    static void choose(QRadioButton *option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    static void shoot(WorkbenchWindow &w, const QString &name)
    {
        QCoreApplication::processEvents();
        QVERIFY(Screenshots::save(w, name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("单击测试"), 33, 16);
        QVERIFY(m_fixture->openWithHistory());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // A single click only selects the row; a double click takes the ticket
    // out, and a second one puts it back, each told on the status line.
    void aDoubleClickTakesOutAndPutsBack_data()
    {
        QTest::addColumn<QString>("form");
        for (const WorkbenchForm &form : WorkbenchForm::all())
            QTest::newRow(qPrintable(form.name)) << form.name;
    }
    void aDoubleClickTakesOutAndPutsBack()
    {
        QFETCH(QString, form);
        std::unique_ptr<WorkbenchWindow> w = WorkbenchTestWindows::openOnStoredRows(*m_fixture, *WorkbenchForm::find(form));
        QVERIFY(w);
        SurvivorGridModel &model = *w->gridModel();
        const qint64 survivors = w->table()->survivorCount();
        const QString caption = w->windowTitle();
        constexpr int Row = 2;
        const qint64 tableRow = model.tableRow(Row);
        const int idx = model.data(model.index(Row, 0)).toInt();

        const QPoint at = cellCentre(*w, Row);
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(w->grid()->selectionModel()->isSelected(w->grid()->viewIndex(Row, 2)));
        QCOMPARE(w->table()->survivorCount(), survivors);
        QVERIFY(!w->table()->unslt().test(tableRow));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->notice(), QString());

        doubleClick(*w, Row);
        QCOMPARE(w->table()->survivorCount(), survivors - 1);
        QVERIFY(w->table()->unslt().test(tableRow));
        QCOMPARE(w->table()->fliter(tableRow), QStringLiteral("手工删除"));
        QCOMPARE(w->notice(), QStringLiteral("已手工删除第%1注（再双击恢复）").arg(idx));
        // The row stays on view, its number greyed.
        QCOMPARE(model.data(model.index(Row, 0)).toInt(), idx);

        doubleClick(*w, Row);
        QCOMPARE(w->table()->survivorCount(), survivors);
        QVERIFY(!w->table()->unslt().test(tableRow));
        QCOMPARE(w->notice(), QStringLiteral("已恢复第%1注").arg(idx));
        QCOMPARE(w->windowTitle(), caption);
    }

    // Steps that add columns to the grid, and the view of every row, leave
    // the filter panel and the view options where they were: the grid
    // scrolls. The view options show what the grid shows.
    void thePanelStaysWhereItIs_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("full tickets") << "GAgan";
        QTest::newRow("red-only") << "GAganR";
    }
    void thePanelStaysWhereItIs()
    {
        QFETCH(QString, form);
        std::unique_ptr<WorkbenchWindow> w = WorkbenchTestWindows::openGenerated(*m_fixture, form);
        QVERIFY(w);
        w->resize(1366, 768);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
        const QRect panel = placeOf(w->panel());
        QRadioButton *survivors = option(*w, "optZzuhe(0)");
        QRadioButton *everyRow = option(*w, "optZzuhe(1)");
        const QRect everyRowPlace = placeOf(everyRow);
        QVERIFY(survivors->isChecked());
        shoot(*w, QStringLiteral("steady-%1-before").arg(form));

        // 12~22区间 0..1 keeps 19 of every 84 red choices, with its value column.
        WorkbenchTestWindows::typeInto(w->control("Text9(0)"), QStringLiteral("0"));
        WorkbenchTestWindows::typeInto(w->control("Text9(1)"), QStringLiteral("1"));
        QTest::mouseClick(w->control("Option10"), Qt::LeftButton);
        const qint64 kept = w->table()->survivorCount();
        QVERIFY(kept < 84 * (form == QLatin1String("GAgan") ? 2 : 1));
        QVERIFY(w->gridModel()->parameterColumn() >= 0);
        QCOMPARE(placeOf(w->panel()), panel);
        // The numbers stay in view under the headers of the steps, only the value column scrolls.
        const int lastNumber = w->ballSet().figCount();
        QCOMPARE(w->grid()->columnViewportPosition(0), 0);
        QVERIFY(w->grid()->columnViewportPosition(lastNumber) + w->grid()->columnWidth(lastNumber)
                <= w->grid()->viewport()->width());

        qobject_cast<QPushButton *>(w->control("cmdRetn"))->click();
        QCOMPARE(placeOf(w->panel()), panel);
        QTest::mouseClick(w->control("Option10"), Qt::LeftButton);

        choose(everyRow);
        QCOMPARE(w->gridModel()->reasonColumn() >= 0, true);
        QCOMPARE(placeOf(w->panel()), panel);
        QCOMPARE(placeOf(everyRow), everyRowPlace);
        QVERIFY(everyRow->isChecked());
        shoot(*w, QStringLiteral("steady-%1-all").arg(form));
        // The option stays chosen while every row is on view, wherever the focus goes.
        w->control("Text1")->setFocus();
        QCOMPARE(QApplication::focusWidget(), w->control("Text1"));
        QVERIFY(everyRow->isChecked());
        QVERIFY(!survivors->isChecked());

        // "过滤剩余" shows the survivors again, with the value column of the last filter.
        const int columns = w->gridModel()->columnCount();
        choose(survivors);
        QVERIFY(survivors->isChecked());
        QCOMPARE(w->gridModel()->shownCount(), kept);
        QVERIFY(w->gridModel()->parameterColumn() >= 0);
        QCOMPARE(w->gridModel()->reasonColumn(), -1);
        QCOMPARE(w->gridModel()->columnCount(), columns - 1);
        QCOMPARE(placeOf(w->panel()), panel);

        // A step after the view of every row shows the survivors, and the option says so.
        choose(everyRow);
        qobject_cast<QPushButton *>(w->control("cmdRetn"))->click();
        QVERIFY(survivors->isChecked());
        QCOMPARE(w->gridModel()->reasonColumn(), -1);
        QCOMPARE(placeOf(w->panel()), panel);
    }
};

QTEST_MAIN(TestWorkbenchGridClicks)
#include "TestWorkbenchGridClicks.moc"
