#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QSize>

class QAbstractScrollArea;

// A scroll bar that keeps the picture of its last look and paints that
// again while nothing it shows has changed. The style draws a tall scroll
// bar's groove and borders as fills of hundreds of lines, which the painting
// engine hands to a pool of threads a few dozen lines at a time: the window's
// thread then waits for those threads once per fill (on a busy machine, for
// a free core each time), and a scroll bar took longer to repaint than the
// rest of the filter panel. The picture is painted in short bands, which the
// engine fills on the window's thread. A bar under the mouse or being dragged
// paints itself as usual (its hover and pressed looks are the style's own
// state).
class CachedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Gives `area` bars of this kind in place of its own two.
    static void installOn(QAbstractScrollArea *area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything the picture depends on.
    struct Look
    {
        QSize size;
        qreal pixelRatio = 0;
        int minimum = 0, maximum = 0, position = 0, pageStep = 0, singleStep = 0;
        Qt::Orientation orientation = Qt::Vertical;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool inverted = false, enabled = false, active = false, focused = false;
        qint64 palette = 0;
        const void *style = nullptr;
        bool operator==(const Look &) const = default;
    };
    Look currentLook() const;

    QPixmap m_picture;
    Look m_look;
};
