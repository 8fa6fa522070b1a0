#include "analysis/ChartCursors.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int Size = 32;

QPixmap blank()
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

namespace ChartCursors {

QCursor magnifier()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lens is centred on the hot spot, so the pointer magnifies where it points.
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(9, 8), 7, 7);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14.5, 13.5), QPointF(23, 22));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(6, 8), QPointF(12, 8));
    painter.drawLine(QPointF(9, 5), QPointF(9, 11));
    painter.end();
    return QCursor(pixmap, 9, 8);
}

QCursor trend()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    for (int y = 0; y < Size; y += 4)
        for (int x = 0; x < Size; x += 4)
            painter.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(0, 255, 255) : QColor(0, 160, 160));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF zigzag[] = {{2, 28}, {9, 18}, {14, 23}, {21, 10}, {25, 15}, {30, 3}};
    painter.drawPolyline(zigzag, 6);
    painter.end();
    return QCursor(pixmap, 2, 28);
}

QCursor pie()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    const QRectF disc(4, 4, 24, 24);
    const QColor slices[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(255, 200, 0)};
    const int spans[] = {120, 90, 80, 70};
    int start = 90;
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(slices[i]);
        painter.drawPie(disc, start * 16, spans[i] * 16);
        start += spans[i];
    }
    painter.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace ChartCursors
