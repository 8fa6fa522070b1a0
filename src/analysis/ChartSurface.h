#pragma once

#include "analysis/ChartStroke.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPointer>

class QLabel;

// A picture area for hand-drawn charts: a sunken box with a user scale
// (origin at the top left, y growing downwards), lines and dots whose pen
// widths stay pixels whatever the scale, drawing clipped to the box, and a
// persistent image that repaints, prints and survives being covered. Labels
// lie on it at places given in user units.
class ChartSurface : public QFrame
{
    Q_OBJECT

public:
    explicit ChartSurface(QWidget *parent = nullptr);

    void setScale(double width, double height);
    void setScaleHeight(double height);
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }

    void draw(const ChartStroke &stroke);
    void draw(const ChartStrokes &strokes);
    void clear();
    void drawLine(QPointF from, QPointF to, const QColor &colour, int width = 1);
    void drawDot(QPointF at, const QColor &colour, int width);
    // Puts the image on the screen at once.
    void refresh();

    // A label lying on the surface with its top-left corner at a user point.
    void placeLabel(QWidget *label, QPointF topLeft);
    QPointF labelPlace(QWidget *label) const { return m_labels.value(label); }

    // The drawing as it stands, and the colour drawn at a user point.
    const QImage &image() const { return m_image; }
    QPoint pixelOf(QPointF user) const;
    QColor colourAt(QPointF user) const;
    QColor background() const;
    // Strokes drawn since the last clear.
    int strokeCount() const { return int(m_strokes.size()); }

Q_SIGNALS:
    // A mouse button went up over the surface, at a global position.
    void released(Qt::MouseButton button, const QPoint &globalPosition);
    // A press and its release over the surface, after released().
    void clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();
    void paint(const ChartStroke &stroke);
    void placeLabels();

    double m_scaleWidth = 100;
    double m_scaleHeight = 100;
    QImage m_image;
    ChartStrokes m_strokes;
    QHash<QWidget *, QPointF> m_labels;
    Qt::MouseButton m_pressed = Qt::NoButton;
};
