#include "app/NumberPrompt.h"

#include "data/TextNumbers.h"
#include "platform/InputMessages.h"

NumberPrompt::Outcome NumberPrompt::askOnce(QWidget *parent, Answer &answer) const
{
    const std::optional<QString> typed = Dialogs::instance().input(parent, prompt, title, proposal);
    if (!typed || typed->isEmpty() || (blankLeaves && typed->trimmed().isEmpty()))
        return Outcome::Left;
    QString complaint;
    std::optional<double> value = TextNumbers::strict(*typed);
    if (value && read == Read::Int16) {
        const std::optional<int16_t> whole = TextNumbers::toInt16(*value);
        if (whole)
            value = *whole;
        else if (noNumberLeaves)
            return Outcome::Left;
        else
            complaint = rules.isEmpty() ? InputMessages::NotANumber : rules.last().complaint;
    }
    if (!value) {
        if (noNumberLeaves)
            return Outcome::Left;
        complaint = InputMessages::NotANumber;
    } else if (complaint.isEmpty()) {
        if (zeroLeaves && *value == 0)
            return Outcome::Left;
        for (const NumberRule &rule : rules)
            if (*value < rule.low || *value > rule.high) {
                complaint = rule.complaint;
                break;
            }
    }
    if (complaint.isEmpty()) {
        answer = {*value, *typed};
        return Outcome::Answered;
    }
    const Dialogs::Button pressed = Dialogs::instance().message(parent, complaint, InputMessages::Title, buttons, icon);
    return cancelLeaves && pressed != Dialogs::Ok ? Outcome::Left : Outcome::Refused;
}

std::optional<NumberPrompt::Answer> NumberPrompt::ask(QWidget *parent) const
{
    for (;;) {
        Answer answer;
        switch (askOnce(parent, answer)) {
        case Outcome::Answered: return answer;
        case Outcome::Left: return std::nullopt;
        case Outcome::Refused: break;
        }
    }
}
