/*
 * Builds, per ball set, the table of filter options and the dialog settings that go with them.
 * of() chooses between three layouts: seven reds go straight to sevenReds(), which lists its own
 * options, while tickets with a blue and red-only tickets start from the shared helpers and then
 * add their own rows. A finished frame is a plain value that is queried afterwards: option() finds
 * a row by control name, optionOfStep() by recorded step code, and groupTexts() words the group
 * dialog for a row.
 */
#include "workbench/filters/NumberFilterRegistry.h"

#include "platform/InputMessages.h"

namespace {

const QString RelationExplanation = QStringLiteral(
    "相生表示所选的若干个号码单独出现的时候全部过滤掉，只有全部出现的时候才保留；相克表示所选号码全部同时出现的时候将过滤掉。");

QString countPromptOf(int maxCount)
{
    // The arg call binds to the second literal alone, before the two are joined, so a placeholder
    // added to the explanation would not be filled in.
    return RelationExplanation + QStringLiteral("请输入相生/相克数字的数目，大小必须在1~%1之间。").arg(maxCount);
}

QString historyTip(int shared)
{
    return QStringLiteral("在指定期数内检索历史号码的基本号，每组有%1个号码与之相同则滤掉").arg(shared);
}

// The fourth value is the mode that RelationRule switches on: 0 drops rows holding all the
// numbers, 1 drops rows holding some but not all, 2 drops rows not holding all. With 3 and 8
// typed, a row holding only 3 is dropped by modes 1 and 2, and a row holding neither only by mode
// 2.
QList<NumberFilterOption> relationOptions()
{
    return {{NumberFilterKind::Relation, QStringLiteral("Option25(0)"), QStringLiteral("相克号过滤"), 0, 0, 10},
            {NumberFilterKind::Relation, QStringLiteral("Option25(1)"), QStringLiteral("相生号过滤"), 1, 0, 11},
            {NumberFilterKind::Relation, QStringLiteral("Option25(2)"), QStringLiteral("保留号过滤"), 2, 0, 12}};
}

NumberFilterOption templateOption()
{
    return {NumberFilterKind::TemplateExclusion, QStringLiteral("Option43"), QStringLiteral("组合模版同号滤"), 0, 0, 15};
}

NumberFilterOption history(const QString &name, const QString &caption, int shared, int code, bool longPrompt)
{
    // Filled by position, so a field inserted into NumberFilterOption shifts these values. The
    // last field is left out and stays false: a count of 0 searches no draws.
    return {NumberFilterKind::History, name, caption, 0, shared, code, longPrompt, historyTip(shared)};
}

} // namespace

// The name must match exactly, including "Optio37". The pointer leads into this frame's own list,
// so it is valid only while the frame lives and its options are unchanged.
const NumberFilterOption *NumberFilterFrame::option(const QString &name) const
{
    for (const NumberFilterOption &candidate : options)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

// Codes are distinct within the frames of() assembles itself, so the first hit is the only one.
// The seven-red options keep the default code 0, so codes 4..7 and 10..15 find nothing there.
const NumberFilterOption *NumberFilterFrame::optionOfStep(int stepCode) const
{
    for (const NumberFilterOption &candidate : options)
        if (candidate.stepCode == stepCode)
            return &candidate;
    return nullptr;
}

GroupDialogTexts NumberFilterFrame::groupTexts(const NumberFilterOption &option) const
{
    // The wording depends on the frame's caption as well as the mode: under a caption starting
    // with 红, a keeping option still gets the 相克 texts for count, size and numbers. Changing that
    // caption therefore changes these dialogs too.
    const bool redKept = !caption.startsWith(QStringLiteral("红")) && option.mode == 1;
    const bool kept = option.mode == 1;
    GroupDialogTexts texts;
    if (redKept) {
        texts.countPrompt = QStringLiteral("请输入保留数字的总数目，大小必须在1~9之间。");
        texts.countTitle = QStringLiteral("保留号码总个数");
        texts.sizePrompt = QStringLiteral("请输入保留数字的分组每组数目，大小必须在1~");
        texts.sizePromptTail = QStringLiteral(
            "之间。若组合的号码中含有设置个数以上的号码与相生数字中的相同，那么该组号码将被过保留，其余的讲被过滤掉");
        texts.sizeTitle = QStringLiteral("保留号码组个数");
        texts.numberWord = QStringLiteral("个保留数");
        texts.numberTitle = QStringLiteral("保留数输入");
        texts.bankerCountTitle = QStringLiteral("保留号码总个数");
    } else {
        texts.countPrompt = QStringLiteral("请输入相克数字的总数目，大小必须在1~9之间。");
        texts.countTitle = QStringLiteral("相克号码总个数");
        texts.sizePrompt = QStringLiteral("请输入相克数字的分组每组数目，大小必须在1~");
        texts.sizePromptTail =
            QStringLiteral("之间。若组合的号码中含有设置个数以上的号码与相克数字中的相同，那么该组号码将被过滤掉");
        texts.sizeTitle = QStringLiteral("相克号码组个数");
        texts.numberWord = QStringLiteral("个相克数");
        texts.numberTitle = QStringLiteral("相克数输入");
        texts.bankerCountTitle = QStringLiteral("相克号码总个数");
    }
    // The banker prompt, word and title follow the mode alone, unlike bankerCountTitle, which was
    // set with the branch above.
    const QString word = kept ? QStringLiteral("保留") : QStringLiteral("相克");
    texts.bankerCountPrompt = QStringLiteral("请输入%1数字的总胆数目（每一组生克号中都必须出现的数字个数），大小必须在0~6之间。如果没有胆则此处填0。").arg(word);
    texts.bankerWord = QStringLiteral("个%1胆").arg(word);
    texts.bankerTitle = QStringLiteral("%1胆输入").arg(word);
    return texts;
}

NumberFilterFrame NumberFilterFrame::of(CombinationBallSet ballSet, bool withTemplateExclusion)
{
    if (ballSet.redCount == 7)
        return sevenReds();
    // maxRelationCount and relationCountMessagesCancel have no default value, so each branch below
    // has to set both.
    NumberFilterFrame frame;
    frame.options = relationOptions();
    if (withTemplateExclusion)
        frame.options << templateOption();
    if (ballSet.hasBlue) {
        frame.caption = QStringLiteral("红球超级过滤");
        // Seven shared numbers are possible here because a matching blue adds one to the red
        // share: six reds and the blue make 7.
        frame.options << NumberFilterOption{NumberFilterKind::Group, QStringLiteral("Option35"),
                                            QStringLiteral("相克分组过滤"), 0, 0, 13}
                      << NumberFilterOption{NumberFilterKind::Group, QStringLiteral("Option44"),
                                            QStringLiteral("保留分组过滤"), 1, 0, 14}
                      << history(QStringLiteral("Option27"), QStringLiteral("历史同7过滤"), 7, 4, false)
                      << history(QStringLiteral("Option28"), QStringLiteral("历史同6过滤"), 6, 5, true)
                      << history(QStringLiteral("Option26"), QStringLiteral("历史同5过滤"), 5, 6, true)
                      << history(QStringLiteral("Optio37"), QStringLiteral("历史同4过滤"), 4, 7, true);
        frame.maxRelationCount = 7;
        frame.relationRangeMessage = QStringLiteral("请输入1~7的数字");
        // A count of 0 is "请输入一个正数" here, "请输入1~9之间的数字" in the red-only dialog.
        frame.groupPositiveBelow = 1;
        frame.relationCountMessagesCancel = true;
        frame.relationNumberHead = QStringLiteral("请输入红");
    } else {
        frame.caption = QStringLiteral("超级过滤");
        // History codes count down from the largest share of the frame, not by the share itself:
        // code 4 is a share of 7 with a blue but 6 here. A recorded code therefore has to be
        // looked up in the frame of its own ball set.
        frame.options << NumberFilterOption{NumberFilterKind::Group, QStringLiteral("Option31"),
                                            QStringLiteral("相克号分组过滤"), 0, 0, 13}
                      << NumberFilterOption{NumberFilterKind::Group, QStringLiteral("Option30"),
                                            QStringLiteral("保留号分组过滤"), 1, 0, 14}
                      << history(QStringLiteral("Option27"), QStringLiteral("历史同6号过滤"), 6, 4, false)
                      << history(QStringLiteral("Option28"), QStringLiteral("历史同5号过滤"), 5, 5, true)
                      << history(QStringLiteral("Option26"), QStringLiteral("历史同4号过滤"), 4, 6, true);
        frame.maxRelationCount = 6;
        frame.relationRangeMessage = InputMessages::outside(1, 6);
        // 0 is a set value, not the same as leaving the optional empty: -1 still gets the message
        // about a positive number, while 0 passes on to the range check.
        frame.groupPositiveBelow = 0;
        frame.relationCountMessagesCancel = false;
        frame.relationNumberHead = QStringLiteral("请输入第");
    }
    // Has to follow the branches, since the prompt quotes the maximum they set.
    frame.relationCountPrompt = countPromptOf(frame.maxRelationCount);
    return frame;
}

NumberFilterFrame NumberFilterFrame::sevenReds()
{
    NumberFilterFrame frame;
    frame.caption = QStringLiteral("超级过滤");
    // In the order the compound window lays them out; "保留号过滤" marks what
    // "相生号过滤" marks, and only "历史同6号滤" searches every draw for a 0.
    frame.options = {{NumberFilterKind::Relation, QStringLiteral("Option25(0)"), QStringLiteral("相克号过滤"), 0},
                     {NumberFilterKind::Relation, QStringLiteral("Option25(1)"), QStringLiteral("相生号过滤"), 1},
                     {NumberFilterKind::Relation, QStringLiteral("Option25(2)"), QStringLiteral("保留号过滤"), 1},
                     {NumberFilterKind::History, QStringLiteral("Option26"), QStringLiteral("历史同4号滤"), 0, 4},
                     {NumberFilterKind::History, QStringLiteral("Option27"), QStringLiteral("历史同6号滤"), 0, 6, 0,
                      false, QString(), true},
                     {NumberFilterKind::History, QStringLiteral("Option28"), QStringLiteral("历史同5号滤"), 0, 5},
                     {NumberFilterKind::Group, QStringLiteral("Option30"), QStringLiteral("保留号分组过滤"), 1},
                     {NumberFilterKind::Group, QStringLiteral("Option31"), QStringLiteral("相克号分组过滤"), 0}};
    frame.maxRelationCount = 7;
    frame.relationCountPrompt = countPromptOf(frame.maxRelationCount);
    frame.relationRangeMessage = InputMessages::outside(1, 7);
    frame.relationCountMessagesCancel = false;
    frame.relationNumberHead = QStringLiteral("请输入第");
    // The group size's range is checked on the number as typed, then it is rounded.
    frame.groupSizeRead = NumberPrompt::Read::Number;
    // An empty banker list gives group() a banker mask of 0, which no row lacks, so reaching the
    // group size decides alone.
    frame.asksBankers = false;
    // group() weighs a repeated number by how often it is listed, so repeats must be gone before
    // it runs. With 5 listed twice and a group size of 2, a row holding just 5 would count 2 and
    // reach it; listed once, it counts 1.
    frame.duplicateCountedOnce = true;
    frame.complaintIcon = Dialogs::Icon::Warning;
    frame.blankLeaves = true;
    frame.countMessagesCancel = false;
    frame.noNumberLeaves = true;
    // In this mode relation(), group() and historyMatch() still save an undo point, but return
    // once the rows are marked, before writing a reason, and count only rows that were still in.
    frame.marksOnly = true;
    frame.takesPresses = false;
    return frame;
}
