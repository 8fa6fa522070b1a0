/*
 * Holds two fixed code tables, one for full tickets and one for the red-only windows, and looks
 * codes up in them. find() picks the table by the form's ball set and hands out a pointer into it.
 * The tables know nothing of the form's source, so whether a window has code 15 is decided by
 * hasTemplateExclusion() before the lookup.
 */
#include "workbench/templates/TemplateStepCodes.h"

#include "workbench/WorkbenchForm.h"

namespace {

using Kind = TemplateStepCode::Kind;

// The last number of a row is its variant, and rows without one get 0. For code 4 it is 7, the
// quantity of shared numbers; for codes 13 and 14 it is 0 and 1, which tell dropping from keeping.
QList<TemplateStepCode> fullTicketCodes()
{
    return {
        {0, Kind::Integrated, QStringLiteral("Option29"), QStringLiteral("多选(勾选)参数整合过滤")},
        {1, Kind::InvertLast, QStringLiteral("Command3"), QStringLiteral("上一步过滤反选(&R)")},
        {2, Kind::InvertAll, QStringLiteral("Command2"), QStringLiteral("全部组号反选(&U)")},
        {4, Kind::HistoryMatch, QStringLiteral("Option27"), QStringLiteral("历史同7过滤"), 7},
        {5, Kind::HistoryMatch, QStringLiteral("Option28"), QStringLiteral("历史同6过滤"), 6},
        {6, Kind::HistoryMatch, QStringLiteral("Option26"), QStringLiteral("历史同5过滤"), 5},
        {7, Kind::HistoryMatch, QStringLiteral("Optio37"), QStringLiteral("历史同4过滤"), 4},
        {10, Kind::Relation, QStringLiteral("Option25(0)"), QStringLiteral("相克号过滤"), 0},
        {11, Kind::Relation, QStringLiteral("Option25(1)"), QStringLiteral("相生号过滤"), 1},
        {12, Kind::Relation, QStringLiteral("Option25(2)"), QStringLiteral("保留号过滤"), 2},
        {13, Kind::Group, QStringLiteral("Option35"), QStringLiteral("相克分组过滤"), 0},
        {14, Kind::Group, QStringLiteral("Option44"), QStringLiteral("保留分组过滤"), 1},
        {15, Kind::TemplateExclusion, QStringLiteral("Option43"), QStringLiteral("组合模版同号滤")},
    };
}

// The red-only windows: history match on 6, 5 and 4 reds (no code 7), the
// group filters on other controls.
QList<TemplateStepCode> redOnlyCodes()
{
    // A code does not carry its meaning alone: 4 stands for 7 shared numbers in the full table and
    // for 6 here, so a stored step must be read with the table of its own ball set.
    return {
        {0, Kind::Integrated, QStringLiteral("Option29"), QStringLiteral("多选(勾选)参数整合过滤")},
        {1, Kind::InvertLast, QStringLiteral("Command3"), QStringLiteral("上次过滤反选(&R)")},
        {2, Kind::InvertAll, QStringLiteral("Command2"), QStringLiteral("全部反选(&U)")},
        {4, Kind::HistoryMatch, QStringLiteral("Option27"), QStringLiteral("历史同6号过滤"), 6},
        {5, Kind::HistoryMatch, QStringLiteral("Option28"), QStringLiteral("历史同5号过滤"), 5},
        {6, Kind::HistoryMatch, QStringLiteral("Option26"), QStringLiteral("历史同4号过滤"), 4},
        {10, Kind::Relation, QStringLiteral("Option25(0)"), QStringLiteral("相克号过滤"), 0},
        {11, Kind::Relation, QStringLiteral("Option25(1)"), QStringLiteral("相生号过滤"), 1},
        {12, Kind::Relation, QStringLiteral("Option25(2)"), QStringLiteral("保留号过滤"), 2},
        {13, Kind::Group, QStringLiteral("Option31"), QStringLiteral("相克号分组过滤"), 0},
        {14, Kind::Group, QStringLiteral("Option30"), QStringLiteral("保留号分组过滤"), 1},
        {15, Kind::TemplateExclusion, QStringLiteral("Option43"), QStringLiteral("组合模版同号滤")},
    };
}

} // namespace

namespace TemplateStepCodes {

const QList<TemplateStepCode> &of(bool redOnly)
{
    // Both lists are built on the first call and live until the program ends, which keeps the
    // pointers returned by find() valid.
    static const QList<TemplateStepCode> full = fullTicketCodes();
    static const QList<TemplateStepCode> red = redOnlyCodes();
    return redOnly ? red : full;
}

bool hasTemplateExclusion(const WorkbenchForm &form)
{
    // The number-group template windows export the panel on Option43 instead.
    return form.source != WorkbenchSource::GroupTemplate;
}

const TemplateStepCode *find(const WorkbenchForm &form, int code)
{
    if (code == 15 && !hasTemplateExclusion(form))
        return nullptr;
    // The entry is bound by reference because the address of a loop copy would dangle after the
    // return.
    for (const TemplateStepCode &entry : of(form.redOnly()))
        if (entry.code == code)
            return &entry;
    return nullptr;
}

} // namespace TemplateStepCodes
