#include "platform/PlainTextDelegate.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// The cached text drawing must look exactly like the standard delegate's:
// the same grid painted by both is the same picture, pixel for pixel.
class TestPlainTextDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsAsTheStandardDelegate_data();
    void paintsAsTheStandardDelegate();
};

namespace {

QImage painted(QTableView &view, QAbstractItemDelegate *delegate)
{
    view.setItemDelegate(delegate);
    view.viewport()->update();
    return view.grab().toImage();
}

} // namespace

void TestPlainTextDelegate::paintsAsTheStandardDelegate_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("centred, wrapping view") << int(Qt::AlignCenter) << true << false;
    QTest::newRow("left, no wrapping") << int(Qt::AlignLeft | Qt::AlignVCenter) << false << false;
    QTest::newRow("right, a row selected") << int(Qt::AlignRight | Qt::AlignVCenter) << true << true;
}

void TestPlainTextDelegate::paintsAsTheStandardDelegate()
{
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(bool, withSelection);

    // Numbers, a grey cell, an empty cell, a text too long for its cell (it
    // is elided) and one of two lines.
    QStandardItemModel model(12, 5);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            auto *item = new QStandardItem;
            if (!(row == 3 && column == 2))
                item->setData(row * 7 + column * 11 + 1, Qt::DisplayRole);
            item->setData(alignment, Qt::TextAlignmentRole);
            if (row % 4 == 1 && column == 0)
                item->setForeground(QColor(178, 178, 178));
            model.setItem(row, column, item);
        }
        const QString reason = row % 3 == 0 ? QStringLiteral("12~22区间大小:5 保留0~2，这一条原因比格子宽得多")
                             : row % 3 == 1 ? QStringLiteral("短")
                                            : QStringLiteral("两行\n文字");
        model.setItem(row, 4, new QStandardItem(reason));
    }
    QTableView view;
    view.setModel(&model);
    view.setWordWrap(wordWrap);
    view.setColumnWidth(4, 90);
    view.resize(420, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (withSelection)
        view.selectRow(2);
    else
        view.setCurrentIndex(QModelIndex());

    QStyledItemDelegate standard;
    PlainTextDelegate cached;
    const QImage expected = painted(view, &standard);
    // Twice: the second picture is drawn from the cache of laid-out texts.
    QCOMPARE(painted(view, &cached), expected);
    QCOMPARE(painted(view, &cached), expected);
    view.setItemDelegate(nullptr);
}

QTEST_MAIN(TestPlainTextDelegate)
#include "TestPlainTextDelegate.moc"
