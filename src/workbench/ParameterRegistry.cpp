/*
 * Describes the filter panels of the two six-red ball sets as constant tables and answers lookups
 * on them by parameter, option button or box name. Short literal rows are turned into ParameterRow
 * and IntegratedChoice lists, which a private constructor moves into one registry per ball set,
 * built on first use and unchanged afterwards. The pointers the lookups return therefore stay
 * valid as long as the registry does. The custom interval is kept out of both row lists, and the
 * lookups try it last.
 */
#include "workbench/ParameterRegistry.h"

namespace {

using P = Parameter;
// Subscripted by BoxRole, so the order is Low, High, Count, Values. A row with Own has its box
// array to itself.
constexpr std::array<int, 4> Own = {0, 1, 2, 3};
// SharedRed and SharedAll split one array of eight boxes between two rows without overlap. In the
// full-ticket panel WeightedSum has Text2(0), (1), (4) and (5), and RedBlueSum has Text2(2), (3),
// (6) and (7).
constexpr std::array<int, 4> SharedRed = {0, 1, 4, 5};
constexpr std::array<int, 4> SharedAll = {2, 3, 6, 7};

// One table line as plain literals, filled by position. Several neighbouring members are all const
// char *, so two texts in the wrong order still compile; keep the order of the members and of the
// table columns in step.
struct RowData
{
    Parameter parameter;
    const char *option;
    const char *caption;
    const char *boxArray;
    std::array<int, 4> boxIndex;
    const char *low;
    const char *high;
    const char *count;
    const char *field;
    int periodList;
    ParameterGroup group;
    KeyRule keyRule;
};

// Captions are decoded as UTF-8 because they hold Chinese text; the other texts are plain ASCII
// control and column names. The values follow the member order of ParameterRow, and the closing
// empty string is the mask, so each row built here has plain boxes.
QList<ParameterRow> rowsOf(std::initializer_list<RowData> entries)
{
    QList<ParameterRow> rows;
    for (const RowData &s : entries)
        rows.append({s.parameter, QString::fromLatin1(s.option), QString::fromUtf8(s.caption),
                     QString::fromLatin1(s.boxArray), s.boxIndex, QString::fromLatin1(s.low),
                     QString::fromLatin1(s.high), QString::fromLatin1(s.count), QString::fromLatin1(s.field),
                     s.periodList, s.group, s.keyRule, QString()});
    return rows;
}

// The caption comes before the option here, the reverse of RowData, and the compiler cannot notice
// a swap.
struct ChoiceData
{
    const char *caption;
    const char *option;
};

// An entry's place in the list becomes its index k, the k of Check1(k), so inserting or moving an
// entry renumbers the tick boxes after it. `uncounted` is the index of the one choice left out of
// the tolerance; -1 matches no index, so every choice counts.
QList<IntegratedChoice> choicesOf(std::initializer_list<ChoiceData> entries, int uncounted)
{
    QList<IntegratedChoice> choices;
    int k = 0;
    for (const ChoiceData &s : entries) {
        choices.append({k, QString::fromUtf8(s.caption), QString::fromLatin1(s.option), k != uncounted});
        ++k;
    }
    return choices;
}

constexpr ParameterGroup Red = ParameterGroup::Red;
constexpr ParameterGroup All = ParameterGroup::AllBalls;
// Free goes to the last rows of each table. SameTailCount has a different rule in the two sets:
// Value for full tickets, Free for red-only.
constexpr KeyRule Value = KeyRule::Value;
constexpr KeyRule Free = KeyRule::Free;

} // namespace

// The role picks the subscript, not its own ordinal: for RedBlueSum, Count is boxIndex[2] = 6,
// which gives "Text2(6)". Always build box names this way, since the number differs between rows
// that share an array.
QString ParameterRow::boxName(BoxRole role) const
{
    return QStringLiteral("%1(%2)").arg(boxArray).arg(index(role));
}

// Private, so that the two tables below are the only sources of registries. The lists are taken by
// value and moved in, and no method changes them later, which the row pointers handed out rely on.
ParameterRegistry::ParameterRegistry(QList<ParameterRow> rows, QList<IntegratedChoice> choices,
                                     QList<ParameterFrame> frames, int periodLists)
    : m_rows(std::move(rows)), m_choices(std::move(choices)), m_frames(std::move(frames)), m_periodLists(periodLists)
{
}

// The 31 rows use the period lists 0 to 19 and 21 to 31, leaving 20 free for the list that serves
// all parameters, hence a count of 32. The last rows do not take their lists in order: OmissionSum
// has 30 and OddSum 27. The tick boxes follow an order of their own too, with Option12 tenth among
// the rows but at index 18 there. The uncounted index 31 is "自定区间", the last of the 32 choices;
// adding a choice before it means raising that number.
const ParameterRegistry &ParameterRegistry::fullTicket()
{
    static const ParameterRegistry registry(
        rowsOf({
            {P::WeightedSum, "Option23", "各码数和", "Text2", SharedRed, "0", "999", "20", "Znum", 0, Red, Value},
            {P::SumUnitsDigit, "Option3", "各码和个位", "Text3", Own, "0", "9", "3", "Sumgwnum", 1, Red, Value},
            {P::ConsecutiveCount, "Option2", "连号个数", "Text4", Own, "0", "9", "3", "Lxnum", 2, Red, Value},
            {P::EvenCount, "Option4", "偶数个数", "Text5", SharedRed, "0", "9", "3", "Onum", 3, Red, Value},
            {P::BigCount, "Option5", "大数个数", "Text6", SharedRed, "0", "9", "3", "Mornum", 4, Red, Value},
            {P::BigUnitsCount, "Option8", "个位大数", "Text7", Own, "0", "9", "3", "Bignum", 5, Red, Value},
            {P::Zone1Count, "Option9", "01~11区间", "Text8", Own, "0", "9", "3", "Qnum0", 6, Red, Value},
            {P::Zone2Count, "Option10", "12~22区间", "Text9", Own, "0", "9", "3", "Qnum1", 7, Red, Value},
            {P::Zone3Count, "Option11", "23~33区间", "Text10", Own, "0", "9", "3", "Qnum2", 8, Red, Value},
            {P::Div3Count, "Option12", "3整除个数", "Text11", Own, "0", "9", "3", "Qnum3", 9, Red, Value},
            {P::Position1, "Option13", "红1位", "Text12", Own, "0", "99", "6", "fig1", 10, Red, Value},
            {P::Position2, "Option14", "红2位", "Text13", Own, "0", "99", "6", "fig2", 11, Red, Value},
            {P::Position3, "Option15", "红3位", "Text14", Own, "0", "99", "6", "fig3", 12, Red, Value},
            {P::Position4, "Option16", "红4位", "Text15", Own, "0", "99", "6", "fig4", 13, Red, Value},
            {P::Position5, "Option17", "红5位", "Text16", Own, "0", "99", "6", "fig5", 14, Red, Value},
            {P::Position6, "Option18", "红6位", "Text17", Own, "0", "99", "6", "fig6", 15, Red, Value},
            {P::BluePosition, "Option19", "蓝球", "Text18", Own, "0", "99", "6", "fig7", 16, All, Value},
            {P::MaxGap, "Option6", "最大差值", "Text19", Own, "0", "99", "5", "Mxzounum", 17, Red, Value},
            {P::FirstLastSpan, "Option7", "首尾差值", "Text20", Own, "0", "99", "5", "Apzounum", 18, Red, Value},
            {P::RepeatCount, "Option20", "重上期个数", "Text21", SharedRed, "0", "99", "3", "Cnum", 19, Red, Value},
            {P::AcValue, "Option24", "复杂度AC值", "Text22", Own, "0", "99", "5", "Fcodp", 21, Red, Value},
            {P::SameTailCount, "Option30", "个位同号数", "Text23", Own, "0", "99", "3", "Modenum", 22, Red, Value},
            {P::RedBlueSum, "Option33", "红蓝各位数和", "Text2", SharedAll, "0", "999", "20", "ZnumB", 23, All, Value},
            {P::RedBlueRepeatCount, "Option34", "红蓝重上期个", "Text21", SharedAll, "0", "99", "3", "CnumB", 24, All,
             Value},
            {P::RedBlueBigCount, "Option32", "红蓝大数个数", "Text6", SharedAll, "0", "9", "3", "MornumB", 25, All,
             Value},
            {P::RedBlueEvenCount, "Option31", "红蓝偶数个数", "Text5", SharedAll, "0", "9", "3", "OnumB", 26, All,
             Value},
            {P::OmissionSum, "Option38", "遗漏数和", "Text26", Own, "0", "99", "5", "Zynum", 30, Red, Free},
            {P::TailSum, "Option39", "个位数和", "Text25", Own, "0", "99", "5", "Zgnum", 29, Red, Free},
            {P::EvenSum, "Option40", "偶数之和", "Text24", Own, "0", "99", "10", "Zonum", 28, Red, Free},
            {P::OddSum, "Option41", "奇数之和", "Text27", Own, "0", "99", "10", "Zjnum", 27, Red, Free},
            {P::OmissionRange, "Option42", "遗漏极差", "Text28", Own, "0", "99", "5", "intYljz", 31, Red, Free},
        }),
        choicesOf({{"各码数和", "Option23"},   {"各码和个位", "Option3"},  {"连号个数", "Option2"},
                   {"偶数个数", "Option4"},    {"大数个数", "Option5"},    {"个位大数", "Option8"},
                   {"01~11区间", "Option9"},   {"12~22区间", "Option10"},  {"23~33区间", "Option11"},
                   {"第1位区间", "Option13"},  {"第2位区间", "Option14"},  {"第3位区间", "Option15"},
                   {"第4位区间", "Option16"},  {"第5位区间", "Option17"},  {"最大差值", "Option6"},
                   {"首尾差值", "Option7"},    {"重上期个数", "Option20"}, {"复杂度AC值", "Option24"},
                   {"3整除个数", "Option12"},  {"第6位区间", "Option18"},  {"蓝球区间", "Option19"},
                   {"个位同号数", "Option30"}, {"红蓝偶数", "Option31"},   {"红蓝大数", "Option32"},
                   {"红蓝重上期", "Option34"}, {"红蓝各数和", "Option33"}, {"奇数之和", "Option41"},
                   {"偶数之和", "Option40"},   {"个位数和", "Option39"},   {"遗漏数和", "Option38"},
                   {"遗漏极差", "Option42"},   {"自定区间", "Option66"}},
                  31),
        {{Red, QStringLiteral("红球参数整合"), QStringLiteral("Frame10"), QStringLiteral("Frame11")},
         {All, QStringLiteral("全体球（红+蓝球）参数"), QStringLiteral("Frame12"), QStringLiteral("Frame13")}},
        32);
    return registry;
}

// Many control names recur here with another meaning: Option33 is EvenSum, not RedBlueSum, and
// Frame10 is the list frame, not the range frame. No row shares its box array, so all use Own. The
// 29 rows take the period lists 0 to 19 and 21 to 29, again skipping 20, which makes 30 lists.
// "自定区间" stands at index 21 and counts towards the tolerance like the others, since -1 excludes
// none.
const ParameterRegistry &ParameterRegistry::redOnly()
{
    static const ParameterRegistry registry(
        rowsOf({
            {P::WeightedSum, "Option23", "各位数和", "Text2", Own, "0", "999", "20", "Znum", 0, Red, Value},
            {P::SumUnitsDigit, "Option3", "各位和个位", "Text3", Own, "0", "9", "3", "Sumgwnum", 1, Red, Value},
            {P::ConsecutiveCount, "Option2", "连号个数", "Text4", Own, "0", "9", "3", "Lxnum", 2, Red, Value},
            {P::EvenCount, "Option4", "偶数个数", "Text5", Own, "0", "9", "3", "Onum", 3, Red, Value},
            {P::BigCount, "Option5", "大数个数", "Text6", Own, "0", "9", "3", "Mornum", 4, Red, Value},
            {P::BigUnitsCount, "Option8", "个位大数", "Text7", Own, "0", "9", "3", "Bignum", 5, Red, Value},
            {P::Zone1Count, "Option9", "01~11区间", "Text8", Own, "0", "9", "3", "Qnum0", 6, Red, Value},
            {P::Zone2Count, "Option10", "12~22区间", "Text9", Own, "0", "9", "3", "Qnum1", 7, Red, Value},
            {P::Zone3Count, "Option11", "23~33区间", "Text10", Own, "0", "9", "2", "Qnum2", 8, Red, Value},
            {P::Div3Count, "Option12", "3整除个数", "Text11", Own, "0", "9", "3", "Qnum3", 9, Red, Value},
            {P::Position1, "Option13", "第1位", "Text12", Own, "0", "99", "5", "fig1", 10, Red, Value},
            {P::Position2, "Option14", "第2位", "Text13", Own, "0", "99", "5", "fig2", 11, Red, Value},
            {P::Position3, "Option15", "第3位", "Text14", Own, "0", "99", "5", "fig3", 12, Red, Value},
            {P::Position4, "Option16", "第4位", "Text15", Own, "0", "99", "5", "fig4", 13, Red, Value},
            {P::Position5, "Option17", "第5位", "Text16", Own, "0", "99", "5", "fig5", 14, Red, Value},
            {P::Position6, "Option18", "第6位", "Text17", Own, "0", "99", "5", "fig6", 15, Red, Value},
            {P::Div5Count, "Option19", "5整除个数", "Text18", Own, "0", "9", "0", "Qnum4", 16, Red, Value},
            {P::MaxGap, "Option6", "最大差值", "Text19", Own, "0", "99", "3", "Mxzounum", 17, Red, Value},
            {P::FirstLastSpan, "Option7", "首尾差值", "Text20", Own, "0", "99", "3", "Apzounum", 18, Red, Value},
            {P::RepeatCount, "Option20", "重上期个数", "Text21", Own, "0", "99", "3", "Cnum", 19, Red, Value},
            {P::AcValue, "Option24", "复杂度AC值", "Text22", Own, "0", "99", "3", "Fcodp", 21, Red, Value},
            {P::OmissionSum, "Option35", "遗漏数和", "Text26", Own, "0", "99", "3", "Zynum", 22, Red, Free},
            {P::TailSum, "Option34", "个位数和", "Text25", Own, "0", "99", "3", "Zgnum", 23, Red, Free},
            {P::EvenSum, "Option33", "偶数之和", "Text24", Own, "0", "99", "3", "Zonum", 24, Red, Free},
            {P::OddSum, "Option32", "奇数之和", "Text23", Own, "0", "99", "3", "Zjnum", 25, Red, Free},
            {P::OmissionRange, "Option38", "遗漏极差", "Text27", Own, "0", "99", "3", "intYljz", 26, Red, Free},
            {P::SmallSum, "Option39", "小数之和", "Text28", Own, "0", "99", "5", "XZnumB", 27, Red, Free},
            {P::BigSum, "Option40", "大数之和", "Text29", Own, "0", "99", "5", "DZnumB", 28, Red, Free},
            {P::SameTailCount, "Option41", "同尾个数", "Text30", Own, "0", "99", "5", "Modenum", 29, Red, Free},
        }),
        choicesOf({{"各位数和", "Option23"},  {"各位和个位", "Option3"}, {"连号个数", "Option2"},
                   {"偶数个数", "Option4"},   {"大数个数", "Option5"},   {"个位大数", "Option8"},
                   {"01~11区间", "Option9"},  {"12~22区间", "Option10"}, {"23~33区间", "Option11"},
                   {"第1位", "Option13"},     {"第2位", "Option14"},     {"第3位", "Option15"},
                   {"第4位", "Option16"},     {"第5位", "Option17"},     {"最大差值", "Option6"},
                   {"首尾差值", "Option7"},   {"重上期个数", "Option20"}, {"复杂度AC值", "Option24"},
                   {"3整除个数", "Option12"}, {"第6位", "Option18"},     {"5整除个数", "Option19"},
                   {"自定区间", "Option66"},  {"奇数之和", "Option32"},  {"偶数之和", "Option33"},
                   {"个位数和", "Option34"},  {"遗漏数和", "Option35"},  {"遗漏极差", "Option38"},
                   {"小数之和", "Option39"},  {"大数之和", "Option40"},  {"同尾个数", "Option41"}},
                  -1),
        {{Red, QString(), QStringLiteral("Frame9"), QStringLiteral("Frame10")}},
        30);
    return registry;
}

// Only hasBlue chooses the table; six reds are a precondition, which Q_ASSERT tests in debug
// builds alone.
const ParameterRegistry &ParameterRegistry::of(CombinationBallSet ballSet)
{
    Q_ASSERT(ballSet.redCount == 6);
    return ballSet.hasBlue ? fullTicket() : redOnly();
}

// The interval row is the same object for both ball sets. A parameter of the other set gives
// nullptr, as Div5Count does in the full-ticket registry, so callers must test the result.
const ParameterRow *ParameterRegistry::row(Parameter parameter) const
{
    for (const ParameterRow &row : m_rows)
        if (row.parameter == parameter)
            return &row;
    return parameter == Parameter::IntervalCount ? &intervalRow() : nullptr;
}

// The answer depends on the ball set: "Option19" finds BluePosition in one registry and Div5Count
// in the other.
const ParameterRow *ParameterRegistry::rowOfOption(const QString &option) const
{
    for (const ParameterRow &row : m_rows)
        if (row.option == option)
            return &row;
    return option == intervalRow().option ? &intervalRow() : nullptr;
}

// Compares whole box names, because the array name alone does not identify a row. In the
// full-ticket registry "Text2(6)" passes over WeightedSum, whose boxes are 0, 1, 4 and 5, and
// stops at RedBlueSum; in the red-only one it finds nothing.
const ParameterRow *ParameterRegistry::rowOfBox(const QString &boxName) const
{
    for (const ParameterRow &row : m_rows)
        for (BoxRole role : {BoxRole::Low, BoxRole::High, BoxRole::Count, BoxRole::Values})
            if (row.boxName(role) == boxName)
                return &row;
    const ParameterRow &interval = intervalRow();
    for (BoxRole role : {BoxRole::Low, BoxRole::High, BoxRole::Count, BoxRole::Values})
        if (interval.boxName(role) == boxName)
            return &interval;
    return nullptr;
}

// Count and Values are crossed here, so boxName(BoxRole::Count) gives "Text66(3)". Because the row
// is not in rows(), code that walks the rows, such as the period suggestions, does not touch its
// boxes.
const ParameterRow &ParameterRegistry::intervalRow()
{
    static const ParameterRow row{Parameter::IntervalCount,
                                  QStringLiteral("Option66"),
                                  QStringLiteral("自定区间"),
                                  QStringLiteral("Text66"),
                                  {0, 1, 3, 2},
                                  QStringLiteral("0"),
                                  QStringLiteral("9"),
                                  QStringLiteral("0"),
                                  QString(),
                                  -1,
                                  ParameterGroup::Red,
                                  KeyRule::Free,
                                  QString()};
    return row;
}

// The subtraction needs Position1 to Position6 to stay consecutive in the enum: Position4 lies 3
// after Position1 and gives 4. The blue is tested by name, so its own place in the enum does not
// matter.
int ParameterRegistry::positionOf(Parameter parameter)
{
    if (parameter == Parameter::BluePosition)
        return 7;
    if (parameter >= Parameter::Position1 && parameter <= Parameter::Position6)
        return int(parameter) - int(Parameter::Position1) + 1;
    return 0;
}

// Rows that share an array add it once, so the 31 full-ticket rows give 27 names and the 29
// red-only rows give 29. The interval's Text66 is not among them.
QStringList ParameterRegistry::boxArrays() const
{
    QStringList arrays;
    for (const ParameterRow &row : m_rows)
        if (!arrays.contains(row.boxArray))
            arrays.append(row.boxArray);
    return arrays;
}
