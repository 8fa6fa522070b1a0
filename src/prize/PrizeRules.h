#pragma once

#include <QList>
#include <QString>
#include <array>

// One of the ten prize rules of a profile: a ticket meets it when its red hits
// equal `redHits` and its blue is hit (blue flag 1) or missed (blue flag 0).
struct PrizeRule
{
    qint16 redHits = 0;
    qint16 blueFlag = 0;
    qint32 amount = 0;   // yuan a bet
    QString rankName;

    friend bool operator==(const PrizeRule &, const PrizeRule &) = default;
};

// The ten prize rules of a profile (the mirrors PrizeHits, PrizeMoney and
// PrizeRankName in one object). The profile settings ("Tovan" + profile) are
// their lasting form: sections "prize1".."prize10" with the keys "0" (red
// hits), "1" (blue flag) and "Money", and "Prizerank" with the keys "1".."10"
// (rank names). A missing key, or a stored text that is no whole number of
// the key's width, reads as its default.
class PrizeRules
{
public:
    static constexpr int RuleCount = 10;
    // Red hits a rule or a ticket can have: 0..7 (a seven-red ticket).
    static constexpr int HitValues = 8;

    // The defaults: six ranks over ten rules.
    PrizeRules();

    static PrizeRules load(const QString &profile);

    // number 1..10.
    const PrizeRule &rule(int number) const { return m_rules[size_t(number - 1)]; }
    void setRule(int number, const PrizeRule &rule);

    // The rule that decides a pair of red hits and blue hit, 0 when none fits.
    // Where several fit, the lowest number decides; a rule with amount 0 or an
    // empty rank name still decides (its rows get 0 yuan, or the empty name).
    int ruleFor(int redHits, bool blueHit) const;

    // The ranks that counts and reports list: rule N gives one when its name
    // is not empty and differs from the name of rule N - 1. Adjacent rules of
    // one name make one rank (counted by name, so it counts the rows of both);
    // rules of one name that are not adjacent make two ranks with one count.
    QStringList shownRanks() const;

    // The profile's settings, one value at a time, stored at once (the rules
    // editor stores each choice the moment it is made).
    static void storeRedHits(const QString &profile, int number, int redHits);
    static void storeBlueFlag(const QString &profile, int number, bool blueHit);
    static void storeRankName(const QString &profile, int number, const QString &name);
    // Every amount, or none: the caller checked them all.
    static void storeAmounts(const QString &profile, const std::array<qint32, RuleCount> &amounts);

    static PrizeRule defaultRule(int number);
    // The editor's tab of rule N: "6红1蓝" and "一等奖设置选项".
    static QString tabCaption(int number);
    static QString tabToolTip(int number);

    static QString ruleSection(int number);   // "prize" + N
    static const QString RankSection;         // "Prizerank"

private:
    void rebuildDecisions();

    std::array<PrizeRule, RuleCount> m_rules;
    // Rule deciding (red hits, blue hit), index redHits * 2 + blueHit.
    std::array<quint8, HitValues * 2> m_decides{};
};
