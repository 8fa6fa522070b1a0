#pragma once

#include "prize/PrizeRules.h"

#include <QDialog>
#include <array>

class AmountBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QStackedWidget;
class QTabBar;

// The prize-rules editor "中奖规则管理": one tab a rule (tbsOptions) with its
// page Picture1(k) for rule k + 1: the red hits (Option1(k)..Option6(k)), the
// blue (Check1(k)), the rank name (Combo1(k)) and the amount (MaskEdBox1(k)).
// Red hits, blue and a rank name picked from the list are stored the moment
// they change and stay when the window closes; text typed into a rank box is
// not stored. The amounts are stored by cmdOK alone, all ten or none.
class PrizeRulesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PrizeRulesWindow(const QString &profile, QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    QWidget *page(int k) const;
    QWidget *control(const QString &name) const;

    // The rank-name list's items: "特等".."十等" and four blanks.
    static QStringList rankItems();
    static const QString AmountErrorTitle;
    // What a box that is not seven digits long gets: which rule, and what to type.
    static QString amountErrorText(int rule);

    // cmdOK: the ten amounts, or a message on the first box that holds no
    // whole number (its tab is shown) and nothing stored.
    void storeAmounts();

private:
    void buildControls();
    QWidget *buildPage(int k);
    void showRules();
    void showTab(int k);

    QString m_profile;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    std::array<QButtonGroup *, PrizeRules::RuleCount> m_redHits{};
    std::array<QCheckBox *, PrizeRules::RuleCount> m_blue{};
    std::array<QComboBox *, PrizeRules::RuleCount> m_rankNames{};
    std::array<AmountBox *, PrizeRules::RuleCount> m_amounts{};
};
