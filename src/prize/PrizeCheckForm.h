#pragma once

#include "prize/PrizeCheck.h"

#include <QList>
#include <QString>
#include <memory>

class CombinationStore;

// The three prize checkers are one window built from this description: the
// full-ticket checker GAganDj (prize rules, both lists, the report), the
// red-only checker GAganRDj (red hits, both lists) and the seven-red checker
// GAganfDj (red hits over seven reds, survivors only, 14 yuan a ticket).
struct PrizeCheckForm
{
    enum class Kind { FullTicket, RedOnly, SevenRed };

    Kind kind = Kind::FullTicket;
    QString formName;
    QString table;   // the store's name of the table checked

    static PrizeCheckForm fullTicket(const QString &table);
    static PrizeCheckForm redOnly(const QString &table);
    static PrizeCheckForm sevenRed();

    // The nine items of "功能窗口(&D)", in menu order: {entry, form}.
    static const QList<std::pair<QString, PrizeCheckForm>> &menuEntries();

    QString title() const;
    bool appliesRules() const { return kind == Kind::FullTicket; }
    bool listsRowsOut() const { return kind != Kind::SevenRed; }
    bool writesReport() const { return kind == Kind::FullTicket; }
    // A survivor's cost: one bet, or the seven bets of a seven-red ticket.
    int costPerRow() const { return kind == Kind::SevenRed ? 14 : 2; }

    // The check of the form's table against `draw`, read through the store
    // (every step taken so far). A table that was never built gives an empty
    // check and no failure; one that cannot be read gives an empty check and
    // the store's reason. Blocking: the checkers run it on a worker thread.
    struct Loaded
    {
        std::shared_ptr<const PrizeCheck> check;
        QString failure;
    };
    Loaded check(CombinationStore &store, const PrizeDraw &draw) const;
};
