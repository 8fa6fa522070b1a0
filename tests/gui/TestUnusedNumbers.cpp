// Numbers outside the profile's pools (reds above 33, blues above 16 by
// default) look unused wherever the windows show them: greyed and flat, not
// like the numbers the player can pick.

#include "analysis/ProbabilityBar.h"
#include "analysis/AnalysisHubWindow.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"
#include "main/NumberBoardPanel.h"
#include "main/ProbabilityPanel.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The darkest colour a widget draws: its text.
QColor inkOf(QWidget *widget)
{
    // Painting the widget into an image of its own keeps overlapping windows out of the
    // measurement.
    const QImage image = widget->grab().toImage();
    // White is the lightest start, so a darker pixel replaces it, and a widget drawn wholly in
    // white returns white.
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness())
                darkest = colour;
        }
    return darkest;
}

QColor middleOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// An unused number's text is drawn lighter than a used one's.
void looksUnused(QWidget *used, QWidget *unused)
{
    // A failing check leaves this helper but not the loop that called it; the test is still marked
    // as failed, and the loop goes on to the next number.
    QVERIFY(used->isEnabled());
    QVERIFY2(!unused->isEnabled(), qPrintable(unused->objectName()));
    const QColor usedInk = inkOf(used);
    const QColor unusedInk = inkOf(unused);
    // Lightness runs from 0 to 255. With used text at 0, the unused text must reach 40, so a
    // barely visible difference does not pass.
    QVERIFY2(unusedInk.lightness() >= usedInk.lightness() + 40,
             qPrintable(QStringLiteral("%1: %2 against %3")
                            .arg(unused->objectName(), unusedInk.name(), usedInk.name())));
}

} // namespace

class TestUnusedNumbers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;

private Q_SLOTS:
    void pools_data()
    {
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("blueMax");
        // The second row shrinks both pools, so that reds 31 to 33 and blues 13 to 16 must turn
        // grey as well.
        QTest::newRow("33 and 16") << 33 << 16;
        QTest::newRow("30 and 12") << 30 << 12;
    }

    void pools()
    {
        QFETCH(int, redMax);
        QFETCH(int, blueMax);
        m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("号码范围"), redMax, blueMax);
        MainWindow *window = m_fixture->open();
        // Real draws that lie within the pools.
        QList<ParsedDraw> draws;
        // A draw counts when its highest red and its blue both lie in the pools: with 30 and 12, a
        // draw holding red 31 is passed over. Collecting stops at 30 draws.
        for (const ParsedDraw &draw : MainWindowFixture::realHistory())
            if (*std::max_element(draw.reds.begin(), draw.reds.end()) <= redMax && draw.blue <= blueMax && draws.size() < 30)
                draws << draw;
        m_fixture->appendDraws(draws);

        // The main window: the board and the probability column.
        NumberBoardPanel *board = window->board();
        // Number 1 lies in both pools of each row, so it serves as the used example. With 33 reds,
        // the boxes 34 to 38 are compared with it.
        for (int n = redMax + 1; n <= 38; ++n)
            looksUnused(board->redBox(1), board->redBox(n));
        for (int n = blueMax + 1; n <= 18; ++n)
            looksUnused(board->blueBox(1), board->blueBox(n));
        ProbabilityPanel *probabilities = window->probabilities();
        for (int n = redMax + 1; n <= ProbabilityPanel::Numbers; ++n) {
            looksUnused(probabilities->caption(1), probabilities->caption(n));
            QVERIFY(!probabilities->bar(n)->isEnabled());
            // Being disabled is not enough for a bar: the colour at its centre must differ too.
            QVERIFY2(middleOf(probabilities->bar(n)) != middleOf(probabilities->bar(1)),
                     qPrintable(probabilities->bar(n)->objectName()));
        }

        // The analysis hub: captions and bars of both colours.
        window->menuEntry(QStringLiteral("mnuSy"))->trigger();
        AnalysisHubWindow *hub = window->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"))->hub();
        QVERIFY(hub);
        // The hub must be on screen before its labels and bars are painted and measured.
        QVERIFY(QTest::qWaitForWindowExposed(hub));
        for (int n = redMax + 1; n <= AnalysisHubWindow::RedLabels; ++n) {
            looksUnused(hub->captionLabel(BallColour::Red, 1), hub->captionLabel(BallColour::Red, n));
            QVERIFY(!hub->bar(BallColour::Red, n)->isEnabled());
            // Red bars are compared with the last number of the pool, the direct neighbour of the
            // first unused one.
            QVERIFY(middleOf(hub->bar(BallColour::Red, n)) != middleOf(hub->bar(BallColour::Red, redMax)));
        }
        for (int n = blueMax + 1; n <= AnalysisHubWindow::BlueLabels; ++n) {
            looksUnused(hub->captionLabel(BallColour::Blue, 1), hub->captionLabel(BallColour::Blue, n));
            // Blue bars are checked for their enabled state alone, without a colour comparison.
            QVERIFY(!hub->bar(BallColour::Blue, n)->isEnabled());
        }
        // The hub is closed before the fixture that owns the session goes away.
        hub->close();
        m_fixture.reset();
    }
};

QTEST_MAIN(TestUnusedNumbers)
#include "TestUnusedNumbers.moc"
