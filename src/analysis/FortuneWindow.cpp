#include "analysis/FortuneWindow.h"

#include "analysis/AnalysisWindowFrame.h"
#include "analysis/ChartSurface.h"
#include "analysis/ChartWindow.h"
#include "app/FortuneInstructionsWindow.h"
#include "data/DisplayFormats.h"
#include "data/SettingsStore.h"
#include "platform/Dialogs.h"
#include "platform/SongFont.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

int px(double twips)
{
    return ChartWindow::pixels(twips);
}

QRect px(const QRect &twips)
{
    return ChartWindow::pixels(twips);
}

QDate today()
{
    return DisplayFormats::now().date();
}

} // namespace

FortuneWindow::FortuneWindow(QWidget *parent)
    : QDialog(parent)
{
    AnalysisWindowFrame::frame(this, QStringLiteral("frmYunshi"), Caption, false);
    setFont(songFont(9));
    setFixedSize(px(11880), px(8505));
    buildControls();
    load();
}

FortuneWindow::~FortuneWindow()
{
    saveSettings();
}

QLabel *FortuneWindow::addLabel(const QString &name, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(px(twips));
    return label;
}

QPushButton *FortuneWindow::addButton(const QString &name, const QString &text, const QRect &twips)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(px(twips));
    button->setAutoDefault(false);
    return button;
}

void FortuneWindow::buildControls()
{
    connect(addButton(QStringLiteral("Command1"), QStringLiteral("输入生日(&B)"), QRect(1920, 0, 1335, 495)),
            &QPushButton::clicked, this, &FortuneWindow::enterBirthday);
    connect(addButton(QStringLiteral("Command7"), QStringLiteral("输入日期(&I)"), QRect(1920, 480, 1335, 495)),
            &QPushButton::clicked, this, &FortuneWindow::enterDate);
    addLabel(QStringLiteral("Label2"), QStringLiteral("您的生日是(yyyy-mm-dd):"), QRect(3345, 150, 2400, 255));
    m_dateCaption = addLabel(QStringLiteral("Label5"), QStringLiteral("今天的日期(yyyy-mm-dd):"), QRect(3345, 585, 2400, 255));
    m_indexCaption = addLabel(QStringLiteral("Label3"), QStringLiteral("您今天的运势指数为:"), QRect(7680, 105, 2385, 255));
    m_levelCaption = addLabel(QStringLiteral("Label4"), QStringLiteral("您今天的人气运势值:"), QRect(7680, 585, 2385, 255));
    const QList<std::pair<int, QRect>> boxes = {{1, QRect(5760, 0, 1695, 495)},
                                                {4, QRect(5760, 495, 1695, 495)},
                                                {2, QRect(10080, 0, 1695, 495)},
                                                {3, QRect(10080, 495, 1695, 495)}};
    for (const auto &[index, twips] : boxes) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(index));
        box->setGeometry(px(twips));
        m_boxes[std::size_t(index)] = box;
    }
    m_boxes[1]->setText(FortuneCycles::DefaultBirthday);
    m_boxes[3]->setText(QStringLiteral("很好"));
    m_boxes[1]->setEnabled(false);
    m_boxes[4]->setEnabled(false);
    for (int index : {1, 4})
        connect(m_boxes[std::size_t(index)], &QLineEdit::returnPressed, this,
                [this] { button(QStringLiteral("Command2"))->setFocus(); });

    const int tops[] = {1080, 2280, 3480};
    for (int i = 0; i < 3; ++i) {
        m_cycles[std::size_t(i)] = new ChartSurface(this);
        m_cycles[std::size_t(i)]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        m_cycles[std::size_t(i)]->setGeometry(px(QRect(720, tops[i], 11055, 1095)));
        m_cycles[std::size_t(i)]->setScale(360, 100);
    }
    m_fortune = new ChartSurface(this);
    m_fortune->setObjectName(QStringLiteral("Picture2"));
    m_fortune->setGeometry(px(QRect(720, 4680, 11055, 2775)));
    m_fortune->setScale(360, 400);

    // The legend: a line in each curve's colour above its name.
    const QList<std::tuple<int, int, QColor, QString, int>> legend = {
        {0, 1560, QColor(255, 255, 0), QStringLiteral("体力曲线"), 3},
        {1, 2760, QColor(255, 0, 0), QStringLiteral("智力曲线"), 2},
        {2, 3960, QColor(0, 255, 0), QStringLiteral("情绪曲线"), 1},
        {3, 5880, QColor(0, 0, 255), QStringLiteral("运势曲线"), 0}};
    for (const auto &[line, y, colour, text, labelIndex] : legend) {
        auto *mark = new QWidget(this);
        mark->setObjectName(QStringLiteral("Line1(%1)").arg(line));
        mark->setGeometry(0, px(y), px(720), 2);
        mark->setAutoFillBackground(true);
        QPalette palette = mark->palette();
        palette.setColor(QPalette::Window, colour);
        mark->setPalette(palette);
        addLabel(QStringLiteral("Label6(%1)").arg(labelIndex), text, QRect(0, y + 120, 735, 255));
    }
    addLabel(QStringLiteral("Label10"), QStringLiteral("400000"), QRect(60, 4680, 660, 255));
    addLabel(QStringLiteral("Label11"), QStringLiteral("0"), QRect(480, 7200, 240, 255));
    for (int k = 0; k <= 12; ++k) {
        QLabel *label = addLabel(QStringLiteral("Label1(%1)").arg(k), QString(), QRect(240, 7440, 885, 255));
        label->setFont(QFont(QStringLiteral("DejaVu Sans"), 6.5));
        // The last date ends at the window's edge, below its day.
        label->setAlignment(k == 12 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        m_dateLabels[std::size_t(k)] = label;
    }

    auto *frame = new QGroupBox(QStringLiteral("请选择您购买彩票的心理类型"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(QRect(720, 7680, 5655, 735)));
    const QStringList captions = {QString(), QStringLiteral("冲动型"), QStringLiteral("理智型"),
                                  QStringLiteral("情绪型"), QStringLiteral("普通型")};
    // From left to right: 普通型, 情绪型, 理智型, 冲动型.
    for (int type = 4; type >= 1; --type) {
        auto *option = new QRadioButton(captions.at(type), frame);
        option->setObjectName(QStringLiteral("Option%1").arg(type));
        option->setGeometry(px(QRect(240 + 1350 * (4 - type), 300, 1275, 330)));
        connect(option, &QRadioButton::clicked, this, [this, type] { chooseBuyerType(type); });
        m_options[std::size_t(type)] = option;
    }
    connect(addButton(QStringLiteral("Command2"), QStringLiteral("绘运势图(&D)"), QRect(6720, 7920, 1335, 495)),
            &QPushButton::clicked, this, &FortuneWindow::drawFortune);
    connect(addButton(QStringLiteral("Command6"), QStringLiteral("使用说明(&I)"), QRect(8520, 7920, 1335, 495)),
            &QPushButton::clicked, this, [this] { FortuneInstructionsWindow::showInstructions(this); });
}

ChartSurface *FortuneWindow::cyclePicture(int index) const
{
    return index >= 0 && index < 3 ? m_cycles[std::size_t(index)] : nullptr;
}

QLineEdit *FortuneWindow::box(int index) const
{
    return index >= 1 && index <= 4 ? m_boxes[std::size_t(index)] : nullptr;
}

QLabel *FortuneWindow::dateLabel(int index) const
{
    return index >= 0 && index <= 12 ? m_dateLabels[std::size_t(index)] : nullptr;
}

QRadioButton *FortuneWindow::buyerOption(int type) const
{
    return type >= 1 && type <= 4 ? m_options[std::size_t(type)] : nullptr;
}

QPushButton *FortuneWindow::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

void FortuneWindow::load()
{
    const SettingsStore store = SettingsStore::fortuneTool();
    m_buyerType = FortuneCycles::storedBuyerType(
        store.value(QStringLiteral("Select"), QStringLiteral("Option"), QString::number(FortuneCycles::DefaultBuyerType)));
    m_birthday = FortuneCycles::storedBirthday(
        store.value(QStringLiteral("date"), QStringLiteral("Birth"), FortuneCycles::DefaultBirthday));
    m_boxes[1]->setText(FortuneCycles::dateText(m_birthday));
    m_boxes[4]->setText(FortuneCycles::dateText(today()));
    for (int k = 0; k <= 12; ++k) {
        QLabel *label = m_dateLabels[std::size_t(k)];
        label->move(px(240 + k * 11175.0 / 12), label->y());
        label->setText(FortuneCycles::axisDateText(today().addDays(30 * k)));
        AnalysisWindowFrame::keepLabelInside(label);
    }
    // The stored type is chosen as a click would; any other value chooses none.
    if (QRadioButton *option = buyerOption(m_buyerType)) {
        option->setChecked(true);
        chooseBuyerType(m_buyerType);
    }
}

void FortuneWindow::done(int result)
{
    saveSettings();
    QDialog::done(result);
}

void FortuneWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}

void FortuneWindow::saveSettings()
{
    if (m_saved)
        return;
    m_saved = true;
    SettingsStore store = SettingsStore::fortuneTool();
    store.setValue(QStringLiteral("date"), QStringLiteral("Birth"), FortuneCycles::dateText(m_birthday));
    store.setValue(QStringLiteral("Select"), QStringLiteral("Option"), QString::number(m_buyerType));
    store.sync();
}

void FortuneWindow::chooseBuyerType(int type)
{
    m_buyerType = type;
    m_weights = FortuneCycles::weightsOf(type);
    drawFortune();
}

void FortuneWindow::enterBirthday()
{
    m_boxes[1]->setEnabled(true);
    m_boxes[1]->clear();
    m_boxes[1]->setFocus();
}

void FortuneWindow::enterDate()
{
    m_dateCaption->setText(QStringLiteral("输入当日日期(yy-mm-dd):"));
    m_indexCaption->setText(QStringLiteral("您当天的人气指数为:"));
    m_levelCaption->setText(QStringLiteral("您当天的人气运势值:"));
    m_boxes[2]->clear();
    m_boxes[3]->clear();
    m_boxes[4]->setEnabled(true);
    m_boxes[4]->clear();
    m_boxes[4]->setFocus();
}

void FortuneWindow::drawFortune()
{
    for (ChartSurface *picture : m_cycles) {
        picture->clear();
        picture->draw(FortuneCycles::grid(100));
    }
    m_fortune->clear();
    m_fortune->draw(FortuneCycles::grid(400));

    const std::optional<QDate> chartDate = FortuneCycles::parseDate(m_boxes[4]->text());
    if (!chartDate) {
        failDrawing();
        return;
    }
    for (int k = 0; k <= 12; ++k) {
        m_dateLabels[std::size_t(k)]->setText(FortuneCycles::axisDateText(chartDate->addDays(30 * k)));
        AnalysisWindowFrame::keepLabelInside(m_dateLabels[std::size_t(k)]);
    }
    const std::optional<QDate> birthday = FortuneCycles::parseDate(m_boxes[1]->text());
    if (!birthday) {
        failDrawing();
        return;
    }
    m_birthday = *birthday;
    const qint64 dayCount = m_birthday.daysTo(*chartDate);
    if (dayCount < 0) {
        Dialogs::instance().message(this, EarlierDateText, InputErrorTitle, Dialogs::Ok, Dialogs::Icon::Information);
        m_boxes[4]->clear();
        m_boxes[4]->setEnabled(true);
        m_boxes[4]->setFocus();
        return;
    }
    const FortuneCycles::Chart chart = FortuneCycles::compute(dayCount, m_weights);
    m_boxes[2]->setText(QString::number(chart.index));
    m_boxes[3]->setText(chart.level);
    m_cycles[0]->draw(FortuneCycles::curve(chart, 23));
    m_cycles[1]->draw(FortuneCycles::curve(chart, 28));
    m_cycles[2]->draw(FortuneCycles::curve(chart, 33));
    m_fortune->draw(FortuneCycles::curve(chart, 0));
}

void FortuneWindow::failDrawing()
{
    Dialogs::instance().message(this, BadDateText, InputErrorTitle, Dialogs::Ok, Dialogs::Icon::Information);
    for (int index : {1, 4}) {
        m_boxes[std::size_t(index)]->clear();
        m_boxes[std::size_t(index)]->setEnabled(true);
    }
}
