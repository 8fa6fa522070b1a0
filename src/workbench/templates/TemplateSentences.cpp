/*
 * Builds the sentence that describes one template step. of() turns the step's code into its table
 * entry and picks the wording by the entry's kind. For relation and group steps numberList() adds
 * the entered numbers and reports whether the list was closed, which decides if the group size
 * follows.
 */
#include "workbench/templates/TemplateSentences.h"
#include "platform/AltLetters.h"

#include "workbench/WorkbenchForm.h"
#include "workbench/templates/TemplateStepCodes.h"
#include "workbench/templates/TemplateStore.h"

#include <QRegularExpression>

namespace TemplateSentences {

namespace {

constexpr int Slots = 10;

QString stored(const TemplateStep &step, const QString &column)
{
    const QVariant value = step.value(column);
    return value.isNull() ? QString() : value.toString();
}


} // namespace

// With a count of 3 and slots 5, 12 and 20, the loop writes "5，12，" and the last append adds
// "20。". With a count of 12 the loop stops after the tenth slot and the list stays open.
std::pair<QString, bool> numberList(const TemplateStep &step, std::optional<qint64> count)
{
    const qint64 n = count.value_or(0);
    if (n <= 0)
        return {QString(), false};
    QString list;
    for (qint64 i = 0; i < std::min<qint64>(n - 1, Slots); ++i)
        list += QString::number(step.enteredNumber(int(i))) + QStringLiteral("，");
    if (n > Slots)
        return {list, false};
    list += QString::number(step.enteredNumber(int(n - 1))) + QStringLiteral("。");
    return {list, true};
}

QString of(const TemplateStep &step, const WorkbenchForm &form, const CaptionLookup &captionOf)
{
    const QString head = QStringLiteral("模板过滤第%1步，").arg(step.idx);
    const std::optional<int> code = step.code();
    const TemplateStepCode *entry = code ? TemplateStepCodes::find(form, *code) : nullptr;
    if (!entry)
        return head + QStringLiteral("代码%1不是本窗口的过滤功能").arg(step.codeText());
    // Returning here skips the caption lookup, which this wording does not use; the Integrated
    // case in the switch below only completes the enumeration.
    if (entry->kind == TemplateStepCode::Kind::Integrated)
        return head + QStringLiteral("使用“多参数整合过滤”功能，参数设置详见参数设置列表");

    QString caption = captionOf ? captionOf(entry->control) : QString();
    if (caption.isEmpty())
        caption = entry->caption;
    QString text = head + QStringLiteral("使用“") + captionWithoutAltLetter(caption) + QStringLiteral("”");
    switch (entry->kind) {
    case TemplateStepCode::Kind::InvertLast:
    case TemplateStepCode::Kind::InvertAll: return text + QStringLiteral("按钮功能");
    case TemplateStepCode::Kind::TemplateExclusion: return text + QStringLiteral("单选按钮功能");
    case TemplateStepCode::Kind::HistoryMatch:
        return text + QStringLiteral("单选按钮功能，检索期数为：") + stored(step, QStringLiteral("sknum"));
    case TemplateStepCode::Kind::Relation:
    case TemplateStepCode::Kind::Group: {
        // The total is shown as stored, while the list counts with its whole part: a stored real
        // 3.7 reads 3.7 but lists three numbers.
        text += QStringLiteral("单选按钮功能，总个数为：") + stored(step, QStringLiteral("sknum"))
                + QStringLiteral("，分别为：");
        const auto [list, closed] = numberList(step, step.number(QStringLiteral("sknum")));
        text += list;
        if (closed && entry->kind == TemplateStepCode::Kind::Group)
            text += QStringLiteral("分为：") + stored(step, QStringLiteral("skzu")) + QStringLiteral("个一组");
        return text;
    }
    case TemplateStepCode::Kind::Integrated: break;
    }
    return text;
}

} // namespace TemplateSentences
