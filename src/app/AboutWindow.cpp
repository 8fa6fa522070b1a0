#include "app/AboutWindow.h"

#include "app/Browser.h"
#include "data/SettingsStore.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
QFrame *decorativeLine(const QString &name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(name);
    return created;
}

// QSysInfo answers "unknown" where the system tells nothing.
void addFact(QStringList &facts, const QString &caption, const QStringList &parts)
{
    QStringList known;
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty() && trimmed.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) != 0)
            known << trimmed;
    }
    if (!known.isEmpty())
        facts << caption + known.join(QLatin1Char(' '));
}
} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于"));
    m_site = serviceSite();
    buildControls();
}

AboutWindow *AboutWindow::showAbout(QWidget *parent)
{
    auto *about = new AboutWindow(parent);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    return about;
}

void AboutWindow::buildControls()
{
    auto *title = label(QStringLiteral("Label1"), QStringLiteral("Zorvel系列彩票软件"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *product = label(QStringLiteral("Label2"), QStringLiteral("virered"), this);
    QFont productFont = product->font();
    productFont.setPointSizeF(productFont.pointSizeF() * 1.2);
    product->setFont(productFont);
    auto *version = label(QStringLiteral("lblVersion"), versionLine(), this);

    const bool siteSet = !m_site.isEmpty();
    m_siteLabel = label(QStringLiteral("Label7"),
                        QStringLiteral("服务站点：") + (siteSet ? m_site : QStringLiteral("未设置")), this);
    if (siteSet) {
        m_siteLabel->setCursor(Qt::PointingHandCursor);
        QPalette linkColours = m_siteLabel->palette();
        linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
        m_siteLabel->setPalette(linkColours);
    }
    m_siteLabel->installEventFilter(this);

    auto *disclaimer = label(QStringLiteral("lblDisclaimer"),
        QStringLiteral("警告：本软件仅供彩票号码的统计分析与学习参考，不保证任何中奖结果。"
                       "彩票开奖是随机事件，请理性购彩、量力而行，因使用本软件而产生的任何损失由使用者自行承担。"
                       "本软件受著作权法保护，未经许可不得复制、修改或传播。"),
        this);
    disclaimer->setWordWrap(true);

    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *sysInfo = new QPushButton(QStringLiteral("系统信息(&S)"), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::startSystemInformation);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(m_siteLabel);
    layout->addWidget(decorativeLine(QStringLiteral("Line1(0)"), this));
    layout->addWidget(disclaimer);
    layout->addWidget(decorativeLine(QStringLiteral("Line1(1)"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    layout->addLayout(buttons);
    setFixedWidth(420);
    setFixedHeight(sizeHint().height());
}

QString AboutWindow::versionLine()
{
    return QStringLiteral("版本 %1.%2.%3")
        .arg(ZORVEL_VERSION_MAJOR)
        .arg(ZORVEL_VERSION_MINOR)
        .arg(ZORVEL_VERSION_PATCH);
}

QString AboutWindow::serviceSite()
{
    return SettingsStore::profileList().value(QStringLiteral("Option"), QStringLiteral("Website")).trimmed();
}

QString AboutWindow::systemInformation()
{
    QStringList facts;
    addFact(facts, QStringLiteral("操作系统："), {QSysInfo::prettyProductName()});
    addFact(facts, QStringLiteral("系统版本："), {QSysInfo::productType(), QSysInfo::productVersion()});
    addFact(facts, QStringLiteral("内核："), {QSysInfo::kernelType(), QSysInfo::kernelVersion()});
    addFact(facts, QStringLiteral("处理器架构："), {QSysInfo::currentCpuArchitecture()});
    addFact(facts, QStringLiteral("计算机名："), {QSysInfo::machineHostName()});
    return facts.join(QLatin1Char('\n'));
}

void AboutWindow::startSystemInformation()
{
    const QString information = systemInformation();
    Dialogs::instance().message(this, information.isEmpty() ? QStringLiteral("此时系统信息不可用") : information);
}

void AboutWindow::openServiceSite()
{
    if (!m_site.isEmpty())
        openUrlInBrowser(m_site);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_siteLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openServiceSite();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
