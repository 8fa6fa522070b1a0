/*
 * Holds the fixed list of compound windows and looks entries up by source or name; the list is
 * static, so returned references and pointers stay valid while the program runs.
 */
#include "compound/CompoundForm.h"

const QList<CompoundForm> &CompoundForm::all()
{
    static const QList<CompoundForm> forms = {
        {QStringLiteral("GAganf"), QStringLiteral("复选组合情况排列总表（每页至多显示10000注）："),
         WorkbenchSource::MultiPick},
        {QStringLiteral("Gdanaganf"), QStringLiteral("胆拖组合情况排列总表（每页至多显示10000注）："),
         WorkbenchSource::BankerDrag},
        {QStringLiteral("GAganfMb"), QStringLiteral("复选组合情况排列总表（每页至多显示10000注）："),
         WorkbenchSource::LastTable},
    };
    return forms;
}

const CompoundForm &CompoundForm::of(WorkbenchSource source)
{
    for (const CompoundForm &form : all())
        if (form.source == source)
            return form;
    // Falls back to the LastTable entry, whereas find() answers an unknown name with null.
    return all().constLast();
}

const CompoundForm *CompoundForm::find(const QString &name)
{
    for (const CompoundForm &form : all())
        if (form.name == name)
            return &form;
    return nullptr;
}
