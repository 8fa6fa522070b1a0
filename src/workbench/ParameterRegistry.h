#pragma once

#include "workbench/CombinationBallSet.h"

#include <QList>
#include <QString>
#include <array>

// What a parameter of the filter panel means. The same control name stands
// for different parameters in the two ball sets (Option19 is the blue in the
// full-ticket panel and the count of numbers divisible by five in the
// red-only one), so code names a parameter by its meaning and asks the
// registry of the window's ball set for its controls.
enum class Parameter : quint8 {
    WeightedSum,          // 各码数和 / 各位数和
    SumUnitsDigit,        // 各码和个位
    ConsecutiveCount,     // 连号个数
    EvenCount,            // 偶数个数
    BigCount,             // 大数个数
    BigUnitsCount,        // 个位大数
    Zone1Count,           // 01~11区间
    Zone2Count,           // 12~22区间
    Zone3Count,           // 23~33区间
    Div3Count,            // 3整除个数
    Position1,            // 红1位 / 第1位
    Position2,
    Position3,
    Position4,
    Position5,
    Position6,
    BluePosition,         // 蓝球 (full tickets)
    Div5Count,            // 5整除个数 (red-only)
    MaxGap,               // 最大差值
    FirstLastSpan,        // 首尾差值
    RepeatCount,          // 重上期个数
    AcValue,              // 复杂度AC值
    SameTailCount,        // 个位同号数 / 同尾个数
    RedBlueSum,           // 红蓝各位数和
    RedBlueRepeatCount,   // 红蓝重上期个
    RedBlueBigCount,      // 红蓝大数个数
    RedBlueEvenCount,     // 红蓝偶数个数
    OmissionSum,          // 遗漏数和
    TailSum,              // 个位数和
    EvenSum,              // 偶数之和
    OddSum,               // 奇数之和
    OmissionRange,        // 遗漏极差
    SmallSum,             // 小数之和 (red-only)
    BigSum,               // 大数之和 (red-only)
    IntervalCount,        // 自定区间 / 指定号码
};

// The four boxes of a parameter row.
enum class BoxRole { Low, High, Count, Values };

// Which frame of the panel a row stands in: the red parameters, or the
// parameters over all seven balls and the blue position.
enum class ParameterGroup { Red, AllBalls };

// What the player may type into a row's boxes: digits, "." and blanks, or anything.
enum class KeyRule { Value, Free };

// One parameter row of the filter panel, with the design state of its boxes.
struct ParameterRow
{
    Parameter parameter;
    QString option;                 // the filter's option button, "Option10"
    QString caption;                // its caption, "12~22区间"
    QString boxArray;               // "Text9"; Text2, Text5, Text6 and Text21 serve two rows
    std::array<int, 4> boxIndex;    // by BoxRole: {0, 1, 2, 3}, or {0, 1, 4, 5} / {2, 3, 6, 7}
    QString lowDefault;
    QString highDefault;
    QString countDefault;           // the values box is empty in the design
    QString historyField;           // the column of the draw history that suggests values
    int periodList;                 // k of Combo1(k)
    ParameterGroup group = ParameterGroup::Red;
    KeyRule keyRule = KeyRule::Value;
    QString mask;                   // a masked edit box's mask; empty for a plain box

    int index(BoxRole role) const { return boxIndex[size_t(role)]; }
    // "Text9(3)"
    QString boxName(BoxRole role) const;
};

// A tick box Check1(k) of the integrated filter and the filter it runs.
struct IntegratedChoice
{
    int index;
    QString caption;
    QString option;   // the option button whose filter it runs in counting mode
    bool counted;     // counts towards the tolerance ("自定区间" does not in the full-ticket panel)
};

// A frame of parameter rows: its caption, and the names of its two inner
// frames (the bounds, and the counts with their lists, which cover the bounds
// in the listed-values mode).
struct ParameterFrame
{
    ParameterGroup group;
    QString caption;
    QString rangeFrame;
    QString listFrame;
};

// The filter panel of one ball set as data, keyed by meaning: for every
// parameter its option button, caption, boxes and their design texts, the
// history column behind its suggestions and its period list; the integrated
// filter's tick boxes; the frames.
class ParameterRegistry
{
public:
    static const ParameterRegistry &fullTicket();
    static const ParameterRegistry &redOnly();
    // The registry of a six-red ball set, with or without blue.
    static const ParameterRegistry &of(CombinationBallSet ballSet);

    // In the order in which the panel set-up fills them.
    const QList<ParameterRow> &rows() const { return m_rows; }
    // nullptr when the ball set has no such parameter. The custom interval's
    // row (below) is found too, though it stands in no frame of rows.
    const ParameterRow *row(Parameter parameter) const;
    const ParameterRow *rowOfOption(const QString &option) const;
    // The row that owns a box such as "Text2(6)".
    const ParameterRow *rowOfBox(const QString &boxName) const;

    const QList<IntegratedChoice> &integratedChoices() const { return m_choices; }
    const QList<ParameterFrame> &frames() const { return m_frames; }

    // The period lists are Combo1(0)..Combo1(count - 1); Combo1(20) serves
    // every parameter at once.
    int periodListCount() const { return m_periodLists; }
    static constexpr int AllParametersPeriodList = 20;

    // The position a position filter tests: 1..6 for Position1..Position6, 7
    // for the blue; 0 for every other parameter.
    static int positionOf(Parameter parameter);

    // The box arrays in the order they first appear.
    QStringList boxArrays() const;

    // The custom interval "自定区间" (Option66), the same in both panels: its
    // count range is Low Text66(0) and High Text66(1); the interval's lower
    // bound L is Text66(3) (the Count role) and its upper bound U Text66(2)
    // (the Values role); the number set is TxtZdqj. It has no history column
    // and no period list (-1): the load keeps the design texts.
    static const ParameterRow &intervalRow();
    static inline const QString IntervalSetBox = QStringLiteral("TxtZdqj");

private:
    ParameterRegistry(QList<ParameterRow> rows, QList<IntegratedChoice> choices, QList<ParameterFrame> frames,
                      int periodLists);

    QList<ParameterRow> m_rows;
    QList<IntegratedChoice> m_choices;
    QList<ParameterFrame> m_frames;
    int m_periodLists;
};
