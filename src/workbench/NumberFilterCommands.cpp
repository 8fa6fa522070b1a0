#include "workbench/NumberFilterCommands.h"

#include "app/AppSession.h"
#include "data/Database.h"
#include "data/TextNumbers.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/InputMessages.h"
#include "workbench/CombinationStore.h"
#include "workbench/CombinationTableWindow.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/templates/TemplateCommands.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>

namespace {

const QString CountRange = InputMessages::outside(1, 9);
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

} // namespace

NumberFilterCommands::NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services,
                                           NumberFilterFrame frame, TemplateCommands &templates)
    : NumberFilterCommands(window, services, std::move(frame), &templates)
{
}

NumberFilterCommands::NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services,
                                           NumberFilterFrame frame)
    : NumberFilterCommands(window, services, std::move(frame), nullptr)
{
}

NumberFilterCommands::NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services,
                                           NumberFilterFrame frame, TemplateCommands *templates)
    : QObject(&window), m_window(window), m_services(services), m_templates(templates), m_frame(std::move(frame))
{
    setObjectName(QStringLiteral("NumberFilterCommands"));
    if (m_templates)
        addRunners(*m_templates);
    if (!m_frame.takesPresses)
        return;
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
    return qobject_cast<QAbstractButton *>(m_window.control(name));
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
    if (!option || !control || m_window.lease().isNull() || m_window.isBusy())
        return false;
    std::optional<BusyCursor> busy;
    if (m_frame.takesPresses) {
        busy.emplace();
        if (option->kind != NumberFilterKind::TemplateExclusion)
            paintBlue(control);
    }
    bool answered = true;
    switch (option->kind) {
    case NumberFilterKind::Relation: answered = askRelation(); break;
    case NumberFilterKind::Group: answered = askGroup(*option); break;
    case NumberFilterKind::History: answered = askHistory(*option); break;
    case NumberFilterKind::TemplateExclusion: break;
    }
    if (!answered)
        return false;
    if (mouseButton == Qt::RightButton && m_templates) {
        record(*option, globalPosition);
        return true;
    }
    run(*option, m_entered, m_groupSize);
    return true;
}

// ------------------------------------------------------------------ dialogs

NumberPrompt NumberFilterCommands::prompt(const QString &text, const QString &title, const QString &proposal) const
{
    NumberPrompt question{text, title, proposal};
    question.blankLeaves = m_frame.blankLeaves;
    question.icon = m_frame.complaintIcon;
    return question;
}

NumberPrompt NumberFilterCommands::countPrompt(const QString &text, const QString &title, const QString &proposal,
                                               bool cancellable) const
{
    NumberPrompt question = prompt(text, title, proposal);
    question.buttons = cancellable ? Dialogs::Buttons(Dialogs::Ok | Dialogs::Cancel) : Dialogs::Ok;
    question.cancelLeaves = cancellable;
    return question;
}

std::optional<int> NumberFilterCommands::askNumber(const QString &text, const QString &title)
{
    NumberPrompt question = prompt(text, title, QString());
    question.read = NumberPrompt::Read::Int16;
    question.zeroLeaves = true;
    question.noNumberLeaves = m_frame.noNumberLeaves;
    question.rules = {{1, double(redMax()), InputMessages::outside(1, redMax())}};
    question.buttons = Dialogs::Ok | Dialogs::Cancel;
    const std::optional<NumberPrompt::Answer> answer = question.ask(&m_window);
    return answer ? std::optional<int>(int(answer->value)) : std::nullopt;
}

bool NumberFilterCommands::askNumbers(NumberFilters::NumberEntry &entry, const QString &head, const QString &word,
                                      const QString &title)
{
    for (int i = 0; i < entry.usedSlots(); ++i) {
        const std::optional<int> number = askNumber(head + QString::number(i + 1) + word, title);
        if (!number)
            return false;
        entry.cells[size_t(i)] = *number;
    }
    return true;
}

bool NumberFilterCommands::askRelation()
{
    NumberPrompt relationCount = countPrompt(m_frame.relationCountPrompt, QStringLiteral("相生/相克个数"),
                                             QStringLiteral("2"), m_frame.relationCountMessagesCancel);
    relationCount.rules = {{1, double(m_frame.maxRelationCount), m_frame.relationRangeMessage}};
    const std::optional<NumberPrompt::Answer> count = relationCount.ask(&m_window);
    if (!count)
        return false;
    m_entered = NumberFilters::NumberEntry::of(count->text, {});
    return askNumbers(m_entered, m_frame.relationNumberHead, QStringLiteral("个相克数"), QStringLiteral("相克数输入"));
}

bool NumberFilterCommands::askGroup(const NumberFilterOption &option)
{
    const GroupDialogTexts texts = m_frame.groupTexts(option);
    NumberPrompt total = countPrompt(texts.countPrompt, texts.countTitle, QStringLiteral("4"), m_frame.countMessagesCancel);
    if (m_frame.groupPositiveBelow)
        total.rules << NumberRule{*m_frame.groupPositiveBelow, NumberRule().high, InputMessages::NotPositive};
    total.rules << NumberRule{1, 9, CountRange};
    for (;;) {
        const std::optional<NumberPrompt::Answer> count = total.ask(&m_window);
        if (!count)
            return false;
        // The group size; an empty answer leaves the dialog like every other prompt.
        NumberPrompt size =
            prompt(texts.sizePrompt + count->text + texts.sizePromptTail, texts.sizeTitle, QStringLiteral("2"));
        size.read = m_frame.groupSizeRead;
        size.rules = {{1, count->value, InputMessages::outside(QStringLiteral("1"), count->text)}};
        const std::optional<NumberPrompt::Answer> k = size.ask(&m_window);
        if (!k)
            return false;
        m_groupSize = *TextNumbers::toInt16(k->value);
        m_entered = NumberFilters::NumberEntry::of(count->text, {});
        if (!askNumbers(m_entered, QStringLiteral("请输入第"), texts.numberWord, texts.numberTitle))
            return false;
        if (m_frame.duplicateCountedOnce) {
            QList<int> distinct;
            for (int number : m_entered.used())
                if (!distinct.contains(number))
                    distinct << number;
            m_entered = NumberFilters::NumberEntry::of(QString::number(distinct.size()), distinct);
        }
        if (!m_frame.asksBankers)
            return true;
        // The banker count; a wrong one starts the dialog again.
        NumberPrompt bankerCount = countPrompt(texts.bankerCountPrompt, texts.bankerCountTitle, QStringLiteral("0"), true);
        bankerCount.rules = {{0, 9, CountRange}};
        NumberPrompt::Answer bankers;
        switch (bankerCount.askOnce(&m_window, bankers)) {
        case NumberPrompt::Outcome::Left: return false;
        case NumberPrompt::Outcome::Refused: continue;
        case NumberPrompt::Outcome::Answered: break;
        }
        m_bankers = NumberFilters::NumberEntry::of(bankers.text, {});
        return askNumbers(m_bankers, QStringLiteral("请输入第"), texts.bankerWord, texts.bankerTitle);
    }
}

bool NumberFilterCommands::askHistory(const NumberFilterOption &option)
{
    const int drawCount = m_services.session.history().drawCount();
    NumberPrompt draws = countPrompt(HistoryPrompt + (option.longPrompt ? HistoryWait : QString()), HistoryTitle,
                                     QString::number(drawCount), m_frame.countMessagesCancel);
    draws.rules = {{0, NumberRule().high, InputMessages::NotPositive}};
    const std::optional<NumberPrompt::Answer> answer = draws.ask(&m_window);
    if (!answer)
        return false;
    m_entered.countText =
        option.zeroSearchesEveryDraw && answer->value == 0 ? QString::number(drawCount) : answer->text;
    return true;
}

// ---------------------------------------------------------------- recording

void NumberFilterCommands::addRunners(TemplateCommands &templates)
{
    for (const NumberFilterOption &option : m_frame.options) {
        const int code = option.stepCode;
        templates.addRunner(code, {[this, code](CombinationTable &table, const TemplateStep &step) {
                                       const NumberFilterOption &option = *m_frame.optionOfStep(code);
                                       // Relation steps hold seven numbers, group steps ten.
                                       const int used = option.kind == NumberFilterKind::Relation
                                                            ? 7
                                                            : NumberFilters::NumberEntry::Slots;
                                       QList<int> cells;
                                       for (int slot = 0; slot < used; ++slot)
                                           cells << step.enteredNumber(slot);
                                       const NumberFilters::NumberEntry numbers = NumberFilters::NumberEntry::of(
                                           step.value(QStringLiteral("sknum")).toString(), cells);
                                       std::optional<NumberFilters::NumberEntry> bankers;
                                       if (option.kind == NumberFilterKind::Group) {
                                           // The bankers recorded with the step; none for a step without.
                                           const QList<int> recorded = step.bankers();
                                           bankers = NumberFilters::NumberEntry::of(QString::number(recorded.size()),
                                                                                    recorded);
                                       }
                                       const int groupSize = int(step.number(QStringLiteral("skzu")).value_or(0));
                                       apply(table, option, numbers, groupSize, bankers);
                                   },
                                   {}});
    }
}

void NumberFilterCommands::record(const NumberFilterOption &option, const QPoint &globalPosition)
{
    if (!m_templates)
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
    m_templates->record(step, globalPosition);
}

// ------------------------------------------------------------------ running

void NumberFilterCommands::run(const NumberFilterOption &option, const NumberFilters::NumberEntry &numbers,
                               int groupSize, const std::optional<NumberFilters::NumberEntry> &bankers)
{
    if (m_window.lease().isNull())
        return;
    BusyCursor busy;
    apply(m_window.lease().table(), option, numbers, groupSize, bankers);
    refreshAfter(option);
}

void NumberFilterCommands::apply(CombinationTable &table, const NumberFilterOption &option,
                                 const NumberFilters::NumberEntry &numbers, int groupSize,
                                 const std::optional<NumberFilters::NumberEntry> &bankers)
{
    switch (option.kind) {
    case NumberFilterKind::Relation:
        NumberFilters::relation(table, option.mode, numbers, captionOf(option), m_frame.marksOnly);
        break;
    case NumberFilterKind::Group: {
        NumberFilters::GroupInputs inputs;
        inputs.kept = option.mode == 1;
        inputs.numbers = numbers;
        inputs.groupSize = groupSize;
        inputs.bankers = bankers.value_or(m_bankers);
        inputs.caption = captionOf(option);
        inputs.marksOnly = m_frame.marksOnly;
        NumberFilters::group(table, inputs);
        break;
    }
    case NumberFilterKind::History:
        NumberFilters::historyMatch(table, NumberFilters::drawsOf(m_services.session.history()),
                                    {numbers.countText, option.shared, captionOf(option), m_frame.marksOnly});
        break;
    case NumberFilterKind::TemplateExclusion: {
        const QString name = WorkbenchCommands::templateTableOf(!m_window.ballSet().hasBlue);
        if (m_services.store.exists(name))
            if (const std::shared_ptr<const CombinationTable> templ = m_services.store.read(name))
                NumberFilters::excludeTemplate(table, *templ);
        break;
    }
    }
}

void NumberFilterCommands::refreshAfter(const NumberFilterOption &option)
{
    const bool fullTicket = m_window.ballSet().hasBlue;
    if (option.kind == NumberFilterKind::History) {
        // "历史同6过滤" and "历史同4过滤" show the best share in an untitled column.
        m_window.refreshSurvivors(fullTicket && (option.shared == 6 || option.shared == 4), QString());
        return;
    }
    m_window.refreshSurvivors();
    if (option.kind != NumberFilterKind::TemplateExclusion)
        return;
    QStringList headers{QStringLiteral("号码索引")};
    for (int k = 1; k <= 6; ++k)
        headers << (fullTicket ? QStringLiteral("红%1").arg(k) : QStringLiteral("%1位").arg(k));
    if (fullTicket)
        headers << QStringLiteral("蓝球");
    headers << QStringLiteral("选择");
    m_window.gridModel()->setMarkColumn(true);
    m_window.gridModel()->setHeaderTexts(headers);
    m_window.setColumnWidths();
    m_window.setWindowTitle(TemplateCaption.arg(m_window.lease().table().survivorCount()));
}
