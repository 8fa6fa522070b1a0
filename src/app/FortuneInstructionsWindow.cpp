#include "app/FortuneInstructionsWindow.h"

#include "app/AboutWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// 7530 × 4935 twips at 15 twips a pixel.
constexpr int ClientWidth = 502;
constexpr int ClientHeight = 329;
constexpr int LogoSize = 72;

const char *const WarningText =
    "本人在参考了大量国内外心理学和人体工程著作后,根据人的周期理论,结合个人心理生理特点,开发出本程序."
    "根据你在当天所在的生理周期,计算出当天和未来一年的人气和运势情况,运势指数最高为400000点,"
    "由体力,智力和情绪的分值根据性格权重因素的作用结合计算而来.可根据当天指数来判断运势值."
    "本软件适用于各地各种彩票,以及麻将等需要预测运势的地方.与Tamrik其他系列产品同时使用效果更加!"
    "使用方法:进入程序后点'输入生日'输入自己生日,然后选择自己购买彩票的心理类型即可,点'绘运势图'即可,"
    "电脑会根据已设置的系统日期来绘出当天运势图,也可点'输入日期'来观看指定日期的运势情况."
    "以后进入后只用点'绘运势图'即可,电脑会自动保存您上次的设置";

// Three rising curves of body, mind and mood over a sun: the fortune chart in small.
QPixmap drawLogo()
{
    QPixmap logo(LogoSize, LogoSize);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 196, 0));
    painter.drawEllipse(QRectF(6, 6, 60, 60));
    const QColor curves[] = {QColor(200, 0, 0), QColor(0, 120, 0), QColor(0, 0, 200)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath path;
        const double base = 50 + i * 6;
        path.moveTo(8, base);
        path.cubicTo(24, base - 34 + i * 8, 40, base + 14, 64, base - 30 + i * 4);
        painter.setPen(QPen(curves[i], 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    return logo;
}
} // namespace

FortuneInstructionsWindow::FortuneInstructionsWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash1"));
    buildControls();
    setFixedSize(ClientWidth, ClientHeight);
}

FortuneInstructionsWindow *FortuneInstructionsWindow::showInstructions(QWidget *parent)
{
    auto *splash = new FortuneInstructionsWindow(parent);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->activateWindow();
    return splash;
}

QLabel *FortuneInstructionsWindow::addLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, m_frame);
    label->setObjectName(name);
    label->installEventFilter(this);
    return label;
}

void FortuneInstructionsWindow::buildControls()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->installEventFilter(this);
    m_frame = frame;

    m_logo = new QLabel(m_frame);
    m_logo->setObjectName(QStringLiteral("imgLogo"));
    m_logo->setPixmap(drawLogo());
    m_logo->setFixedSize(LogoSize, LogoSize);
    m_logo->installEventFilter(this);

    QLabel *productName = addLabel(QStringLiteral("lblProductName"), QStringLiteral("Tamrik.运势分析"));
    QFont nameFont = productName->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2);
    nameFont.setBold(true);
    productName->setFont(nameFont);
    QLabel *company = addLabel(QStringLiteral("lblCompanyProduct"), QStringLiteral("产品系列:Tamrik系列软件"));
    QLabel *platform = addLabel(QStringLiteral("lblPlatform"), QStringLiteral("平台:Linux/Qt 6"));
    QLabel *version = addLabel(QStringLiteral("lblVersion"), AboutWindow::versionLine());
    QLabel *warning = addLabel(QStringLiteral("lblWarning"), QString::fromUtf8(WarningText));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *top = new QGridLayout;
    top->addWidget(m_logo, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(productName, 0, 1);
    top->addWidget(company, 1, 1);
    auto *platformAndVersion = new QHBoxLayout;
    platformAndVersion->addWidget(platform);
    platformAndVersion->addStretch();
    platformAndVersion->addWidget(version);
    top->addLayout(platformAndVersion, 2, 1);
    top->setColumnStretch(1, 1);
    top->setHorizontalSpacing(12);

    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addLayout(top);
    frameLayout->addWidget(warning, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_frame);
}

void FortuneInstructionsWindow::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    close();
}

bool FortuneInstructionsWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (!mouseEvent)
        return QDialog::eventFilter(watched, event);
    // The logo swallows its clicks, so they do not reach the frame beneath it.
    if (watched == m_logo)
        return true;
    if (event->type() == QEvent::MouseButtonRelease)
        close();
    return true;
}

