#include "platform/CachedScrollBar.h"

#include <QScrollArea>
#include <QtTest>

// A bar that paints its kept picture must look exactly like a plain bar in
// the same state, and a change of that state must never show the old picture.
class TestCachedScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksLikeAPlainBarInEveryState();
    void scrollAreaGetsBarsThatScroll();
};

namespace {

struct BarState
{
    const char *name;
    Qt::Orientation orientation;
    QSize size;
    int maximum, pageStep, value;
    bool enabled = true;
};

void apply(QScrollBar &bar, const BarState &state)
{
    bar.resize(state.size);
    bar.setRange(0, state.maximum);
    bar.setPageStep(state.pageStep);
    bar.setValue(state.value);
    bar.setEnabled(state.enabled);
}

// Where two pictures first differ ("" when they are the same).
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int differing = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                first = QStringLiteral("(%1,%2): %3 / %4").arg(x).arg(y).arg(a.pixel(x, y), 0, 16).arg(b.pixel(x, y), 0, 16);
    return differing ? QStringLiteral("%1 pixels differ, first at %2").arg(differing).arg(first) : QString();
}

} // namespace

void TestCachedScrollBar::looksLikeAPlainBarInEveryState()
{
    // One cached bar goes through the states in turn, as a grid's bar does
    // from step to step; each picture is compared with a fresh plain bar's.
    const BarState states[] = {
        {"tall, at the top", Qt::Vertical, {16, 700}, 17721088, 30, 0},
        {"tall, halfway", Qt::Vertical, {16, 700}, 17721088, 30, 8860000},
        {"fewer rows after a step", Qt::Vertical, {16, 700}, 12265792, 30, 8860000},
        {"resized", Qt::Vertical, {16, 420}, 12265792, 30, 8860000},
        {"nothing to scroll", Qt::Vertical, {16, 420}, 0, 30, 0},
        {"disabled", Qt::Vertical, {16, 420}, 500, 30, 100, false},
        {"wide, at the end", Qt::Horizontal, {600, 16}, 900, 200, 900},
        {"wide, back at the start", Qt::Horizontal, {600, 16}, 900, 200, 0},
    };
    CachedScrollBar vertical(Qt::Vertical);
    CachedScrollBar horizontal(Qt::Horizontal);
    for (const BarState &state : states) {
        CachedScrollBar &cached = state.orientation == Qt::Vertical ? vertical : horizontal;
        QScrollBar plain(state.orientation);
        apply(cached, state);
        apply(plain, state);
        // Twice: the second picture comes from what the bar kept.
        for (int pass = 0; pass < 2; ++pass) {
            const QString difference = firstDifference(cached.grab().toImage(), plain.grab().toImage());
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1, pass %2: %3")
                                                          .arg(QLatin1String(state.name))
                                                          .arg(pass)
                                                          .arg(difference)));
        }
    }
}

void TestCachedScrollBar::scrollAreaGetsBarsThatScroll()
{
    QScrollArea area;
    CachedScrollBar::installOn(&area);
    auto *content = new QWidget;
    content->setFixedSize(900, 3000);
    area.setWidget(content);
    area.resize(300, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(qobject_cast<CachedScrollBar *>(area.verticalScrollBar()));
    QVERIFY(qobject_cast<CachedScrollBar *>(area.horizontalScrollBar()));
    QVERIFY(area.verticalScrollBar()->maximum() > 0);
    area.verticalScrollBar()->setValue(1000);
    QCOMPARE(content->y(), -1000);
}

QTEST_MAIN(TestCachedScrollBar)
#include "TestCachedScrollBar.moc"
