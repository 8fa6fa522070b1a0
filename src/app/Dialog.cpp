#include "app/Dialog.h"

#include "platform/WindowPlacement.h"

#include <QPainter>

namespace {

// Draws the bar in the picture's user scale: 64 units across, 43.5 high.
class ProgressPicture : public QWidget
{
public:
    ProgressPicture(const ProgressBarSteps &steps, QWidget *parent)
        : QWidget(parent), m_steps(steps)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int units = m_steps.drawnUnits();
        if (units <= 0)
            return;
        QPainter painter(this);
        const double unitWidth = double(width()) / ProgressBarSteps::ScaleWidth;
        const double barHeight = height() * ProgressBarSteps::BarHeight / ProgressBarSteps::ScaleHeight;
        painter.fillRect(QRectF(0, 0, units * unitWidth, barHeight), QColor(0, 0, 255));
    }

private:
    const ProgressBarSteps &m_steps;
};

// The window's measures, in pixels at 15 twips a pixel.
constexpr int ClientWidth = 794;
constexpr int ClientHeight = 33;
constexpr int PictureLeft = 3;
constexpr int PictureWidth = 785;

} // namespace

Dialog::Dialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("组合排列进度栏"));
    setFixedSize(ClientWidth, ClientHeight);
    m_picture = new ProgressPicture(m_steps, this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(PictureLeft, 0, PictureWidth, ClientHeight);
    placeNearLeftEdge();
}

void Dialog::start(qint64 totalRows)
{
    m_steps.start(totalRows);
    m_picture->update();
}

void Dialog::advance()
{
    const int before = m_steps.drawnUnits();
    if (m_steps.advance() && m_steps.drawnUnits() != before)
        m_picture->update();
}

void Dialog::finish()
{
    close();
}

void Dialog::placeNearLeftEdge()
{
    // On the screen of the window it reports for.
    WindowPlacement::setAnchor(this, WindowPlacement::Anchor::LeftEdge);
    WindowPlacement::place(this);
}
