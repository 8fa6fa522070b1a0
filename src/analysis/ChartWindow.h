#pragma once

#include <QDialog>
#include <QList>

class ChartSurface;
class QLabel;

// The frame of the hand-drawn chart windows: a client area of a designed size
// whose pictures and labels stand where the design puts them (in twips), and,
// where the window prints, the popup "打印图形窗体(&P)" on a right-button
// release over the window or over any of its pictures.
class ChartWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Printing
    {
        Offered,
        None,
    };

    static constexpr int TwipsPerPixel = 15;
    static int pixels(double twips);
    static QRect pixels(const QRect &twips);

    bool printable() const { return m_printing == Printing::Offered; }
    static void setTextColour(QLabel *label, const QColor &colour);

protected:
    ChartWindow(const QString &formName, const QString &caption, QSize clientTwips, Printing printing,
                QWidget *parent);

    // A picture at its design place.
    ChartSurface *addSurface(const QString &name, const QRect &twips);
    // A label of the window at its design place, in the analysis font of the
    // size given; `vertical` stacks the characters one per line, as a label
    // one character wide shows them, in a smaller size where they would not
    // fit its height.
    QLabel *addLabel(const QString &name, const QString &text, const QRect &twips, bool vertical = false,
                     double points = 9);
    // A label lying on a picture, placed later in the picture's units.
    QLabel *addValueLabel(ChartSurface *surface, const QString &name, QSize twips, double points, const QColor &colour);

    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void released(Qt::MouseButton button, const QPoint &globalPosition);

    Printing m_printing;
};
