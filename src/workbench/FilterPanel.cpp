#include "workbench/FilterPanel.h"

#include "app/RangeFill.h"
#include "data/HistoryCache.h"
#include "data/TextNumbers.h"
#include "platform/CachedScrollBar.h"
#include "platform/LaterFeature.h"
#include "workbench/filters/NumberFilterRegistry.h"
#include "platform/MaskedEdit.h"
#include "workbench/DrawNumberSummary.h"
#include "workbench/filters/PanelValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Every parameter row has this height in all three columns of its frame, so
// that an option, its boxes and its period list stay on one line.
constexpr int RowHeight = 24;
constexpr int BoundWidth = 44;
constexpr int CountWidth = 32;
constexpr int ValuesWidth = 128;
constexpr int PeriodWidth = 78;

const QString AllDraws = QStringLiteral("所有期");
const QString PositionTip = QStringLiteral("彩色参数是否按照所选位计算过滤");
// The one option of the full-ticket panel drawn in magenta; the others are red.
const QString MagentaOption = QStringLiteral("Option32");
const QString IntervalCaption = QStringLiteral("自定区间");
const QString NumberSetCaption = QStringLiteral("指定号码");
const QStringList SpreadItems = {QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("80"),
                                 QStringLiteral("75"),  QStringLiteral("70"), QStringLiteral("66"),
                                 QStringLiteral("60"),  QStringLiteral("50"), QStringLiteral("40"),
                                 QStringLiteral("33"),  QStringLiteral("30"), QStringLiteral("25"),
                                 QStringLiteral("20"),  QStringLiteral("16"), QStringLiteral("12"),
                                 QStringLiteral("10"),  QStringLiteral("05")};

QString indexed(const QString &array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

QVBoxLayout *columnLayout(QWidget *column)
{
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QHBoxLayout *rowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    return layout;
}

std::optional<int> maskLengthOf(const QLineEdit *box)
{
    if (const auto *masked = qobject_cast<const MaskedEdit *>(box))
        return int(masked->mask().size());
    return std::nullopt;
}

} // namespace

FilterPanel::FilterPanel(const WorkbenchForm &form, QWidget *parent)
    : QScrollArea(parent), m_form(form), m_registry(ParameterRegistry::of(form.ballSet))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    CachedScrollBar::installOn(this);
    setWidget(buildContent());
    connectModes();
    applyRangeLook();
}

// ----------------------------------------------------------------- building

void FilterPanel::remember(QWidget *widget, const QString &name)
{
    widget->setObjectName(name);
    m_controls.insert(name, widget);
}

QLineEdit *FilterPanel::addBox(const QString &array, int index, const QString &text, int width, KeyRule rule,
                               const QString &mask)
{
    QLineEdit *box = mask.isEmpty() ? new QLineEdit : new MaskedEdit(mask);
    remember(box, indexed(array, index));
    box->setText(text);
    box->setFixedWidth(width);
    box->setFixedHeight(RowHeight - 3);
    if (rule == KeyRule::Value)
        box->installEventFilter(this);
    return box;
}

QRadioButton *FilterPanel::addOption(const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption);
    remember(option, name);
    return option;
}

QComboBox *FilterPanel::addPeriodList(int k)
{
    auto *list = new QComboBox;
    remember(list, indexed(QStringLiteral("Combo1"), k));
    list->setPlaceholderText(AllDraws);
    list->setCurrentIndex(-1);
    list->setFixedWidth(PeriodWidth);
    list->setFixedHeight(RowHeight - 2);
    list->setToolTip(QStringLiteral("选择检索期数范围来检索历史号码参数最值或均值差幅自动设置过滤条件"));
    return list;
}

QLabel *FilterPanel::addLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFixedHeight(RowHeight - 2);
    return label;
}

QWidget *FilterPanel::buildContent()
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);

    // The red parameters fill the left column; everything else stands to
    // their right. With a second parameter frame on the right, the template
    // browser moves under the red parameters so both columns fit one screen.
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(4);
    for (const ParameterFrame &frame : m_registry.frames()) {
        QVBoxLayout *column = frame.group == ParameterGroup::Red ? leftLayout : rightLayout;
        column->addWidget(buildParameterFrame(frame));
    }
    const bool twoParameterFrames = m_registry.frames().size() > 1;
    rightLayout->addWidget(buildModeFrames());
    rightLayout->addWidget(buildIntegratedFrame());
    auto *positionRow = new QWidget;
    auto *positionLayout = new QHBoxLayout(positionRow);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->addWidget(buildPositionFrame());
    positionLayout->addWidget(buildIntervalFrame(), 1);
    rightLayout->addWidget(positionRow);
    leftLayout->addWidget(buildNumberFilterFrame());
    (twoParameterFrames ? leftLayout : rightLayout)->addWidget(buildTemplateFrame());
    leftLayout->addStretch(1);
    rightLayout->addStretch(1);
    layout->addWidget(left);
    layout->addWidget(right, 1);
    return content;
}

QWidget *FilterPanel::buildParameterFrame(const ParameterFrame &frame)
{
    auto *box = new QGroupBox(frame.caption);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto *options = new QWidget;
    auto *optionColumn = columnLayout(options);
    auto *looks = new QStackedWidget;
    auto *ranges = new QFrame;
    remember(ranges, frame.rangeFrame);
    auto *rangeColumn = columnLayout(ranges);
    auto *lists = new QFrame;
    remember(lists, frame.listFrame);
    auto *listColumn = columnLayout(lists);
    auto *periods = new QWidget;
    auto *periodColumn = columnLayout(periods);

    for (const ParameterRow &row : m_registry.rows()) {
        if (row.group != frame.group)
            continue;
        QRadioButton *option = addOption(row.option, row.caption);
        option->setFixedHeight(RowHeight);
        applyDesignColour(option);
        optionColumn->addWidget(option);

        auto *range = new QWidget;
        range->setFixedHeight(RowHeight);
        QHBoxLayout *rangeRow = rowLayout(range);
        rangeRow->addWidget(addBox(row.boxArray, row.index(BoxRole::Low), row.lowDefault, BoundWidth, row.keyRule,
                                   row.mask));
        rangeRow->addWidget(addLabel(QStringLiteral("到")));
        rangeRow->addWidget(addBox(row.boxArray, row.index(BoxRole::High), row.highDefault, BoundWidth, row.keyRule,
                                   row.mask));
        rangeRow->addStretch(1);
        rangeColumn->addWidget(range);

        auto *list = new QWidget;
        list->setFixedHeight(RowHeight);
        QHBoxLayout *listRow = rowLayout(list);
        listRow->addWidget(addBox(row.boxArray, row.index(BoxRole::Count), row.countDefault, CountWidth, row.keyRule));
        listRow->addWidget(addLabel(QStringLiteral("个")));
        QLineEdit *values = addBox(row.boxArray, row.index(BoxRole::Values), QString(), ValuesWidth, row.keyRule);
        // A list longer than its box shows its start, the most frequent
        // values, whichever command wrote it (a fill, a saved setting, a
        // template); what the player types stays where the caret is.
        connect(values, &QLineEdit::textChanged, values, [values] {
            if (!values->isModified())
                values->setCursorPosition(0);
        });
        listRow->addWidget(values);
        listColumn->addWidget(list);

        auto *period = new QWidget;
        period->setFixedHeight(RowHeight);
        rowLayout(period)->addWidget(addPeriodList(row.periodList));
        periodColumn->addWidget(period);
    }
    for (QVBoxLayout *column : {optionColumn, rangeColumn, listColumn, periodColumn})
        column->addStretch(1);
    looks->addWidget(ranges);
    looks->addWidget(lists);
    m_lookStacks.append(looks);

    layout->addWidget(options);
    layout->addWidget(looks);
    layout->addWidget(periods);
    layout->addStretch(1);
    return box;
}

QWidget *FilterPanel::buildNumberFilterFrame()
{
    const NumberFilterFrame frame =
        NumberFilterFrame::of(m_form.ballSet, m_form.source != WorkbenchSource::GroupTemplate);
    auto *box = new QGroupBox(frame.caption);
    remember(box, QStringLiteral("Frame3"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(0);
    constexpr int Columns = 3;
    for (int i = 0; i < frame.options.size(); ++i) {
        const NumberFilterOption &option = frame.options.at(i);
        QRadioButton *button = addOption(option.name, option.caption);
        applyDesignColour(button);
        grid->addWidget(button, i / Columns, i % Columns);
    }
    return box;
}

QString FilterPanel::positionCaption(int k) const
{
    if (k > m_form.ballSet.redCount)
        return QStringLiteral("蓝球");
    return m_form.ballSet.hasBlue ? QStringLiteral("红%1").arg(k) : QStringLiteral("%1位").arg(k);
}

void FilterPanel::applyDesignColour(QRadioButton *option) const
{
    // The full-ticket panel draws its filters in colour until they first run
    // (they turn blue then); the red-only panel keeps the default text colour.
    if (!m_form.ballSet.hasBlue)
        return;
    const QColor colour = option->objectName() == MagentaOption ? QColor(255, 0, 255) : QColor(255, 0, 0);
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
}

QWidget *FilterPanel::buildModeFrames()
{
    const WorkbenchTexts texts = m_form.texts();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *modes = new QGroupBox(QStringLiteral("参数过滤设置"));
    auto *modeLayout = new QVBoxLayout(modes);
    modeLayout->setSpacing(2);
    QRadioButton *range = addOption(QStringLiteral("Option22"), QStringLiteral("范围查询"));
    range->setChecked(true);
    modeLayout->addWidget(range);
    modeLayout->addWidget(addOption(QStringLiteral("Option36"), texts.listMode));
    modeLayout->addWidget(addOption(QStringLiteral("Option21"), QStringLiteral("均值差幅")));
    auto *spread = new QComboBox;
    remember(spread, QStringLiteral("Combo2"));
    spread->addItems(SpreadItems);
    spread->setCurrentIndex(0);
    spread->setFixedWidth(PeriodWidth);
    modeLayout->addWidget(spread);
    layout->addWidget(modes);

    auto *right = new QWidget;
    auto *rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *keep = new QGroupBox(texts.settingsFrame);
    auto *keepLayout = new QHBoxLayout(keep);
    QRadioButton *keepOption = addOption(QStringLiteral("Option1(0)"), QStringLiteral("保留"));
    keepOption->setChecked(true);
    keepLayout->addWidget(keepOption);
    keepLayout->addWidget(addOption(QStringLiteral("Option1(1)"), QStringLiteral("排除")));
    rightLayout->addWidget(keep, 0, 0);

    auto *logic = new QGroupBox(texts.integratedFrame);
    auto *logicLayout = new QHBoxLayout(logic);
    QRadioButton *logicalAnd = addOption(QStringLiteral("Option37(0)"), QStringLiteral("逻辑和"));
    logicalAnd->setChecked(true);
    logicLayout->addWidget(logicalAnd);
    logicLayout->addWidget(addOption(QStringLiteral("Option37(1)"), QStringLiteral("逻辑或")));
    rightLayout->addWidget(logic, 1, 0);

    auto *display = new QGroupBox(QStringLiteral("过滤缘故显示"));
    remember(display, QStringLiteral("Frame14"));
    auto *displayLayout = new QVBoxLayout(display);
    displayLayout->setSpacing(0);
    displayLayout->setContentsMargins(6, 0, 6, 2);
    QRadioButton *survivors = addOption(QStringLiteral("optZzuhe(0)"), QStringLiteral("过滤剩余"));
    survivors->setChecked(true);
    displayLayout->addWidget(survivors);
    QRadioButton *everyRow = addOption(QStringLiteral("optZzuhe(1)"), QStringLiteral("所有组合(含被过滤)显示"));
    displayLayout->addWidget(everyRow);
    for (QRadioButton *option : {survivors, everyRow})
        LaterFeature::mark(option);
    rightLayout->addWidget(display, 2, 0);

    auto *search = new QWidget;
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(2, 0, 2, 0);
    auto *searchLabel = new QLabel(texts.allParametersLabel);
    searchLabel->setObjectName(QStringLiteral("Label14(1)"));
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(addPeriodList(ParameterRegistry::AllParametersPeriodList));
    searchLayout->addStretch(1);
    rightLayout->addWidget(search, 3, 0);
    layout->addWidget(right, 1);
    return row;
}

QWidget *FilterPanel::buildIntegratedFrame()
{
    auto *frame = new QGroupBox;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    QRadioButton *run = addOption(QStringLiteral("Option29"), QStringLiteral("多选(勾选)参数整合过滤"));
    LaterFeature::mark(run);
    layout->addWidget(run);

    auto *choices = new QWidget;
    auto *grid = new QGridLayout(choices);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    constexpr int Columns = 4;
    for (const IntegratedChoice &choice : m_registry.integratedChoices()) {
        QString caption = choice.caption;
        if (choice.index == 17)
            caption = m_form.check17Caption;
        auto *tick = new QCheckBox(caption);
        remember(tick, indexed(QStringLiteral("Check1"), choice.index));
        grid->addWidget(tick, choice.index / Columns, choice.index % Columns);
    }
    layout->addWidget(choices);

    auto *tolerance = new QWidget;
    auto *toleranceLayout = new QHBoxLayout(tolerance);
    toleranceLayout->setContentsMargins(0, 0, 0, 0);
    auto *check3 = new QCheckBox(QStringLiteral("整合过滤容错比"));
    remember(check3, QStringLiteral("Check3"));
    toleranceLayout->addWidget(check3);
    toleranceLayout->addWidget(addBox(QStringLiteral("TxtRc"), 1, QStringLiteral("10"), BoundWidth, KeyRule::Value));
    toleranceLayout->addWidget(new QLabel(QStringLiteral("% 共计")));
    toleranceLayout->addWidget(addBox(QStringLiteral("TxtRc"), 0, QStringLiteral("1"), BoundWidth, KeyRule::Value));
    toleranceLayout->addWidget(new QLabel(QStringLiteral("个")));
    toleranceLayout->addStretch(1);
    layout->addWidget(tolerance);
    return frame;
}

QWidget *FilterPanel::buildPositionFrame()
{
    // The full-ticket panel keeps the red positions in "红球参数过滤选择" and
    // the blue's box with the all-ball filters in "全体球滤选择"; the red-only
    // panel has one frame without a caption.
    const int reds = m_form.ballSet.redCount;
    const bool withBlue = m_form.ballSet.figCount() > reds;
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(4);
    auto *redFrame = new QGroupBox(withBlue ? QStringLiteral("红球参数过滤选择") : QString());
    remember(redFrame, QStringLiteral("Frame2"));
    addPositionBoxes(redFrame, 1, reds);
    rowLayout->addWidget(redFrame);
    if (withBlue) {
        auto *blueFrame = new QGroupBox(QStringLiteral("全体球滤选择"));
        remember(blueFrame, QStringLiteral("Frame5"));
        addPositionBoxes(blueFrame, reds + 1, reds + 1);
        rowLayout->addWidget(blueFrame);
    }
    return row;
}

void FilterPanel::addPositionBoxes(QGroupBox *frame, int first, int last)
{
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(0);
    for (int k = first; k <= last; ++k) {
        auto *position = new QCheckBox(positionCaption(k));
        remember(position, indexed(QStringLiteral("ChkBt"), k));
        position->setToolTip(PositionTip);
        position->setChecked(true);
        grid->addWidget(position, 0, k - first);
        const QStringList parity = {QStringLiteral("奇"), QStringLiteral("偶")};
        for (int p = 0; p < 2; ++p) {
            auto *tick = new QCheckBox(parity.at(p));
            remember(tick, indexed(QStringLiteral("Check2"), 2 * k + 2 + p));
            tick->setChecked(true);
            grid->addWidget(tick, 1 + p, k - first);
        }
    }
}

QWidget *FilterPanel::buildIntervalFrame()
{
    auto *frame = new QGroupBox;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    QRadioButton *option = addOption(QStringLiteral("Option66"), IntervalCaption);
    LaterFeature::mark(option);
    layout->addWidget(option);

    // The number set covers the two number bounds in the listed-values look.
    auto *looks = new QStackedWidget;
    auto *bounds = new QWidget;
    QHBoxLayout *boundRow = rowLayout(bounds);
    boundRow->addWidget(addBox(QStringLiteral("Text66"), 3, QStringLiteral("0"), BoundWidth, KeyRule::Free));
    boundRow->addWidget(addLabel(QStringLiteral("到")));
    boundRow->addWidget(addBox(QStringLiteral("Text66"), 2, QStringLiteral("9"), BoundWidth, KeyRule::Free));
    boundRow->addStretch(1);
    looks->addWidget(bounds);
    auto *numberSet = new QLineEdit;
    remember(numberSet, QStringLiteral("TxtZdqj"));
    looks->addWidget(numberSet);
    looks->setFixedSize(2 * BoundWidth + 24, RowHeight);
    m_lookStacks.append(looks);
    layout->addWidget(looks);

    auto *counts = new QWidget;
    QHBoxLayout *countRow = rowLayout(counts);
    countRow->addWidget(addBox(QStringLiteral("Text66"), 0, QStringLiteral("0"), BoundWidth, KeyRule::Free));
    countRow->addWidget(addLabel(QStringLiteral("到")));
    countRow->addWidget(addBox(QStringLiteral("Text66"), 1, QStringLiteral("9"), BoundWidth, KeyRule::Free));
    countRow->addStretch(1);
    layout->addWidget(counts);
    layout->addStretch(1);
    return frame;
}

QWidget *FilterPanel::buildTemplateFrame()
{
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(2);
    auto *frame = new QGroupBox(QStringLiteral("过滤模板浏览"));
    remember(frame, QStringLiteral("Frame8"));
    auto *layout = new QGridLayout(frame);
    m_templateBrowser = new QScrollBar(Qt::Horizontal);
    remember(m_templateBrowser, QStringLiteral("HScroll1"));
    m_templateBrowser->setMinimum(1);
    m_templateBrowser->setMaximum(1);
    // A dragged thumb shows its step when released.
    m_templateBrowser->setTracking(false);
    layout->addWidget(m_templateBrowser, 0, 0, 1, 3);
    const QList<std::pair<const char *, const char *>> commands = {{"Command9", "过滤模板调用过滤(&B)"},
                                                                   {"Command5", "过滤模板末次删除(&D)"},
                                                                   {"Command4", "过滤模板清空(&L)"}};
    int column = 0;
    for (const auto &[name, caption] : commands) {
        auto *button = new QPushButton(QString::fromUtf8(caption));
        remember(button, QString::fromLatin1(name));
        button->setAutoDefault(false);
        layout->addWidget(button, 1, column++);
    }
    panelLayout->addWidget(frame);

    auto *sentenceFrame = new QGroupBox(QStringLiteral("模板过滤浏览（绿色按钮和超级过滤选项都可以右键添加入模板）"));
    remember(sentenceFrame, m_form.redOnly() ? QStringLiteral("Frame5") : QStringLiteral("Frame9"));
    auto *sentenceLayout = new QVBoxLayout(sentenceFrame);
    sentenceLayout->setContentsMargins(6, 2, 6, 2);
    auto *sentence = new QLabel;
    remember(sentence, QStringLiteral("Label3"));
    sentence->setWordWrap(true);
    sentence->setMinimumHeight(2 * RowHeight);
    sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sentenceLayout->addWidget(sentence);
    panelLayout->addWidget(sentenceFrame);
    return panel;
}

void FilterPanel::connectModes()
{
    connect(control<QRadioButton>(QStringLiteral("Option36")), &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            applyListLook();
    });
    for (const char *name : {"Option22", "Option21"})
        connect(control<QRadioButton>(QString::fromLatin1(name)), &QRadioButton::toggled, this,
                [this](bool checked) {
                    if (checked)
                        applyRangeLook();
                });
    connect(control<QRadioButton>(QStringLiteral("Option1(0)")), &QRadioButton::toggled, this,
            [this](bool) { Q_EMIT keepModeChanged(keepMode()); });
}

// ------------------------------------------------------------------ access

QWidget *FilterPanel::control(const QString &name) const
{
    return m_controls.value(name);
}

QLineEdit *FilterPanel::box(Parameter parameter, BoxRole role) const
{
    const ParameterRow *row = m_registry.row(parameter);
    return row ? control<QLineEdit>(row->boxName(role)) : nullptr;
}

QRadioButton *FilterPanel::option(Parameter parameter) const
{
    const ParameterRow *row = m_registry.row(parameter);
    return row ? control<QRadioButton>(row->option) : nullptr;
}

QComboBox *FilterPanel::periodList(Parameter parameter) const
{
    const ParameterRow *row = m_registry.row(parameter);
    return row ? periodList(row->periodList) : nullptr;
}

QComboBox *FilterPanel::periodList(int k) const
{
    return control<QComboBox>(indexed(QStringLiteral("Combo1"), k));
}

QCheckBox *FilterPanel::integratedChoice(int k) const
{
    return control<QCheckBox>(indexed(QStringLiteral("Check1"), k));
}

QCheckBox *FilterPanel::integratedChoice(Parameter parameter) const
{
    const ParameterRow *row = m_registry.row(parameter);
    if (!row)
        return nullptr;
    for (const IntegratedChoice &choice : m_registry.integratedChoices())
        if (choice.option == row->option)
            return integratedChoice(choice.index);
    return nullptr;
}

PanelValues FilterPanel::values() const
{
    PanelValues values;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (const auto *box = qobject_cast<const QLineEdit *>(it.value())) {
            values.setText(it.key(), box->text());
        } else if (const auto *tick = qobject_cast<const QCheckBox *>(it.value())) {
            // The values stored for a tick box: 0 clear, 1 ticked, 2 greyed.
            const Qt::CheckState state = tick->checkState();
            values.setCheck(it.key(), state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0);
        } else if (const auto *option = qobject_cast<const QRadioButton *>(it.value())) {
            values.setOption(it.key(), option->isChecked());
        }
    }
    return values;
}

bool FilterPanel::keepMode() const
{
    return control<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked();
}

bool FilterPanel::listMode() const
{
    return control<QRadioButton>(QStringLiteral("Option36"))->isChecked();
}

bool FilterPanel::averageMode() const
{
    return control<QRadioButton>(QStringLiteral("Option21"))->isChecked();
}

int FilterPanel::spreadPercent() const
{
    return int(TextNumbers::lenient(control<QComboBox>(QStringLiteral("Combo2"))->currentText()));
}

// ------------------------------------------------------------------- looks

void FilterPanel::applyRangeLook()
{
    m_listLook = false;
    for (QStackedWidget *stack : m_lookStacks)
        stack->setCurrentIndex(0);
    setIntervalCaptions(IntervalCaption);
}

void FilterPanel::applyListLook()
{
    m_listLook = true;
    for (QStackedWidget *stack : m_lookStacks)
        stack->setCurrentIndex(1);
    setIntervalCaptions(NumberSetCaption);
}

bool FilterPanel::showsListLook() const
{
    return m_listLook;
}

void FilterPanel::setIntervalCaptions(const QString &caption)
{
    control<QRadioButton>(QStringLiteral("Option66"))->setText(caption);
    for (const IntegratedChoice &choice : m_registry.integratedChoices())
        if (choice.option == QLatin1String("Option66"))
            integratedChoice(choice.index)->setText(caption);
}

// ------------------------------------------------------------------- set-up

void FilterPanel::fillPeriodLists()
{
    for (int k = 0; k < m_registry.periodListCount(); ++k) {
        QComboBox *list = periodList(k);
        list->clear();
        list->addItem(QStringLiteral("前所有期"), 0);
        for (int j = 1; j <= 20; ++j)
            list->addItem(QStringLiteral("前%1期").arg(10 * j), 10 * j);
        // No item is chosen: the list keeps showing "所有期".
        list->setCurrentIndex(-1);
    }
}

void FilterPanel::setUp(const HistoryCache &history)
{
    fillPeriodLists();
    for (const ParameterRow &row : m_registry.rows())
        fillRange(row, history, 0);
    for (const ParameterRow &row : m_registry.rows())
        fillFrequentValues(row, history, 0);
}

void FilterPanel::fillRange(const ParameterRow &row, const HistoryCache &history, int idxFrom)
{
    QLineEdit *low = control<QLineEdit>(row.boxName(BoxRole::Low));
    QLineEdit *high = control<QLineEdit>(row.boxName(BoxRole::High));
    if (!DrawNumberSummary::isNumberColumn(row.historyField)) {
        ::fillRangeFromHistory(averageMode(), low, high, row.historyField, idxFrom, history, spreadPercent());
        return;
    }
    if (!low || !low->isEnabled())
        return;
    const std::optional<ParameterSummary> summary = DrawNumberSummary::summarize(history, row.historyField, idxFrom);
    if (!summary)
        return;
    const std::optional<RangeTexts> texts =
        SuggestedRanges::rangeTexts(*summary, averageMode(), maskLengthOf(low), spreadPercent());
    if (!texts)
        return;
    low->setText(texts->low);
    high->setText(texts->high);
}

void FilterPanel::fillFrequentValues(const ParameterRow &row, const HistoryCache &history, int idxFrom)
{
    const QLineEdit *countBox = control<QLineEdit>(row.boxName(BoxRole::Count));
    QLineEdit *values = control<QLineEdit>(row.boxName(BoxRole::Values));
    // A count that does not fit a 16-bit number leaves the list as it was.
    const std::optional<int16_t> count = TextNumbers::toInt16(TextNumbers::lenient(countBox->text()));
    if (!count)
        return;
    if (!DrawNumberSummary::isNumberColumn(row.historyField)) {
        ::fillFrequentValues(*count, values, row.historyField, idxFrom, history);
        return;
    }
    if (const std::optional<ParameterSummary> summary =
            DrawNumberSummary::summarize(history, row.historyField, idxFrom))
        values->setText(SuggestedRanges::frequentValuesText(*summary, *count));
}

void FilterPanel::setTemplateSteps(int steps)
{
    m_templateBrowser->setMaximum(std::max(1, steps));
}

// ------------------------------------------------------------------ typing

bool FilterPanel::passesValueRule(const QString &typed)
{
    for (QChar c : typed)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    return true;
}

bool FilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The value boxes take digits, the decimal point and blanks; editing and
    // moving keys carry no text and pass.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!command && !typed.isEmpty() && typed.at(0).isPrint() && !passesValueRule(typed)) {
            QApplication::beep();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
