/*
 * Paints a frameless start window, lists the user profiles and acts on the selected one. List rows
 * and profile indexes run in step, row 0 being profile 1, so a change has to reach Profiles and
 * the list widget together. Creating and deleting go through Profiles, which saves them, before
 * the list is touched. Entering checks the name and the password, records the choice, hands the
 * profile to the session and only then opens the main window and closes this one.
 */
#include "app/ProfileStartWindow.h"

#include "app/AppSession.h"
#include "app/LabelButton.h"
#include "app/MainWindowLauncher.h"
#include "app/Profiles.h"
#include "app/PasswordWindow.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// 8250 × 6435 twips at 15 twips a pixel.
constexpr int ClientWidth = 550;
constexpr int ClientHeight = 429;
// Each label button is 1215 × 375 twips.
constexpr int ButtonWidth = 81;
constexpr int ButtonHeight = 25;

const QColor ButtonRed(237, 0, 14);
const QColor Gold(255, 214, 102);
const QColor DeepRed(112, 4, 10);

const QString NoProfileTitle = QStringLiteral("用户名错误");

void paintOnRed(QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ButtonRed);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // A child widget does not fill its background from the palette by itself; without this the red
    // would not show.
    widget->setAutoFillBackground(true);
}

QLabel *productLabel(QWidget *parent, const QString &objectName, const QString &text, int pixelSize, bool bold,
                     const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ProfileStartWindow::ProfileStartWindow(AppSession &session, MainWindowLauncher &mainWindow, QWidget *parent)
    : QWidget(parent), m_session(session), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Frmpre"));
    setWindowTitle(QStringLiteral("欢迎进入Tamrik.Dorrinvu彩票助理"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The labels, the frame and the painted decoration stand at absolute pixel positions, which
    // fit together only at this size.
    setFixedSize(ClientWidth, ClientHeight);
    buildControls();
    fillProfileList();
}

void ProfileStartWindow::buildControls()
{
    buildProductLabels();
    buildProfileFrame();
}

void ProfileStartWindow::buildProductLabels()
{
    productLabel(this, QStringLiteral("lblSeries"), QStringLiteral("Zorvel系列彩票助理软件"), 30, true, Gold)
        ->setGeometry(0, 26, ClientWidth, 44);
    productLabel(this, QStringLiteral("lblKind"), QStringLiteral("双色球 选号·组号·过滤·分析 专业软件"), 16, false,
                 Qt::white)
        ->setGeometry(0, 74, ClientWidth, 26);
    productLabel(this, QStringLiteral("lblVersion"),
                 QStringLiteral("版本 %1.%2.%3")
                     .arg(ZORVEL_VERSION_MAJOR)
                     .arg(ZORVEL_VERSION_MINOR)
                     .arg(ZORVEL_VERSION_PATCH),
                 12, false, QColor(255, 236, 190))
        ->setGeometry(0, ClientHeight - 26, ClientWidth, 18);
}

void ProfileStartWindow::buildProfileFrame()
{
    m_frame = new QGroupBox(QStringLiteral("用户名及彩票类型选择"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(100, 118, 350, 276);
    // Tracking makes the frame receive moves with no button pressed; the filter needs them to turn
    // on the button borders.
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    paintOnRed(m_frame, Qt::white);

    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("LstName"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(16, 28, 318, 192);

    // One row below the list, left to right; the outer buttons line up with the list's edges.
    const int y = 234;
    // With 81 pixels for a button the left edges are 16, 16 + 118 = 134 (237 / 2 cut to a whole
    // number) and 253; the last button ends at 334, like the list.
    m_buttons << addLabelButton(QStringLiteral("Label2"), QStringLiteral("新建用户"), 16, y)
              << addLabelButton(QStringLiteral("Label4"), QStringLiteral("删除用户"), 16 + (318 - ButtonWidth) / 2, y)
              << addLabelButton(QStringLiteral("Label3"), QStringLiteral("进入系统"), 16 + 318 - ButtonWidth, y);
    connect(m_buttons.at(0), &LabelButton::clicked, this, &ProfileStartWindow::createProfile);
    connect(m_buttons.at(1), &LabelButton::clicked, this, &ProfileStartWindow::deleteSelectedProfile);
    connect(m_buttons.at(2), &LabelButton::clicked, this, &ProfileStartWindow::enterSelectedProfile);
}

LabelButton *ProfileStartWindow::addLabelButton(const QString &objectName, const QString &text, int x, int y)
{
    auto *button = new LabelButton(text, m_frame);
    button->setObjectName(objectName);
    button->setGeometry(x, y, ButtonWidth, ButtonHeight);
    QFont font = button->font();
    font.setPixelSize(14);
    button->setFont(font);
    paintOnRed(button, Qt::white);
    return button;
}

void ProfileStartWindow::fillProfileList()
{
    const Profiles &profiles = m_session.profiles();
    m_list->clear();
    m_list->addItems(profiles.names());
    selectPosition(profiles.preselectedPosition());
}

void ProfileStartWindow::selectPosition(int position)
{
    // Qt keeps the current row and the selection apart, and the buttons go by the selection; for
    // -1 it is cleared explicitly so that no profile counts as chosen.
    m_list->setCurrentRow(position);
    if (position < 0)
        m_list->clearSelection();
}

int ProfileStartWindow::selectedPosition() const
{
    // Reads the selection, not the current row, since a row can be current without being selected.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void ProfileStartWindow::createProfile()
{
    const int index = m_session.profiles().createInteractively(this);
    // 0 means cancelled or refused; a refusal has already been reported by Profiles.
    if (index == 0)
        return;
    // A new profile goes to the end in both places: with two listed it gets index 3 and row 2.
    m_list->addItem(m_session.profiles().name(index));
    selectPosition(index - 1);
}

void ProfileStartWindow::deleteSelectedProfile()
{
    const int position = selectedPosition();
    if (position < 0) {
        Dialogs::instance().message(this, QStringLiteral("请选择一个用户名然后再删除。"), NoProfileTitle);
        return;
    }
    const int index = position + 1;
    const Dialogs::Button answer =
        Dialogs::instance().message(this, QStringLiteral("确实要删除该用户吗？删除之后将不可恢复其数据！"),
                                    QStringLiteral("读入历史"), Dialogs::Ok | Dialogs::Cancel,
                                    Dialogs::Icon::Question);
    if (answer != Dialogs::Ok)
        return;
    Profiles &profiles = m_session.profiles();
    if (!profiles.storedPassword(index).isEmpty() && !passwordAccepted(profiles.storedPassword(index))) {
        Dialogs::instance().message(this, QStringLiteral("密码有误，没有权限删除该用户"));
        return;
    }
    // On failure the profile is still listed, so its row stays too.
    if (!profiles.remove(index)) {
        Dialogs::instance().message(this, Profiles::listNotSavedMessage(), QString(), Dialogs::Ok,
                                    Dialogs::Icon::Warning);
        return;
    }
    // takeItem hands the item to the caller, which must delete it. The rows below move up by one,
    // as the indexes in Profiles do, so row and index still match afterwards.
    delete m_list->takeItem(position);
    // Nothing stays selected, so a second press of the button cannot go on to the neighbouring
    // profile.
    selectPosition(-1);
}

void ProfileStartWindow::enterSelectedProfile()
{
    const int position = selectedPosition();
    if (position < 0) {
        Dialogs::instance().message(this, QStringLiteral("请建立或选择一个用户名然后再进入。"), NoProfileTitle);
        return;
    }
    const int index = position + 1;
    Profiles &profiles = m_session.profiles();
    // Only a hand-edited store can list such a name; its folder would lie elsewhere.
    if (const auto problem = Profiles::checkName(profiles.name(index)); problem != Profiles::NameProblem::None) {
        Dialogs::instance().message(this, Profiles::refusalMessage(problem), NoProfileTitle, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
        return;
    }
    const QString stored = profiles.storedPassword(index);
    if (!stored.isEmpty() && !passwordAccepted(stored))
        return;
    // Reached only with the password accepted or none set. The session is entered before the
    // folder is prepared, because prepareFolder takes the user from the session.
    profiles.recordEntered(index);
    profiles.upgradePlainPassword(index);
    m_session.enter(index);
    Profiles::prepareFolder(m_session.currentUser());
    openMainWindow();
}

bool ProfileStartWindow::passwordAccepted(const QString &storedPassword)
{
    // Created at the first question and kept for later ones; as its parent, this window deletes
    // it.
    if (!m_login)
        m_login = new PasswordWindow(this);
    return m_login->ask(storedPassword);
}

void ProfileStartWindow::openMainWindow()
{
    QWidget *mainWindow = m_mainWindow.createMainWindow(m_session);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Shown before this window closes, so that closing this one does not end the program.
    mainWindow->show();
    close();
}

void ProfileStartWindow::giveButtonsTheirBorder()
{
    for (LabelButton *button : std::as_const(m_buttons))
        button->showBorder(true);
}

bool ProfileStartWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over the frame are observed, not consumed: the base class returns false, so the
    // frame still handles them.
    if (watched == m_frame && event->type() == QEvent::MouseMove)
        giveButtonsTheirBorder();
    return QWidget::eventFilter(watched, event);
}

void ProfileStartWindow::showEvent(QShowEvent *event)
{
    centreOnScreen();
    QWidget::showEvent(event);
}

void ProfileStartWindow::centreOnScreen()
{
    // Nothing opens it: centred on the work area of its screen.
    WindowPlacement::place(this);
}

void ProfileStartWindow::paintEvent(QPaintEvent *)
{
    // The layers are painted from back to front: base gradient, glow, balls, borders; the child
    // widgets appear on top.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0.0, DeepRed);
    base.setColorAt(0.55, QColor(190, 14, 24));
    base.setColorAt(1.0, QColor(140, 6, 12));
    painter.fillRect(area, base);

    // The centre lies about 64 pixels above the top edge and the radius is 412.5, so the glow
    // fades out some 348 pixels down the middle.
    QRadialGradient glow(QPointF(area.width() * 0.5, -area.height() * 0.15), area.width() * 0.75);
    glow.setColorAt(0.0, QColor(255, 200, 80, 150));
    glow.setColorAt(0.6, QColor(255, 170, 40, 40));
    glow.setColorAt(1.0, QColor(255, 170, 40, 0));
    painter.fillRect(area, glow);

    // A few faint balls in the corners, five red and one blue, as on a ticket.
    const QList<QPointF> balls = {{40, 150}, {62, 200}, {34, 250}, {508, 160}, {488, 215}, {512, 268}};
    // The last entry is the blue one. With radius 17 the balls stay clear of the frame, which
    // spans x = 100 to 450: the nearest edges are 62 + 17 = 79 and 488 - 17 = 471.
    for (int i = 0; i < balls.size(); ++i) {
        const QColor colour = i == balls.size() - 1 ? QColor(60, 120, 255, 70) : QColor(255, 230, 160, 55);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(balls.at(i), 17, 17);
    }

    QPen border(Gold, 2);
    painter.setPen(border);
    // Without this the rounded rectangles would be filled with the last ball's colour and tint the
    // whole window.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(5, 5, -5, -5), 8, 8);
    painter.setPen(QPen(QColor(255, 214, 102, 120), 1));
    painter.drawRoundedRect(area.adjusted(10, 10, -10, -10), 6, 6);
    painter.drawLine(QPointF(120, 108), QPointF(area.width() - 120, 108));
}
