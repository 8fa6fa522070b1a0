#pragma once

#include "workbench/ParameterRegistry.h"
#include "workbench/filters/FilterRegistry.h"

#include <QList>
#include <QString>

// One line of the compound panel's parameter-range column and the filter it
// runs: tick box Check1(k) of the integrated filter, the low and high box,
// the option button in the frame of parameter filters.
struct CompoundParameterRow
{
    Parameter parameter;
    int checkIndex;              // k of Check1(k)
    QString checkCaption;        // "11~20区间："
    QString option;              // "Option10"
    QString caption;             // "11~20区间": the option and grid column 8
    QString boxArray;            // "Text9"
    int lowIndex = 0;            // Text11(3) is the low box of "41以上"
    int highIndex = 1;
    QString lowDefault;
    QString highDefault;
    int position = 0;            // 1..7 for a position filter (compares fig k, writes no canshu)
    FilterEntry filter;          // the parameter and the protocol's hooks (none for a position)

    QString lowBox() const { return QStringLiteral("%1(%2)").arg(boxArray).arg(lowIndex); }
    QString highBox() const { return QStringLiteral("%1(%2)").arg(boxArray).arg(highIndex); }
    QString checkBox() const { return QStringLiteral("Check1(%1)").arg(checkIndex); }
    bool isPosition() const { return position > 0; }
};

// The compound panel as data, keyed by meaning: the same control names stand
// for other filters than in the six-red panels (Option10 is "11~20区间" here).
class CompoundParameterRegistry
{
public:
    static const CompoundParameterRegistry &instance();

    // Top to bottom as the column shows them.
    const QList<CompoundParameterRow> &rows() const { return m_rows; }
    const CompoundParameterRow *row(Parameter parameter) const;
    const CompoundParameterRow *rowOfOption(const QString &option) const;
    const CompoundParameterRow *rowOfCheck(int checkIndex) const;
    // The integrated filter runs its members in the order of the tick boxes, 0..21.
    QList<const CompoundParameterRow *> rowsByCheckIndex() const;

private:
    CompoundParameterRegistry();
    QList<CompoundParameterRow> m_rows;
};
