#include "data/SettingsStore.h"
#include "prize/PrizeRules.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

const QString Profile = QStringLiteral("兑奖彩民");

// The defaults, changed as a row of a table names it.
PrizeRules edited(const QString &edit)
{
    PrizeRules rules;
    const auto change = [&rules](int number, auto apply) {
        PrizeRule rule = rules.rule(number);
        apply(rule);
        rules.setRule(number, rule);
    };
    if (edit == QLatin1String("rule 9 on rule 10's pair")) {
        change(9, [](PrizeRule &rule) { rule.redHits = 0; rule.amount = 7; });
    } else if (edit == QLatin1String("rule 3 on rule 7's pair")) {
        change(3, [](PrizeRule &rule) { rule.redHits = 3; });
    } else if (edit == QLatin1String("rule 10 empty name")) {
        change(10, [](PrizeRule &rule) { rule.rankName.clear(); });
    } else if (edit == QLatin1String("rule 6 amount 0")) {
        change(6, [](PrizeRule &rule) { rule.amount = 0; });
    } else if (edit == QLatin1String("rule 10 own name")) {
        change(10, [](PrizeRule &rule) { rule.rankName = QStringLiteral("7等奖"); });
    } else if (edit == QLatin1String("names apart")) {
        change(2, [](PrizeRule &rule) { rule.rankName = QStringLiteral("1等奖"); });
        change(3, [](PrizeRule &rule) { rule.rankName = QStringLiteral("2等奖"); });
        change(4, [](PrizeRule &rule) { rule.rankName = QStringLiteral("1等奖"); });
    } else if (edit == QLatin1String("rule 1 empty name")) {
        change(1, [](PrizeRule &rule) { rule.rankName.clear(); });
    } else if (edit == QLatin1String("blue flag 2")) {
        change(10, [](PrizeRule &rule) { rule.blueFlag = 2; });
    }
    return rules;
}

} // namespace

class TestPrizeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        const PrizeRules rules;
        const QList<QList<int>> expected = {{6, 1, 5000000, 1}, {6, 0, 50000, 2}, {5, 1, 3000, 3}, {5, 0, 200, 4},
                                            {4, 1, 200, 4},     {4, 0, 10, 5},    {3, 1, 10, 5},   {2, 1, 5, 6},
                                            {1, 1, 5, 6},       {0, 1, 5, 6}};
        for (int number = 1; number <= PrizeRules::RuleCount; ++number) {
            const PrizeRule &rule = rules.rule(number);
            const QList<int> &design = expected.at(number - 1);
            QCOMPARE(rule.redHits, design.at(0));
            QCOMPARE(rule.blueFlag, design.at(1));
            QCOMPARE(rule.amount, design.at(2));
            QCOMPARE(rule.rankName, QString::number(design.at(3)) + QStringLiteral("等奖"));
        }
        QCOMPARE(PrizeRules::tabCaption(1), QStringLiteral("6红1蓝"));
        QCOMPARE(PrizeRules::tabCaption(10), QStringLiteral("0红1蓝"));
        QCOMPARE(PrizeRules::tabToolTip(1), QStringLiteral("一等奖设置选项"));
        QCOMPARE(PrizeRules::tabToolTip(10), QStringLiteral("十等奖设置选项"));
    }

    void ruleFor_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("redHits");
        QTest::addColumn<bool>("blueHit");
        QTest::addColumn<int>("rule");
        QTest::newRow("6+1") << "" << 6 << true << 1;
        QTest::newRow("6+0") << "" << 6 << false << 2;
        QTest::newRow("5+0 rule 4") << "" << 5 << false << 4;
        QTest::newRow("4+1 rule 5") << "" << 4 << true << 5;
        QTest::newRow("0+1 rule 10") << "" << 0 << true << 10;
        QTest::newRow("3+0 none") << "" << 3 << false << 0;
        QTest::newRow("0+0 none") << "" << 0 << false << 0;
        QTest::newRow("7 reds none") << "" << 7 << true << 0;
        QTest::newRow("two rules, lower wins") << "rule 9 on rule 10's pair" << 0 << true << 9;
        QTest::newRow("rule 9 left its pair") << "rule 9 on rule 10's pair" << 1 << true << 0;
        QTest::newRow("rule 3 over rule 7") << "rule 3 on rule 7's pair" << 3 << true << 3;
        QTest::newRow("empty name still pays") << "rule 10 empty name" << 0 << true << 10;
        QTest::newRow("amount 0 still marks") << "rule 6 amount 0" << 4 << false << 6;
        QTest::newRow("blue flag 2 fits nothing") << "blue flag 2" << 0 << true << 0;
    }

    void ruleFor()
    {
        QFETCH(QString, edit);
        QFETCH(int, redHits);
        QFETCH(bool, blueHit);
        QFETCH(int, rule);
        QCOMPARE(edited(edit).ruleFor(redHits, blueHit), rule);
    }

    void shownRanks_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("ranks");
        const QStringList six = {"1等奖", "2等奖", "3等奖", "4等奖", "5等奖", "6等奖"};
        QTest::newRow("defaults") << "" << six;
        QTest::newRow("rule 10 of its own") << "rule 10 own name" << (QStringList(six) << "7等奖");
        QTest::newRow("empty name not shown") << "rule 10 empty name" << six;
        QTest::newRow("rule 1 empty") << "rule 1 empty name" << six.mid(1);
        QTest::newRow("same name apart, twice")
            << "names apart" << QStringList{"1等奖", "2等奖", "1等奖", "4等奖", "5等奖", "6等奖"};
    }

    void shownRanks()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, ranks);
        QCOMPARE(edited(edit).shownRanks(), ranks);
    }

    void settingsRoundTrip()
    {
        TestHome home;
        QCOMPARE(PrizeRules::load(Profile).shownRanks(), PrizeRules().shownRanks());
        PrizeRules::storeRedHits(Profile, 10, 2);
        PrizeRules::storeBlueFlag(Profile, 10, false);
        PrizeRules::storeRankName(Profile, 10, QStringLiteral("    "));
        std::array<qint32, PrizeRules::RuleCount> amounts{};
        for (int k = 0; k < PrizeRules::RuleCount; ++k)
            amounts[size_t(k)] = 100 * (k + 1);
        amounts[9] = 9999999;
        PrizeRules::storeAmounts(Profile, amounts);

        const SettingsStore store = SettingsStore::forProfile(Profile);
        QCOMPARE(store.value(QStringLiteral("prize10"), QStringLiteral("0")), QStringLiteral("2"));
        QCOMPARE(store.value(QStringLiteral("prize10"), QStringLiteral("1")), QStringLiteral("0"));
        QCOMPARE(store.value(QStringLiteral("prize10"), QStringLiteral("Money")), QStringLiteral("9999999"));
        QCOMPARE(store.value(QStringLiteral("Prizerank"), QStringLiteral("10")), QStringLiteral("    "));

        const PrizeRules loaded = PrizeRules::load(Profile);
        QCOMPARE(loaded.rule(10), (PrizeRule{2, 0, 9999999, QStringLiteral("    ")}));
        QCOMPARE(loaded.rule(1).amount, 100);
        QCOMPARE(loaded.ruleFor(2, false), 10);
        QCOMPARE(loaded.ruleFor(2, true), 8);
    }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("leading zeros") << "Money" << "0000300" << 300;
        QTest::newRow("blanks around") << "Money" << " 42 " << 42;
        QTest::newRow("letters: default") << "Money" << "abc" << 200;
        QTest::newRow("fraction: default") << "Money" << "2.5" << 200;
        QTest::newRow("beyond 32 bits: default") << "Money" << "4294967296" << 200;
        QTest::newRow("red hits") << "0" << "3" << 3;
        QTest::newRow("red hits beyond 16 bits: default") << "0" << "70000" << 5;
        QTest::newRow("blue flag empty: default") << "1" << "" << 0;
    }

    void storedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, value);
        TestHome home;
        SettingsStore::forProfile(Profile).setValue(QStringLiteral("prize4"), key, text);
        const PrizeRule rule = PrizeRules::load(Profile).rule(4);
        const int read = key == QLatin1String("Money") ? rule.amount : key == QLatin1String("0") ? rule.redHits : rule.blueFlag;
        QCOMPARE(read, value);
    }
};

QTEST_GUILESS_MAIN(TestPrizeRules)
#include "TestPrizeRules.moc"
