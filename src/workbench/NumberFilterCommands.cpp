#include "workbench/NumberFilterCommands.h"

#include "app/AppSession.h"
#include "data/Database.h"
#include "data/TextNumbers.h"
#include "platform/Dialogs.h"
#include "workbench/BusyCursor.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/templates/TemplateCommands.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>

namespace {

const QString InputErrorTitle = QStringLiteral("输入错误");
const QString NotANumber = QStringLiteral("请输入数字");
const QString NotPositive = QStringLiteral("请输入一个正数");
const QString CountRange = QStringLiteral("请输入1~9之间的数字");
const QString HistoryTitle = QStringLiteral("历史过滤");
const QString HistoryPrompt = QStringLiteral(
    "请输入过滤检索历史号码的期数，所填数字表示最近前若干期，缺省将检索所有期，所检索到的历史开出号码将被滤除。");
const QString HistoryWait = QStringLiteral("花费的时间可能较长，请您稍等！");
// The template exclusion's refresh: its own header, and the caption without
// the double-click note.
const QString TemplateCaption = QStringLiteral("复选组合情况排列总表（每页至多显示10000注）   合计：%1注");

void paintBlue(QAbstractButton *button)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    button->setPalette(palette);
}

std::optional<QString> nonEmpty(const std::optional<QString> &answer)
{
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

NumberFilterCommands::NumberFilterCommands(WorkbenchWindow *window, const WorkbenchServices &services,
                                           WorkbenchCommands *commands)
    : QObject(window), m_window(window), m_services(services), m_commands(commands),
      m_frame(NumberFilterFrame::of(window->form().ballSet,
                                    window->form().source != WorkbenchSource::GroupTemplate))
{
    setObjectName(QStringLiteral("NumberFilterCommands"));
    for (const NumberFilterOption &option : m_frame.options)
        if (QAbstractButton *control = button(option.name)) {
            WorkbenchCommands::enable(control);
            control->setToolTip(option.toolTip);
            // Mouse presses arrive through the event filter (which keeps
            // them); the space key presses the option like the left button.
            control->installEventFilter(this);
            const QString name = option.name;
            connect(control, &QAbstractButton::pressed, this, [this, name] { press(name, Qt::LeftButton); });
        }
}

QAbstractButton *NumberFilterCommands::button(const QString &name) const
{
    return m_window->panel()->control<QAbstractButton>(name);
}

QString NumberFilterCommands::captionOf(const NumberFilterOption &option) const
{
    // The reason starts with the caption as the control shows it.
    if (QAbstractButton *control = button(option.name))
        return control->text();
    return option.caption;
}

int NumberFilterCommands::redMax() const
{
    return m_services.session.redMax();
}

bool NumberFilterCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (const NumberFilterOption &option : m_frame.options)
            if (watched == button(option.name)) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                press(option.name, mouse->button(), mouse->globalPosition().toPoint());
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

bool NumberFilterCommands::press(const QString &optionName, Qt::MouseButton mouseButton, const QPoint &globalPosition)
{
    const NumberFilterOption *option = m_frame.option(optionName);
    QAbstractButton *control = button(optionName);
    if (!option || !control || m_window->lease().isNull() || m_window->isBusy())
        return false;
    BusyCursor busy;
    if (option->kind != NumberFilterKind::TemplateExclusion)
        paintBlue(control);
    bool answered = true;
    switch (option->kind) {
    case NumberFilterKind::Relation: answered = askRelation(); break;
    case NumberFilterKind::Group: answered = askGroup(*option); break;
    case NumberFilterKind::History: answered = askHistory(*option); break;
    case NumberFilterKind::TemplateExclusion: break;
    }
    if (!answered)
        return false;
    if (mouseButton == Qt::RightButton) {
        record(*option, globalPosition);
        return true;
    }
    run(*option, m_entered, m_groupSize);
    return true;
}

// ------------------------------------------------------------------ dialogs

bool NumberFilterCommands::complain(const QString &text, bool withCancel)
{
    const Dialogs::Buttons buttons = withCancel ? Dialogs::Buttons(Dialogs::Ok | Dialogs::Cancel) : Dialogs::Ok;
    return Dialogs::instance().message(m_window, text, InputErrorTitle, buttons, Dialogs::Icon::None) == Dialogs::Ok;
}

std::optional<int> NumberFilterCommands::askNumber(const QString &prompt, const QString &title)
{
    for (;;) {
        const std::optional<QString> answer = nonEmpty(Dialogs::instance().input(m_window, prompt, title, QString()));
        if (!answer)
            return std::nullopt;
        const std::optional<double> value = TextNumbers::strict(*answer);
        if (!value) {
            complain(NotANumber, true);
            continue;
        }
        const std::optional<int16_t> number = TextNumbers::toInt16(*value);
        if (number && *number == 0)
            return std::nullopt;
        if (!number || *number < 1 || *number > redMax()) {
            complain(QStringLiteral("请输入1~%1之间的数字").arg(redMax()), true);
            continue;
        }
        return *number;
    }
}

bool NumberFilterCommands::askRelation()
{
    const bool cancellable = m_frame.relationCountMessagesCancel;
    QString count;
    for (;;) {
        const std::optional<QString> answer = nonEmpty(Dialogs::instance().input(
            m_window, m_frame.relationCountPrompt, QStringLiteral("相生/相克个数"), QStringLiteral("2")));
        if (!answer)
            return false;
        count = *answer;
        m_entered.countText = count;
        const std::optional<double> value = TextNumbers::strict(count);
        const QString complaint = !value ? NotANumber
            : (*value < 1 || *value > m_frame.maxRelationCount) ? m_frame.relationRangeMessage
                                                                 : QString();
        if (complaint.isEmpty())
            break;
        if (!complain(complaint, cancellable) && cancellable)
            return false;
    }
    m_entered = NumberFilters::NumberEntry::of(count, {});
    for (int i = 0; i < m_entered.usedSlots(); ++i) {
        const std::optional<int> number = askNumber(
            m_frame.relationNumberHead + QString::number(i + 1) + QStringLiteral("个相克数"), QStringLiteral("相克数输入"));
        if (!number)
            return false;
        m_entered.cells[size_t(i)] = *number;
    }
    return true;
}

bool NumberFilterCommands::askGroup(const NumberFilterOption &option)
{
    const GroupDialogTexts texts = m_frame.groupTexts(option);
    for (;;) {
        // The total.
        const std::optional<QString> total =
            nonEmpty(Dialogs::instance().input(m_window, texts.countPrompt, texts.countTitle, QStringLiteral("4")));
        if (!total)
            return false;
        m_entered.countText = *total;
        const std::optional<double> count = TextNumbers::strict(*total);
        const QString complaint = !count ? NotANumber
            : *count < texts.positiveBelow ? NotPositive
            : (*count < 1 || *count > 9)   ? CountRange
                                           : QString();
        if (!complaint.isEmpty()) {
            if (!complain(complaint, true))
                return false;
            continue;
        }
        // The group size; an empty answer leaves the dialog like every other prompt.
        for (;;) {
            const std::optional<QString> size = nonEmpty(Dialogs::instance().input(
                m_window, texts.sizePrompt + *total + texts.sizePromptTail, texts.sizeTitle, QStringLiteral("2")));
            if (!size)
                return false;
            const std::optional<double> value = TextNumbers::strict(*size);
            if (!value) {
                complain(NotANumber, false);
                continue;
            }
            const std::optional<int16_t> k = TextNumbers::toInt16(*value);
            if (!k || *k < 1 || *k > *count) {
                complain(QStringLiteral("请输入1~") + *total + QStringLiteral("之间的数字"), false);
                continue;
            }
            m_groupSize = *k;
            break;
        }
        m_entered = NumberFilters::NumberEntry::of(*total, {});
        for (int i = 0; i < m_entered.usedSlots(); ++i) {
            const std::optional<int> number =
                askNumber(QStringLiteral("请输入第") + QString::number(i + 1) + texts.numberWord, texts.numberTitle);
            if (!number)
                return false;
            m_entered.cells[size_t(i)] = *number;
        }
        // The banker count; a wrong one starts the dialog again.
        const std::optional<QString> bankerCount = nonEmpty(
            Dialogs::instance().input(m_window, texts.bankerCountPrompt, texts.bankerCountTitle, QStringLiteral("0")));
        if (!bankerCount)
            return false;
        const std::optional<double> bankers = TextNumbers::strict(*bankerCount);
        if (!bankers || *bankers < 0 || *bankers > 9) {
            if (!complain(!bankers ? NotANumber : CountRange, true))
                return false;
            continue;
        }
        m_bankers = NumberFilters::NumberEntry::of(*bankerCount, {});
        for (int j = 0; j < m_bankers.usedSlots(); ++j) {
            const std::optional<int> banker =
                askNumber(QStringLiteral("请输入第") + QString::number(j + 1) + texts.bankerWord, texts.bankerTitle);
            if (!banker)
                return false;
            m_bankers.cells[size_t(j)] = *banker;
        }
        return true;
    }
}

bool NumberFilterCommands::askHistory(const NumberFilterOption &option)
{
    const QString prompt = HistoryPrompt + (option.longPrompt ? HistoryWait : QString());
    const QString drawCount = QString::number(m_services.session.history().drawCount());
    for (;;) {
        const std::optional<QString> answer =
            nonEmpty(Dialogs::instance().input(m_window, prompt, HistoryTitle, drawCount));
        if (!answer)
            return false;
        m_entered.countText = *answer;
        const std::optional<double> value = TextNumbers::strict(*answer);
        if (value && *value >= 0)
            return true;
        if (!complain(!value ? NotANumber : NotPositive, true))
            return false;
    }
}

// ---------------------------------------------------------------- recording

void NumberFilterCommands::record(const NumberFilterOption &option, const QPoint &globalPosition)
{
    TemplateCommands *templates = TemplateCommands::of(m_window);
    if (!templates)
        return;
    // The step arrives whole: its code with every value its dialog gave.
    TemplateStep step = TemplateStep::ofCode(option.stepCode);
    step.set(QStringLiteral("sknum"), m_entered.countText);
    auto addCells = [&](int count) {
        for (int i = 0; i < count; ++i)
            step.set(QStringLiteral("sk%1").arg(i), m_entered.cells[size_t(i)]);
    };
    switch (option.kind) {
    case NumberFilterKind::Relation: addCells(7); break;
    case NumberFilterKind::Group: {
        step.set(QStringLiteral("skzu"), m_groupSize);
        addCells(NumberFilters::NumberEntry::Slots);
        QStringList bankers;
        for (int banker : m_bankers.used())
            bankers << QString::number(banker);
        step.set(QStringLiteral("skdan"), bankers.join(QLatin1Char(' ')));
        break;
    }
    case NumberFilterKind::History:
    case NumberFilterKind::TemplateExclusion: break;
    }
    templates->record(step, globalPosition);
}

// ------------------------------------------------------------------ running

void NumberFilterCommands::run(const NumberFilterOption &option, const NumberFilters::NumberEntry &numbers,
                               int groupSize, const std::optional<NumberFilters::NumberEntry> &bankers)
{
    if (m_window->lease().isNull())
        return;
    BusyCursor busy;
    apply(m_window->lease().table(), option, numbers, groupSize, bankers);
    refreshAfter(option);
}

void NumberFilterCommands::apply(CombinationTable &table, const NumberFilterOption &option,
                                 const NumberFilters::NumberEntry &numbers, int groupSize,
                                 const std::optional<NumberFilters::NumberEntry> &bankers)
{
    switch (option.kind) {
    case NumberFilterKind::Relation:
        NumberFilters::relation(table, option.mode, numbers, captionOf(option));
        break;
    case NumberFilterKind::Group: {
        NumberFilters::GroupInputs inputs;
        inputs.kept = option.mode == 1;
        inputs.numbers = numbers;
        inputs.groupSize = groupSize;
        inputs.bankers = bankers.value_or(m_bankers);
        inputs.caption = captionOf(option);
        NumberFilters::group(table, inputs);
        break;
    }
    case NumberFilterKind::History:
        NumberFilters::historyMatch(table, NumberFilters::drawsOf(m_services.session.history()),
                                    {numbers.countText, option.shared, captionOf(option)});
        break;
    case NumberFilterKind::TemplateExclusion: {
        const QString name = WorkbenchCommands::templateTableOf(m_window->form().redOnly());
        if (m_services.store.exists(name))
            if (const std::shared_ptr<const CombinationTable> templ = m_services.store.read(name))
                NumberFilters::excludeTemplate(table, *templ);
        break;
    }
    }
}

void NumberFilterCommands::refreshAfter(const NumberFilterOption &option)
{
    const bool fullTicket = m_window->form().ballSet.hasBlue;
    if (option.kind == NumberFilterKind::History) {
        // "历史同6过滤" and "历史同4过滤" show the best share in an untitled column.
        m_window->refreshSurvivors(fullTicket && (option.shared == 6 || option.shared == 4), QString());
        return;
    }
    m_window->refreshSurvivors();
    if (option.kind != NumberFilterKind::TemplateExclusion)
        return;
    QStringList headers{QStringLiteral("号码索引")};
    for (int k = 1; k <= 6; ++k)
        headers << (fullTicket ? QStringLiteral("红%1").arg(k) : QStringLiteral("%1位").arg(k));
    if (fullTicket)
        headers << QStringLiteral("蓝球");
    headers << QStringLiteral("选择");
    m_window->gridModel()->setMarkColumn(true);
    m_window->gridModel()->setHeaderTexts(headers);
    m_window->setColumnWidths();
    m_window->setWindowTitle(TemplateCaption.arg(m_window->lease().table().survivorCount()));
}
