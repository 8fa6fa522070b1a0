#include "app/PasswordWindow.h"

#include "app/PasswordHash.h"
#include "platform/Dialogs.h"
#include "platform/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// 3750 × 1545 twips at 15 twips a pixel.
constexpr int ClientWidth = 250;
constexpr int ClientHeight = 103;
} // namespace

PasswordWindow::PasswordWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("登录"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
}

void PasswordWindow::buildControls()
{
    auto *prompt = new QLabel(QStringLiteral("请输入该用户口令密码："), this);
    prompt->setObjectName(QStringLiteral("lblLabels(0)"));
    auto *passwordLabel = new QLabel(QStringLiteral("密码(&P):"), this);
    passwordLabel->setObjectName(QStringLiteral("lblLabels(1)"));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_password);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PasswordWindow::checkPassword);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setVerticalSpacing(6);
    layout->addWidget(prompt, 0, 0, 1, 2);
    layout->addWidget(passwordLabel, 1, 0);
    layout->addWidget(m_password, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);

    setFixedSize(sizeHint().expandedTo(QSize(ClientWidth, ClientHeight)));
}

bool PasswordWindow::ask(const QString &storedPassword)
{
    m_storedPassword = storedPassword;
    exec();
    return m_loginSucceeded;
}

void PasswordWindow::showEvent(QShowEvent *event)
{
    m_password->clear();
    m_loginSucceeded = false;
    centreOnScreen();
    m_password->setFocus();
    QDialog::showEvent(event);
}

void PasswordWindow::checkPassword()
{
    if (PasswordHash::matches(m_password->text(), m_storedPassword)) {
        m_loginSucceeded = true;
        accept();
        return;
    }
    Dialogs::instance().message(this, QStringLiteral("无效的密码，请重试!"), QStringLiteral("登录"));
    m_password->setFocus();
    m_password->selectAll();
}

void PasswordWindow::centreOnScreen()
{
    // Over the start window, itself centred on the screen.
    WindowPlacement::place(this);
}
