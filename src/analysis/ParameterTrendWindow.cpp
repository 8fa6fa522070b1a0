#include "analysis/ParameterTrendWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/ChartSeries.h"
#include "analysis/ChartSurface.h"
#include "data/HistoryCache.h"

#include <QEvent>
#include <QLabel>

ParameterTrendWindow::ParameterTrendWindow(const HistoryCache &history, const QString &chartField, QWidget *parent)
    : ChartWindow(QStringLiteral("frm3Dtec"), QStringLiteral("参数走势"), QSize(11880, 8595), Printing::None, parent),
      m_history(history), m_field(chartField), m_tier(TrendAxis::tierFor(0))
{
    m_picture = addSurface(QStringLiteral("Picture1"), QRect(0, 0, 11655, 8025));
    for (int i = 0; i < ValueLabels; ++i) {
        QLabel *label = addLabel(QStringLiteral("Label7(%1)").arg(i), i == 0 ? QStringLiteral("0") : QString(),
                                 QRect(11640, 7920, 240, 255));
        label->setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        label->setVisible(i == 0);
        m_valueLabels[std::size_t(i)] = label;
    }
    for (int i = 0; i < TrendAxis::IssueLabels; ++i) {
        const int left = i == 0 ? 0 : 720 + 960 * (i - 1);
        QLabel *label = addLabel(QStringLiteral("Label8(%1)").arg(i), QString(), QRect(left, 8040, 600, 255));
        label->setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        m_issueLabels[std::size_t(i)] = label;
    }
}

QLabel *ParameterTrendWindow::valueLabel(int i) const
{
    return i >= 0 && i < ValueLabels ? m_valueLabels[std::size_t(i)] : nullptr;
}

QLabel *ParameterTrendWindow::issueLabel(int i) const
{
    return i >= 0 && i < TrendAxis::IssueLabels ? m_issueLabels[std::size_t(i)] : nullptr;
}

bool ParameterTrendWindow::event(QEvent *event)
{
    const bool handled = ChartWindow::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        drawChart();
    return handled;
}

void ParameterTrendWindow::drawChart()
{
    // A field the history does not know charts nothing: its maximum is 0.
    m_windowMax = TrendAxis::windowMax(ChartSeries::column(m_history, m_field).value_or(DrawSeries{0}));
    drawTrendAxes();
    showParameter(m_field);
}

void ParameterTrendWindow::drawTrendAxes()
{
    m_picture->clear();
    m_tier = TrendAxis::tierFor(m_windowMax);
    m_picture->setScale(TrendAxis::Width, m_tier.axisTop);
    for (int i = 1; i < ValueLabels; ++i) {
        QLabel *label = m_valueLabels[std::size_t(i)];
        const bool shown = i <= m_tier.steps;
        label->setVisible(shown);
        if (!shown)
            continue;
        label->setText(TrendAxis::valueCaption(m_tier, i));
        label->move(pixels(11640), pixels(TrendAxis::valueLabelTop(m_tier, i)));
        AnalysisWindowFrame::keepLabelInside(label);
    }
    m_picture->draw(TrendAxis::grid(m_tier));
}

void ParameterTrendWindow::showParameter(const QString &field)
{
    const QStringList issues = TrendAxis::issueLabels(m_history);
    for (int i = 0; i < TrendAxis::IssueLabels; ++i) {
        m_issueLabels[std::size_t(i)]->setText(issues.at(i));
        AnalysisWindowFrame::keepLabelInside(m_issueLabels[std::size_t(i)]);
    }
    const std::optional<DrawSeries> series = ChartSeries::column(m_history, field);
    if (series)
        m_picture->draw(TrendAxis::line(*series, m_tier));
}
