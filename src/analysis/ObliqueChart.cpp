#include "analysis/ObliqueChart.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LegendWidth = 70;
constexpr int AxisWidth = 44;
constexpr int CategoryHeight = 28;
constexpr int TopMargin = 16;

// A top of the value scale that the five grid steps divide evenly.
int niceTop(int highest)
{
    const int step = highest <= 10 ? 2 : (highest <= 50 ? 10 : (highest <= 100 ? 20 : 50));
    return std::max(step, (highest + step - 1) / step * step);
}

} // namespace

struct ObliqueChart::Frame
{
    QRectF front;        // the front plane: categories across, values up
    QPointF depth;       // from the front of one series to the front of the next
    double categoryWidth = 1;
    int top = 1;

    double y(double value) const { return front.bottom() - value / top * front.height(); }
    double x(int category) const { return front.left() + category * categoryWidth; }
};

ObliqueChart::ObliqueChart(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

QColor ObliqueChart::seriesColour(int series)
{
    static const QColor colours[] = {QColor(220, 0, 0),   QColor(0, 150, 0),    QColor(0, 0, 220),
                                     QColor(230, 180, 0), QColor(200, 0, 200),  QColor(0, 170, 170),
                                     QColor(120, 60, 0)};
    return colours[series % 7];
}

void ObliqueChart::setData(QList<QList<int>> values, QStringList names)
{
    m_values = std::move(values);
    m_names = std::move(names);
    m_categories = 0;
    int highest = 0;
    for (const QList<int> &series : std::as_const(m_values)) {
        m_categories = std::max(m_categories, int(series.size()));
        for (int value : series)
            highest = std::max(highest, value);
    }
    m_top = niceTop(highest);
    update();
}

void ObliqueChart::setKind(Kind kind)
{
    m_kind = kind;
    update();
}

ObliqueChart::Frame ObliqueChart::frame() const
{
    Frame f;
    const QRectF plot(AxisWidth, TopMargin, width() - AxisWidth - LegendWidth - 8, height() - TopMargin - CategoryHeight);
    const int seriesCount = std::max(int(m_values.size()), 1);
    const double step = std::min(18.0, plot.height() * 0.4 / seriesCount);
    f.depth = QPointF(step * 0.9, -step * 0.7);
    const QPointF total = f.depth * seriesCount;
    f.front = QRectF(plot.left(), plot.top() - total.y(), plot.width() - total.x(), plot.height() + total.y());
    f.categoryWidth = f.front.width() / std::max(m_categories, 1);
    f.top = m_top;
    return f;
}

void ObliqueChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Frame f = frame();
    if (f.front.width() <= 0 || f.front.height() <= 0)
        return;
    paintWalls(painter, f);
    // Back to front, so that a series nearer the eye covers the ones behind it.
    for (int series = int(m_values.size()) - 1; series >= 0; --series)
        paintSeries(painter, f, series);
    paintLegend(painter, f);
}

void ObliqueChart::paintWalls(QPainter &painter, const Frame &f) const
{
    const QPointF back = f.depth * std::max(int(m_values.size()), 1);
    const QRectF wall = f.front.translated(back);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(QColor(236, 236, 236));
    painter.drawRect(wall);
    const QPolygonF floor({f.front.bottomLeft(), f.front.bottomRight(), f.front.bottomRight() + back,
                           f.front.bottomLeft() + back});
    painter.setBrush(QColor(216, 216, 216));
    painter.drawPolygon(floor);
    const QPolygonF side({f.front.topLeft(), f.front.bottomLeft(), f.front.bottomLeft() + back, f.front.topLeft() + back});
    painter.setBrush(QColor(226, 226, 226));
    painter.drawPolygon(side);
    // The value scale: grid lines across the back wall and the left wall.
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (int i = 0; i <= 5; ++i) {
        const int value = f.top * i / 5;
        const double y = f.y(value);
        painter.setPen(QPen(QColor(170, 170, 170), 1));
        painter.drawLine(QPointF(f.front.left(), y), QPointF(f.front.left(), y) + back);
        painter.drawLine(QPointF(f.front.left(), y) + back, QPointF(f.front.right(), y) + back);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - 8, AxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    // Category names, as many as fit.
    const int every = std::max(1, int(std::ceil(m_categories * 56.0 / std::max(f.front.width(), 1.0))));
    for (int category = 0; category < m_categories; category += every) {
        const double x = f.x(category) + f.categoryWidth / 2;
        painter.drawText(QRectF(x - 28, f.front.bottom() + 4, 56, 16), Qt::AlignCenter, categoryName(category));
    }
}

void ObliqueChart::paintSeries(QPainter &painter, const Frame &f, int series) const
{
    const QList<int> &values = m_values.at(series);
    const QPointF offset = f.depth * series;
    const QPointF thickness = f.depth * 0.8;
    const QColor colour = seriesColour(series);
    const QColor topColour = colour.lighter(140);
    const QColor sideColour = colour.darker(140);
    const double base = f.front.bottom();
    painter.setPen(Qt::NoPen);
    const bool gaps = m_kind == Kind::Bar;
    for (int i = 0; i < values.size(); ++i) {
        const double y = f.y(values.at(i));
        const double left = f.x(i) + (gaps ? f.categoryWidth * 0.15 : 0);
        const double right = f.x(i + 1) - (gaps ? f.categoryWidth * 0.15 : 0);
        if (m_kind == Kind::Bar || m_kind == Kind::Step) {
            const QPointF a = QPointF(left, y) + offset;
            const QPointF b = QPointF(right, y) + offset;
            painter.setBrush(sideColour);
            painter.drawPolygon(QPolygonF({b, QPointF(right, base) + offset, QPointF(right, base) + offset + thickness,
                                           b + thickness}));
            painter.setBrush(colour);
            painter.drawRect(QRectF(a, QPointF(right, base) + offset));
            painter.setBrush(topColour);
            painter.drawPolygon(QPolygonF({a, b, b + thickness, a + thickness}));
            continue;
        }
        // Lines and areas join the middles of neighbouring categories.
        if (i + 1 >= values.size())
            break;
        const QPointF p = QPointF(f.x(i) + f.categoryWidth / 2, y) + offset;
        const QPointF q = QPointF(f.x(i + 1) + f.categoryWidth / 2, f.y(values.at(i + 1))) + offset;
        if (m_kind == Kind::Area) {
            painter.setBrush(colour);
            painter.drawPolygon(QPolygonF({p, q, QPointF(q.x(), base + offset.y()), QPointF(p.x(), base + offset.y())}));
        }
        painter.setBrush(q.y() <= p.y() ? topColour : sideColour);
        painter.drawPolygon(QPolygonF({p, q, q + thickness, p + thickness}));
    }
}

void ObliqueChart::paintLegend(QPainter &painter, const Frame &) const
{
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const double left = width() - LegendWidth + 6;
    double top = TopMargin + 20;
    for (int series = 0; series < m_names.size(); ++series) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(seriesColour(series));
        painter.drawRect(QRectF(left, top + 3, 10, 10));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left + 16, top + 12), m_names.at(series));
        top += 20;
    }
}
