#include "analysis/ParameterChartWindow.h"

#include "analysis/ChartCursors.h"
#include "analysis/ChartSeries.h"
#include "analysis/ChartSurface.h"
#include "analysis/ParameterSeries.h"
#include "data/HistoryCache.h"

#include <QEvent>
#include <QLabel>

namespace {

const QColor Blue(0, 0, 255);

QCursor pointerOf(ParameterChartDescription::Pointer pointer)
{
    switch (pointer) {
    case ParameterChartDescription::Pointer::Magnifier:
        return ChartCursors::magnifier();
    case ParameterChartDescription::Pointer::Pie:
        return ChartCursors::pie();
    case ParameterChartDescription::Pointer::Default:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace

ParameterChartWindow::ParameterChartWindow(const ParameterChartDescription &description, const HistoryCache &history,
                                           bool allBalls, QWidget *parent)
    : ChartWindow(description.formName, description.caption, description.clientTwips,
                  description.printable ? Printing::Offered : Printing::None, parent),
      m_description(description), m_history(history), m_allBalls(allBalls)
{
    for (const ParameterChartDescription::Label &text : m_description.labels) {
        QLabel *label = addLabel(text.name, text.text, text.twips, text.vertical, text.points);
        if (text.colour.isValid())
            setTextColour(label, text.colour);
    }
    for (const ParameterChartDescription::Surface &chart : m_description.surfaces) {
        ChartSurface *surface = addSurface(chart.name, chart.twips);
        surface->setScale(ParameterSeries::Width, chart.height);
        surface->setToolTip(chart.toolTip);
        if (chart.pointer != ParameterChartDescription::Pointer::Default)
            surface->setCursor(pointerOf(chart.pointer));
        if (chart.click != ParameterChartDescription::Click::None)
            connect(surface, &ChartSurface::clicked, this, [this, action = chart.click] { emit chartClicked(action); });
        m_surfaces.append(surface);
    }
    if (!m_description.drawsOnEveryActivation)
        drawCharts();
}

ChartSurface *ParameterChartWindow::surface(const QString &name) const
{
    for (ChartSurface *surface : m_surfaces)
        if (surface->objectName() == name)
            return surface;
    return nullptr;
}

QString ParameterChartWindow::chartedColumn(const ParameterChartDescription::Surface &surface) const
{
    return m_allBalls && !surface.allBallsColumn.isEmpty() ? surface.allBallsColumn : surface.column;
}

bool ParameterChartWindow::event(QEvent *event)
{
    const bool handled = ChartWindow::event(event);
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        && m_description.drawsOnEveryActivation)
        drawCharts();
    return handled;
}

void ParameterChartWindow::drawCharts()
{
    for (int i = 0; i < m_surfaces.size(); ++i) {
        const ParameterChartDescription::Surface &chart = m_description.surfaces.at(i);
        ChartSurface *surface = m_surfaces.at(i);
        surface->clear();
        surface->draw(LevelLines::strokes(chart.levels, chart.height, ParameterSeries::Width));
    }
    for (int i = 0; i < m_surfaces.size(); ++i)
        drawSeries(m_surfaces.at(i), m_description.surfaces.at(i));
}

void ParameterChartWindow::drawSeries(ChartSurface *target, const ParameterChartDescription::Surface &surface)
{
    const DrawSeries series = ChartSeries::column(m_history, chartedColumn(surface)).value_or(DrawSeries{0});
    if (surface.series == ParameterChartDescription::Series::ParityPulse) {
        for (const QLineF &line : ParameterSeries::parityPulse(series))
            target->drawLine(line.p1(), line.p2(), Blue, 1);
        return;
    }
    target->draw(ParameterSeries::trend(series, surface.height));
}
