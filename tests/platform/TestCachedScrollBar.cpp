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
        for (int pass = 0; pass < 2; ++pass)
            QVERIFY2(cached.grab().toImage() == plain.grab().toImage(),
                     qPrintable(QStringLiteral("%1, pass %2").arg(QLatin1String(state.name)).arg(pass)));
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
