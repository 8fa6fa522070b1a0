#pragma once

#include "workbench/CombinationBallSet.h"

#include <QList>
#include <QString>

// The options of the frame "红球超级过滤" (full tickets) / "超级过滤" (red-only)
// and what each runs, as data per ball set: the same filter kind takes other
// control names, captions, step codes and dialog texts in the two ball sets.
enum class NumberFilterKind { Relation, TemplateExclusion, Group, History };

struct NumberFilterOption
{
    NumberFilterKind kind;
    QString name;        // "Option25(0)", "Optio37"
    QString caption;     // "相克号过滤", "历史同4过滤"
    int mode = 0;        // relation: the Option25 index; group: 1 kept, 0 exclusive
    int shared = 0;      // history: N
    int stepCode = 0;    // intCmdnb of a recorded step
    bool longPrompt = true;   // history: the prompt that warns of the time it takes
    QString toolTip;
};

// The texts of a number-group dialog.
struct GroupDialogTexts
{
    QString countPrompt, countTitle;
    QString sizePrompt, sizeTitle;   // the prompt: head + count as typed + tail
    QString sizePromptTail;
    QString numberWord, numberTitle; // "请输入第" k numberWord
    QString bankerCountPrompt, bankerCountTitle;
    QString bankerWord, bankerTitle;
    double positiveBelow;            // a count below this gets "请输入一个正数"
};

struct NumberFilterFrame
{
    QString caption;                 // "红球超级过滤" / "超级过滤"
    QList<NumberFilterOption> options;
    // The relation dialog: counts 1..maxRelationCount.
    int maxRelationCount;
    QString relationCountPrompt;
    QString relationRangeMessage;
    bool relationCountMessagesCancel;   // full tickets offer Cancel on the count's messages
    QString relationNumberHead;         // "请输入红" / "请输入第"

    const NumberFilterOption *option(const QString &name) const;
    // The option a template step of this code replays (codes 4..7, 10..15);
    // nullptr for any other code or one the frame lacks.
    const NumberFilterOption *optionOfStep(int stepCode) const;
    GroupDialogTexts groupTexts(const NumberFilterOption &option) const;

    // The frame of a ball set; `withTemplateExclusion` false leaves Option43
    // out (the group-template windows, whose own table is the template).
    static NumberFilterFrame of(CombinationBallSet ballSet, bool withTemplateExclusion);
};
