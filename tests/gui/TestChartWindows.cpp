/*
 * Drives the analysis chart windows through the menu entries of the hub and checks what they draw,
 * label, store and print. One main window with a loaded history of 2054 draws is shared by the
 * tests, while a new hub, a cleared dialog record, a refusing printer and a known clipboard text
 * are set up before each of them. A test opens an entry, casts the dialog to the expected window
 * class, then reads pixels in chart units, label texts and the launcher's modes. Expected values
 * are mostly recomputed from the history, so the pictures are compared with the data. The modes
 * live in the launcher and outlast a hub, so tests that depend on one set it before opening a
 * window. The short-history test builds a main window of its own and leaves the shared history
 * alone.
 */
#include "analysis/ChartPrinting.h"
#include "analysis/ChartReplay.h"
#include "analysis/ChartSeries.h"
#include "analysis/ChartSurface.h"
#include "analysis/EnlargedCharts.h"
#include "analysis/FlexGrid.h"
#include "analysis/PositionTrendZoomWindow.h"
#include "analysis/LevelLines.h"
#include "analysis/ObliqueChart.h"
#include "analysis/ParameterChartWindow.h"
#include "analysis/PositionStatistics.h"
#include "analysis/TrendAxis.h"
#include "analysis/TrendMath.h"
#include "analysis/ProbabilityPieWindow.h"
#include "analysis/BallTrendChartWindow.h"
#include "analysis/ParameterTrendWindow.h"
#include "analysis/ParameterDistributionWindow.h"
#include "analysis/SumTrendZoomWindow.h"
#include "analysis/PositionSpreadWindow.h"
#include "analysis/FortuneWindow.h"
#include "analysis/AnalysisHubWindow.h"
#include "app/AppSession.h"
#include "app/FortuneInstructionsWindow.h"
#include "data/DisplayFormats.h"
#include "data/HistoryCache.h"
#include "data/SettingsStore.h"
#include "main/AnalysisLauncher.h"
#include "main/MainWindow.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "support/AnalysisTestWindows.h"
#include "support/MainWindowFixture.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A label's text, where its alignment sets it, lies inside its window with a
// pixel to spare on every side.
bool textStandsClearOfTheEdges(const QLabel *label)
{
    // Measured from the font rather than from the label's own size, because a label can lie inside
    // the window while its text is cut off or touches the border.
    const QSize text = label->fontMetrics().size(0, label->text());
    // The text rectangle is placed as the label would place it, so a right-aligned text sits at
    // the right end of the contents and a centred one in the middle. The result is in label
    // coordinates.
    const QRect inLabel = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect());
    // Only the corner needs mapping, as the size stays the same between a label and its window.
    const QRect inWindow(label->mapTo(label->window(), inLabel.topLeft()), inLabel.size());
    // Shrinking by one pixel per side means that in a window 200 pixels wide the text may cover
    // columns 1 to 198.
    return label->window()->rect().adjusted(1, 1, -1, -1).contains(inWindow);
}
// A marker text: init() puts it on the clipboard, and tests compare it afterwards to show that a
// chart window left the clipboard as it was.
const QString PlayersClipboard = QStringLiteral("玩家自己的剪贴板内容");
// These colours are compared with pixels for exact equality, so a blended shade at the edge of a
// line does not count as a match.
const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

// The name becomes part of the file name: "frmTec2" is stored as "charts-frmTec2.png". Two calls
// with the same name therefore ask for the same file.
void save(QWidget *widget, const QString &name)
{
    // Charts lay themselves out on the next turn of the event loop.
    QCoreApplication::processEvents();
    Screenshots::save(*widget, QStringLiteral("charts-") + name + QStringLiteral(".png"));
}

// The share of a picture row (at user height y) drawn in a colour.
double rowShare(const ChartSurface *surface, double y, const QColor &colour)
{
    // Counts on the surface's stored image and not on a screen grab, so labels lying over the
    // chart as widgets do not disturb the count.
    const QImage &image = surface->image();
    // Only the vertical part of the converted point matters, hence the 0 for x.
    const int row = surface->pixelOf(QPointF(0, y)).y();
    // A height outside the picture counts as nothing drawn. An empty image has height 0 and also
    // ends here, so the division by the width below is not reached with 0.
    if (row < 0 || row >= image.height())
        return 0;
    int hits = 0;
    for (int x = 0; x < image.width(); ++x)
        hits += image.pixelColor(x, row) == colour;
    // With 620 matching pixels in a row of 1000 the share is 0.62, which passes a test for more
    // than 0.6.
    return double(hits) / image.width();
}

// Whether anything but the background and the given colours is drawn.
bool onlyColours(const ChartSurface *surface, const QList<QColor> &colours)
{
    // True means that no foreign colour was found. It does not mean that the given colours occur:
    // a picture left wholly in its background colour passes too, so some callers also test a
    // single point with colourAt.
    const QImage &image = surface->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The scan ends at the first foreign pixel; a passing picture is read in full.
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != surface->background() && !colours.contains(pixel))
                return false;
        }
    return true;
}

QString labelText(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

using namespace AnalysisTestWindows;

// Qt Test runs the private slots in the order they are declared. initTestCase and cleanupTestCase
// frame the whole run, init precedes each test function and each data row, and a slot ending in
// _data supplies the rows for the slot of the same name.
class TestChartWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void everyChartEntryOpensItsWindow_data();
    void everyChartEntryOpensItsWindow();
    void positionChartOfEveryPosition();
    void positionReplays();
    void clicksDuringAReplayAreIgnored();
    void positionChartKeepsItsPositionAndPrints();
    void sumChartOfBothSums();
    void parameterChartsOfTheLatestDraws();
    void parameterChartsOpenWindowsBeside();
    void popupsAndPrintingOfParameterCharts();
    void pieOfBothModes();
    void positionChart3DOfEveryOption();
    void distributionCharts();
    void trendLineChart();
    void statisticsGrid();
    void fortuneWindow();
    void fortuneSettingsAndFailures();
    void shortHistories_data();
    void shortHistories();

private:
    // Reaches through the shared fixture, so it may be called only between initTestCase and
    // cleanupTestCase. Draws are counted from 1, which makes drawCount() the number of the newest
    // draw as well.
    const HistoryCache &history() { return m_fixture->session().history(); }
    AnalysisLauncher *launcher();

    // Owns the main window's fixture for the whole run. What a test changes in the launcher's
    // modes or the settings is still there for the next one.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Not owned here. It is replaced by init() before each test, and once more within a test that
    // reopens the hub.
    AnalysisHubWindow *m_hub = nullptr;
    // Receives the PDF files of the printing tests; QTemporaryDir removes the folder when the test
    // object is destroyed.
    QTemporaryDir m_printFolder;
};

// A failed check here makes Qt Test skip the tests altogether, which is wanted because they all
// build on the opened main window.
void TestChartWindows::initTestCase()
{
    // With no duration a replay is finished by the time the mouse click returns, so tests can look
    // at its last frame at once. The one test that needs a running replay raises the value and
    // puts it back.
    ChartReplay::setDuration(std::chrono::milliseconds(0));
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->openWithHistory());
    // Pins the size of the history. The charts look back 40, 100 or 240 draws from the newest one,
    // so this history is long enough to fill them.
    QCOMPARE(history().drawCount(), 2054);
}

// Runs before each row of a data-driven test too, so each menu entry in the table starts from a
// new hub.
void TestChartWindows::init()
{
    // Tests read the last dialog shown or count the dialogs, so entries from an earlier test must
    // not remain.
    m_fixture->dialogs().clear();
    // Stands in for the printer dialog. Returning false acts as having no printer, which leads to
    // the failure message, so no test prints unless it installs a setup of its own.
    ChartPrinting::setPrinterSetup([](QPrinter &) { return false; });
    QApplication::clipboard()->setText(PlayersClipboard);
    m_hub = openHub(*m_fixture);
    QVERIFY(m_hub);
}

void TestChartWindows::cleanupTestCase()
{
    // An empty function takes the test's replacement out again, so no lambda of this test stays
    // behind in the static hook.
    ChartPrinting::setPrinterSetup({});
    // Closes down the main window and its session while the test application is still running,
    // rather than leaving it to the destructor of the test object.
    m_fixture.reset();
}

// Looks the launcher up by its object name inside the main window at each call, so no pointer is
// kept. The result is null if the main window has no such child, and callers use it unchecked.
AnalysisLauncher *TestChartWindows::launcher()
{
    return m_fixture->window()->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"));
}

// One row per menu entry: the entry, the object name of the window it must open, that window's
// title, and the chart field it must select. An empty field means that the field is not checked.
void TestChartWindows::everyChartEntryOpensItsWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    // The captions below belong to windows that several entries open. The table leaves those
    // titles empty, and the loop after it fills them in by form.
    const QString tec = QStringLiteral("参数参考分析（鼠标右键可以选择打印）");
    const QString tec1 = QStringLiteral("历史号码基本特性走势（鼠标右键可以选择打印）");
    const QString tec3 = QStringLiteral("轴距与和数走势（鼠标右键可以选择打印）");
    const QList<std::array<const char *, 4>> rows = {
        {"mnuGaiv", "frmGl", "高级概率参数", ""},
        {"mnuBt", "firCir", "历史号码概率饼形图", ""},
        {"mnuZshi", "FrmBigb", "", ""},
        {"mnu3D", "frm3D", "历史号码走势3D跟踪显示", ""},
        {"mnuLsheshu", "frmBigt", "", ""},
        {"mnuLsheshuB", "frmBigt", "", ""},
        {"mnuCsheshu", "frmTec5", "和数分类参数", ""},
        {"mnuFenbu", "frmTec4", "区间分布（鼠标右键可以选择打印）", ""},
        {"mnuDxjo", "Frmtec1", "", ""},
        {"mnuDxjoB", "Frmtec1", "", ""},
        {"mnuZou", "frmTec3", "", ""},
        {"mnuZouB", "frmTec3", "", ""},
        {"mnuBcan", "frmTec", "", ""},
        {"mnuBcanB", "frmTec", "", ""},
        {"mnuGcan", "frmTec2", "数字复杂度AC值历史走势（鼠标右键可以选择打印）", ""},
        {"mnugwhs", "frm3Dtec", "参数走势", "Zgnum"},
        {"mnujshs", "frm3Dtec", "参数走势", "Zjnum"},
        {"mnuoshs", "frm3Dtec", "参数走势", "Zonum"},
        {"mnuxshs", "frm3Dtec", "参数走势", "XZnumB"},
        {"mnudshs", "frm3Dtec", "参数走势", "DZnumB"},
        {"mnuylhs", "frm3Dtec", "参数走势", "Zynum"},
        {"mnuYlZf", "frm3Dtec", "参数走势", "intYljz"},
        {"mnuTjwei(1)", "frm3Dtj", "参数分布统计分析条形图", "fig1"},
        {"mnuTjwei(7)", "frm3Dtj", "参数分布统计分析条形图", "fig7"},
        {"mnuTjheshu", "frm3Dtj", "参数分布统计分析条形图", "Znum"},
        {"mnuTjheshuR", "frm3Dtj", "参数分布统计分析条形图", "ZnumB"},
        {"mnuTjqujian", "frm3Dtj", "参数分布统计分析条形图", "Qnum"},
        {"mnuTjchonghao", "frm3Dtj", "参数分布统计分析条形图", "Cnum"},
        {"mnuTjchonghaoR", "frm3Dtj", "参数分布统计分析条形图", "CnumB"},
        {"mnuTjoushu", "frm3Dtj", "参数分布统计分析条形图", "Onum"},
        {"mnuTjoushuR", "frm3Dtj", "参数分布统计分析条形图", "OnumB"},
        {"mnuTjdashu", "frm3Dtj", "参数分布统计分析条形图", "Mornum"},
        {"mnuTjdashuR", "frm3Dtj", "参数分布统计分析条形图", "MornumB"},
        {"mnuTjshunhao", "frm3Dtj", "参数分布统计分析条形图", "Lnum"},
        {"mnuTjgaolian", "frm3Dtj", "参数分布统计分析条形图", "Lxnum"},
        {"mnuTjchuizhou", "frm3Dtj", "参数分布统计分析条形图", "Apzounum"},
        {"mnuTjzuizhou", "frm3Dtj", "参数分布统计分析条形图", "Mxzounum"},
        {"mnuTjac", "frm3Dtj", "参数分布统计分析条形图", "Fcodp"},
        {"mnuTjgetong", "frm3Dtj", "参数分布统计分析条形图", "Modenum"},
        {"mnuTjhege", "frm3Dtj", "参数分布统计分析条形图", "Sumgwnum"},
        {"mnuTjhegeR", "frm3Dtj", "参数分布统计分析条形图", "SumgwnumB"},
        {"mnuTjheda", "frm3Dtj", "参数分布统计分析条形图", "Bignum"},
        {"mnuzsgwh", "frm3Dtj", "参数分布统计分析条形图", "Zgnum"},
        {"mnuzsjsh", "frm3Dtj", "参数分布统计分析条形图", "Zjnum"},
        {"mnuzsosh", "frm3Dtj", "参数分布统计分析条形图", "Zonum"},
        {"mnuzsxsh", "frm3Dtj", "参数分布统计分析条形图", "XZnumB"},
        {"mnuzsdsh", "frm3Dtj", "参数分布统计分析条形图", "DZnumB"},
        {"mnuzsylh", "frm3Dtj", "参数分布统计分析条形图", "Zynum"},
        {"mnuYlZfT", "frm3Dtj", "参数分布统计分析条形图", "intYljz"},
    };
    // The form names are compared whole and with their case. So "mnuBcan" with "frmTec" gets the
    // first shared caption, while "mnuGcan" with "frmTec2" matches no branch and keeps the title
    // from its own row.
    for (const auto &row : rows) {
        QString title = QString::fromUtf8(row[2]);
        const QString form = QString::fromUtf8(row[1]);
        if (form == QLatin1String("frmTec"))
            title = tec;
        else if (form == QLatin1String("Frmtec1"))
            title = tec1;
        else if (form == QLatin1String("frmTec3"))
            title = tec3;
        else if (form == QLatin1String("frmBigt"))
            title = SumTrendZoomWindow::Caption;
        else if (form == QLatin1String("FrmBigb"))
            title = PositionTrendZoomWindow::AllPositionsCaption;
        // The entry's name doubles as the row's tag, so a failure names the menu entry and a
        // single entry can be run by itself.
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << form << title << QString::fromUtf8(row[3]);
    }
}

// Opens one entry and checks the window's identity, then the mode switches that the entry must
// have set on the way.
void TestChartWindows::everyChartEntryOpensItsWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, field);
    // The position chart remembers the last position chosen, in modes that outlast the hub.
    // Without this reset its title would depend on the tests run before.
    launcher()->modes().BigChartPosition = 0;
    // The results are copied out of the callback, so the checks further down do not touch the
    // window. They start out empty, so a callback that never ran fails the form check.
    QString openedForm;
    QString openedTitle;
    bool modal = false;
    inspectEntry(m_hub, entry, [&](QDialog *window) {
        openedForm = window->objectName();
        openedTitle = window->windowTitle();
        // The loop that follows looks at visible direct children. Menus are left out because they
        // are windows of their own whose place is not relative to this one.
        modal = window->isModal();
        // Nothing of the window lies outside it.
        for (QWidget *child : window->findChildren<QWidget *>())
            if (child->isVisible() && child->parentWidget() == window && !child->inherits("QMenu"))
                QVERIFY2(window->rect().intersects(child->geometry()), qPrintable(child->objectName()));
    });
    // Checked outside the callback on purpose: a failing QCOMPARE returns from the function it
    // stands in, which inside the lambda would be the lambda and not the test.
    QCOMPARE(openedForm, form);
    QCOMPARE(openedTitle, title);
    QVERIFY(modal);
    // For example "mnugwhs" and "mnuzsgwh" open different windows but must both leave "Zgnum" as
    // the chart field.
    if (!field.isEmpty())
        QCOMPARE(launcher()->modes().ChartField, field);
    const AnalysisModes &modes = launcher()->modes();
    // Paired entries differ by a final B: without it the chart covers the six red balls, with it
    // the blue ball as well. The expected switch is read straight from the name, so "mnuLsheshuB"
    // expects true.
    if (entry == QLatin1String("mnuLsheshu") || entry == QLatin1String("mnuLsheshuB"))
        QCOMPARE(modes.AllBallsBigt, entry.endsWith(QLatin1Char('B')));
    // The prefix matches both "mnuDxjo" and "mnuDxjoB", and the last letter then decides between
    // them. The next two checks work in the same way for their own switches.
    if (entry.startsWith(QLatin1String("mnuDxjo")))
        QCOMPARE(modes.AllBallsTec1, entry.endsWith(QLatin1Char('B')));
    if (entry.startsWith(QLatin1String("mnuZou")))
        QCOMPARE(modes.AllBallsTec3, entry.endsWith(QLatin1Char('B')));
    if (entry.startsWith(QLatin1String("mnuBcan")))
        QCOMPARE(modes.AllBallsTec, entry.endsWith(QLatin1Char('B')));
    // Mode -1 is the pie with one slice per number; mode 0 is the pie of number ranges.
    if (entry == QLatin1String("mnuBt"))
        QCOMPARE(modes.PieMode, -1);
    // No window leaves its chart on the player's clipboard.
    QCOMPARE(QApplication::clipboard()->text(), PlayersClipboard);
}

// Starts with the chart of all positions and then presses the seven position buttons in turn,
// checking after each that the title, the stored mode, the colours and the labels have followed.
void TestChartWindows::positionChartOfEveryPosition()
{
    const int count = history().drawCount();
    launcher()->modes().BigChartPosition = 0;
    inspectEntry(m_hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        // The cast gives null when the entry opened a window of another class, and the check after
        // it then ends the callback before the pointer is used.
        auto *window = qobject_cast<PositionTrendZoomWindow *>(dialog);
        QVERIFY(window);
        ChartSurface *picture = window->picture();
        QCOMPARE(picture->objectName(), QStringLiteral("Picture1"));
        QCOMPARE(window->windowTitle(), PositionTrendZoomWindow::AllPositionsCaption);
        // The grid: white at odd units, grey at even ones, away from any number.
        QCOMPARE(picture->colourAt(QPointF(20.5, 1)), White);
        // Points are in chart units with y running downwards. The half unit in x keeps the probe
        // off the slots at whole numbers, where the values are drawn.
        QCOMPARE(picture->colourAt(QPointF(20.5, 2)), QColor(168, 168, 168));
        // The newest blue ball: a red dot at slot 40, drawn over every red.
        const int blue = history().blue(count);
        // The picture is 38 units high, so a value v lies at y = 38 - v: a blue ball of 16 is
        // looked for at y = 22.
        QCOMPARE(picture->colourAt(QPointF(40, 38 - blue)), Red);
        // Labels: every slot of every position, the newest one unit left.
        for (int p = 1; p <= 7; ++p) {
            // Forty-one slots, 0 to 40, show the newest draws. Slot 40 is draw 2054 and slot 0 is
            // draw 2014.
            QLabel *first = window->valueLabel(p, 0);
            QVERIFY(first->isVisible());
            QCOMPARE(first->text(), QString::number(history().numbers(count - 40)[std::size_t(p)]));
            QCOMPARE(window->valueLabel(p, 40)->text(), QString::number(history().numbers(count)[std::size_t(p)]));
            // Slot 40 lies on the right edge of the picture, so its label is set at 39 while the
            // dot itself stays at 40.
            QCOMPARE(picture->labelPlace(window->valueLabel(p, 40)).x(), 39.0);
        }
        QCOMPARE(window->valueLabel(7, 40)->objectName(), QStringLiteral("Label7(40)"));
        // The blue ball's labels are red here, like its dot. Once a single position is chosen, its
        // labels turn blue instead.
        QCOMPARE(window->valueLabel(7, 40)->palette().color(QPalette::WindowText), Red);
        // The means of the load.
        QCOMPARE(window->idealMean(0), 2.75f);
        QCOMPARE(window->idealMean(7), 8.0f);
        // The window's mean must equal the one computed over the whole history, not just over the
        // 41 draws on show.
        QCOMPARE(window->sampleMean(7), TrendMath::sampleMean(ChartSeries::position(history(), 7)));
        save(window, QStringLiteral("FrmBigb-all"));

        // One position: its means, its values in blue and its K line in green.
        for (int k = 1; k <= 7; ++k) {
            window->positionButton(k)->click();
            // The choice is written to the launcher's modes and not kept in the window, which is
            // what lets a later window open at the same position.
            QCOMPARE(launcher()->modes().BigChartPosition, k);
            QCOMPARE(window->windowTitle(), PositionTrendZoomWindow::positionCaption(k));
            const DrawSeries series = ChartSeries::position(history(), k);
            const TrendMath::KLine kLine = TrendMath::weightedKLine(series);
            // The K line is drawn over the values. If both are 12 in the newest draw, the shared
            // point at y = 26 is green; if the K line is at 11, the value stays blue at y = 26 and
            // green is found at y = 27.
            const QColor newest = kLine.values[std::size_t(count)] == series[std::size_t(count)] ? Green : Blue;
            QCOMPARE(picture->colourAt(QPointF(40, 38 - series[std::size_t(count)])), newest);
            QCOMPARE(picture->colourAt(QPointF(40, 38 - kLine.values[std::size_t(count)])), Green);
            // The ideal means are asked for by an index that is one less than the position for the
            // six reds, but 7 for the blue ball. Index 6 is not used.
            const double ideal = window->idealMean(k == 7 ? 7 : k - 1);
            // A mean is a straight line across the picture. Asking for more than 0.6 of the row,
            // and not for the whole of it, allows other strokes to cross the line.
            QVERIFY2(rowShare(picture, 38 - ideal, Yellow) > 0.6, qPrintable(QString::number(k)));
            QVERIFY(rowShare(picture, 38 - window->sampleMean(k), Red) > 0.6);
            // Only this position's labels show, in blue.
            QVERIFY(window->valueLabel(k, 17)->isVisible());
            QCOMPARE(window->valueLabel(k, 17)->palette().color(QPalette::WindowText), Blue);
            // One other position stands for the hidden ones: position 2 while the first is shown,
            // position 1 otherwise.
            QVERIFY(!window->valueLabel(k == 1 ? 2 : 1, 17)->isVisible());
        }
        QCOMPARE(window->windowTitle(), PositionTrendZoomWindow::positionCaption(7));
        // The last button pressed was 7, so a blue mean of 8 is expected at 38 - 8 = 30.
        QVERIFY(rowShare(picture, 30, Yellow) > 0.6);   // blue pool 16: the ideal mean 8
        save(window, QStringLiteral("FrmBigb-blue"));
    });
}

// Plays the chart once for all positions and once for a single one, and looks at the final frame
// each time.
void TestChartWindows::positionReplays()
{
    const int count = history().drawCount();
    launcher()->modes().BigChartPosition = 0;
    inspectEntry(m_hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        auto *window = qobject_cast<PositionTrendZoomWindow *>(dialog);
        ChartSurface *picture = window->picture();
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        // The click has already returned with the replay done, because initTestCase set its
        // duration to zero.
        QVERIFY(!window->replay()->isRunning());
        // The number of frames does not grow with the history: the short-history test expects the
        // same 2018 for 41 draws.
        QCOMPARE(window->replay()->frames(), 2018);
        // The finished replay: thick lines alone, no grid, every label back.
        QCOMPARE(picture->colourAt(QPointF(20.5, 1)), picture->background());
        QCOMPARE(picture->colourAt(QPointF(40, 38 - history().blue(count))), Red);
        // Grey is missing from the list, so a leftover even grid line would fail here. White is
        // allowed as a curve colour, so the white odd lines have to be ruled out by the single
        // point tested above.
        QVERIFY(onlyColours(picture, {White, Blue, QColor(0, 255, 255), Green, Yellow, QColor(255, 0, 255), Red}));
        QVERIFY(window->valueLabel(3, 0)->isVisible());
        QVERIFY(window->valueLabel(7, 40)->isVisible());
        save(window, QStringLiteral("FrmBigb-replay-all"));

        window->positionButton(4)->click();
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        QCOMPARE(window->replay()->frames(), 2018);
        // The single-position replay shows its values alone. A mean line in yellow or red, or the
        // green K line, would break this check.
        QVERIFY(onlyColours(picture, {Blue}));
        QCOMPARE(picture->colourAt(QPointF(40, 38 - history().red(count, 4))), Blue);
        QVERIFY(window->valueLabel(4, 40)->isVisible());
        QVERIFY(!window->valueLabel(3, 40)->isVisible());
        // A right click on the picture starts no replay; it offers printing.
        m_fixture->dialogs().answerPopup(-1);
        // Pressing the button again draws the standing chart with its grid, which the replay had
        // removed. The white grid line is needed for the last check of this test.
        window->positionButton(4)->click();
        QTest::mouseClick(picture, Qt::RightButton, {}, picture->rect().center());
        // The popup's answer was queued before the click, because the popup is answered while the
        // click is still being handled.
        QCOMPARE(m_fixture->dialogs().shown().last().items, QStringList{ChartPrinting::PrintEntry});
        // At y = 1 the white grid line is still there. A replay would have cleared it, so this
        // shows that none was started.
        QVERIFY(rowShare(picture, 1, White) > 0.5);
    });
}

// Gives the replay a real duration so that a button can be pressed while it runs.
void TestChartWindows::clicksDuringAReplayAreIgnored()
{
    // Position 2 is set before the window opens, so there is a known value that the ignored click
    // must leave alone.
    launcher()->modes().BigChartPosition = 2;
    ChartReplay::setDuration(std::chrono::milliseconds(400));
    inspectEntry(m_hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        auto *window = qobject_cast<PositionTrendZoomWindow *>(dialog);
        ChartSurface *picture = window->picture();
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        QVERIFY(window->replay()->isRunning());
        // Fewer frames than the full 2018 prove that the click below falls in the middle of the
        // replay and not after its end.
        const int shown = window->replay()->frames();
        QVERIFY(shown < 2018);
        window->positionButton(5)->click();
        // The button for position 5 was pressed, yet the stored position is still 2.
        QCOMPARE(launcher()->modes().BigChartPosition, 2);
        // Waiting this way keeps the event loop turning, which the replay needs to go on. The long
        // limit only matters on a slow machine, since the wait ends as soon as the replay does.
        QTRY_VERIFY_WITH_TIMEOUT(!window->replay()->isRunning(), 60000);
        QCOMPARE(window->replay()->frames(), 2018);
        // One colour at the end shows that the replay finished as a single-position chart,
        // undisturbed by the click.
        QVERIFY(onlyColours(picture, {Blue}));
    });
    // Later tests expect a replay to be over when the click returns. A check that fails inside the
    // callback leaves only the callback, so this line is still reached.
    ChartReplay::setDuration(std::chrono::milliseconds(0));
}

// Covers printing with and without a printer, and then that the chosen position outlives both the
// window and the hub.
void TestChartWindows::positionChartKeepsItsPositionAndPrints()
{
    launcher()->modes().BigChartPosition = 0;
    const QString pdf = m_printFolder.filePath(QStringLiteral("FrmBigb.pdf"));
    inspectEntry(m_hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        auto *window = qobject_cast<PositionTrendZoomWindow *>(dialog);
        window->positionButton(7)->click();
        // A right-button release over the window or the picture offers printing.
        ChartPrinting::setPrinterSetup([pdf](QPrinter &printer) {
            // The setup function takes the place of the printer dialog: it turns the output into a
            // PDF file and returns true to let the printing go ahead.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        // Answer 0 picks the popup's first entry, the one for printing.
        m_fixture->dialogs().answerPopup(0);
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(window->width() - 3, window->height() - 3));
        // The size of a missing file is 0, so this also covers the case that no file was written.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(m_fixture->dialogs().messageTexts().isEmpty());
        // Without a printer: the message, and the chart stays.
        ChartPrinting::setPrinterSetup([](QPrinter &) { return false; });
        m_fixture->dialogs().answerPopup(0);
        QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(5, 5));
        // The setup now returns false, and that alone turns the same popup choice into the failure
        // message.
        QCOMPARE(m_fixture->dialogs().lastMessage(), ChartPrinting::FailureText);
        QCOMPARE(m_fixture->dialogs().shown().last().buttons, Dialogs::Ok);
        // The yellow line of the blue ball's ideal mean, value 8, is still in place after the
        // failed attempt.
        QVERIFY(rowShare(window->picture(), 30, Yellow) > 0.6);
        // A left-button release offers nothing.
        const int shown = int(m_fixture->dialogs().shown().size());
        // The number of dialogs is taken before the left click and compared after it, so a popup
        // of any kind would be noticed.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 3, window->height() - 3));
        QCOMPARE(int(m_fixture->dialogs().shown().size()), shown);
    });
    // Reopened, even from a new hub: the blue chart at once.
    m_hub = openHub(*m_fixture);
    QVERIFY(m_hub);
    // The modes belong to the launcher, so the position survives a new hub.
    inspectEntry(m_hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), PositionTrendZoomWindow::positionCaption(7));
    });
}

// Runs the same checks on the sum of the six reds and on the sum of all seven balls.
void TestChartWindows::sumChartOfBothSums()
{
    const int count = history().drawCount();
    for (const QString &entry : {QStringLiteral("mnuLsheshu"), QStringLiteral("mnuLsheshuB")}) {
        const bool allBalls = entry.endsWith(QLatin1Char('B'));
        inspectEntry(m_hub, entry, [&](QDialog *dialog) {
            auto *window = qobject_cast<SumTrendZoomWindow *>(dialog);
            QVERIFY(window);
            // The scale fixes where values lie: a sum v is drawn at y = 210 - v.
            QCOMPARE(window->scaleHeight(), 210);
            QCOMPARE(window->allBalls(), allBalls);
            const DrawSeries sums = *ChartSeries::column(history(), allBalls ? QStringLiteral("ZnumB")
                                                                             : QStringLiteral("Znum"));
            // The sum is added up from the balls, so the stored column is tested too and not
            // merely compared with itself. Reds 3, 8, 14, 20, 27 and 33 give 105, and a blue 9
            // makes it 114, which is drawn at y = 96.
            int expected = 0;
            for (int k = 1; k <= 6; ++k)
                expected += history().red(count, k);
            if (allBalls)
                expected += history().blue(count);
            QCOMPARE(sums[std::size_t(count)], expected);
            QCOMPARE(window->valueLabel(40)->text(), QString::number(expected));
            // The leftmost slot holds the draw 40 before the newest one.
            QCOMPARE(window->valueLabel(0)->text(), QString::number(sums[std::size_t(count - 40)]));
            QCOMPARE(window->picture()->labelPlace(window->valueLabel(40)).x(), 39.0);
            const TrendMath::KLine kLine = TrendMath::weightedKLine(sums);
            const int k = kLine.values[std::size_t(count)];
            QCOMPARE(window->picture()->colourAt(QPointF(40, 210 - k)), Green);
            // As in the position chart, the green K line covers the value where the two meet, so
            // the expected colour depends on whether they are equal.
            QCOMPARE(window->picture()->colourAt(QPointF(40, 210 - expected)), k == expected ? Green : Blue);
            save(window, allBalls ? QStringLiteral("frmBigt-all") : QStringLiteral("frmBigt-red"));
        });
    }
}

// Checks the newest point of one chart in each parameter window, then the level lines, captions
// and columns that set these windows apart.
void TestChartWindows::parameterChartsOfTheLatestDraws()
{
    const int count = history().drawCount();
    // Each row holds the menu entry, the picture to look at, the column it must chart and the name
    // of the screenshot.
    const QList<std::tuple<QString, QString, QString, QString>> charts = {
        {QStringLiteral("mnuBcan"), QStringLiteral("Picture1"), QStringLiteral("Znum"), QStringLiteral("frmTec-red")},
        {QStringLiteral("mnuBcanB"), QStringLiteral("Picture1"), QStringLiteral("ZnumB"), QStringLiteral("frmTec-all")},
        {QStringLiteral("mnuDxjo"), QStringLiteral("Picture6"), QStringLiteral("Mornum"), QStringLiteral("Frmtec1-red")},
        {QStringLiteral("mnuDxjoB"), QStringLiteral("Picture6"), QStringLiteral("MornumB"), QStringLiteral("Frmtec1-all")},
        {QStringLiteral("mnuGcan"), QStringLiteral("Picture4"), QStringLiteral("Fcodp"), QStringLiteral("frmTec2")},
        {QStringLiteral("mnuZou"), QStringLiteral("Picture3"), QStringLiteral("Sumgwnum"), QStringLiteral("frmTec3-red")},
        {QStringLiteral("mnuZouB"), QStringLiteral("Picture3"), QStringLiteral("SumgwnumB"), QStringLiteral("frmTec3-all")},
        {QStringLiteral("mnuFenbu"), QStringLiteral("Picture2"), QStringLiteral("Qnum1"), QStringLiteral("frmTec4")},
        {QStringLiteral("mnuCsheshu"), QStringLiteral("Picture2"), QStringLiteral("Zjnum"), QStringLiteral("frmTec5")},
    };
    for (const auto &[entry, pictureName, column, shot] : charts) {
        // The names from the structured binding are copied into the capture list because C++17
        // does not let a lambda capture them directly.
        inspectEntry(m_hub, entry, [&, pictureName = pictureName, column = column, shot = shot](QDialog *dialog) {
            auto *window = qobject_cast<ParameterChartWindow *>(dialog);
            QVERIFY(window);
            ChartSurface *picture = window->surface(pictureName);
            QVERIFY(picture);
            const DrawSeries series = *ChartSeries::column(history(), column);
            const double height = picture->scaleHeight();
            // The newest draw on the right edge, the draw 100 before on the left.
            // A value of 0 lies on the bottom edge; its dot reaches into the picture.
            const double y = std::min(height - series[std::size_t(count)], height - 0.05);
            // The newest draw stands at x = 100, the right edge itself, so the probe stays a
            // hundredth of a unit inside.
            QCOMPARE(picture->colourAt(QPointF(99.99, y)), Blue);
            // From the newest draw back to the one 100 before there are 100 steps. With two
            // strokes for each step, at least 200 must remain once the level lines are taken off.
            QCOMPARE(picture->strokeCount() - int(window->description().surfaces.at(0).levels.size()) >= 200, true);
            save(window, shot);
        });
    }
    // Level lines and scales of the standard parameters.
    inspectEntry(m_hub, QStringLiteral("mnuBcan"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        QCOMPARE(labelText(window, QStringLiteral("Label6")), QStringLiteral("210"));
        QCOMPARE(window->surface(QStringLiteral("Picture1"))->scaleHeight(), 210.0);
        // On the scale of 210 units the value v is at y = 210 - v, so rows 0 and 10 hold the level
        // lines for 210 and 200.
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture1")), 0, White) > 0.5);   // the value 210
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture1")), 10, Green) > 0.5);  // the value 200
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture4")), 1, White) > 0.5);
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture4")), 2, Green) > 0.5);
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture5")), 1, Green) > 0.5);
        QCOMPARE(window->surface(QStringLiteral("Picture1"))->toolTip(),
                 QStringLiteral("单击左键将会得到本图带坐标的放大效果"));
        // The hot spot tells this picture's own cursor from a standard one; it marks the charts
        // that open an enlargement on a click.
        QCOMPARE(window->surface(QStringLiteral("Picture1"))->cursor().hotSpot(), QPoint(9, 8));
        // The red mode charts the red repeats, the consecutive counts stay red in both.
        QCOMPARE(window->chartedColumn(window->description().surfaces.at(1)), QStringLiteral("Cnum"));
    });
    inspectEntry(m_hub, QStringLiteral("mnuBcanB"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        // The same two surfaces as in the red mode: the second switches from "Cnum" to "CnumB",
        // while the third has a single column for both modes.
        QCOMPARE(window->chartedColumn(window->description().surfaces.at(1)), QStringLiteral("CnumB"));
        QCOMPARE(window->chartedColumn(window->description().surfaces.at(2)), QStringLiteral("Lnum"));
    });
    // The AC chart: red level lines at odd values.
    inspectEntry(m_hub, QStringLiteral("mnuGcan"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        QVERIFY(rowShare(window->surface(QStringLiteral("Picture4")), 2, Red) > 0.5);
        QCOMPARE(labelText(window, QStringLiteral("Label5(2)")), QStringLiteral("10"));
    });
    // The gap chart follows the pool; the pulse lies at its two levels.
    inspectEntry(m_hub, QStringLiteral("mnuZou"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        QCOMPARE(labelText(window, QStringLiteral("Label7(5)")), QStringLiteral("33"));
        QCOMPARE(window->surface(QStringLiteral("Picture1"))->scaleHeight(), 33.0);
        ChartSurface *pulse = window->surface(QStringLiteral("Picture4"));
        // The pulse has two heights only. A nonzero value in the newest draw puts it at y = 1.1
        // and a zero at y = 0.1, and the other height must show bare background.
        const bool newestEven = history().value(QStringLiteral("Sumjonum"), count) != 0;
        QCOMPARE(pulse->colourAt(QPointF(99.5, newestEven ? 1.1 : 0.1)), Blue);
        QCOMPARE(pulse->colourAt(QPointF(99.5, newestEven ? 0.1 : 1.1)), pulse->background());
    });
    // Drawn at every activation, the same picture again.
    inspectEntry(m_hub, QStringLiteral("mnuDxjo"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        // A QImage shares its data until one side changes it, so this copy keeps the old pixels
        // even when the surface draws again.
        const QImage before = window->surface(QStringLiteral("Picture3"))->image();
        // The event is delivered directly, so the redrawing it causes is over before the pictures
        // are compared.
        QCoreApplication::sendEvent(window, new QEvent(QEvent::WindowActivate));
        QCOMPARE(window->surface(QStringLiteral("Picture3"))->image(), before);
    });
}

// Follows the windows that a click on a chart opens next to it: how many there are, which mode
// they take and how long they live.
void TestChartWindows::parameterChartsOpenWindowsBeside()
{
    // Set by hand to differ from the red mode that "mnuBcan" chooses for its own window, so the
    // check below can tell which of the two switches the enlargement obeys.
    launcher()->modes().AllBallsBigt = true;
    inspectEntry(m_hub, QStringLiteral("mnuBcan"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        ChartSurface *sum = window->surface(QStringLiteral("Picture1"));
        QTest::mouseClick(sum, Qt::LeftButton, {}, sum->rect().center());
        // The enlargement is found as a child of the chart window, which also means that it goes
        // away with that window.
        auto *enlarged = window->findChild<SumTrendZoomWindow *>();
        QVERIFY(enlarged);
        QVERIFY(enlarged->isVisible());
        // It must not be modal, or the chart window could no longer be used beside it.
        QVERIFY(!enlarged->isModal());
        // The switch the hub last set: all seven balls.
        QVERIFY(enlarged->allBalls());
        QVERIFY(window->isVisible());
        // A second click brings the same window to the front.
        QTest::mouseClick(sum, Qt::LeftButton, {}, sum->rect().center());
        // The count stays at one, since the second click reuses the window and does not build
        // another.
        QCOMPARE(window->findChildren<SumTrendZoomWindow *>().size(), 1);
        // A right click: the popup first, then the chart.
        m_fixture->dialogs().answerPopup(-1);
        QTest::mouseClick(window->surface(QStringLiteral("Picture2")), Qt::RightButton, {}, QPoint(4, 4));
        QCOMPARE(m_fixture->dialogs().shown().last().kind, ScriptedDialogs::Kind::Popup);
        enlarged->close();
    });
    // Opening "mnuBcan" has set its own switch to the red balls, although the sum chart was left
    // on all seven.
    QVERIFY(!launcher()->modes().AllBallsTec);
    // Starts from the other pie mode, so the 0 expected later must come from the click on the
    // chart.
    launcher()->modes().PieMode = -1;
    // A QPointer turns null when its window is deleted, which lets the test see both that the pie
    // survives and that it finally goes.
    QPointer<ProbabilityPieWindow> pie;
    inspectEntry(m_hub, QStringLiteral("mnuFenbu"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        // Two different charts are clicked, yet a single pie may exist afterwards.
        for (const QString &name : {QStringLiteral("Picture3"), QStringLiteral("Picture1")}) {
            ChartSurface *chart = window->surface(name);
            QCOMPARE(chart->cursor().shape(), Qt::BitmapCursor);
            QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
        }
        QCOMPARE(window->findChildren<ProbabilityPieWindow *>().size(), 1);
        pie = window->findChild<ProbabilityPieWindow *>();
        QCOMPARE(launcher()->modes().PieMode, 0);
        // In mode 0 the numbers are grouped into four ranges, so there are 4 slices and not 33.
        QCOMPARE(pie->slices().size(), 4);
        QVERIFY(!pie->isModal());
    });
    // The pie outlives the chart window it was opened beside.
    QVERIFY(pie);
    QVERIFY(pie->isVisible());
    pie->close();
    // The window is deleted some time after close(), through the event loop, so its end has to be
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!pie, 60000);
}

// The same popup is tried on a chart and on the window around it, once with a working printer and
// once without.
void TestChartWindows::popupsAndPrintingOfParameterCharts()
{
    const QString pdf = m_printFolder.filePath(QStringLiteral("frmTec3.pdf"));
    inspectEntry(m_hub, QStringLiteral("mnuZouB"), [&](QDialog *dialog) {
        ChartPrinting::setPrinterSetup([pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        m_fixture->dialogs().answerPopup(0);
        // The right click on the chart goes to the PDF setup installed above, and the one on the
        // window further down to the setup that refuses.
        QTest::mouseClick(window->surface(QStringLiteral("Picture2")), Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        ChartPrinting::setPrinterSetup([](QPrinter &) { return false; });
        m_fixture->dialogs().answerPopup(0);
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(2, window->height() - 2));
        QCOMPARE(m_fixture->dialogs().lastMessage(), ChartPrinting::FailureText);
    });
    // The sum classes window has no popup at all.
    inspectEntry(m_hub, QStringLiteral("mnuCsheshu"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        // Emptying the record first makes the check at the end cover exactly the two right clicks
        // that follow.
        m_fixture->dialogs().clear();
        QTest::mouseClick(window->surface(QStringLiteral("Picture1")), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(m_fixture->dialogs().shown().isEmpty());
    });
}

// Compares the slices with the counts kept by the session: one slice per number first, then the
// ranges opened from the distribution chart.
void TestChartWindows::pieOfBothModes()
{
    // Indexed by the number itself, so entries 1 to 33 are used and entry 0 is left out.
    const auto &appearances = m_fixture->session().omissions().redAppearCount();
    int total = 0;
    for (int n = 1; n <= 33; ++n)
        total += appearances[std::size_t(n)];
    // Six reds are drawn each time, so 2054 draws must add up to 12324 appearances. This tests the
    // counts before they serve as the expected values.
    QCOMPARE(total, 6 * history().drawCount());
    inspectEntry(m_hub, QStringLiteral("mnuBt"), [&](QDialog *dialog) {
        auto *pie = qobject_cast<ProbabilityPieWindow *>(dialog);
        QVERIFY(pie);
        QCOMPARE(pie->chartType(), 14);
        QCOMPARE(pie->series()->count(), 33);
        // Each slice named by its number.
        QCOMPARE(pie->series()->slices().first()->label(), QStringLiteral("01"));
        QCOMPARE(pie->series()->slices().at(32)->label(), QStringLiteral("33"));
        // Slices are counted from 0 and numbers from 1, so slice 16 belongs to number 17.
        QCOMPARE(int(pie->series()->slices().at(16)->value()), appearances[17]);
        QVERIFY(pie->legend()->isVisible());
        QStringList names;
        // With 33 entries the legend could run out of the window. The names are collected here,
        // and the loop after them checks that each entry's lower right corner is still inside.
        for (QLabel *entry : pie->legend()->findChildren<QLabel *>(QStringLiteral("LegendEntry")))
            names << entry->text();
        QCOMPARE(names.size(), 33);
        QCOMPARE(names.last(), QStringLiteral("33"));
        for (QLabel *entry : pie->legend()->findChildren<QLabel *>(QStringLiteral("LegendEntry")))
            QVERIFY(pie->rect().contains(entry->mapTo(pie, entry->rect().bottomRight())));
        save(pie, QStringLiteral("firCir-numbers"));
    });
    launcher()->modes().PieMode = 0;
    QPointer<ProbabilityPieWindow> ranges;
    inspectEntry(m_hub, QStringLiteral("mnuFenbu"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterChartWindow *>(dialog);
        ChartSurface *chart = window->surface(QStringLiteral("Picture4"));
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
        ranges = window->findChild<ProbabilityPieWindow *>();
        QVERIFY(ranges);
        // The pie is not modal and opens beside the chart, so the test waits until it is really on
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(ranges));
        int low = 0;
        for (int n = 1; n <= 10; ++n)
            low += appearances[std::size_t(n)];
        QCOMPARE(ranges->slices().first(), low);
        // The last range holds three numbers only, 31 to 33, while the first one covers ten.
        QCOMPARE(ranges->slices().last(), appearances[31] + appearances[32] + appearances[33]);
        QCOMPARE(ranges->series()->slices().first()->label(), QStringLiteral("01~10"));
        QCOMPARE(ranges->series()->slices().last()->label(), QStringLiteral("31~33"));
        save(ranges, QStringLiteral("firCir-ranges"));
    });
    // The pie outlives the chart window and must be closed by hand. The pointer is null if a check
    // stopped the callback early or the window is already gone.
    if (ranges)
        ranges->close();
    QCOMPARE(QApplication::clipboard()->text(), PlayersClipboard);
}

// Presses the twelve chart options one after another, then looks closely at the data of the flat
// bar chart.
void TestChartWindows::positionChart3DOfEveryOption()
{
    inspectEntry(m_hub, QStringLiteral("mnu3D"), [&](QDialog *dialog) {
        auto *window = qobject_cast<BallTrendChartWindow *>(dialog);
        QVERIFY(window);
        // The window opens with type 2, the line in the oblique view, before an option is pressed.
        QCOMPARE(window->chartType(), 2);
        QCOMPARE(window->rows(), history().drawCount());
        QVERIFY(qobject_cast<ObliqueChart *>(window->chartWidget()));
        save(window, QStringLiteral("frm3D-3Dline"));
        // The chart type expected for each option, by index. Some types occur more than once, so
        // the index alone does not identify the chart: options 2 and 6 both lead to type 6.
        const QList<int> codes = {0, 2, 6, 1, 3, 4, 6, 0, 2, 4, 1, 3};
        for (int index = 0; index < BallTrendChartWindow::Options; ++index) {
            QRadioButton *option = window->option(index);
            QCOMPARE(option->objectName(), QStringLiteral("Option1(%1)").arg(index));
            QTest::mouseClick(option, Qt::LeftButton);
            QCOMPARE(window->chartType(), codes.at(index));
            // Types 1 and 3 are flat and shown in a QChartView. The others are drawn by
            // ObliqueChart, so the class of the chart widget changes with the option.
            const bool twoD = codes.at(index) == 1 || codes.at(index) == 3;
            QCOMPARE(qobject_cast<QChartView *>(window->chartWidget()) != nullptr, twoD);
            // Of the types that get here, 0, 4 and 6 are named and the last branch is left for
            // type 2. The widget is asked for again each time, because an earlier pointer may
            // belong to another option's chart.
            if (!twoD)
                QCOMPARE(qobject_cast<ObliqueChart *>(window->chartWidget())->kind(),
                         codes.at(index) == 0   ? ObliqueChart::Kind::Bar
                         : codes.at(index) == 4 ? ObliqueChart::Kind::Area
                         : codes.at(index) == 6 ? ObliqueChart::Kind::Step
                                                : ObliqueChart::Kind::Line);
            if (index == 0)
                save(window, QStringLiteral("frm3D-3Dbar"));
            // Option 4 has type 3, the flat line, and option 3 has type 1, the flat bars. The
            // screenshot names follow the type and not the index.
            if (index == 4)
                save(window, QStringLiteral("frm3D-2Dline"));
            if (index == 3)
                save(window, QStringLiteral("frm3D-2Dbar"));
        }
        // The bar chart holds every draw of every position, named by ball, and
        // stacked so that no ball's bars hide another's.
        QTest::mouseClick(window->option(3), Qt::LeftButton);
        QChart *barChart = qobject_cast<QChartView *>(window->chartWidget())->chart();
        auto *bars = qobject_cast<QStackedBarSeries *>(barChart->series().first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 7);
        QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("红1"));
        QCOMPARE(bars->barSets().at(5)->label(), QStringLiteral("红6"));
        QCOMPARE(bars->barSets().at(6)->label(), QStringLiteral("蓝球"));
        // Stacked bars reach the sum of the seven balls: 3, 8, 14, 20, 27, 33 and 9 make a bar of
        // 114. The axis must cover the tallest such sum, not merely the largest ball.
        int tallest = 0;
        for (int row = 0; row < history().drawCount(); ++row) {
            qreal total = 0;
            for (QBarSet *set : bars->barSets())
                total += set->at(row);
            tallest = std::max(tallest, int(total));
        }
        auto *barValues = qobject_cast<QValueAxis *>(barChart->axes(Qt::Vertical).first());
        QVERIFY(barValues->max() >= tallest);
        QCOMPARE(bars->barSets().at(6)->count(), history().drawCount());
        // A bar set counts from 0 and the history from 1, so entry 2053 holds draw 2054.
        QCOMPARE(int(bars->barSets().at(6)->at(history().drawCount() - 1)), history().blue(history().drawCount()));
    });
    QCOMPARE(QApplication::clipboard()->text(), PlayersClipboard);
}

// Checks a distribution with one column of values and one with four, against counts made directly
// from the history.
void TestChartWindows::distributionCharts()
{
    const int count = history().drawCount();
    inspectEntry(m_hub, QStringLiteral("mnuTjheshu"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterDistributionWindow *>(dialog);
        QVERIFY(window);
        QCOMPARE(window->chartType(), 1);
        const ValueDistribution &distribution = window->distribution();
        QCOMPARE(distribution.columns(), 1);
        // The starting value lies above any sum of six reds, which can be at most 28 + 29 + 30 +
        // 31 + 32 + 33 = 183, so the first draw replaces it.
        int lo = 999;
        int hi = 0;
        int withLo = 0;
        for (int d = 1; d <= count; ++d) {
            const int sum = history().value(QStringLiteral("Znum"), d);
            lo = std::min(lo, sum);
            hi = std::max(hi, sum);
        }
        for (int d = 1; d <= count; ++d)
            withLo += history().value(QStringLiteral("Znum"), d) == lo;
        // Each whole number from the smallest to the largest sum gets a row, even one that no draw
        // produced. From 45 to 160 that makes 116 rows.
        QCOMPARE(distribution.rows(), hi - lo + 1);
        QCOMPARE(distribution.rowLabels.first(), QString::number(lo));
        // The counts are ordered by column first and then by row, so this is the first column's
        // entry for the smallest sum.
        QCOMPARE(distribution.counts.first().first(), withLo);
        QCOMPARE(window->series()->barSets().first()->label(), QStringLiteral("Znum"));
        QCOMPARE(int(window->series()->barSets().first()->at(0)), withLo);
        const int fillings = window->fillings();
        QCoreApplication::sendEvent(window, new QEvent(QEvent::WindowActivate));
        // Activating the window must fill the chart once more, exactly once.
        QCOMPARE(window->fillings(), fillings + 1);
        QCOMPARE(window->distribution().counts, distribution.counts);
        save(window, QStringLiteral("frm3Dtj-Znum"));
    });
    inspectEntry(m_hub, QStringLiteral("mnuTjqujian"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterDistributionWindow *>(dialog);
        // The rows here are fixed at eight, for the values 0 to 7, and do not depend on what was
        // drawn; the test of short histories expects the same for an empty one.
        QCOMPARE(window->distribution().rows(), 8);
        QCOMPARE(window->series()->count(), 4);
        QCOMPARE(window->series()->barSets().first()->label(), QStringLiteral("红01~11区"));
        QVERIFY(window->findChild<QChartView *>()->chart()->legend()->isVisible());
        int total = 0;
        for (int v = 0; v < 8; ++v)
            total += window->distribution().counts.at(2).at(v);
        // Each draw has one value in a given column and so falls into one row. The rows of the
        // third column must therefore add up to the number of draws.
        QCOMPARE(total, count);
        save(window, QStringLiteral("frm3Dtj-Qnum"));
    });
}

// Recomputes the largest value on show and derives from it the axis, the labels and the place of
// the newest point.
void TestChartWindows::trendLineChart()
{
    const int count = history().drawCount();
    inspectEntry(m_hub, QStringLiteral("mnuylhs"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterTrendWindow *>(dialog);
        QVERIFY(window);
        const DrawSeries series = *ChartSeries::column(history(), QStringLiteral("Zynum"));
        int windowMax = 0;
        // From count - 239 to count are 240 draws, here 1815 to 2054.
        for (int d = count - 239; d <= count; ++d)
            windowMax = std::max(windowMax, series[std::size_t(d)]);
        QCOMPARE(window->windowMax(), windowMax);
        // The top of the axis is chosen in tiers from the largest value, and the window has to
        // agree with the tier found here.
        const TrendAxis::Tier tier = TrendAxis::tierFor(windowMax);
        QCOMPARE(window->axisTop(), tier.axisTop);
        QCOMPARE(window->valueLabel(tier.steps)->text(), QString::number(tier.axisTop));
        QVERIFY(window->valueLabel(tier.steps)->isVisible());
        // Labels above the tier's last step must be hidden. The check is left out at 30 steps,
        // where it would ask for a label beyond that index.
        if (tier.steps < 30)
            QVERIFY(!window->valueLabel(tier.steps + 1)->isVisible());
        QCOMPARE(window->issueLabel(12)->text(), QString::number(history().issue(count)));
        // The 13 issue labels, 0 to 12, stand 20 draws apart over 240. The first therefore names
        // draw 1814, the one just before the 240 draws measured above.
        QCOMPARE(window->issueLabel(0)->text(), QString::number(history().issue(count - 240)));
        // The top value and the outer issues keep off the window's edges.
        for (QLabel *label : {window->valueLabel(tier.steps), window->issueLabel(0), window->issueLabel(12)})
            QVERIFY2(textStandsClearOfTheEdges(label), qPrintable(label->text()));
        ChartSurface *picture = window->picture();
        // The newest draw lies at x = 240, and heights are counted down from the top of the axis.
        QCOMPARE(picture->colourAt(QPointF(240, tier.axisTop - series[std::size_t(count)])), Blue);
        QVERIFY(rowShare(picture, 0, Green) > 0.5);
        save(window, QStringLiteral("frm3Dtec"));
    });
}

// Reads the table of figures per position and checks that the window opens large enough to show
// it.
void TestChartWindows::statisticsGrid()
{
    inspectEntry(m_hub, QStringLiteral("mnuGaiv"), [&](QDialog *dialog) {
        auto *window = qobject_cast<PositionSpreadWindow *>(dialog);
        QVERIFY(window);
        FlexGrid *grid = window->grid();
        QCOMPARE(grid->objectName(), QStringLiteral("MSFlexGrid1"));
        // Nine lines of figures and seven positions, each with one more for the headings.
        QCOMPARE(grid->table().rowCount(), 10);
        QCOMPARE(grid->table().columnCount(), 8);
        QCOMPARE(grid->text(0, 1), QStringLiteral("红球第1位"));
        QCOMPARE(grid->text(0, 7), QStringLiteral("蓝球"));
        QCOMPARE(grid->text(9, 0), QStringLiteral("理想三阶中心矩"));
        // The texts are compared, so the number of digits matters as well: 33 / 14 must appear
        // with 15 significant digits.
        QCOMPARE(grid->text(1, 1), QStringLiteral("2.35714285714286"));
        QCOMPARE(grid->text(1, 4), QStringLiteral("16.5"));
        QCOMPARE(grid->text(1, 7), QStringLiteral("8"));
        const double mean = TrendMath::sampleMean(ChartSeries::position(history(), 7));
        // Row 2 holds the mean of the drawn numbers, put into text by the same function the
        // window's figures are expected to use.
        QCOMPARE(grid->text(2, 7), PositionStatistics::text(mean));
        QVERIFY(grid->text(4, 3).toDouble() > 0);
        // It opens with room for every row: the last one shows whole, and so
        // does the last column where the screen is wide enough.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A scroll bar whose maximum is 0 has nothing to scroll to, so the rows fit into the view.
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        const int lastRow = grid->model()->rowCount() - 1;
        // Measures the lower edge of the last row itself, so a row cut off at the bottom would be
        // noticed.
        QVERIFY(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow) <= grid->viewport()->height());
        // On a narrow screen the window reaches about 95 percent of the available width and the
        // columns may have to scroll, so the check applies below that limit.
        if (window->width() < int(window->screen()->availableGeometry().width() * 0.95))
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        save(window, QStringLiteral("frmGl"));
    });
}

// Walks through the fortune window from stored settings to new input, and at the end checks what
// was written back.
void TestChartWindows::fortuneWindow()
{
    // Holds the clock at a known day, since the window takes today as the date for its chart. The
    // clock is released on the last line of the test.
    DisplayFormats::pinNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    SettingsStore store = SettingsStore::fortuneTool();
    // Written with slashes and without leading zeros, to show that the window reads this form and
    // displays it as 1985-07-09. The settings must be in place before the window opens.
    store.setValue(QStringLiteral("date"), QStringLiteral("Birth"), QStringLiteral("1985/7/9"));
    store.setValue(QStringLiteral("Select"), QStringLiteral("Option"), QStringLiteral("1"));
    store.sync();
    QAction *entry = m_fixture->window()->menuEntry(QStringLiteral("mnuYsfx"));
    QVERIFY(entry->isEnabled());
    QVERIFY(!LaterFeature::isMarked(entry));
    entry->trigger();
    FortuneWindow *window = launcher()->fortune();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), FortuneWindow::Caption);
    // A second choice brings the same window to the front.
    entry->trigger();
    // The same pointer shows that the second trigger did not build another window.
    QCOMPARE(launcher()->fortune(), window);
    QCOMPARE(window->box(1)->text(), QStringLiteral("1985-07-09"));
    QCOMPARE(window->box(4)->text(), QStringLiteral("2026-03-01"));
    // The stored birthday is locked until Command1 opens the box for a new one.
    QVERIFY(!window->box(1)->isEnabled());
    QCOMPARE(window->buyerType(), 1);
    QVERIFY(window->buyerOption(1)->isChecked());
    QCOMPARE(window->dateLabel(0)->text(), QStringLiteral("26-03-01"));
    // Twelve steps of 30 days make 360, so the last label stands for 2027-02-24.
    QCOMPARE(window->dateLabel(12)->text(), FortuneCycles::axisDateText(QDate(2026, 3, 1).addDays(360)));
    QVERIFY(window->rect().contains(window->dateLabel(12)->geometry()));
    // The first and last dates keep off the window's edges.
    for (int k : {0, 12})
        QVERIFY2(textStandsClearOfTheEdges(window->dateLabel(k)), qPrintable(window->dateLabel(k)->text()));
    // The centred texts of the last two dates keep apart.
    QLabel *eleventh = window->dateLabel(11);
    QLabel *last = window->dateLabel(12);
    const int width = eleventh->fontMetrics().horizontalAdvance(eleventh->text());
    // The eleventh text ends half a width right of its centre, and the last one starts a full
    // width left of its label's right edge. The first must end before the second begins, with one
    // width taken for both.
    QVERIFY(eleventh->geometry().center().x() + width / 2 < last->geometry().right() - width);
    // The expected chart is computed from the days between birthday and pinned date, 14845 here,
    // with the weights of buyer type 1.
    const FortuneCycles::Chart chart =
        FortuneCycles::compute(QDate(1985, 7, 9).daysTo(QDate(2026, 3, 1)), FortuneCycles::weightsOf(1));
    QCOMPARE(window->box(2)->text(), QString::number(chart.index));
    QCOMPARE(window->box(3)->text(), chart.level);
    // The curves: the fortune of day 0 on the left edge, the 30-day marks in magenta.
    QCOMPARE(window->fortunePicture()->colourAt(QPointF(0.2, chart.fortune[0])), Blue);
    QCOMPARE(window->cyclePicture(1)->colourAt(QPointF(30, 2)), QColor(255, 0, 255));
    save(window, QStringLiteral("frmYunshi"));

    // Another type draws again; the birthday typed is the one kept.
    QTest::mouseClick(window->buyerOption(4), Qt::LeftButton);
    QCOMPARE(window->buyerType(), 4);
    // The float nearest to 4/3, which shows that the weights have changed with the type.
    QCOMPARE(window->weights().w28, 1.3333334f);
    QTest::mouseClick(window->button(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(window->box(1)->isEnabled());
    QCOMPARE(window->box(1)->text(), QString());
    // The birthday typed is the pinned day itself, so no days have passed and the result below is
    // that of day 0.
    QTest::keyClicks(window->box(1), QStringLiteral("2026-03-01"));
    QTest::keyClick(window->box(1), Qt::Key_Return);
    // The Return key must move the focus on to the button that draws, so the input can be finished
    // from the keyboard.
    QCOMPARE(QApplication::focusWidget(), window->button(QStringLiteral("Command2")));
    QTest::mouseClick(window->button(QStringLiteral("Command2")), Qt::LeftButton);
    // With no days lived and buyer type 4 the index is 200000, which falls into the level 一般.
    QCOMPARE(window->box(2)->text(), QStringLiteral("200000"));
    QCOMPARE(window->box(3)->text(), QStringLiteral("一般"));
    // The instructions.
    QTest::mouseClick(window->button(QStringLiteral("Command6")), Qt::LeftButton);
    auto *instructions = window->findChild<FortuneInstructionsWindow *>();
    QVERIFY(instructions);
    QVERIFY(instructions->isVisible());
    instructions->close();
    window->close();
    // The launcher's pointer becomes null once the closed window is gone. Waiting for that also
    // puts the reading of the settings after the window's end.
    QTRY_VERIFY_WITH_TIMEOUT(!launcher()->fortune(), 60000);
    // A new store object is opened for reading, so the values come from what was saved and not
    // from the object written to at the start.
    const SettingsStore stored = SettingsStore::fortuneTool();
    QCOMPARE(stored.value(QStringLiteral("date"), QStringLiteral("Birth")), QStringLiteral("2026-03-01"));
    QCOMPARE(stored.value(QStringLiteral("Select"), QStringLiteral("Option")), QStringLiteral("4"));
    // An empty date and time gives the clock back to the system, so other tests do not go on
    // living in March 2026.
    DisplayFormats::pinNow(QDateTime());
}

// Feeds the window unreadable settings, a date that is too early, a text that is no date and a
// buyer type that does not exist.
void TestChartWindows::fortuneSettingsAndFailures()
{
    DisplayFormats::pinNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    SettingsStore store = SettingsStore::fortuneTool();
    // Neither this text nor the one for the type can be read as what it should be, so both
    // defaults come into play.
    store.setValue(QStringLiteral("date"), QStringLiteral("Birth"), QStringLiteral("kein Datum"));
    store.setValue(QStringLiteral("Select"), QStringLiteral("Option"), QStringLiteral("viele"));
    store.sync();
    launcher()->openFortune();
    FortuneWindow *window = launcher()->fortune();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Unreadable settings: 1970-01-01 and 普通型.
    QCOMPARE(window->box(1)->text(), QStringLiteral("1970-01-01"));
    QCOMPARE(window->buyerType(), 4);
    QVERIFY(window->buyerOption(4)->isChecked());

    // A date before the birthday.
    QTest::mouseClick(window->button(QStringLiteral("Command7")), Qt::LeftButton);
    // Command7 asks for a new current date: the prompt changes, and the old result is cleared so
    // that it cannot be taken for the new date's.
    QCOMPARE(labelText(window, QStringLiteral("Label5")), QStringLiteral("输入当日日期(yy-mm-dd):"));
    QCOMPARE(window->box(2)->text(), QString());
    // Only two digits are typed for the year. The message checked below shows that the date is
    // taken as lying before the birthday of 1970-01-01.
    QTest::keyClicks(window->box(4), QStringLiteral("69-12-31"));
    window->drawFortune();
    QCOMPARE(m_fixture->dialogs().lastMessage(), FortuneWindow::EarlierDateText);
    QCOMPARE(m_fixture->dialogs().shown().last().title, FortuneWindow::InputErrorTitle);
    QCOMPARE(m_fixture->dialogs().shown().last().icon, Dialogs::Icon::Information);
    QCOMPARE(window->box(4)->text(), QString());
    // The rejected date is removed and its box stays open, so another one can be typed straight
    // away, as the next step does.
    QVERIFY(window->box(4)->isEnabled());
    // No date at all: both boxes emptied, the bare grid.
    QTest::keyClicks(window->box(4), QStringLiteral("gestern"));
    window->drawFortune();
    QCOMPARE(m_fixture->dialogs().lastMessage(), FortuneWindow::BadDateText);
    QCOMPARE(window->box(1)->text(), QString());
    // A text that is no date opens the birthday box as well, so both dates have to be entered
    // again.
    QVERIFY(window->box(1)->isEnabled());
    // White and magenta belong to the grid and its marks. Blue is missing from the list, so a
    // curve left from an earlier drawing would fail.
    QVERIFY(onlyColours(window->fortunePicture(), {White, QColor(255, 0, 255)}));
    // A stored type outside 1..4: no option, nothing weighs.
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!launcher()->fortune(), 60000);
    // The default birthday has replaced the unreadable one in the settings, although the box was
    // empty when the window closed.
    QCOMPARE(SettingsStore::fortuneTool().value(QStringLiteral("date"), QStringLiteral("Birth")),
             QStringLiteral("1970-01-01"));
    // The window before has to be gone by now, or openFortune would have no reason to read the
    // settings again.
    store = SettingsStore::fortuneTool();
    store.setValue(QStringLiteral("Select"), QStringLiteral("Option"), QStringLiteral("7"));
    store.sync();
    launcher()->openFortune();
    window = launcher()->fortune();
    // The number is kept as it was stored and not replaced by the default, unlike the text that
    // could not be read at all.
    QCOMPARE(window->buyerType(), 7);
    for (int type = 1; type <= 4; ++type)
        QVERIFY(!window->buyerOption(type)->isChecked());
    QTest::mouseClick(window->button(QStringLiteral("Command2")), Qt::LeftButton);
    // With no type chosen the weights play no part, and the drawing ends at 400000 with the top
    // text 千载难逢.
    QCOMPARE(window->box(2)->text(), QStringLiteral("400000"));
    QCOMPARE(window->box(3)->text(), QStringLiteral("千载难逢"));
    window->close();
    DisplayFormats::pinNow(QDateTime());
}

// The lengths sit at the edges of the charts: nothing to draw, one value with no second one to
// join it to, and 41 draws, which just fill the slots 0 to 40.
void TestChartWindows::shortHistories_data()
{
    QTest::addColumn<int>("draws");
    QTest::newRow("no draw") << 0;
    QTest::newRow("one draw") << 1;
    QTest::newRow("41 draws") << 41;
}

// Opens the main chart windows on very small histories, where looking back 40, 100 or 240 draws
// would reach past the first one.
void TestChartWindows::shortHistories()
{
    QFETCH(int, draws);
    // Each row gets a fixture with a name of its own, so the shared history of 2054 draws is not
    // touched and the rows do not meet each other's data.
    MainWindowFixture fixture(QStringLiteral("短历史%1").arg(draws));
    MainWindow *main = fixture.open();
    QVERIFY(main);
    // Takes the oldest draws of the real history. For 0 the list is empty and nothing is appended.
    fixture.appendDraws(MainWindowFixture::realHistory().mid(0, draws));
    QCOMPARE(fixture.session().history().drawCount(), draws);
    const HistoryCache &cache = fixture.session().history();
    auto *launch = main->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"));
    launch->openHub();
    AnalysisHubWindow *hub = launch->hub();
    QVERIFY(hub);

    inspectEntry(hub, QStringLiteral("mnuZshi"), [&](QDialog *dialog) {
        auto *window = qobject_cast<PositionTrendZoomWindow *>(dialog);
        ChartSurface *picture = window->picture();
        // The grid does not depend on the data and must be there even without a draw.
        QCOMPARE(picture->colourAt(QPointF(20.5, 1)), White);
        int visible = 0;
        for (int p = 1; p <= 7; ++p)
            for (int i = 0; i <= 40; ++i)
                visible += window->valueLabel(p, i)->isVisible();
        // Each draw on show brings seven labels, so the three rows expect 0, 7 and 287.
        QCOMPARE(visible, 7 * std::min(draws, 41));
        if (draws == 41) {
            QVERIFY(window->valueLabel(1, 0)->isVisible());
            QCOMPARE(picture->labelPlace(window->valueLabel(1, 40)).x(), 39.0);
            QCOMPARE(picture->colourAt(QPointF(40, 38 - cache.blue(41))), Red);
        }
        // A single draw takes slot 1 and not slot 0, nor the right edge where the newest draw of a
        // full chart lies.
        if (draws == 1)
            QVERIFY(window->valueLabel(3, 1)->isVisible());
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        // Without enough draws the replay shrinks to 18 frames but still runs and ends.
        QCOMPARE(window->replay()->frames(), draws == 41 ? 2018 : 18);
        window->positionButton(6)->click();
        // The ideal mean comes from the pool of numbers and not from the draws, so its line is
        // expected even in an empty chart.
        QVERIFY(rowShare(picture, 38 - window->idealMean(5), Yellow) > 0.6);
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        QCOMPARE(window->replay()->frames(), draws == 41 ? 2018 : 18);
        // The replay has cleared the grid and the means, and fewer than two draws leave nothing to
        // join, so no stroke remains.
        if (draws <= 1)
            QCOMPARE(picture->strokeCount(), 0);
        save(window, QStringLiteral("FrmBigb-%1").arg(draws));
    });
    inspectEntry(hub, QStringLiteral("mnuLsheshuB"), [&](QDialog *dialog) {
        auto *window = qobject_cast<SumTrendZoomWindow *>(dialog);
        int visible = 0;
        for (int i = 0; i <= 40; ++i)
            visible += window->valueLabel(i)->isVisible();
        // One label per draw, up to the 41 slots: 0, 1 and 41.
        QCOMPARE(visible, std::min(draws, 41));
        if (draws == 1) {
            QVERIFY(window->valueLabel(1)->isVisible());
            // A lone sum is shown by its label in slot 1, without a line.
            QCOMPARE(window->picture()->strokeCount(), 0);
        }
    });
    for (const QString &entry : {QStringLiteral("mnuBcan"), QStringLiteral("mnuDxjoB"), QStringLiteral("mnuGcan"),
                                 QStringLiteral("mnuZou"), QStringLiteral("mnuFenbu"), QStringLiteral("mnuCsheshu")}) {
        inspectEntry(hub, entry, [&](QDialog *dialog) {
            auto *window = qobject_cast<ParameterChartWindow *>(dialog);
            for (int i = 0; i < window->surfaces().size(); ++i) {
                const ParameterChartDescription::Surface &chart = window->description().surfaces.at(i);
                // The level lines are drawn whatever the history holds, so they are counted
                // separately and added to the strokes of the series.
                const int lines = int(LevelLines::of(chart.levels, chart.height).size());
                const bool pulse = chart.series == ParameterChartDescription::Series::ParityPulse;
                // Two strokes join each pair of neighbouring draws: 41 draws give 2 * 40 = 80, and
                // with one draw or none the maximum keeps the result at 0. The pulse has no count
                // of this kind, so -1 marks it as not to be checked, except that without draws it
                // must be empty.
                const int series = pulse ? (draws == 0 ? 0 : -1) : 2 * std::max(draws - 1, 0);
                if (series >= 0)
                    QCOMPARE(window->surfaces().at(i)->strokeCount(), lines + series);
            }
        });
    }
    inspectEntry(hub, QStringLiteral("mnuBt"), [&](QDialog *dialog) {
        auto *pie = qobject_cast<ProbabilityPieWindow *>(dialog);
        int total = 0;
        for (int slice : pie->slices())
            total += slice;
        // With no draws the slices must add up to 0, and the pie still has to open and be saved.
        QCOMPARE(total, 6 * draws);
        save(pie, QStringLiteral("firCir-%1").arg(draws));
    });
    inspectEntry(hub, QStringLiteral("mnu3D"), [&](QDialog *dialog) {
        auto *window = qobject_cast<BallTrendChartWindow *>(dialog);
        QCOMPARE(window->rows(), draws);
        // Moves through flat and oblique charts, as each kind has to cope with an empty or tiny
        // table. Option 5 comes last and has type 4, which is what the check after it expects.
        for (int index : {3, 4, 0, 5})
            QTest::mouseClick(window->option(index), Qt::LeftButton);
        QCOMPARE(window->chartType(), 4);
    });
    inspectEntry(hub, QStringLiteral("mnuTjheshu"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterDistributionWindow *>(dialog);
        // No draw gives no row, and one draw gives a single value and so a single row.
        QCOMPARE(window->distribution().rows(), draws == 41 ? window->distribution().rows() : draws);
        // Small counts: every tick of the value axis stands on a whole number.
        auto *values = qobject_cast<QValueAxis *>(window->findChild<QChartView *>()->chart()->axes(Qt::Vertical).first());
        QVERIFY(values);
        QCOMPARE(values->min(), 0.0);
        // With n ticks there are n - 1 gaps: an axis from 0 to 4 with 5 ticks has steps of 1. Half
        // steps would put fractions beside counts.
        const double step = (values->max() - values->min()) / (values->tickCount() - 1);
        QCOMPARE(step, std::round(step));
        QVERIFY(step >= 1.0);
        save(window, QStringLiteral("frm3Dtj-%1").arg(draws));
    });
    inspectEntry(hub, QStringLiteral("mnuTjqujian"), [&](QDialog *dialog) {
        QCOMPARE(qobject_cast<ParameterDistributionWindow *>(dialog)->distribution().rows(), 8);
    });
    inspectEntry(hub, QStringLiteral("mnugwhs"), [&](QDialog *dialog) {
        auto *window = qobject_cast<ParameterTrendWindow *>(dialog);
        // Besides the grid for the chosen tier there are two strokes for each draw, the first
        // included, so 41 draws add 82.
        QCOMPARE(window->picture()->strokeCount(),
                 int(TrendAxis::grid(TrendAxis::tierFor(window->windowMax())).size()) + 2 * draws);
        // In a short history label k stands for draw 20 * k. Label 0 would be draw 0, which does
        // not exist, and label 2 is draw 40, which only the longest of the three histories has.
        QCOMPARE(window->issueLabel(0)->text(), QString());
        QCOMPARE(window->issueLabel(2)->text(), draws == 41 ? QString::number(cache.issue(40)) : QString());
    });
    inspectEntry(hub, QStringLiteral("mnuGaiv"), [&](QDialog *dialog) {
        FlexGrid *grid = qobject_cast<PositionSpreadWindow *>(dialog)->grid();
        QCOMPARE(grid->text(1, 7), QStringLiteral("8"));
        // At most one draw leaves no spread to measure, and the cell must then show a plain 0 and
        // no failed division.
        QCOMPARE(grid->text(3, 2), draws <= 1 ? QStringLiteral("0") : grid->text(3, 2));
        // The mean of a single draw is the ball itself, so the sixth red must appear there as a
        // whole number.
        if (draws == 1)
            QCOMPARE(grid->text(2, 6), QString::number(cache.red(1, 6)));
    });
}

// Supplies main() with the application object and runs the class. The moc file is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestChartWindows)
#include "TestChartWindows.moc"
