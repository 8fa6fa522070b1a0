#include "workbench/WorkbenchCommands.h"

#include "app/AppSession.h"
#include "data/TextNumbers.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/LaterFeature.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationStore.h"
#include "workbench/FilterPanel.h"
#include "workbench/PanelFilterContext.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/export/ExportCombinations.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/filters/SingleParameterFilter.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

const QString AddTitle = QStringLiteral("添加组号模板");
const QString AddText = QStringLiteral(
    "是否把目前组合缩水后的号码加入组号模板里面，以后可以多次加入模板，并通过调用组号模板在模板基础上进行缩水过滤（加入到模板的组号如果有与模板相重复的会自动滤除）");
const QString ClearTitle = QStringLiteral("清空组号模板");
const QString ClearText = QStringLiteral("是否把目前组号模板清空？清空后可以重新添加新的组号模板。)");

// A quotient that double precision leaves just below a whole number counts as
// that number: round to 15 significant digits before the floor.
double floorAt15Digits(double value)
{
    return std::floor(QString::number(value, 'g', 15).toDouble());
}

QString wholeText(double value)
{
    return QString::number(qint64(value));
}

// A blue caption tells the player that this filter has run in this window.
void paintBlue(QAbstractButton *button)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    button->setPalette(palette);
}

} // namespace

WorkbenchCommands::WorkbenchCommands(WorkbenchWindow *window, const WorkbenchServices &services,
                                     TemplateCommands &templates)
    : QObject(window), m_window(window), m_services(services), m_templates(templates)
{
    setObjectName(QStringLiteral("WorkbenchCommands"));
    connectCommand(QStringLiteral("Command1"), &WorkbenchCommands::resetAll);
    connectCommand(QStringLiteral("cmdRetn"), &WorkbenchCommands::undoLastStep);
    connectCommand(QStringLiteral("Command2"), &WorkbenchCommands::invertAll);
    connectCommand(QStringLiteral("Command3"), &WorkbenchCommands::invertLastStep);
    if (auto *admb = qobject_cast<QAbstractButton *>(m_window->control(QStringLiteral("cmdAdmb")))) {
        enable(admb);
        connect(admb, &QAbstractButton::clicked, this, [this] {
            if (m_window->form().has(WorkbenchForm::ClearsGroupTemplate))
                clearNumberGroupTemplate();
            else
                addToNumberGroupTemplate();
        });
    }
    connectFilters();
    connectIntegrated();
    connectTolerance();
    if (auto *exporter = qobject_cast<QAbstractButton *>(m_window->control(m_window->form().texts().exportOption))) {
        enable(exporter);
        connect(exporter, &QAbstractButton::clicked, this, [this] { exportCombinations(); });
    }
}

std::optional<ExportCombinations::Result> WorkbenchCommands::exportCombinations()
{
    if (!hasTable())
        return std::nullopt;
    return ExportCombinations::run(m_window, m_services.session);
}

void WorkbenchCommands::enable(QWidget *widget)
{
    widget->setEnabled(true);
    widget->setStatusTip(QString());
    widget->setToolTip(QString());
}

void WorkbenchCommands::connectCommand(const QString &name, void (WorkbenchCommands::*command)())
{
    auto *button = qobject_cast<QAbstractButton *>(m_window->control(name));
    if (!button)
        return;
    enable(button);
    connect(button, &QAbstractButton::clicked, this, command);
}

void WorkbenchCommands::connectFilters()
{
    FilterPanel *panel = m_window->panel();
    for (const FilterEntry &entry : FilterRegistry::instance().entries()) {
        QRadioButton *option = panel->option(entry.parameter);
        if (!option)
            continue;
        enable(option);
        const Parameter parameter = entry.parameter;
        // The filter runs on the press, whichever button; the option's own
        // selection carries no meaning.
        connect(option, &QAbstractButton::pressed, this, [this, parameter] { runFilter(parameter); });
    }
}

bool WorkbenchCommands::hasTable() const
{
    return !m_window->lease().isNull() && !m_window->isBusy();
}

// ------------------------------------------------------------------ marks

void WorkbenchCommands::resetAll()
{
    if (!hasTable())
        return;
    BusyCursor busy;
    CombinationCommands::resetAll(m_window->lease().table());
    m_window->refreshSurvivors();
}

void WorkbenchCommands::undoLastStep()
{
    if (!hasTable())
        return;
    BusyCursor busy;
    CombinationCommands::undoLastStep(m_window->lease().table());
    m_window->refreshSurvivors();
}

void WorkbenchCommands::invertAll()
{
    if (!hasTable())
        return;
    BusyCursor busy;
    CombinationCommands::invertAll(m_window->lease().table());
    m_window->refreshSurvivors();
}

void WorkbenchCommands::invertLastStep()
{
    if (!hasTable())
        return;
    BusyCursor busy;
    CombinationCommands::invertLastStep(m_window->lease().table());
    m_window->refreshSurvivors();
}

FilterContext WorkbenchCommands::filterContext() const
{
    return PanelFilterContext::read(*m_window->panel(), m_services.session);
}

std::optional<FilterOutcome> WorkbenchCommands::runFilter(Parameter parameter, bool counting)
{
    const FilterEntry *entry = FilterRegistry::instance().entry(parameter);
    FilterPanel *panel = m_window->panel();
    QRadioButton *option = panel->option(parameter);
    const ParameterRow *row = panel->registry().row(parameter);
    if (!entry || !option || !row || !hasTable())
        return std::nullopt;
    BusyCursor busy;
    paintBlue(option);
    FilterInputs inputs = panel->values().filterInputs(*row, filterContext());
    inputs.keepMode = m_window->keepMode();
    inputs.counting = counting;
    const qint64 survivorsBefore = m_window->lease().table().survivorCount();
    const FilterOutcome outcome = SingleParameterFilter::run(m_window->lease().table(), *entry, inputs);
    if (counting) {
        m_window->lease().commitStep();
        return outcome;
    }
    if (entry->showsParameterColumn)
        m_window->refreshSurvivors(true, entry->columnTitleFor(m_window->form().ballSet));
    else
        m_window->refreshSurvivors();
    // The filter ran as asked; the player learns why nothing is left.
    if (survivorsBefore > 0 && m_window->lease().table().survivorCount() == 0 && !inputs.listMode)
        m_window->showNotice(boundsLeftNothingText(inputs.lowText, inputs.highText));
    return outcome;
}

QString WorkbenchCommands::boundsLeftNothingText(const QString &lowText, const QString &highText)
{
    const auto holdsNoNumber = [](const QString &text) {
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    };
    const QString tail = QStringLiteral("，过滤后没有剩余号码。可用“上次过滤复位”撤销这一步。");
    if (holdsNoNumber(lowText) && holdsNoNumber(highText))
        return QStringLiteral("下限和上限都没有填写数字（按0计）") + tail;
    if (holdsNoNumber(lowText))
        return QStringLiteral("下限没有填写数字（按0计）") + tail;
    if (holdsNoNumber(highText))
        return QStringLiteral("上限没有填写数字（按0计）") + tail;
    const double low = TextNumbers::lenient(lowText);
    const double high = TextNumbers::lenient(highText);
    if (low > high)
        return QStringLiteral("下限%1大于上限%2").arg(low).arg(high) + tail;
    return QString();
}

// ------------------------------------------------------- integrated filter

QAbstractButton *WorkbenchCommands::integratedOption() const
{
    return m_window->panel()->control<QAbstractButton>(QStringLiteral("Option29"));
}

void WorkbenchCommands::connectIntegrated()
{
    FilterPanel *panel = m_window->panel();
    // A tick box takes part once its filter is registered; until then it
    // stays a later feature.
    for (const IntegratedChoice &choice : panel->registry().integratedChoices()) {
        QCheckBox *tick = panel->integratedChoice(choice.index);
        if (!tick)
            continue;
        if (IntegratedFilter::entryOf(choice, panel->registry()))
            enable(tick);
        else
            LaterFeature::mark(tick);
    }
    if (QAbstractButton *run = integratedOption()) {
        enable(run);
        // Mouse presses arrive through the event filter; the space key
        // presses the option.
        connect(run, &QAbstractButton::pressed, this, [this] { runIntegrated(); });
        run->installEventFilter(this);
    }
}

std::optional<IntegratedOutcome> WorkbenchCommands::runIntegrated()
{
    return runIntegrated(FilterRegistry::instance());
}

std::optional<IntegratedOutcome> WorkbenchCommands::runIntegrated(const FilterRegistry &filters)
{
    if (!hasTable())
        return std::nullopt;
    BusyCursor busy;
    FilterPanel *panel = m_window->panel();
    paintBlue(integratedOption());
    // The run counts in the sense its AND/OR choice gives and hands that to
    // every filter it calls; the window's keep mode stays what "保留"/"排除"
    // shows, so a single filter afterwards keeps or excludes as shown. The
    // panel is read here; the passes over the rows run on a worker, so the
    // window keeps repainting.
    const PanelValues values = panel->values();
    const FilterContext context = filterContext();
    CombinationTable &table = m_window->lease().table();
    IntegratedOutcome outcome;
    m_window->runLongStep([&] { outcome = IntegratedFilter::run(table, values, context, filters); });
    for (Parameter parameter : outcome.ran)
        if (QRadioButton *option = panel->option(parameter))
            paintBlue(option);
    m_window->refreshSurvivors();
    return outcome;
}

// ------------------------------------------------------- filter template

bool WorkbenchCommands::recordIntegratedStep(const QPoint &globalPosition)
{
    return m_templates.record(IntegratedStep::record(m_window->panel()->values(), m_window->form().redOnly()),
                              globalPosition);
}

// ------------------------------------------------------- number-group template

QString WorkbenchCommands::templateTableOf(bool redOnly)
{
    return redOnly ? QStringLiteral("zuheMobanR") : QStringLiteral("zuheMoban");
}

bool WorkbenchCommands::addToNumberGroupTemplate()
{
    if (!hasTable())
        return false;
    if (Dialogs::instance().message(m_window, AddText, AddTitle, Dialogs::Ok | Dialogs::Cancel) != Dialogs::Ok)
        return false;
    BusyCursor busy;
    const CombinationTable &source = m_window->lease().table();
    const QString name = templateTableOf(m_window->form().redOnly());
    CombinationStore &store = m_services.store;

    // The distinct union of the template's rows and the survivors; the new
    // version replaces the old file only once written whole, so a failure
    // leaves the template as it was.
    std::vector<uint64_t> rows;
    if (store.exists(name)) {
        const std::shared_ptr<const CombinationTable> old = store.read(name);
        if (!old) {
            Dialogs::instance().message(m_window, store.errorString(), AddTitle, Dialogs::Ok, Dialogs::Icon::Warning);
            return false;
        }
        rows.assign(old->packedData(), old->packedData() + old->rowCount());
    }
    const CombinationBits &out = source.unslt();
    for (qint64 row = 0; row < source.rowCount(); ++row)
        if (!out.test(row))
            rows.push_back(source.packed(row));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    auto table = std::make_shared<CombinationTable>(source.ballSet());
    table->allocateRows(qint64(rows.size()));
    std::copy(rows.begin(), rows.end(), table->ballsForWrite());
    table->setIdxRunning();
    CombinationLease lease = store.replace(name, table);
    if (lease.isNull()) {
        Dialogs::instance().message(m_window, store.errorString(), AddTitle, Dialogs::Ok, Dialogs::Icon::Warning);
        return false;
    }
    lease.release();
    return true;
}

bool WorkbenchCommands::clearNumberGroupTemplate()
{
    if (Dialogs::instance().message(m_window, ClearText, ClearTitle, Dialogs::Ok | Dialogs::Cancel) != Dialogs::Ok)
        return false;
    const QString name = m_window->form().table;
    CombinationLease lease =
        m_services.store.replace(name, std::make_shared<CombinationTable>(m_window->form().ballSet));
    if (lease.isNull())
        return false;
    m_window->lease() = std::move(lease);
    m_window->gridModel()->setTable(m_window->lease().shared());
    m_window->refreshSurvivors();
    return true;
}

// ------------------------------------------------------------------ tolerance

QLineEdit *WorkbenchCommands::toleranceBox(int index) const
{
    return m_window->panel()->control<QLineEdit>(QStringLiteral("TxtRc(%1)").arg(index));
}

void WorkbenchCommands::connectTolerance()
{
    FilterPanel *panel = m_window->panel();
    for (const IntegratedChoice &choice : panel->registry().integratedChoices())
        if (QCheckBox *tick = panel->integratedChoice(choice.index))
            connect(tick, &QCheckBox::toggled, this, &WorkbenchCommands::recountTickedParameters);
    for (int index : {0, 1})
        if (QLineEdit *box = toleranceBox(index))
            box->installEventFilter(this);
}

void WorkbenchCommands::recountTickedParameters()
{
    FilterPanel *panel = m_window->panel();
    m_ticked = 0;
    for (const IntegratedChoice &choice : panel->registry().integratedChoices())
        if (choice.counted && panel->integratedChoice(choice.index)->isChecked())
            ++m_ticked;
    const double percent = TextNumbers::lenient(toleranceBox(1)->text());
    const double misses = std::floor(double(m_ticked) * percent / 100.0 + 0.5);
    // The recount never writes 0 (nor a number too large to show).
    if (misses > 0 && misses < 1e15)
        toleranceBox(0)->setText(wholeText(misses));
}

void WorkbenchCommands::leaveMissesBox()
{
    const std::optional<double> misses = TextNumbers::strict(toleranceBox(0)->text());
    // With no counted box the share is undefined: the percentage keeps its text.
    if (!misses || m_ticked == 0)
        return;
    const double percent = floorAt15Digits(*misses / m_ticked * 100.0);
    if (std::isfinite(percent) && std::fabs(percent) < 1e15)
        toleranceBox(1)->setText(wholeText(percent));
}

void WorkbenchCommands::leavePercentBox()
{
    const std::optional<double> percent = TextNumbers::strict(toleranceBox(1)->text());
    if (!percent)
        return;
    const double misses = floorAt15Digits(*percent / 100.0 * m_ticked);
    if (std::isfinite(misses) && std::fabs(misses) < 1e15)
        toleranceBox(0)->setText(wholeText(misses));
}

bool WorkbenchCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == integratedOption()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Anywhere on the option, whichever button: the right one records.
        if (press->button() == Qt::RightButton)
            recordIntegratedStep(press->globalPosition().toPoint());
        else
            runIntegrated();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == toleranceBox(0))
            leaveMissesBox();
        else if (watched == toleranceBox(1))
            leavePercentBox();
    }
    return QObject::eventFilter(watched, event);
}
