/*
 * Keeps ten prize rules in memory, reads and writes them as profile settings, and answers which
 * rule a ticket's hits meet. The answers come from a small table, m_decides, derived from m_rules;
 * whatever changes m_rules has to rebuild it afterwards, as the constructor, load and setRule do.
 * The static store functions write settings only, so an existing object keeps its old values until
 * load is called again.
 */
#include "prize/PrizeRules.h"

#include "data/SettingsStore.h"

#include <limits>
#include <optional>

namespace {

// Default values and tab texts of one rule. rankDigit is the rank's number, which can differ from
// the rule's number.
struct Design
{
    qint16 redHits;
    qint16 blueFlag;
    qint32 amount;
    int rankDigit;
    const char *caption;
    const char *toolTip;
};

// Entry N - 1 belongs to rule N. Rules share ranks: rules 4 and 5 (5 red without blue, 4 red with
// blue) both have rank 4 and 200, although rule 5's tool tip counts it as the fifth.
const Design Designs[PrizeRules::RuleCount] = {
    {6, 1, 5000000, 1, "6红1蓝", "一等奖设置选项"}, {6, 0, 50000, 2, "6红0蓝", "二等奖设置选项"},
    {5, 1, 3000, 3, "5红1蓝", "三等奖设置选项"},    {5, 0, 200, 4, "5红0蓝", "四等奖设置选项"},
    {4, 1, 200, 4, "4红1蓝", "五等奖设置选项"},     {4, 0, 10, 5, "4红0蓝", "六等奖设置选项"},
    {3, 1, 10, 5, "3红1蓝", "七等奖设置选项"},      {2, 1, 5, 6, "2红1蓝", "八等奖设置选项"},
    {1, 1, 5, 6, "1红1蓝", "九等奖设置选项"},       {0, 1, 5, 6, "0红1蓝", "十等奖设置选项"},
};

const QString RedHitsKey = QStringLiteral("0");
const QString BlueFlagKey = QStringLiteral("1");
const QString AmountKey = QStringLiteral("Money");

// A stored whole number within [low, high]; blanks around it are allowed,
// anything else (a fraction, letters, a number too wide) is no value.
std::optional<qint64> storedWholeNumber(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    // A number too wide for 64 bits clears ok; one that merely exceeds the caller's range fails
    // the next test. For a 16-bit value "40000" parses but is above 32767, so the caller's default
    // applies.
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

const QString PrizeRules::RankSection = QStringLiteral("Prizerank");

PrizeRules::PrizeRules()
{
    for (int number = 1; number <= RuleCount; ++number)
        m_rules[size_t(number - 1)] = defaultRule(number);
    rebuildDecisions();
}

// The number must be 1..10; it is not checked before indexing.
PrizeRule PrizeRules::defaultRule(int number)
{
    const Design &design = Designs[number - 1];
    return {design.redHits, design.blueFlag, design.amount,
            QString::number(design.rankDigit) + QStringLiteral("等奖")};
}

QString PrizeRules::tabCaption(int number)
{
    return QString::fromUtf8(Designs[number - 1].caption);
}

QString PrizeRules::tabToolTip(int number)
{
    return QString::fromUtf8(Designs[number - 1].toolTip);
}

QString PrizeRules::ruleSection(int number)
{
    return QStringLiteral("prize") + QString::number(number);
}

PrizeRules PrizeRules::load(const QString &profile)
{
    const SettingsStore store = SettingsStore::forProfile(profile);
    PrizeRules rules;
    constexpr qint64 Int16Low = std::numeric_limits<qint16>::min();
    constexpr qint64 Int16High = std::numeric_limits<qint16>::max();
    for (int number = 1; number <= RuleCount; ++number) {
        // Each value falls back by itself, so one unreadable setting does not discard the rest of
        // its rule.
        const PrizeRule fallback = defaultRule(number);
        const QString section = ruleSection(number);
        PrizeRule rule;
        rule.rankName = store.value(RankSection, QString::number(number), fallback.rankName);
        // The range is tested before the narrowing cast. Otherwise 65537 would be cut down to 1
        // and pass for a real hit count.
        rule.redHits = qint16(storedWholeNumber(store.value(section, RedHitsKey), Int16Low, Int16High)
                                  .value_or(fallback.redHits));
        rule.blueFlag = qint16(storedWholeNumber(store.value(section, BlueFlagKey), Int16Low, Int16High)
                                   .value_or(fallback.blueFlag));
        rule.amount = qint32(storedWholeNumber(store.value(section, AmountKey), std::numeric_limits<qint32>::min(),
                                               std::numeric_limits<qint32>::max())
                                 .value_or(fallback.amount));
        // Written directly rather than through setRule, so the table is built once after the loop
        // and not ten times.
        rules.m_rules[size_t(number - 1)] = rule;
    }
    rules.rebuildDecisions();
    return rules;
}

// Changes this object only; nothing is written to the settings. The number must be 1..10.
void PrizeRules::setRule(int number, const PrizeRule &rule)
{
    m_rules[size_t(number - 1)] = rule;
    rebuildDecisions();
}

void PrizeRules::rebuildDecisions()
{
    // 0 means that no rule fits, so slots no rule writes keep that answer.
    m_decides.fill(0);
    // From rule 10 down to rule 1, each overwriting what fits it too.
    for (int number = RuleCount; number >= 1; --number) {
        const PrizeRule &rule = m_rules[size_t(number - 1)];
        // Such a rule stays in m_rules but decides nothing. The test also protects the index: 8
        // red hits would point past the 16 slots, and 5 hits with flag 2 would give 12, the slot
        // of 6 hits without blue.
        if (rule.redHits < 0 || rule.redHits >= HitValues || (rule.blueFlag != 0 && rule.blueFlag != 1))
            continue;
        // If rules 4 and 6 both ask for 5 red without blue, slot 10 first gets 6 and then 4, so
        // rule 4 decides.
        m_decides[size_t(rule.redHits * 2 + rule.blueFlag)] = quint8(number);
    }
}

int PrizeRules::ruleFor(int redHits, bool blueHit) const
{
    if (redHits < 0 || redHits >= HitValues)
        return 0;
    // With the defaults, 4 red hits and the blue give slot 9, which holds rule 5. Seven red hits
    // find 0, since no default rule asks for them.
    return m_decides[size_t(redHits * 2 + (blueHit ? 1 : 0))];
}

QStringList PrizeRules::shownRanks() const
{
    QStringList ranks;
    QString before;
    for (const PrizeRule &rule : m_rules) {
        if (!rule.rankName.isEmpty() && rule.rankName != before)
            ranks << rule.rankName;
        // Updated for empty names too, so an empty name between two equal ones separates them and
        // the name is listed twice. The defaults give six ranks from ten rules.
        before = rule.rankName;
    }
    return ranks;
}

void PrizeRules::storeRedHits(const QString &profile, int number, int redHits)
{
    SettingsStore::forProfile(profile).setValue(ruleSection(number), RedHitsKey, QString::number(redHits));
}

void PrizeRules::storeBlueFlag(const QString &profile, int number, bool blueHit)
{
    // Written as the digits that load reads back as blue flag 1 or 0.
    SettingsStore::forProfile(profile).setValue(ruleSection(number), BlueFlagKey,
                                                blueHit ? QStringLiteral("1") : QStringLiteral("0"));
}

void PrizeRules::storeRankName(const QString &profile, int number, const QString &name)
{
    SettingsStore::forProfile(profile).setValue(RankSection, QString::number(number), name);
}

// amounts[0] belongs to rule 1. The values are written one after another without a check here.
void PrizeRules::storeAmounts(const QString &profile, const std::array<qint32, RuleCount> &amounts)
{
    SettingsStore store = SettingsStore::forProfile(profile);
    for (int number = 1; number <= RuleCount; ++number)
        store.setValue(ruleSection(number), AmountKey, QString::number(amounts[size_t(number - 1)]));
}
