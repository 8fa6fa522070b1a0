#include "analysis/ChartWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/ChartPrinting.h"
#include "analysis/ChartSurface.h"
#include "platform/SongFont.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

ChartWindow::ChartWindow(const QString &formName, const QString &caption, QSize clientTwips, Printing printing,
                         QWidget *parent)
    : QDialog(parent), m_printing(printing)
{
    AnalysisWindowFrame::frame(this, formName, caption, false);
    setFont(songFont(9));
    setFixedSize(pixels(clientTwips.width()), pixels(clientTwips.height()));
}

int ChartWindow::pixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

QRect ChartWindow::pixels(const QRect &twips)
{
    return QRect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height()));
}

ChartSurface *ChartWindow::addSurface(const QString &name, const QRect &twips)
{
    auto *surface = new ChartSurface(this);
    surface->setObjectName(name);
    surface->setGeometry(pixels(twips));
    connect(surface, &ChartSurface::released, this, &ChartWindow::released);
    return surface;
}

QLabel *ChartWindow::addLabel(const QString &name, const QString &text, const QRect &twips, bool vertical,
                              double points)
{
    const QStringList characters = text.split(QString(), Qt::SkipEmptyParts);
    auto *label = new QLabel(vertical ? characters.join(QLatin1Char('\n')) : text, this);
    label->setObjectName(name);
    label->setGeometry(pixels(twips));
    QFont font = songFont(points);
    if (vertical) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        while (font.pointSizeF() > 6 && QFontMetrics(font).lineSpacing() * characters.size() > label->height())
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
    return label;
}

QLabel *ChartWindow::addValueLabel(ChartSurface *surface, const QString &name, QSize twips, double points,
                                   const QColor &colour)
{
    auto *label = new QLabel(surface);
    label->setObjectName(name);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    label->setFont(font);
    setTextColour(label, colour);
    label->resize(pixels(twips.width()), std::max(pixels(twips.height()), label->fontMetrics().height()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

void ChartWindow::setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void ChartWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    released(event->button(), event->globalPosition().toPoint());
}

void ChartWindow::released(Qt::MouseButton button, const QPoint &globalPosition)
{
    if (button == Qt::RightButton && printable())
        ChartPrinting::offerPrintMenu(this, globalPosition);
}
