/*
 * Builds an editor with one page a rule, fills it from the profile's settings and writes changes
 * back. Pages, tabs and the four widget arrays share an index k from 0, while PrizeRules counts
 * from 1, so page k edits rule k + 1. Edits take two routes: clicks on hits, blue and rank names
 * go straight to the settings, whereas amounts wait until storeAmounts has checked all of them.
 * Filling the pages stores nothing, because the connected signals answer user actions only.
 */
#include "prize/PrizeRulesWindow.h"

#include "platform/Dialogs.h"
#include "prize/AmountBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Builds names such as "Picture1(0)", by which control() finds a widget of a given page.
QString indexed(const char *name, int k)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

} // namespace

const QString PrizeRulesWindow::AmountErrorTitle = QStringLiteral("奖金额输入有误");

// Takes the rule number 1..10, not the page index.
QString PrizeRulesWindow::amountErrorText(int rule)
{
    // Which tab, then what to type: the box takes exactly seven digits.
    return QStringLiteral("“%1”的奖金额没有填满7位。\n"
                          "输入奖金额应为7位,不足应用'0'补齐7位!例如300元请输入0000300。")
        .arg(PrizeRules::tabCaption(rule));
}

// These names differ from the default ones ("一等" here, "1等奖" there), so a rule's current name need
// not be in the list. The last item is four blanks, which is not an empty name.
QStringList PrizeRulesWindow::rankItems()
{
    return {QStringLiteral("特等"), QStringLiteral("一等"), QStringLiteral("二等"), QStringLiteral("三等"),
            QStringLiteral("四等"), QStringLiteral("五等"), QStringLiteral("六等"), QStringLiteral("七等"),
            QStringLiteral("八等"), QStringLiteral("九等"), QStringLiteral("十等"), QStringLiteral("    ")};
}

PrizeRulesWindow::PrizeRulesWindow(const QString &profile, QWidget *parent) : QDialog(parent), m_profile(profile)
{
    setObjectName(QStringLiteral("frmPrize"));
    setWindowTitle(QStringLiteral("中奖规则管理"));
    // The order matters: showRules writes into widgets that buildControls creates, and showTab
    // then leaves only the first page enabled.
    buildControls();
    showRules();
    showTab(0);
}

QWidget *PrizeRulesWindow::page(int k) const
{
    // Null when k is not a page index.
    return m_pages->widget(k);
}

QWidget *PrizeRulesWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

void PrizeRulesWindow::buildControls()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbsOptions"));
    m_tabs->setExpanding(false);
    // Every rule's tab in view at once.
    m_tabs->setUsesScrollButtons(false);
    m_pages = new QStackedWidget(this);
    for (int k = 0; k < PrizeRules::RuleCount; ++k) {
        m_tabs->addTab(PrizeRules::tabCaption(k + 1));
        m_tabs->setTabToolTip(k, PrizeRules::tabToolTip(k + 1));
        // Added in step with the tabs, so that tab k and stack page k belong to the same rule.
        m_pages->addWidget(buildPage(k));
    }
    // Connected after the loop because the first addTab already makes a tab current and emits this
    // signal, at a time when the pages are not complete.
    connect(m_tabs, &QTabBar::currentChanged, this, &PrizeRulesWindow::showTab);

    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Keeps Enter in a field from pressing this button, which would store the amounts and close
    // the window.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PrizeRulesWindow::storeAmounts);

    auto *note = new QLabel(QStringLiteral("说明:(1)如果本地奖项少于9种,请将剩余的几种奖金设置为0.\n"
                                           "(2)中奖金额修改时必须输入是7位,不足须用0补齐.\n"
                                           "(3)\"特别号选中\"打勾表示是,不打勾表示非."),
                            this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
}

QWidget *PrizeRulesWindow::buildPage(int k)
{
    const int number = k + 1;
    auto *page = new QWidget(this);
    page->setObjectName(indexed("Picture1", k));

    auto *reds = new QGroupBox(QStringLiteral("红球号"), page);
    reds->setObjectName(indexed("Frame1", k));
    auto *redLayout = new QGridLayout(reds);
    // Owned by the page and deleted with it. The group keeps the six options exclusive and maps
    // each to an id.
    auto *group = new QButtonGroup(page);
    group->setExclusive(true);
    for (int j = 1; j <= 6; ++j) {
        auto *option = new QRadioButton(QStringLiteral("%1数选中").arg(j), reds);
        option->setObjectName(QStringLiteral("Option%1(%2)").arg(j).arg(k));
        // The id is the hit count itself: a click delivers the value to store, and showRules finds
        // the option by the stored value.
        group->addButton(option, j);
        // Two rows of three: option 5 goes to row 1, column 1.
        redLayout->addWidget(option, (j - 1) / 3, (j - 1) % 3);
    }
    // idClicked comes from user clicks and not from setChecked, so loading a rule does not write
    // it back.
    connect(group, &QButtonGroup::idClicked, this,
            [this, number](int hits) { PrizeRules::storeRedHits(m_profile, number, hits); });
    m_redHits[size_t(k)] = group;

    auto *blueFrame = new QGroupBox(QStringLiteral("蓝球号"), page);
    blueFrame->setObjectName(indexed("Frame2", k));
    auto *blueLayout = new QHBoxLayout(blueFrame);
    auto *blue = new QCheckBox(QStringLiteral("特别号选中"), blueFrame);
    blue->setObjectName(indexed("Check1", k));
    blueLayout->addWidget(blue);
    // clicked rather than toggled, for the same reason: setChecked in showRules must not store
    // anything.
    connect(blue, &QCheckBox::clicked, this,
            [this, number](bool ticked) { PrizeRules::storeBlueFlag(m_profile, number, ticked); });
    m_blue[size_t(k)] = blue;

    auto *rankLabel = new QLabel(QStringLiteral("奖项等级设定:"), page);
    rankLabel->setObjectName(indexed("Label3", k));
    auto *rank = new QComboBox(page);
    rank->setObjectName(indexed("Combo1", k));
    // Editable so that a stored name missing from the list can still be shown.
    rank->setEditable(true);
    // Typed text must not become a list item, as it could then be picked and stored.
    rank->setInsertPolicy(QComboBox::NoInsert);
    rank->addItems(rankItems());
    // Only a pick from the list is stored; typed text is not.
    connect(rank, &QComboBox::activated, this, [this, number, rank](int item) {
        PrizeRules::storeRankName(m_profile, number, rank->itemText(item));
    });
    m_rankNames[size_t(k)] = rank;

    auto *amountLabel = new QLabel(QStringLiteral("单注中奖金额:"), page);
    amountLabel->setObjectName(indexed("Label1", k));
    auto *amount = new AmountBox(page);
    amount->setObjectName(indexed("MaskEdBox1", k));
    // Room for eight digits and some margin, one digit more than the box takes.
    amount->setMaximumWidth(amount->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    m_amounts[size_t(k)] = amount;

    auto *fields = new QGridLayout;
    fields->addWidget(rankLabel, 0, 0);
    fields->addWidget(rank, 0, 1);
    fields->addWidget(amountLabel, 1, 0);
    fields->addWidget(amount, 1, 1, Qt::AlignLeft);
    // The empty third column takes the spare width and keeps the fields at the left.
    fields->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(reds);
    layout->addWidget(blueFrame);
    layout->addLayout(fields);
    layout->addStretch(1);
    return page;
}

void PrizeRulesWindow::showRules()
{
    const PrizeRules rules = PrizeRules::load(m_profile);
    for (int k = 0; k < PrizeRules::RuleCount; ++k) {
        const PrizeRule &rule = rules.rule(k + 1);
        // Adding items made the first one current. Deselecting it also clears the edit text, so
        // this has to come before setEditText.
        m_rankNames[size_t(k)]->setCurrentIndex(-1);
        m_rankNames[size_t(k)]->setEditText(rule.rankName);
        // 0 hits, or hits outside 1..6, select no option.
        if (QAbstractButton *option = m_redHits[size_t(k)]->button(rule.redHits))
            option->setChecked(true);
        // A flag other than 1 shows as unticked; the stored value changes only when the player
        // clicks the box.
        m_blue[size_t(k)]->setChecked(rule.blueFlag == 1);
        m_amounts[size_t(k)]->showAmount(rule.amount);
    }
}

// Reached both from the tab bar and from code, so it brings pages and tabs into line whichever
// side started.
void PrizeRulesWindow::showTab(int k)
{
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->widget(page)->setEnabled(page == k);
    m_pages->setCurrentIndex(k);
    // Changing the tab emits currentChanged and enters this method once more; that second pass
    // finds the index equal and ends.
    if (m_tabs->currentIndex() != k)
        m_tabs->setCurrentIndex(k);
}

void PrizeRulesWindow::storeAmounts()
{
    // Collected here first and written only after the loop, so a bad amount on the tenth page
    // still leaves the first nine unstored.
    std::array<qint32, PrizeRules::RuleCount> amounts{};
    for (int k = 0; k < PrizeRules::RuleCount; ++k) {
        const std::optional<qint32> amount = m_amounts[size_t(k)]->amount();
        if (!amount) {
            // Checked before anything is stored: no rule gets an amount from a half-filled page.
            showTab(k);
            // Works only after showTab, since a widget on a disabled page cannot take the focus.
            m_amounts[size_t(k)]->setFocus(Qt::OtherFocusReason);
            Dialogs::instance().message(this, amountErrorText(k + 1), AmountErrorTitle, Dialogs::Ok,
                                        Dialogs::Icon::Warning);
            // Returns without accept(), so the window stays open with everything typed so far.
            return;
        }
        amounts[size_t(k)] = *amount;
    }
    PrizeRules::storeAmounts(m_profile, amounts);
    accept();
}
