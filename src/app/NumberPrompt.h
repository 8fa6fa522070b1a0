#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <limits>
#include <optional>

class QWidget;

// A number the answer must lie in, and what a box says of one that does not.
struct NumberRule
{
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    QString complaint;
};

// One input box that asks for a number, as every number question of the
// program runs: the box, the answer read, the rules checked in order, a
// complaint under "输入错误" with the prompt's buttons and icon, and the box
// again. What differs between the questions is data:
//
//     NumberPrompt prompt{QStringLiteral("请输入…期数"), QStringLiteral("历史过滤"), QStringLiteral("1520")};
//     prompt.rules = {{0, NumberRule().high, InputMessages::NotPositive}};
//     prompt.buttons = Dialogs::Ok | Dialogs::Cancel;
//     prompt.cancelLeaves = true;
//     if (const std::optional<NumberPrompt::Answer> answer = prompt.ask(parent))
//         use(answer->value, answer->text);
struct NumberPrompt
{
    enum class Read {
        Number,   // the whole answer is one number (TextNumbers::strict)
        Int16,    // that number rounded half to even into 16 bits
    };
    struct Answer
    {
        double value = 0;   // as read (rounded in the 16-bit read)
        QString text;       // as typed
    };
    enum class Outcome { Answered, Left, Refused };

    QString prompt;
    QString title;
    QString proposal;
    Read read = Read::Number;
    // An answer of blanks only leaves as an empty one does; otherwise it is
    // no number.
    bool blankLeaves = false;
    // A value read as 0 leaves before any rule.
    bool zeroLeaves = false;
    // An answer that is no number leaves without a complaint (in the 16-bit
    // read, one that does not fit too); otherwise "请输入数字" is said, and a
    // number that does not fit 16 bits breaks the last rule.
    bool noNumberLeaves = false;
    // Checked in order; the first one broken is the complaint.
    QList<NumberRule> rules;
    Dialogs::Buttons buttons = Dialogs::Ok;
    Dialogs::Icon icon = Dialogs::Icon::None;
    // Anything but OK on a complaint leaves; otherwise the box comes again
    // whatever the player pressed.
    bool cancelLeaves = false;

    // Asks until the answer passes; nullopt when the player left.
    std::optional<Answer> ask(QWidget *parent) const;
    // One box and at most one complaint: Refused when the answer was
    // complained of and the player did not leave on it (a caller that starts
    // a longer dialog again then does so).
    Outcome askOnce(QWidget *parent, Answer &answer) const;
};
