#include "analysis/ChartSurface.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ChartSurface::ChartSurface(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void ChartSurface::setScale(double width, double height)
{
    m_scaleWidth = width;
    m_scaleHeight = height;
    render();
    placeLabels();
}

void ChartSurface::setScaleHeight(double height)
{
    setScale(m_scaleWidth, height);
}

QColor ChartSurface::background() const
{
    return palette().color(QPalette::Button);
}

QPoint ChartSurface::pixelOf(QPointF user) const
{
    const QSize size = m_image.size();
    return QPoint(int(std::floor(user.x() / m_scaleWidth * size.width())),
                  int(std::floor(user.y() / m_scaleHeight * size.height())));
}

QColor ChartSurface::colourAt(QPointF user) const
{
    const QPoint pixel = pixelOf(user);
    if (!m_image.rect().contains(pixel))
        return QColor();
    return m_image.pixelColor(pixel);
}

void ChartSurface::draw(const ChartStroke &stroke)
{
    switch (stroke.kind) {
    case ChartStroke::Kind::Clear:
        clear();
        return;
    case ChartStroke::Kind::Refresh:
        refresh();
        return;
    case ChartStroke::Kind::Line:
    case ChartStroke::Kind::Dot:
        m_strokes.append(stroke);
        paint(stroke);
        update();
        return;
    case ChartStroke::Kind::HideLabels:
    case ChartStroke::Kind::ShowLabels:
        // Labels belong to the window that placed them.
        return;
    }
}

void ChartSurface::draw(const ChartStrokes &strokes)
{
    for (const ChartStroke &stroke : strokes)
        draw(stroke);
}

void ChartSurface::clear()
{
    m_strokes.clear();
    m_image.fill(background());
    update();
}

void ChartSurface::drawLine(QPointF from, QPointF to, const QColor &colour, int width)
{
    draw(ChartStroke::line(from, to, colour, width));
}

void ChartSurface::drawDot(QPointF at, const QColor &colour, int width)
{
    draw(ChartStroke::dot(at, colour, width));
}

void ChartSurface::refresh()
{
    repaint();
}

void ChartSurface::paint(const ChartStroke &stroke)
{
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    const int width = std::max(stroke.width, 1);
    if (stroke.kind == ChartStroke::Kind::Dot) {
        const QPoint at = pixelOf(stroke.from);
        painter.fillRect(QRect(at.x() - width / 2, at.y() - width / 2, width, width), stroke.colour);
        return;
    }
    QPen pen(stroke.colour, width);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(pixelOf(stroke.from), pixelOf(stroke.to));
}

void ChartSurface::render()
{
    const QSize size = contentsRect().size();
    if (size.isEmpty()) {
        m_image = QImage();
        return;
    }
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(background());
    for (const ChartStroke &stroke : std::as_const(m_strokes))
        paint(stroke);
    update();
}

void ChartSurface::placeLabel(QWidget *label, QPointF topLeft)
{
    m_labels.insert(label, topLeft);
    const QRect area = contentsRect();
    label->move(area.left() + int(std::lround(topLeft.x() / m_scaleWidth * area.width())),
                area.top() + int(std::lround(topLeft.y() / m_scaleHeight * area.height())));
}

void ChartSurface::placeLabels()
{
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        placeLabel(it.key(), it.value());
}

void ChartSurface::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_image);
}

void ChartSurface::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    render();
    placeLabels();
}

void ChartSurface::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button();
    QFrame::mousePressEvent(event);
}

void ChartSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const bool click = button == m_pressed && rect().contains(event->position().toPoint());
    m_pressed = Qt::NoButton;
    emit released(button, event->globalPosition().toPoint());
    if (click)
        emit clicked(button);
}
