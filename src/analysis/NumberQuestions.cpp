#include "analysis/NumberQuestions.h"

#include "app/NumberPrompt.h"
#include "platform/InputMessages.h"

#include <QString>

namespace {

// "历史次数检索": a count of draws or an issue; a refusal offers Cancel, which leaves.
NumberPrompt historyPrompt(const QString &prompt, int drawCount)
{
    NumberPrompt question{prompt, QStringLiteral("历史次数检索"), QString::number(drawCount)};
    question.rules = {{0, NumberRule().high, InputMessages::NotPositive}};
    question.buttons = Dialogs::Ok | Dialogs::Cancel;
    question.cancelLeaves = true;
    return question;
}

} // namespace

std::optional<double> NumberQuestions::latestDraws(QWidget *parent, int drawCount)
{
    const std::optional<NumberPrompt::Answer> answer =
        historyPrompt(QStringLiteral("检索指定历史阶段各位上的各个号码出现的次数。请输入过滤检索历史号码的期数，"
                                     "所填数字表示最近前若干期，缺省将检索所有期。检索后的统计值将作为本表格的"
                                     "“出现次数”统计项的相应项目。"),
                      drawCount)
            .ask(parent);
    return answer ? std::optional<double>(answer->value) : std::nullopt;
}

std::optional<double> NumberQuestions::omissionIssue(QWidget *parent, int drawCount)
{
    const std::optional<NumberPrompt::Answer> answer =
        historyPrompt(QStringLiteral("检索指定历史期号的遗漏期数。请输入过滤检索历史期号。"), drawCount).ask(parent);
    // Exactly "0" leaves too.
    if (!answer || answer->text == QLatin1String("0"))
        return std::nullopt;
    return answer->value;
}

std::optional<int> NumberQuestions::coOccurrenceNumber(QWidget *parent, int redMax)
{
    NumberPrompt question{QStringLiteral("请输入其中的1个相关数,然后与剩余2个组成相关列表"),
                          QStringLiteral("相关数输入")};
    // Cancel and an empty box leave, as 0 does; a refusal asks again whatever was pressed.
    question.read = NumberPrompt::Read::Int16;
    question.blankLeaves = true;
    question.zeroLeaves = true;
    question.rules = {{1, double(redMax), InputMessages::outside(1, redMax)}};
    question.buttons = Dialogs::Ok | Dialogs::Cancel;
    const std::optional<NumberPrompt::Answer> answer = question.ask(parent);
    return answer ? std::optional<int>(int(answer->value)) : std::nullopt;
}
