#include "platform/GridColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Grid columns that show their text whole: by themselves after every change
// of the model, or, for the grids whose window knows what a change can
// widen, only when the window asks.
class TestGridColumns : public QObject
{
    Q_OBJECT

private:
    static constexpr int Narrow = 30;
    const QString LongText = QStringLiteral("12345678901234567890");

    // A shown two-column grid whose columns start narrower than any text.
    struct Grid
    {
        QStandardItemModel model{3, 2};
        QTableView view;

        Grid()
        {
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 2; ++column)
                    model.setItem(row, column, new QStandardItem(QStringLiteral("1")));
            view.setModel(&model);
            view.setColumnWidth(0, Narrow);
            view.setColumnWidth(1, Narrow);
            view.resize(600, 300);
            view.show();
        }

        void replaceTexts(const QString &text)
        {
            model.setItem(1, 0, new QStandardItem(text));
            model.setItem(1, 1, new QStandardItem(text));
        }
    };

    int textWidth(const QTableView &view) const { return view.fontMetrics().horizontalAdvance(LongText); }

    static void settle()
    {
        // The keeper widens on a zero timer after a change.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void followsTheModelByDefault()
    {
        Grid grid;
        GridColumns::keepTextWhole(&grid.view);
        settle();
        grid.replaceTexts(LongText);
        settle();
        QVERIFY(grid.view.columnWidth(0) >= textWidth(grid.view));
        QVERIFY(grid.view.columnWidth(1) >= textWidth(grid.view));
    }

    void widensOnlyTheColumnsAskedFor()
    {
        Grid grid;
        GridColumns::keepTextWhole(&grid.view);
        GridColumns::widenOnlyWhenAsked(&grid.view);
        settle();
        const int before = grid.view.columnWidth(0);
        grid.replaceTexts(LongText);
        settle();
        QCOMPARE(grid.view.columnWidth(0), before);
        QCOMPARE(grid.view.columnWidth(1), before);

        GridColumns::widenColumn(&grid.view, 1);
        settle();
        QCOMPARE(grid.view.columnWidth(0), before);
        const int widened = grid.view.columnWidth(1);
        QVERIFY(widened >= textWidth(grid.view));

        // Shorter texts leave the width as it is; asking for everything
        // fits every column again.
        grid.replaceTexts(QStringLiteral("1"));
        GridColumns::widenColumn(&grid.view, 1);
        settle();
        QCOMPARE(grid.view.columnWidth(1), widened);
        grid.replaceTexts(LongText);
        GridColumns::widenToText(&grid.view);
        QVERIFY(grid.view.columnWidth(0) >= textWidth(grid.view));
    }

    // Running numbers and indexes are all different: texts of digits alone
    // are measured by their length where the font's digits are all as wide,
    // and the column still fits the widest text as drawn.
    void fitsTheWidestTextAmongDigits_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("lengths") << QStringList{QStringLiteral("7"), QStringLiteral("42"), QStringLiteral("123456"),
                                                QStringLiteral("99"), QStringLiteral("100000")};
        QTest::newRow("letters wider than more digits")
            << QStringList{QStringLiteral("1111"), QStringLiteral("WWWW"), QStringLiteral("22"), QStringLiteral("3333")};
        QTest::newRow("signs and spaces") << QStringList{QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("1 2"),
                                                         QStringLiteral("88")};
    }

    void fitsTheWidestTextAmongDigits()
    {
        QFETCH(QStringList, texts);
        QStandardItemModel model(int(texts.size()), 1);
        for (int row = 0; row < texts.size(); ++row)
            model.setItem(row, 0, new QStandardItem(texts.at(row)));
        QTableView view;
        view.setModel(&model);
        view.resize(600, 300);
        view.show();
        int widest = 0;
        for (int row = 0; row < texts.size(); ++row) {
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.font = view.font();
            option.fontMetrics = QFontMetrics(option.font);
            const QModelIndex index = model.index(row, 0);
            widest = std::max(widest, view.itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        QCOMPARE(GridColumns::neededWidth(&view, 0), widest + (view.showGrid() ? 1 : 0));
    }
};

QTEST_MAIN(TestGridColumns)
#include "TestGridColumns.moc"
