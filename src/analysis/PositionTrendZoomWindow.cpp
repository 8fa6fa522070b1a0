#include "analysis/PositionTrendZoomWindow.h"

#include "analysis/ChartCursors.h"
#include "analysis/ChartReplay.h"
#include "analysis/ChartSurface.h"
#include "analysis/EnlargedCharts.h"
#include "analysis/TrendMath.h"
#include "data/HistoryCache.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor LabelDesignColour(0, 0, 192);
const QColor Blue(0, 0, 255);

QString indexed(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

PositionTrendZoomWindow::PositionTrendZoomWindow(const HistoryCache &history, int redMax, int blueMax, int &bigChartPosition, QWidget *parent)
    : ChartWindow(QStringLiteral("FrmBigb"), Caption, QSize(11880, 8505), Printing::Offered, parent),
      m_history(history), m_position(bigChartPosition)
{
    // The means of the load: over every draw, not only those shown.
    for (int k = 1; k <= 7; ++k)
        m_sampleMean[std::size_t(k)] = TrendMath::sampleMean(ChartSeries::position(history, k));
    m_idealMean = TrendMath::enlargedIdealMeans(redMax, blueMax);
    buildControls();
    m_replay = new ChartReplay(m_picture, [this](const ChartStroke &stroke) { replayLabels(stroke); }, this);
    connect(m_replay, &ChartReplay::finished, this, [this] { unsetCursor(); });
}

PositionTrendZoomWindow::~PositionTrendZoomWindow() = default;

void PositionTrendZoomWindow::buildControls()
{
    m_picture = addSurface(QStringLiteral("Picture1"), QRect(120, 120, 11505, 7740));
    m_picture->setScale(EnlargedCharts::PositionWidth, EnlargedCharts::PositionHeight);
    m_picture->setToolTip(QStringLiteral("单击鼠标绘制动态走势线"));
    m_picture->setCursor(ChartCursors::trend());
    connect(m_picture, &ChartSurface::clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            replayChart();
    });
    for (int p = 1; p <= 7; ++p)
        for (int i = 0; i < LabelCount; ++i)
            m_labels[std::size_t(p)][std::size_t(i)] = addValueLabel(
                m_picture, indexed(QStringLiteral("Label%1").arg(p), i), QSize(405, 135), 6, LabelDesignColour);
    for (int k = 0; k <= 19; ++k) {
        const int top = k == 0 ? 7780 : 60 + 406 * (19 - k);
        addLabel(indexed(QStringLiteral("Label8"), k), QString::number(2 * k), QRect(11640, top, 255, 255));
    }
    const QStringList captions = {QStringLiteral("红球1位走势(&O)"), QStringLiteral("红球2位走势(&T)"),
                                  QStringLiteral("红球3位走势(&R)"), QStringLiteral("红球4位走势(&F)"),
                                  QStringLiteral("红球5位走势(&V)"), QStringLiteral("红球6位走势(&X)"),
                                  QStringLiteral("蓝色球走势(&S)")};
    for (int k = 1; k <= 7; ++k) {
        auto *button = new QPushButton(captions.at(k - 1), this);
        button->setObjectName(indexed(QStringLiteral("Command1"), k));
        button->setGeometry(pixels(QRect(720 + 1440 * (k - 1), 7920, 1455, 495)));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, k] { showPosition(k); });
        m_buttons[std::size_t(k)] = button;
    }
}

QLabel *PositionTrendZoomWindow::valueLabel(int position, int index) const
{
    if (position < 1 || position > 7 || index < 0 || index >= LabelCount)
        return nullptr;
    return m_labels[std::size_t(position)][std::size_t(index)];
}

QPushButton *PositionTrendZoomWindow::positionButton(int k) const
{
    return k >= 1 && k <= 7 ? m_buttons[std::size_t(k)] : nullptr;
}

QString PositionTrendZoomWindow::positionCaption(int position)
{
    static const QStringList ordinals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                         QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                         QStringLiteral("七")};
    return QStringLiteral("历史号码第%1位走势观察放大图(黄线为理想均值,红线为样本均值,绿线为加权平均K线走势)")
        .arg(ordinals.at(std::clamp(position, 1, 7) - 1));
}

bool PositionTrendZoomWindow::event(QEvent *event)
{
    const bool handled = ChartWindow::event(event);
    // Every activation draws afresh; a replay runs to its end first.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && m_replay
        && !m_replay->isRunning())
        drawChart();
    return handled;
}

void PositionTrendZoomWindow::showPosition(int k)
{
    if (m_replay->isRunning())
        return;
    m_position = k;
    drawChart();
}

void PositionTrendZoomWindow::drawChart()
{
    unsetCursor();
    m_picture->clear();
    m_picture->draw(EnlargedCharts::grid());
    setCursor(Qt::WaitCursor);
    if (m_position >= 1 && m_position <= 7)
        drawSinglePosition(m_position);
    else
        drawAllPositions();
    unsetCursor();
}

void PositionTrendZoomWindow::drawAllPositions()
{
    setWindowTitle(AllPositionsCaption);
    for (int p = 1; p <= 7; ++p) {
        for (QLabel *label : m_labels[std::size_t(p)])
            setTextColour(label, EnlargedCharts::positionColour(p));
        hideLabels(p);
    }
    m_picture->draw(EnlargedCharts::allPositionsChart(m_history));
    for (int p = 1; p <= 7; ++p)
        placeLabels(p, ChartSeries::position(m_history, p));
}

void PositionTrendZoomWindow::drawSinglePosition(int position)
{
    setWindowTitle(positionCaption(position));
    const DrawSeries series = ChartSeries::position(m_history, position);
    const double ideal = m_idealMean[std::size_t(position == 7 ? 7 : position - 1)];
    m_picture->draw(EnlargedCharts::singlePositionChart(series, m_sampleMean[std::size_t(position)], ideal));
    for (int p = 1; p <= 7; ++p)
        hideLabels(p);
    for (QLabel *label : m_labels[std::size_t(position)])
        setTextColour(label, Blue);
    placeLabels(position, series);
}

void PositionTrendZoomWindow::hideLabels(int position)
{
    for (QLabel *label : m_labels[std::size_t(position)])
        label->hide();
}

void PositionTrendZoomWindow::placeLabels(int position, const DrawSeries &series)
{
    QSet<int> &placed = m_placed[std::size_t(position)];
    placed.clear();
    for (const EnlargedCharts::ValueLabel &place : EnlargedCharts::positionLabels(series)) {
        QLabel *label = m_labels[std::size_t(position)][std::size_t(place.index)];
        label->setText(QString::number(place.value));
        m_picture->placeLabel(label, QPointF(place.left, place.top));
        label->show();
        placed.insert(place.index);
    }
}

void PositionTrendZoomWindow::replayChart()
{
    if (m_replay->isRunning())
        return;
    setCursor(Qt::WaitCursor);
    if (m_position >= 1 && m_position <= 7)
        m_replay->start(EnlargedCharts::singlePositionReplay(ChartSeries::position(m_history, m_position), m_position));
    else
        m_replay->start(EnlargedCharts::allPositionsReplay(m_history));
}

void PositionTrendZoomWindow::replayLabels(const ChartStroke &stroke)
{
    if (stroke.kind == ChartStroke::Kind::HideLabels) {
        for (int p = 1; p <= 7; ++p)
            hideLabels(p);
        return;
    }
    for (int p = 1; p <= 7; ++p) {
        if (stroke.group != 0 && stroke.group != p)
            continue;
        for (int index : std::as_const(m_placed[std::size_t(p)]))
            m_labels[std::size_t(p)][std::size_t(index)]->show();
    }
}
