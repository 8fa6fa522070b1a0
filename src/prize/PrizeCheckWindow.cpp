/*
 * Presents a finished prize check as a dialog whose lists, columns and figures follow its form.
 * The figures are worked out first, then the controls are built around them, and last the titles
 * and amounts are written into the labels. Sorting and paging afterwards change what the grid
 * models show and how wide the survivors' columns are, not the check or the figures. Leaving a
 * full-ticket window with a table first writes the report on a worker thread, and the window
 * closes only if that succeeds.
 */
#include "prize/PrizeCheckWindow.h"

#include "data/DisplayFormats.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/HugeTableView.h"
#include "platform/WorkerWait.h"
#include "prize/PrizeGridModel.h"
#include "prize/PrizeReport.h"
#include "workbench/WorkbenchGridCommands.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Design widths are in twips, 1,440 to the inch: at 96 dots an inch that is 1,440 / 96 = 15 to the
// pixel, so a width of 500 becomes 33 pixels.
constexpr int TwipsPerPixel = 15;
// The per-rank table: ranks of the survivors from row 1, "被滤" in row 12,
// the ranks of the rows out from row 13.
constexpr int RowsOutHeadingRow = 12;

const QString ReportTitle = QStringLiteral("盈亏报告");

using Column = PrizeGridModel::Column;
using Content = PrizeGridModel::Content;

// The two lists run in parallel, entry n of twips being the width of column n. Add columns through
// add(), which extends both.
struct Layout
{
    QList<Column> columns;
    QList<int> twips;
};

void add(Layout &layout, Content content, const QString &header, int twips, int fig = 0)
{
    layout.columns.append({content, header, fig});
    layout.twips.append(twips);
}

// The ball figure is the header's position counted from 1, so the order of the headers decides
// what each column shows: the blue header after six reds gets figure 7.
void addNumbers(Layout &layout, const QStringList &headers, int twips)
{
    for (int fig = 1; fig <= headers.size(); ++fig)
        add(layout, Content::Number, headers.at(fig - 1), twips, fig);
}

// The pattern's %1 takes the numbers from 1 to count: "红%1" with 6 gives 红1 to 红6.
QStringList numbered(const QString &pattern, int count)
{
    QStringList headers;
    for (int k = 1; k <= count; ++k)
        headers << pattern.arg(k);
    return headers;
}

// The columns of one list and their widths: as the load sets them, or, in
// the red-only survivors list, as sorting and paging set them afterwards.
Layout listLayout(PrizeCheckForm::Kind kind, PrizeList list, bool afterLoad)
{
    Layout layout;
    const bool out = list == PrizeList::RowsOut;
    switch (kind) {
    case PrizeCheckForm::Kind::FullTicket:
        add(layout, Content::Idx, QStringLiteral("号码索引"), 500);
        addNumbers(layout, numbered(QStringLiteral("红%1"), 6) << QStringLiteral("蓝球"), 400);
        add(layout, Content::RedHits, QStringLiteral("中红"), 500);
        add(layout, Content::BlueHit, QStringLiteral("中蓝"), 500);
        add(layout, Content::Rank, QStringLiteral("奖级"), 500);
        add(layout, Content::Amount, QStringLiteral("奖金"), 500);
        if (out)
            add(layout, Content::Reasons, QStringLiteral("过滤缘故"), 4800);
        break;
    case PrizeCheckForm::Kind::RedOnly:
        if (out) {
            add(layout, Content::Idx, QStringLiteral("索引"), 600);
            addNumbers(layout, numbered(QStringLiteral("%1位"), 6), 500);
            add(layout, Content::RedHits, QStringLiteral("中基"), 500);
            add(layout, Content::Reasons, QStringLiteral("过滤缘故"), 5800);
        } else {
            // Sorting and paging pass false and get 500 and 400 twips in place of 600 and 500.
            // Headers and column order are the same either way, so the model's columns stay valid
            // when only the widths change.
            add(layout, Content::Idx, QStringLiteral("号码索引"), afterLoad ? 600 : 500);
            addNumbers(layout, numbered(QStringLiteral("%1位"), 6), afterLoad ? 500 : 400);
            add(layout, Content::RedHits, QStringLiteral("中基号"), afterLoad ? 600 : 500);
        }
        break;
    case PrizeCheckForm::Kind::SevenRed:
        add(layout, Content::Idx, QStringLiteral("号码索引"), 1000);
        addNumbers(layout,
                   {QStringLiteral("第一位"), QStringLiteral("第二位"), QStringLiteral("第三位"), QStringLiteral("第四位"),
                    QStringLiteral("第五位"), QStringLiteral("第六位"), QStringLiteral("第七位")},
                   800);
        add(layout, Content::RedHits, QStringLiteral("中基号"), 800);
        break;
    }
    return layout;
}

QString countTitle(const QString &title, qint64 count)
{
    return title + QStringLiteral("(合计：") + QString::number(count) + QStringLiteral("注)");
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter typed in a
    // page box would then click one.
    button->setAutoDefault(false);
    return button;
}

QString yuan(qint64 amount)
{
    return QString::number(amount) + QStringLiteral("元");
}

} // namespace

// A null check is replaced by an empty one, so the other methods use m_check without testing it.
// They still have to ask hasTable() before they reach for its table.
PrizeCheckWindow::PrizeCheckWindow(const PrizeCheckForm &form, std::shared_ptr<const PrizeCheck> check,
                                   const QString &profile, QWidget *parent)
    : QDialog(parent), m_form(form), m_check(check ? std::move(check) : std::make_shared<PrizeCheck>()),
      m_profile(profile)
{
    setObjectName(form.formName);
    setWindowTitle(form.title());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (form.appliesRules()) {
        // Read afresh at every check, with the editor's defaults.
        m_rules = PrizeRules::load(profile);
        m_figures = m_check->figures(m_rules);
    } else {
        // Without rules only this count is filled in. The remaining figures stay at their
        // defaults, and showFigures does not read them for these forms.
        m_figures.survivors = m_check->rowCount(PrizeList::Survivors);
    }
    // The order matters: the rank table is filled from m_figures while the controls are built, and
    // the two calls after it write into labels that must exist by then.
    buildControls();
    showListTitles();
    showFigures();
    resize(form.kind == PrizeCheckForm::Kind::SevenRed ? QSize(900, 640) : QSize(1100, 760));
}

PrizeCheckWindow::~PrizeCheckWindow() = default;

PrizeGridModel *PrizeCheckWindow::model(PrizeList list) const
{
    return m_models[size_t(list)];
}

HugeTableView *PrizeCheckWindow::grid(PrizeList list) const
{
    return m_grids[size_t(list)];
}

// Finds a control by its object name, which has a meaning only together with the form: MSFlexGrid2
// is the rank table in the full-ticket window but the rows-out grid in the red-only one. Names
// must stay unique within one form, since findChild returns a single match.
QWidget *PrizeCheckWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// ------------------------------------------------------------------ building

void PrizeCheckWindow::buildControls()
{
    // Equal stretch lets the two lists share the height; the figures beside them have stretch 0,
    // so extra width goes to the lists.
    auto *lists = new QVBoxLayout;
    lists->addWidget(buildList(PrizeList::Survivors), 1);
    if (m_form.listsRowsOut())
        lists->addWidget(buildList(PrizeList::RowsOut), 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buildFigures(), 0);
}

// Builds one list with its title, grid and page row, and files title, model, grid and page box
// under the list's index, where the titles, sorting and paging pick them up.
QWidget *PrizeCheckWindow::buildList(PrizeList list)
{
    const bool survivors = list == PrizeList::Survivors;
    const PrizeCheckForm::Kind kind = m_form.kind;
    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);

    QString titleName = survivors ? QStringLiteral("Label7(0)") : QStringLiteral("Label7(1)");
    QString titleText = survivors ? QStringLiteral("投注组合情况排列总表") : QStringLiteral("被过滤滤掉组合情况排列总表");
    // This form lists survivors only, so one pair of texts replaces both choices above.
    if (kind == PrizeCheckForm::Kind::SevenRed) {
        titleName = QStringLiteral("Label7");
        titleText = QStringLiteral("复选组合情况排列总表（每页至多显示10000注）：");
    }
    m_titles[size_t(list)] = label(area, titleName, titleText);
    layout->addWidget(m_titles[size_t(list)]);

    auto *model = new PrizeGridModel(list, this);
    // The model gets its columns once, here, while setColumns later touches widths alone. Both
    // take them from listLayout, which keeps each width on its own column.
    model->setColumns(listLayout(kind, list, true).columns);
    // Only the full-ticket form hands rules over, and only its layout has rank and amount columns
    // that need them.
    model->setCheck(m_check, m_form.appliesRules() ? std::optional<PrizeRules>(m_rules) : std::nullopt);
    m_models[size_t(list)] = model;
    auto *grid = new HugeTableView(area);
    QString gridName = QStringLiteral("MSFlexGrid1");
    if (!survivors)
        gridName = kind == PrizeCheckForm::Kind::FullTicket ? QStringLiteral("MSFlexGrid3") : QStringLiteral("MSFlexGrid2");
    grid->setObjectName(gridName);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stored before setColumns runs, because that method fetches the grid from this array. The
    // model is already set, so the columns to be sized exist.
    m_grids[size_t(list)] = grid;
    setColumns(list, true);
    layout->addWidget(grid, 1);

    auto *pageRow = new QHBoxLayout;
    auto *pageBox = new QLineEdit(QStringLiteral("1"), area);
    pageBox->setObjectName(survivors ? QStringLiteral("Text1") : QStringLiteral("Text2"));
    // Room for seven digits in the box's own font, and 12 pixels to spare.
    pageBox->setMaximumWidth(pageBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_pageBoxes[size_t(list)] = pageBox;
    QString pageLabel = survivors ? QStringLiteral("Label9") : QStringLiteral("Label2");
    if (kind == PrizeCheckForm::Kind::RedOnly && survivors)
        pageLabel = QStringLiteral("Label1");
    if (kind == PrizeCheckForm::Kind::SevenRed)
        pageLabel = QStringLiteral("Label2");
    QPushButton *page =
        button(area, survivors ? QStringLiteral("Command111") : QStringLiteral("Command2"), QStringLiteral("翻页(&U)"));
    // The list is captured by value, as the click comes after this call has returned.
    connect(page, &QPushButton::clicked, this, [this, list] { showPage(list); });
    pageRow->addWidget(pageBox);
    pageRow->addWidget(label(area, pageLabel, QStringLiteral("页")));
    pageRow->addWidget(page);
    pageRow->addStretch(1);
    layout->addLayout(pageRow);
    return area;
}

QWidget *PrizeCheckWindow::buildFigures()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    if (m_form.appliesRules()) {
        m_rankTable = new QTableWidget(side);
        m_rankTable->setObjectName(QStringLiteral("MSFlexGrid2"));
        m_rankTable->horizontalHeader()->hide();
        m_rankTable->verticalHeader()->hide();
        m_rankTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_rankTable->setSelectionMode(QAbstractItemView::NoSelection);
        fillRankTable();
        layout->addWidget(m_rankTable, 0, Qt::AlignHCenter);
    }

    auto *money = new QGridLayout;
    int row = 0;
    // Adds one line of caption and value and returns the value label, which stays blank until
    // showFigures fills it. The row number is captured by reference, so each call moves on to the
    // next line.
    const auto addFigure = [&](const QString &captionName, const QString &caption, const QString &valueName) {
        auto *value = label(side, valueName, QString());
        money->addWidget(label(side, captionName, caption), row, 0);
        money->addWidget(value, row, 1);
        ++row;
        return value;
    };
    // The red-only form shows a number of bets here and not an amount of money; the caption has to
    // agree with the text that showFigures sets for that form.
    const QString costCaption =
        m_form.kind == PrizeCheckForm::Kind::RedOnly ? QStringLiteral("投注注数:") : QStringLiteral("所需金额:");
    m_cost = addFigure(QStringLiteral("Label5"), costCaption, QStringLiteral("Label6"));
    // These two labels exist only under rules, so showFigures must leave before it reaches them
    // for the other forms.
    if (m_form.appliesRules()) {
        m_income = addFigure(QStringLiteral("Label3"), QStringLiteral("收入金额:"), QStringLiteral("Label1"));
        m_profit = addFigure(QStringLiteral("Label4"), QStringLiteral("盈亏金额:"), QStringLiteral("Label8"));
        QFont bold = m_profit->font();
        bold.setBold(true);
        m_profit->setFont(bold);
    }
    layout->addLayout(money);

    QPushButton *sort = button(side, QStringLiteral("Command1"), QStringLiteral("中奖排序(&A)"));
    connect(sort, &QPushButton::clicked, this, &PrizeCheckWindow::sortByHits);
    layout->addWidget(sort);
    // The caption hangs on the same writesReport() test that addToReportAndReturn makes on the
    // click, so the button announces what it will do.
    QPushButton *quit = button(side, QStringLiteral("cmdQut"),
                               m_form.writesReport() ? QStringLiteral("添加到盈亏报告并返回(&E)") : QStringLiteral("返回(&E)"));
    connect(quit, &QPushButton::clicked, this, &PrizeCheckWindow::addToReportAndReturn);
    layout->addWidget(quit);
    layout->addStretch(1);
    return side;
}

// Gives each column the largest of three widths: its design width, its header and a sample of its
// cells. It is called again after sorting and paging, so a width set by hand in the survivors list
// is lost then.
void PrizeCheckWindow::setColumns(PrizeList list, bool afterLoad)
{
    HugeTableView *grid = m_grids[size_t(list)];
    const Layout layout = listLayout(m_form.kind, list, afterLoad);
    const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
    const QFontMetrics cellMetrics(grid->font());
    // The widest text a cell of the column can hold, reasons aside.
    QString widestRank;
    QString widestAmount;
    // The longest text by number of characters stands for the widest one. Forms without rules scan
    // the defaults of m_rules too, but their layouts have no column that uses the result.
    for (int number = 1; number <= PrizeRules::RuleCount; ++number) {
        const PrizeRule &rule = m_rules.rule(number);
        if (rule.rankName.size() > widestRank.size())
            widestRank = rule.rankName;
        if (QString::number(rule.amount).size() > widestAmount.size())
            widestAmount = QString::number(rule.amount);
    }
    const qint64 rows = m_check->hasTable() ? m_check->table()->rowCount() : 0;
    for (int column = 0; column < layout.twips.size(); ++column) {
        const Column &content = layout.columns.at(column);
        // Two digits do for the balls and the hits; columns with longer cells replace the sample
        // below.
        QString sample = QStringLiteral("00");
        if (content.content == Content::Idx)
            sample = QString::number(rows);
        else if (content.content == Content::Rank)
            sample = widestRank;
        else if (content.content == Content::Amount)
            sample = widestAmount;
        // Wide enough for the header and the cells at any font size.
        const int width = std::max({layout.twips.at(column) / TwipsPerPixel,
                                    headerMetrics.horizontalAdvance(content.header) + 14,
                                    content.content == Content::Reasons ? 0 : cellMetrics.horizontalAdvance(sample) + 14});
        // A ball column of 400 twips starts from 400 / 15 = 26 pixels, and a header 30 pixels wide
        // raises it to 30 + 14 = 44. The reasons column puts in 0 for its cells, so long reasons
        // do not widen it.
        grid->setColumnWidth(column, width);
    }
}

void PrizeCheckWindow::fillRankTable()
{
    const qsizetype ranks = m_figures.ranks.size();
    m_rankTable->setColumnCount(2);
    // Six ranks make 12 + 1 + 6 = 19 rows: survivors in rows 1 to 6, the heading in row 12, the
    // rows out in rows 13 to 18. The heading's row is fixed, which leaves eleven rows above it for
    // survivor ranks.
    m_rankTable->setRowCount(RowsOutHeadingRow + 1 + int(ranks));
    const auto put = [this](int row, int column, const QString &text, bool heading = false) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        if (heading) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setBackground(palette().button());
        }
        // The table takes ownership of the item. Cells that are not put, such as the one beside
        // the lower heading, have no item, so the width loop below has to test for null.
        m_rankTable->setItem(row, column, item);
    };
    put(0, 0, QStringLiteral("奖级"), true);
    put(0, 1, QStringLiteral("中注"), true);
    for (qsizetype k = 0; k < ranks; ++k) {
        put(int(k) + 1, 0, m_figures.ranks.at(k));
        put(int(k) + 1, 1, QString::number(m_figures.survivorCounts.at(k)));
        put(RowsOutHeadingRow + 1 + int(k), 0, m_figures.ranks.at(k));
        put(RowsOutHeadingRow + 1 + int(k), 1, QString::number(m_figures.rowsOutCounts.at(k)));
    }
    put(RowsOutHeadingRow, 0, QStringLiteral("被滤"), true);
    const QFontMetrics metrics(m_rankTable->font());
    // The frame takes up room on both sides of the columns; left out, the fixed width would cut
    // into the last one.
    int width = 2 * m_rankTable->frameWidth();
    for (int column = 0; column < 2; ++column) {
        // No column gets narrower than 500 / 15 = 33 pixels, however short its texts are.
        int widest = 500 / TwipsPerPixel;
        for (int row = 0; row < m_rankTable->rowCount(); ++row)
            if (const QTableWidgetItem *item = m_rankTable->item(row, column))
                widest = std::max(widest, metrics.horizontalAdvance(item->text()) + 16);
        m_rankTable->setColumnWidth(column, widest);
        width += widest;
    }
    m_rankTable->setFixedWidth(width);
    // As tall as its rows: the figures stand right below it.
    int height = 2 * m_rankTable->frameWidth();
    for (int row = 0; row < m_rankTable->rowCount(); ++row)
        height += m_rankTable->rowHeight(row);
    m_rankTable->setFixedHeight(height);
    // The fixed size already holds all rows and columns; a scroll bar would only cover part of
    // them.
    m_rankTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rankTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PrizeCheckWindow::showListTitles()
{
    // The seven-red form keeps the title given when it was built and has no rows-out label, so the
    // last line of this method must not be reached for it.
    if (m_form.kind == PrizeCheckForm::Kind::SevenRed)
        return;
    // The survivors' title keeps its design text in GAganDj; GAganRDj counts.
    if (m_form.kind == PrizeCheckForm::Kind::RedOnly)
        m_titles[0]->setText(countTitle(QStringLiteral("投注组合情况排列总表"), m_check->rowCount(PrizeList::Survivors)));
    m_titles[1]->setText(countTitle(QStringLiteral("被过滤滤掉组合情况排列总表"), m_check->rowCount(PrizeList::RowsOut)));
}

void PrizeCheckWindow::showFigures()
{
    switch (m_form.kind) {
    case PrizeCheckForm::Kind::RedOnly:
        m_cost->setText(QString::number(m_figures.survivors) + QStringLiteral("注"));
        return;
    case PrizeCheckForm::Kind::SevenRed:
        // The figures' own cost total is not filled in without rules, so the cost is worked out
        // here: 100 survivors at 14 yuan show as 1400元.
        m_cost->setText(yuan(m_figures.survivors * m_form.costPerRow()));
        return;
    case PrizeCheckForm::Kind::FullTicket:
        break;
    }
    m_cost->setText(yuan(m_figures.costTotal));
    m_income->setText(yuan(m_figures.prizeTotal));
    m_profit->setText(yuan(m_figures.profit()));
    QPalette palette = m_profit->palette();
    // Green needs a profit above 0; breaking even shows red like a loss.
    palette.setColor(QPalette::WindowText, m_figures.profit() > 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    m_profit->setPalette(palette);
}

// ------------------------------------------------------------------ commands

void PrizeCheckWindow::sortByHits()
{
    // One click reorders every list the window has, whichever one the player is looking at.
    for (PrizeList list : {PrizeList::RowsOut, PrizeList::Survivors}) {
        PrizeGridModel *model = m_models[size_t(list)];
        // The seven-red form builds no rows-out list, so there is nothing to sort under that
        // index.
        if (!model)
            continue;
        model->showByHits();
        // Only the survivors' widths can differ after the load, and only in the red-only form; for
        // the other forms this sets the same design widths again.
        if (list == PrizeList::Survivors)
            setColumns(list, false);
        // The rows have changed places, so the old scroll position would point at unrelated ones.
        m_grids[size_t(list)]->scrollToFirstRow();
    }
    // Kept for the report, which is told whether the hits order was asked for. Paging afterwards
    // does not clear it.
    m_sorted = true;
}

void PrizeCheckWindow::showPage(PrizeList list)
{
    PrizeGridModel *model = m_models[size_t(list)];
    if (!model)
        return;
    // Text that names no page leaves the grid, its widths and its scroll position as they were.
    const std::optional<std::pair<qint64, qint64>> page = WorkbenchGridCommands::pageOfText(m_pageBoxes[size_t(list)]->text());
    if (!page)
        return;
    // Created only once the page is known to be valid, and in force until the method returns, so
    // it covers the resizing and scrolling as well.
    BusyCursor busy;
    model->showPage(page->first, page->second);
    if (list == PrizeList::Survivors)
        setColumns(list, false);
    m_grids[size_t(list)]->scrollToFirstRow();
}

void PrizeCheckWindow::addToReportAndReturn()
{
    // The red-only and seven-red forms have no report: for them the button simply closes the
    // window.
    if (!m_form.writesReport()) {
        accept();
        return;
    }
    Dialogs &dialogs = Dialogs::instance();
    // With no table there is nothing to report, so the player is told and the window closes
    // without writing a file.
    if (!m_check->hasTable()) {
        dialogs.message(this, QStringLiteral("没有可以对奖的组合表(%1),未添加盈亏报告.").arg(m_form.table), ReportTitle,
                        Dialogs::Ok, Dialogs::Icon::Information);
        accept();
        return;
    }
    // Filled in completely before the worker starts and then copied into its lambda, so the worker
    // reads no member of the window. The shared pointer in it keeps the check alive for as long as
    // the writing takes.
    PrizeReport::Content content;
    content.moment = DisplayFormats::now();
    content.tableName = m_form.table;
    content.draw = m_check->draw();
    content.figures = m_figures;
    content.check = m_check;
    content.byHits = m_sorted;
    const QString folder = PrizeReport::folder(m_profile);
    // The worker hands back both results as a pair: the path of the written report, or an empty
    // path with the reason. Messages are shown only after it has returned, since dialogs belong to
    // the main thread.
    const auto [path, error] = runWhileRepainting([folder, content] {
        QString failure;
        QString written = PrizeReport::write(folder, content, &failure);
        return std::pair<QString, QString>{written, failure};
    });
    if (path.isEmpty()) {
        // Nothing is lost: the check stays on view, and the player may try again.
        dialogs.message(this, error, ReportTitle, Dialogs::Ok, Dialogs::Icon::Critical);
        return;
    }
    // Set before accept(), so that code reacting to the closing already finds the path.
    m_writtenReport = path;
    accept();
    // This window is application-modal and blocks its parent until accept() has hidden it, so the
    // parent is brought forward last.
    if (QWidget *main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}
