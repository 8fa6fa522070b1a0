#pragma once

#include "app/NumberPrompt.h"
#include "workbench/CombinationBallSet.h"

#include <QList>
#include <QString>
#include <optional>

// The options of the frame "红球超级过滤" (full tickets) / "超级过滤" (red-only,
// and the seven-red compound windows) and what each runs, as data per ball
// set: the same filter kind takes other control names, captions, step codes,
// dialog texts and ways of answering in each ball set.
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
    bool zeroSearchesEveryDraw = false;   // history: a count of 0 searches every draw (else none)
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

    // The group dialog: a count below this gets "请输入一个正数" (none: no such rule).
    std::optional<double> groupPositiveBelow;
    // How the group size is read: rounded before its range is checked, or after.
    NumberPrompt::Read groupSizeRead = NumberPrompt::Read::Int16;
    bool asksBankers = true;
    // A ball number typed twice is counted once.
    bool duplicateCountedOnce = false;

    // How every dialog of the frame answers (the six-red workbench windows'
    // ways unless said): the complaints' icon, whether blanks leave like an
    // empty answer, whether the complaints on the group and history counts
    // offer Cancel (which leaves), and whether a ball number that is no
    // number (or beyond 16 bits) leaves without a word.
    Dialogs::Icon complaintIcon = Dialogs::Icon::None;
    bool blankLeaves = false;
    bool countMessagesCancel = true;
    bool noNumberLeaves = false;

    // The filters only mark rows: no reasons, no values, no template steps.
    bool marksOnly = false;
    // The commands take the presses of the options themselves (any mouse
    // press runs, the right one records a template step, the option turns
    // blue, the busy pointer shows from the press on); otherwise the window
    // hands the presses over and marks its options itself.
    bool takesPresses = true;

    const NumberFilterOption *option(const QString &name) const;
    // The option a template step of this code replays (codes 4..7, 10..15);
    // nullptr for any other code or one the frame lacks.
    const NumberFilterOption *optionOfStep(int stepCode) const;
    GroupDialogTexts groupTexts(const NumberFilterOption &option) const;

    // The frame of a ball set; `withTemplateExclusion` false leaves Option43
    // out (the group-template windows, whose own table is the template). Seven
    // reds give the compound windows' frame, which has no template exclusion.
    static NumberFilterFrame of(CombinationBallSet ballSet, bool withTemplateExclusion);
    static NumberFilterFrame sevenReds();
};
