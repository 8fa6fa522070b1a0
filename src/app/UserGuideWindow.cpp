#include "app/UserGuideWindow.h"

#include "app/GuideFiles.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// 5805 × 3675 twips at 15 twips a pixel.
constexpr int ClientWidth = 387;
constexpr int ClientHeight = 245;
} // namespace

UserGuideWindow::UserGuideWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral("新手上路"));
    buildControls();
    if (!loadTips(GuideFiles::tipFilePath()))
        showMissingFileMessage();
}

UserGuideWindow *UserGuideWindow::openUserGuide()
{
    static QPointer<UserGuideWindow> guide;
    if (!guide)
        guide = new UserGuideWindow;
    guide->setWindowTitle(QStringLiteral("使用说明"));
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}

void UserGuideWindow::buildControls()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);

    auto *heading = new QLabel(QStringLiteral("新手上路(Newuser Wizard)"), panel);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    m_tipText = new QLabel(panel);
    m_tipText->setObjectName(QStringLiteral("lblTipText"));
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(heading);
    panelLayout->addWidget(m_tipText, 1);

    auto *previous = new QPushButton(QStringLiteral("上一条提示(&L)"), this);
    previous->setObjectName(QStringLiteral("cmdLastTip"));
    auto *next = new QPushButton(QStringLiteral("下一条提示(&N)"), this);
    next->setObjectName(QStringLiteral("cmdNextTip"));
    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("Label3"));
    connect(previous, &QPushButton::clicked, this, &UserGuideWindow::stepToPreviousTip);
    connect(next, &QPushButton::clicked, this, &UserGuideWindow::stepToNextTip);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    // The position takes the spare width, so a longer count never waits for a re-layout.
    buttons->addWidget(m_position, 1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    setFixedSize(ClientWidth, ClientHeight);
}

bool UserGuideWindow::loadTips(const QString &path)
{
    const std::optional<QStringList> lines = GuideFiles::readLines(path);
    if (!lines)
        return false;
    m_tipList << *lines;
    stepToNextTip();
    return true;
}

void UserGuideWindow::displayCurrentTip()
{
    if (m_tipList.isEmpty() || m_currentTip < 1 || m_currentTip > m_tipList.size())
        return;
    m_tipText->setText(m_tipList.at(m_currentTip - 1));
}

void UserGuideWindow::showMissingFileMessage()
{
    const QString name = GuideFiles::tipFileName();
    m_tipText->setText(QStringLiteral("文件 ") + name + QStringLiteral(" 没有被找到吗? ") + QLatin1Char('\n')
                       + QLatin1Char('\n') + QStringLiteral("创建文本文件名为 ") + name
                       + QStringLiteral(" 使用记事本每行写一条提示。 ")
                       + QStringLiteral("然后将它存放在应用程序所在的目录 "));
}

void UserGuideWindow::showEvent(QShowEvent *event)
{
    // Showing a hidden window keeps its tip; only a window that was closed
    // (or never shown) loads again.
    if (!m_loaded)
        loadWindow();
    QDialog::showEvent(event);
}

void UserGuideWindow::closeEvent(QCloseEvent *event)
{
    m_loaded = false;
    m_currentTip = 0;
    QDialog::closeEvent(event);
}

void UserGuideWindow::loadWindow()
{
    m_loaded = true;
    m_currentTip = 1;
    refreshPosition();
    displayCurrentTip();
}

void UserGuideWindow::stepToNextTip()
{
    ++m_currentTip;
    if (m_currentTip > m_tipList.size())
        m_currentTip = 1;
    displayCurrentTip();
    refreshPosition();
}

void UserGuideWindow::stepToPreviousTip()
{
    --m_currentTip;
    if (m_currentTip < 1)
        m_currentTip = int(m_tipList.size());
    displayCurrentTip();
    refreshPosition();
}

void UserGuideWindow::refreshPosition()
{
    m_position->setText(QStringLiteral("%1-%2").arg(m_tipList.size()).arg(m_currentTip));
}
