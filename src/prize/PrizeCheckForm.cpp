/*
 * Holds the differences between the checkers as plain data and loads the check that such a
 * description asks for. The makers tie a window name to a table, and the menu list pairs the
 * results with menu item names. Loading goes through the store and passes the table on with the
 * draw; the check handed back is not null, even when reading failed.
 */
#include "prize/PrizeCheckForm.h"

#include "workbench/CombinationStore.h"

#include <QFileInfo>

PrizeCheckForm PrizeCheckForm::fullTicket(const QString &table)
{
    return {Kind::FullTicket, QStringLiteral("GAganDj"), table};
}

PrizeCheckForm PrizeCheckForm::redOnly(const QString &table)
{
    return {Kind::RedOnly, QStringLiteral("GAganRDj"), table};
}

PrizeCheckForm PrizeCheckForm::sevenRed()
{
    return {Kind::SevenRed, QStringLiteral("GAganfDj"), QStringLiteral("zuhef")};
}

const QList<std::pair<QString, PrizeCheckForm>> &PrizeCheckForm::menuEntries()
{
    // The text-list table of the red-only tickets is stored as zuheReadR:
    // store names are file names, and letter case counts.
    static const QList<std::pair<QString, PrizeCheckForm>> entries = {
        {QStringLiteral("mnuzhInq"), fullTicket(QStringLiteral("zuhe"))},
        {QStringLiteral("mnuXzInq"), fullTicket(QStringLiteral("zuheRote"))},
        {QStringLiteral("mnuWbInq"), fullTicket(QStringLiteral("zuheRead"))},
        {QStringLiteral("mnuMbInq"), fullTicket(QStringLiteral("zuheMoban"))},
        {QStringLiteral("mnuzhInqR"), redOnly(QStringLiteral("zuheR"))},
        {QStringLiteral("mnuXzInqR"), redOnly(QStringLiteral("zuheRoteR"))},
        {QStringLiteral("mnuWbInqR"), redOnly(QStringLiteral("zuheReadR"))},
        {QStringLiteral("mnuMbInqR"), redOnly(QStringLiteral("zuheMobanR"))},
        {QStringLiteral("mnufsInq"), sevenRed()},
    };
    return entries;
}

QString PrizeCheckForm::title() const
{
    // The red-only and the seven-red forms share the second wording.
    const QString source = kind == Kind::FullTicket ? QStringLiteral("复选/胆拖组合结果") : QStringLiteral("复选/胆拖复8结果");
    return QStringLiteral("排列组合中奖查询（最后一次") + source
           + QStringLiteral("与最后一次历史号码对奖，可以在“用户设置”中对中奖规则进行设置）");
}

PrizeCheckForm::Loaded PrizeCheckForm::check(CombinationStore &store, const PrizeDraw &draw) const
{
    Loaded loaded;
    // Nothing generated, stored or read into it yet: an empty check.
    if (!store.exists(table) && !QFileInfo::exists(store.filePath(table))) {
        loaded.check = std::make_shared<PrizeCheck>();
        return loaded;
    }
    // Read only once the table is known to exist in the store or as a file, so a null result here
    // is a real failure and its reason is passed on.
    const std::shared_ptr<const CombinationTable> read = store.read(table);
    if (!read)
        loaded.failure = store.errorString();
    // A null table still makes a check, one that counts 0, so the window can open beside the
    // failure text. Only the full-ticket form asks for the blue to be compared.
    loaded.check = std::make_shared<PrizeCheck>(read, draw, kind == Kind::FullTicket);
    return loaded;
}
