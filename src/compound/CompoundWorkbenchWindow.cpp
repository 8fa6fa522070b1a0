/*
 * Builds the compound window and turns its controls into steps on the leased seven-red table. A
 * press on a filter option reaches eventFilter, which sends it by object name to the integrated,
 * number or range filter, while the mark commands come in through clicked signals. The range,
 * integrated and mark steps ask hasTable first, work on the lease's table and end in
 * refreshSurvivors. Controls are found by object name, so the names given while building are a
 * contract with the registry, the step methods and the helper objects. The choice between 保留 and
 * 排除 lives in m_keepMode and is read when a range or integrated filter runs.
 */
#include "compound/CompoundWorkbenchWindow.h"

#include "app/AppSession.h"
#include "compound/CompoundFilters.h"
#include "compound/CompoundSettingsCommands.h"
#include "platform/BusyCursor.h"
#include "workbench/CombinationCommands.h"
#include "workbench/NumberFilterCommands.h"
#include "workbench/StepWriteGate.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchGridCommands.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The unit tells the two states of the amount apart: loadEnding writes 圆 and showSurvivorCount
// writes 元.
const QString AmountOnLoad = QStringLiteral("圆");
const QString AmountAfterStep = QStringLiteral("元");

// Reads the array number between "Text" and the bracket. For "Text11(3)" the bracket is at 6, so
// two characters from position 4 give 11 and the box passes; "Text22(0)" gives 22 and fails. A
// name without a bracket is turned down before any number is read.
bool isRangeBox(const QString &name)
{
    // Text2 .. Text21 take digits, ".", the blank and backspace; Text22 takes anything.
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (!name.startsWith(QLatin1String("Text")) || open < 0)
        return false;
    bool ok = false;
    const int array = name.mid(4, open - 4).toInt(&ok);
    return ok && array >= 2 && array <= 21;
}

// The group is a child of the first button and is deleted with it, so callers need not keep it.
void exclusivePair(QRadioButton *first, QRadioButton *second)
{
    auto *group = new QButtonGroup(first);
    group->setExclusive(true);
    group->addButton(first);
    group->addButton(second);
}

CombinationTableSetup setupOf(const CompoundForm &form)
{
    return {form.name, CompoundForm::Table, CombinationBallSet::sevenReds(), DatabaseKind::Workbench,
            form.generates(), false};
}

} // namespace

CompoundWorkbenchWindow::CompoundWorkbenchWindow(const CompoundForm &form, const WorkbenchServices &services,
                                                 QWidget *parent)
    : CombinationTableWindow(setupOf(form), services, parent), m_form(form),
      m_numberFrame(NumberFilterFrame::sevenReds())
{
    // The caption never counts: the amount in Label6 does.
    setWindowTitle(form.caption);

    // Laid out for a 1024×768 screen: the grid with its page row beside the
    // 22 range lines in two blocks, the filter options, the super filters
    // and the settings in bands below, the commands last. Only the grid
    // grows with the window.
    auto *layout = new QVBoxLayout(content());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(gridSide());
    top->addWidget(buildRangeColumn(), 0, Qt::AlignTop);
    top->addStretch(1);
    layout->addLayout(top, 1);
    layout->addWidget(buildFilterFrame());
    layout->addWidget(buildMiddleBand());
    // Must come before the helpers below: it makes the SavingNotice label handed to StepWriteGate
    // and the buttons that CompoundSettingsCommands connects.
    layout->addWidget(buildCommandRow());
    // Fixes the width of the grid side before resize asks for the minimum size, so that size
    // already allows for the columns.
    gridWidthChanged(gridColumnsWidth());
    // expandedTo takes the larger value in each direction: a hint of 1100×650 would open the
    // window at 1100×700.
    resize(minimumSizeHint().expandedTo(QSize(1000, 700)));

    // The lease name is read through the lambda whenever the gate asks, so it is that of the lease
    // held then and not the one held during construction.
    new StepWriteGate(this, services.store, [this] { return lease().name(); },
                      findChild<QLabel *>(QStringLiteral("SavingNotice")));
    // The 42 boxes of the range column under a name in canshu, and back.
    new CompoundSettingsCommands(this);
    // Paging and printing; no click on a row takes a ticket out here, and an
    // empty page box shows an empty page.
    new WorkbenchGridCommands(this, services, WorkbenchGridCommands::RowClicks::Ignored,
                              WorkbenchGridCommands::EmptyPageBox::ShowsEmptyPage);
    // The relation, group and history filters of "超级过滤": the window hands
    // them its presses; they ask, mark the rows and keep no template.
    m_numberFilters = new NumberFilterCommands(*this, services, m_numberFrame);
}

CompoundWorkbenchWindow::~CompoundWorkbenchWindow() = default;

// ----------------------------------------------------------------- building

QRadioButton *CompoundWorkbenchWindow::addOption(const QString &name, const QString &caption)
{
    // The button has no parent yet; the layout the caller adds it to gives it one. With the event
    // filter installed it reacts to the press of a mouse button instead of the finished click.
    auto *option = new QRadioButton(caption);
    option->setObjectName(name);
    option->installEventFilter(this);
    return option;
}

// Makes one line of tick box, low box, label and high box for each registry row. The object names
// come from the row itself, and the filter steps later use the same row to find the boxes again.
QWidget *CompoundWorkbenchWindow::buildRangeColumn()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("RangeColumn"));
    auto *grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(2);
    const QList<CompoundParameterRow> &rows = CompoundParameterRegistry::instance().rows();
    // Two blocks of lines side by side, with a gap between them.
    const int perBlock = int(rows.size() + 1) / 2;
    // Four columns hold the controls of a line and the fifth is the gap.
    constexpr int BlockColumns = 5;
    grid->setColumnMinimumWidth(BlockColumns - 1, 8);
    int index = 0;
    for (const CompoundParameterRow &row : rows) {
        const int line = index % perBlock;
        const int first = index / perBlock * BlockColumns;
        auto *check = new QCheckBox(row.checkCaption);
        check->setObjectName(row.checkBox());
        grid->addWidget(check, line, first);
        auto *low = new QLineEdit(row.lowDefault);
        low->setObjectName(row.lowBox());
        auto *high = new QLineEdit(row.highDefault);
        high->setObjectName(row.highBox());
        auto *to = new QLabel(QStringLiteral("到"));
        // Numbered by the line on screen, whereas the tick box takes its number from the row's
        // checkIndex; the two need not agree.
        to->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        for (QLineEdit *box : {low, high}) {
            // Room for "999" and one digit more.
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("9999")) + 10);
            // Boxes outside Text2 to Text21 get no filter and so take any key.
            if (isRangeBox(box->objectName()))
                box->installEventFilter(this);
        }
        grid->addWidget(low, line, first + 1);
        grid->addWidget(to, line, first + 2);
        grid->addWidget(high, line, first + 3);
        ++index;
    }
    return column;
}

// Builds the super filter options, the keep or exclude choice, the and/or choice and the query
// settings. Only the options of the first frame run a filter; the modes beside them are picked up
// when a filter runs.
QWidget *CompoundWorkbenchWindow::buildMiddleBand()
{
    auto *band = new QWidget;
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *super = new QGroupBox(QStringLiteral("超级过滤"));
    super->setObjectName(QStringLiteral("Frame3"));
    auto *superGrid = new QGridLayout(super);
    int cell = 0;
    for (const NumberFilterOption &option : m_numberFrame.options) {
        // 历史同6号滤 runs on a press of any button, 历史同4号滤 and 历史同5号滤 on a click.
        QRadioButton *button = addOption(option.name, option.caption);
        // addOption has installed the event filter, which swallows the mouse press, and without a
        // press the button would emit no clicked. It is taken off here so that these two follow
        // the normal click. That signal carries no mouse button, so the left one is passed.
        if (option.name == QLatin1String("Option26") || option.name == QLatin1String("Option28")) {
            button->removeEventFilter(this);
            connect(button, &QRadioButton::clicked, this,
                    [this, name = option.name] { runNumberFilter(name, Qt::LeftButton); });
        }
        // Three options to a row: cell 4 goes to row 1, column 1.
        superGrid->addWidget(button, cell / 3, cell % 3);
        ++cell;
    }
    // The row is fixed at 3, so the options of the number frame must fit in rows 0 to 2, which is
    // nine at most.
    superGrid->addWidget(addOption(QStringLiteral("Option29"), QStringLiteral("多(名称勾选)参数整合过滤")), 3, 0, 1, 3);
    layout->addWidget(super);

    auto *settings = new QGroupBox(QStringLiteral("参数过滤选项设置"));
    settings->setObjectName(QStringLiteral("Frame4"));
    auto *settingsLayout = new QGridLayout(settings);
    auto *keep = new QRadioButton(QStringLiteral("保留"));
    keep->setObjectName(QStringLiteral("Option1(0)"));
    keep->setChecked(true);
    auto *exclude = new QRadioButton(QStringLiteral("排除"));
    exclude->setObjectName(QStringLiteral("Option1(1)"));
    // Each pair of options is its own exclusive group: left to the frames,
    // the pair here would share its exclusion with the options of the nested
    // frames, and a click on the chosen one would clear it.
    exclusivePair(keep, exclude);
    // The check state has changed by the time clicked is emitted, so reading keep gives the right
    // mode whichever of the two was clicked. setChecked above emits no clicked, so the starting
    // value of m_keepMode has to agree with 保留 on its own.
    for (QRadioButton *mode : {keep, exclude})
        connect(mode, &QRadioButton::clicked, this, [this, keep] { m_keepMode = keep->isChecked(); });
    settingsLayout->addWidget(keep, 0, 0);
    settingsLayout->addWidget(exclude, 1, 0);

    auto *logic = new QGroupBox(QStringLiteral("多参数整合过滤选择"));
    logic->setObjectName(QStringLiteral("Frame6"));
    auto *logicLayout = new QVBoxLayout(logic);
    auto *andOption = new QRadioButton(QStringLiteral("逻辑和"));
    andOption->setObjectName(QStringLiteral("Option37(0)"));
    // No signal is connected to this pair; runIntegratedFilter looks up Option37(0) and reads its
    // state at the moment it runs.
    andOption->setChecked(true);
    auto *orOption = new QRadioButton(QStringLiteral("逻辑或"));
    orOption->setObjectName(QStringLiteral("Option37(1)"));
    exclusivePair(andOption, orOption);
    logicLayout->addWidget(andOption);
    logicLayout->addWidget(orOption);
    settingsLayout->addWidget(logic, 0, 1, 2, 1);

    auto *query = new QGroupBox;
    query->setObjectName(QStringLiteral("Frame1"));
    auto *queryLayout = new QGridLayout(query);
    auto *extremes = new QRadioButton(QStringLiteral("最值查询"));
    extremes->setObjectName(QStringLiteral("Option22"));
    extremes->setChecked(true);
    auto *spread = new QRadioButton(QStringLiteral("均值差幅查询"));
    spread->setObjectName(QStringLiteral("Option21"));
    auto *percentLabel = new QLabel(QStringLiteral("差幅百分比"));
    percentLabel->setObjectName(QStringLiteral("Label14(0)"));
    auto *percent = new QComboBox;
    percent->setObjectName(QStringLiteral("Combo2"));
    percent->setEditable(true);
    percent->addItems({QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("80"), QStringLiteral("75"),
                       QStringLiteral("70"), QStringLiteral("66"), QStringLiteral("60"), QStringLiteral("50"),
                       QStringLiteral("40"), QStringLiteral("33"), QStringLiteral("30"), QStringLiteral("25"),
                       QStringLiteral("20"), QStringLiteral("16"), QStringLiteral("12"), QStringLiteral("10"),
                       QStringLiteral("05")});
    exclusivePair(extremes, spread);
    // Only enables the percentage; no filter of the window reads either.
    connect(spread, &QRadioButton::pressed, percent, [percent] { percent->setEnabled(true); });
    queryLayout->addWidget(extremes, 0, 0);
    queryLayout->addWidget(spread, 1, 0);
    queryLayout->addWidget(percentLabel, 0, 1);
    queryLayout->addWidget(percent, 1, 1);
    settingsLayout->addWidget(query, 0, 2, 2, 1);

    auto *periodsLabel = new QLabel(QStringLiteral("所有参数检索："));
    periodsLabel->setObjectName(QStringLiteral("Label14(1)"));
    auto *periods = new QComboBox;
    periods->setObjectName(QStringLiteral("Combo1(20)"));
    periods->setEditable(true);
    periods->setEditText(QStringLiteral("所有期"));
    auto *periodsLine = new QHBoxLayout;
    periodsLine->addWidget(periodsLabel);
    periodsLine->addWidget(periods, 1);
    settingsLayout->addLayout(periodsLine, 2, 0, 1, 3);
    layout->addWidget(settings, 1);
    return band;
}

// Lays out the range filter options in a screen order of its own, different from that of the range
// column. The registry supplies the caption for each name, and the same name leads eventFilter
// back to the row on a press.
QWidget *CompoundWorkbenchWindow::buildFilterFrame()
{
    auto *frame = new QGroupBox(
        QStringLiteral("参数过滤选择（选择某项参数过后该参数在列表右边范围值之外的组合将被过滤）"));
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);
    const QStringList order = {QStringLiteral("Option23"), QStringLiteral("Option3"),  QStringLiteral("Option2"),
                               QStringLiteral("Option4"),  QStringLiteral("Option5"),  QStringLiteral("Option8"),
                               QStringLiteral("Option9"),  QStringLiteral("Option10"), QStringLiteral("Option11"),
                               QStringLiteral("Option12"), QStringLiteral("Option41"), QStringLiteral("Option6"),
                               QStringLiteral("Option7"),  QStringLiteral("Option20"), QStringLiteral("Option24"),
                               QStringLiteral("Option13"), QStringLiteral("Option14"), QStringLiteral("Option15"),
                               QStringLiteral("Option16"), QStringLiteral("Option17"), QStringLiteral("Option18"),
                               QStringLiteral("Option19")};
    int cell = 0;
    for (const QString &name : order) {
        // Each name in the list must have a row in the registry, since the caption is taken from
        // it directly.
        const CompoundParameterRow *row = CompoundParameterRegistry::instance().rowOfOption(name);
        // Eight options to a row, so the 22 names fill rows of 8, 8 and 6.
        grid->addWidget(addOption(name, row->caption), cell / 8, cell % 8);
        ++cell;
    }
    return frame;
}

// Adds the amount to the page row the base class already holds, then makes the row of commands and
// connects the mark commands and the return button. Command7 and Command6 are only created here;
// CompoundSettingsCommands connects them later.
QWidget *CompoundWorkbenchWindow::buildCommandRow()
{
    QHBoxLayout *pageLine = pageRowLayout();
    // After Command111: the amount, then the print button already there.
    auto *label = new QLabel(QStringLiteral("所需金额:"));
    label->setObjectName(QStringLiteral("Label5"));
    m_amount = new QLabel;
    m_amount->setObjectName(QStringLiteral("Label6"));
    // Wide enough for the amount of the largest table, so a step moves nothing.
    m_amount->setMinimumWidth(m_amount->fontMetrics().horizontalAdvance(QStringLiteral("999999999元")));
    // The positions count the items already in the page row. Putting the label in at 3 moves the
    // later items on, so the amount at 4 stands right behind it.
    pageLine->insertWidget(3, label);
    pageLine->insertWidget(4, m_amount);

    // In the window at once: the commands are looked up by name below.
    auto *row = new QWidget(content());
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<const char *, const char *>> commands = {
        {"Command3", "上次反选(&R)"},     {"Command2", "全部反选(&l)"},     {"cmdRetn", "过滤复位(&T)"},
        {"Command1", "全部复位(&S)"},     {"Command7", "保存过滤设置(&V)"}, {"Command6", "调用过滤设置(&C)"},
        {"cmdQut", "返回(&E)"}};
    // The names are plain ASCII, but the captions hold Chinese text and must be read as UTF-8.
    for (const auto &[name, caption] : commands)
        line->addWidget(addCommand(QString::fromLatin1(name), QString::fromUtf8(caption)));
    auto *saving = new QLabel;
    saving->setObjectName(QStringLiteral("SavingNotice"));
    line->addWidget(saving);
    line->addStretch(1);

    const QList<std::pair<const char *, MarkCommand>> marks = {{"Command1", MarkCommand::ResetAll},
                                                               {"cmdRetn", MarkCommand::UndoLast},
                                                               {"Command2", MarkCommand::InvertAll},
                                                               {"Command3", MarkCommand::InvertLast}};
    for (const auto &[name, command] : marks) {
        auto *button = findChild<QPushButton *>(QString::fromLatin1(name));
        WorkbenchCommands::enable(button);
        // The command is copied into the lambda, because the list it comes from ends with this
        // method.
        connect(button, &QPushButton::clicked, this, [this, command = command] { runMarkCommand(command); });
    }
    auto *quit = findChild<QPushButton *>(QStringLiteral("cmdQut"));
    WorkbenchCommands::enable(quit);
    connect(quit, &QPushButton::clicked, this, [this] {
        // A close event can be refused, so the parent is brought back only once this window is
        // really hidden.
        close();
        if (!isVisible() && parentWidget())
            parentWidget()->show();
    });
    return row;
}

// ----------------------------------------------------------------- loading

void CompoundWorkbenchWindow::loadEnding()
{
    // The amount of what the load shows, in 圆; nothing is filled from the history.
    if (const std::shared_ptr<const CombinationTable> table = gridModel()->table())
        m_amount->setText(amountText(table->survivorCount(), AmountOnLoad));
}

// One text per grid column, the index first and then the seven reds, in the same column order
// columnTwips uses.
QStringList CompoundWorkbenchWindow::headerTexts()
{
    return {QStringLiteral("号码索引"), QStringLiteral("第一位"), QStringLiteral("第二位"), QStringLiteral("第三位"),
            QStringLiteral("第四位"),   QStringLiteral("第五位"), QStringLiteral("第六位"), QStringLiteral("第七位")};
}

QString CompoundWorkbenchWindow::amountText(qint64 survivors, const QString &unit)
{
    // The product is taken in at least 64 bits, as the count is a qint64, so many survivors do not
    // overflow an int.
    return QString::number(survivors * CompoundForm::TicketPrice) + unit;
}

// A twip is 1/1440 inch. The index column is wider than the reds; all eight together make 1000 + 7
// × 800 = 6600.
int CompoundWorkbenchWindow::columnTwips(int column) const
{
    return column == 0 ? 1000 : 800;
}

void CompoundWorkbenchWindow::gridWidthChanged(int width)
{
    // As wide as its columns: the range column stands beside it.
    gridSide()->setFixedWidth(width);
}

// Without a table in the grid model the label keeps its last amount.
void CompoundWorkbenchWindow::showSurvivorCount()
{
    if (const std::shared_ptr<const CombinationTable> table = gridModel()->table())
        m_amount->setText(amountText(table->survivorCount(), AmountAfterStep));
}

// ----------------------------------------------------------------- steps

bool CompoundWorkbenchWindow::hasTable()
{
    // Steps must ask this before they use lease().table(): the lease may be empty, or the window
    // may still be busy with other work.
    return !lease().isNull() && !isBusy();
}

// A missing box reads like an empty one, so the filter receives an empty bound instead of the step
// failing.
QString CompoundWorkbenchWindow::boxText(const QString &name) const
{
    const auto *box = findChild<QLineEdit *>(name);
    return box ? box->text() : QString();
}

void CompoundWorkbenchWindow::markUsed(QWidget *option)
{
    // A filter once run keeps its blue caption while the window is open.
    if (option)
        option->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
}

// Runs the filter of one row with the box texts as they stand and the panel's mode. The texts are
// passed on unparsed.
void CompoundWorkbenchWindow::runRangeFilter(const CompoundParameterRow &row)
{
    // Comes before the table check, so the caption turns blue even if the step then stops there.
    markUsed(findChild<QWidget *>(row.option));
    if (!hasTable())
        return;
    BusyCursor busy;
    const FilterContext context = CompoundFilters::contextOf(services().session.redMax(), &services().session.history());
    CompoundFilters::runRange(lease().table(), row, {boxText(row.lowBox()), boxText(row.highBox()), m_keepMode},
                              context);
    // The first argument is false for a position row, the kind that writes no canshu.
    refreshSurvivors(!row.isPosition(), row.caption);
}

// Collects the ticked rows with their box texts and runs them as one step. The keep mode and the
// and/or choice apply to the whole set, not to a single member.
void CompoundWorkbenchWindow::runIntegratedFilter()
{
    markUsed(findChild<QWidget *>(QStringLiteral("Option29")));
    if (!hasTable())
        return;
    BusyCursor busy;
    QList<CompoundFilters::IntegratedMember> members;
    // The order matters here: members are appended by tick box number, not in the order the column
    // shows.
    for (const CompoundParameterRow *row : CompoundParameterRegistry::instance().rowsByCheckIndex()) {
        const auto *check = findChild<QCheckBox *>(row->checkBox());
        if (check && check->isChecked()) {
            // Each member gets true as its own mode, whatever the panel shows; m_keepMode goes to
            // runIntegrated separately. Members point to rows of the registry instance and do not
            // own them.
            members.append({row, {boxText(row->lowBox()), boxText(row->highBox()), true}});
            markUsed(findChild<QWidget *>(row->option));
        }
    }
    // Only this button is asked: ticked means "and", otherwise the members are joined by "or".
    const auto *andOption = findChild<QRadioButton *>(QStringLiteral("Option37(0)"));
    const FilterContext context = CompoundFilters::contextOf(services().session.redMax(), &services().session.history());
    // The members get the derived mode as an argument; the panel's mode stays
    // what Option1(0) shows.
    CompoundFilters::runIntegrated(lease().table(), members, m_keepMode, andOption && andOption->isChecked(),
                                   context);
    refreshSurvivors(false);
}

// Passes the press on together with the mouse button used. Unlike the range and integrated steps,
// it neither checks for a table nor refreshes the survivors itself.
void CompoundWorkbenchWindow::runNumberFilter(const QString &optionName, Qt::MouseButton button)
{
    markUsed(findChild<QWidget *>(optionName));
    m_numberFilters->press(optionName, button);
}

// All four commands share the table check and the refresh, so a new command needs only a value, a
// case here and an entry in the marks list of buildCommandRow.
void CompoundWorkbenchWindow::runMarkCommand(MarkCommand command)
{
    if (!hasTable())
        return;
    BusyCursor busy;
    CombinationTable &table = lease().table();
    switch (command) {
    case MarkCommand::ResetAll:
        CombinationCommands::resetAll(table);
        break;
    case MarkCommand::UndoLast:
        CombinationCommands::undoLastStep(table);
        break;
    case MarkCommand::InvertAll:
        CombinationCommands::invertAll(table);
        break;
    case MarkCommand::InvertLast:
        CombinationCommands::invertLastStep(table);
        break;
    }
    refreshSurvivors(false);
}

// Handles two kinds of watched widgets: filter options, where a mouse press runs the filter, and
// range boxes, where unwanted characters are stopped. Returning true ends the event here; what is
// not handled goes on to the base class.
bool CompoundWorkbenchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button pressed on a filter's option runs it.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *option = qobject_cast<QRadioButton *>(watched)) {
            // The button never sees the press, so it has to be checked by hand. Pressing an option
            // that is already checked changes nothing here but still runs its filter again.
            option->setChecked(true);
            // The name decides the target: Option29 is the integrated filter, then the number
            // filters are tried, and what is left is looked up among the range rows.
            if (option->objectName() == QLatin1String("Option29"))
                runIntegratedFilter();
            else if (m_numberFrame.option(option->objectName()))
                runNumberFilter(option->objectName(), static_cast<QMouseEvent *>(event)->button());
            else if (const CompoundParameterRow *row =
                         CompoundParameterRegistry::instance().rowOfOption(option->objectName()))
                runRangeFilter(*row);
            // Swallows the press, so the button does not go on to a click of its own after the
            // filter has run.
            return true;
        }
    }
    // The range boxes Text2..Text21 take digits, ".", the blank and editing keys.
    if (event->type() == QEvent::KeyPress) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && isRangeBox(box->objectName())) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Backspace sends a control character and the arrow keys send no text, so neither
            // counts as printable and both pass. Combinations with Ctrl, Alt or Meta pass as well,
            // which keeps the shortcuts working.
            if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
                // isDigit also accepts digits of other scripts, such as the full-width "３"; the
                // limit of 128 leaves only 0 to 9. One unwanted character rejects the whole key
                // press.
                for (QChar c : typed)
                    if (!((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char(' '))) {
                        QApplication::beep();
                        return true;
                    }
            }
        }
    }
    return CombinationTableWindow::eventFilter(watched, event);
}
