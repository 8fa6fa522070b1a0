/*
 * Connects the workbench's template controls to the stored template: steps are recorded, removed,
 * browsed and replayed on the leased table. Recording parks a step in m_offered, opens the menu,
 * and lets the menu's action append it. A changed step count is passed to the panel, and when that
 * moves the browser's scroll bar, showStep describes the new step and may restore the panel from
 * it. Replay reads the steps and hands them to TemplateReplay with the runners held here; the
 * integrated step's runner goes back through the panel.
 */
#include "workbench/templates/TemplateCommands.h"

#include "data/TemplateStepFields.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "workbench/CombinationTable.h"
#include "workbench/FilterPanel.h"
#include "workbench/PanelFilterContext.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchWindow.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/IntegratedFilter.h"
#include "workbench/filters/PanelValues.h"
#include "workbench/templates/IntegratedStep.h"
#include "workbench/templates/TemplateSentences.h"
#include "workbench/templates/TemplateStepCodes.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

const QString ReplayTitle = QStringLiteral("过滤模板");
// The two invert buttons are recorded with the right button: light green.
const QColor GreenButton(192, 255, 192);

QAbstractButton *button(WorkbenchWindow *window, const QString &name)
{
    // Null when the control is missing or is no button, so the constructor tests the result before
    // wiring it.
    return qobject_cast<QAbstractButton *>(window->control(name));
}

} // namespace

TemplateCommands::TemplateCommands(WorkbenchWindow *window, const WorkbenchServices &services,
                                   std::function<void()> recountTicks)
    : QObject(window), m_window(window), m_services(services), m_recountTicks(std::move(recountTicks)),
      m_runners(TemplateReplay::basicRunners())
{
    setObjectName(QStringLiteral("TemplateCommands"));
    // The integrated step needs the window's panel, so its runner is added here to the basic ones
    // and captures this object.
    m_runners.insert(TemplateStepFields::IntegratedStepCode,
                     {[this](CombinationTable &table, const TemplateStep &step) { runIntegratedStep(table, step); },
                      TemplateReplay::integratedTicksKnown(window->panel()->registry(), FilterRegistry::instance())});

    for (const char *name : {"Command2", "Command3"}) {
        if (QAbstractButton *invert = button(window, QString::fromLatin1(name))) {
            QPalette palette = invert->palette();
            palette.setColor(QPalette::Button, GreenButton);
            invert->setPalette(palette);
            invert->setAutoFillBackground(true);
            // A right button release causes no clicked signal, so recording from these buttons has
            // to watch the raw mouse events.
            invert->installEventFilter(this);
        }
    }
    const QList<std::pair<const char *, void (TemplateCommands::*)()>> commands = {
        {"Command5", &TemplateCommands::deleteLastStep}, {"Command4", &TemplateCommands::clearTemplate}};
    for (const auto &[name, command] : commands)
        if (QAbstractButton *b = button(window, QString::fromLatin1(name))) {
            WorkbenchCommands::enable(b);
            connect(b, &QAbstractButton::clicked, this, command);
        }
    if (QAbstractButton *b = button(window, QStringLiteral("Command9"))) {
        WorkbenchCommands::enable(b);
        connect(b, &QAbstractButton::clicked, this, [this] { replay(); });
    }
    if (QScrollBar *scroll = browser()) {
        WorkbenchCommands::enable(scroll);
        // Connected to valueChanged, so a move made by code, such as a lowered maximum, shows its
        // step just as a move by the user does.
        connect(scroll, &QScrollBar::valueChanged, this, &TemplateCommands::showStep);
    }
    if (auto *add = m_window->findChild<QAction *>(QStringLiteral("mnuAdf"))) {
        add->setEnabled(true);
        add->setStatusTip(QString());
        connect(add, &QAction::triggered, this, &TemplateCommands::appendOfferedStep);
    }
}

TemplateStore TemplateCommands::store() const
{
    // Built anew for each use on the window's connection; no store is kept between calls.
    return TemplateStore(m_window->database().connection());
}

QScrollBar *TemplateCommands::browser() const
{
    return m_window->panel()->templateBrowser();
}

QLabel *TemplateCommands::sentenceLabel() const
{
    return m_window->panel()->control<QLabel>(QStringLiteral("Label3"));
}

QString TemplateCommands::sentence() const
{
    return sentenceLabel() ? sentenceLabel()->text() : QString();
}

void TemplateCommands::reportDatabaseFailure(const QString &message)
{
    Dialogs::instance().message(m_window, message, WorkbenchDatabase::ErrorTitle, Dialogs::Ok, Dialogs::Icon::Warning);
}

// ------------------------------------------------------------------ recording

bool TemplateCommands::record(const TemplateStep &step, const QPoint &globalPosition)
{
    // Returns false without offering anything when the menu is missing or the window is busy.
    auto *popup = m_window->findChild<QMenu *>(QStringLiteral("mnuAdm"));
    if (!popup || m_window->isBusy())
        return false;
    QStringList entries;
    for (const QAction *action : popup->actions())
        entries << action->text();
    // The offer stands only while the menu is open. appendOfferedStep takes the step from here,
    // since a triggered action carries no step of its own.
    m_offered = step;
    m_appended = false;
    // The popup is modal: a chosen command has appended the step on return.
    const int chosen = Dialogs::instance().popupChoice(m_window, entries, globalPosition);
    if (chosen >= 0 && chosen < popup->actions().size())
        popup->actions().at(chosen)->trigger();
    // Drops the step after a cancelled menu, so that a later trigger of the action cannot append
    // it.
    m_offered.reset();
    // True only if the append went through; the exchange also clears the flag for the next
    // recording.
    return std::exchange(m_appended, false);
}

void TemplateCommands::appendOfferedStep()
{
    if (!m_offered)
        return;
    try {
        BusyCursor busy;
        TemplateStore steps = store();
        steps.append(*m_offered);
        // Set right after the append, ahead of the count and the notice: if one of those raises a
        // database error, record still reports the step as added. Clearing the offer next keeps a
        // second trigger from adding it twice.
        m_appended = true;
        m_offered.reset();
        followStepCount();
        // Counted after the append, so the number is that of the new step: with four steps before,
        // the notice names step 5.
        m_window->showNotice(addedText(steps.count()));
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

QString TemplateCommands::addedText(int step)
{
    return QStringLiteral("已添加为第%1步").arg(step);
}

bool TemplateCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The invert buttons record on the release of the right button.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::RightButton) {
            // The constructor installs this filter on Command2 and Command3 only, so everything
            // that is not Command3 is Command2 and gets code 2.
            const int code = watched == button(m_window, QStringLiteral("Command3")) ? 1 : 2;
            record(TemplateStep::ofCode(code), release->globalPosition().toPoint());
            // The release is used up here and does not reach the button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------ editing

void TemplateCommands::followStepCount()
{
    // Lowering the maximum below the value moves the value, and the browser
    // shows the new last step.
    m_window->panel()->setTemplateSteps(store().count());
}

void TemplateCommands::clearSentenceWithoutStep()
{
    // Needed because a scroll bar emits valueChanged only when its value really changes. If the
    // value stays put while its step is gone, showStep does not run and the old sentence would
    // remain.
    if (!store().step(browser()->value()) && sentenceLabel())
        sentenceLabel()->clear();
}

void TemplateCommands::deleteLastStep()
{
    try {
        // Nothing was deleted, so the count and the sentence stay as they are.
        if (!store().deleteLast())
            return;
        // The count goes first: it may move the browser to another step, and the check after it
        // must look at the final value.
        followStepCount();
        clearSentenceWithoutStep();
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

void TemplateCommands::clearTemplate()
{
    try {
        store().clear();
        followStepCount();
        clearSentenceWithoutStep();
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
    }
}

// ------------------------------------------------------------------ browsing

void TemplateCommands::showStep(int idx)
{
    QLabel *label = sentenceLabel();
    if (!label)
        return;
    // Stays empty both for an index without a step and for a failed read, so either case clears
    // the label below.
    std::optional<TemplateStep> step;
    try {
        step = store().step(idx);
    } catch (const DatabaseError &) {
        // Browsing only shows; a template that cannot be read shows nothing.
    }
    if (!step) {
        label->clear();
        return;
    }
    const WorkbenchForm &form = m_window->form();
    // The sentence takes button captions from the live window; a control that is missing or is no
    // button contributes an empty text.
    label->setText(TemplateSentences::of(*step, form, [this](const QString &control) {
        auto *b = qobject_cast<QAbstractButton *>(m_window->control(control));
        return b ? b->text() : QString();
    }));
    // A step without a code, or with one the form does not know, still gets its sentence but
    // leaves the panel alone.
    const std::optional<int> code = step->code();
    const TemplateStepCode *entry = code ? TemplateStepCodes::find(form, *code) : nullptr;
    if (entry && entry->kind == TemplateStepCode::Kind::Integrated)
        restorePanel(*step);
}

// Applies the assignments of IntegratedStep::restore to the live controls, in the order given.
// Both browsing and replaying an integrated step come through here, so either one changes what the
// user sees on the panel.
void TemplateCommands::restorePanel(const TemplateStep &step)
{
    FilterPanel *panel = m_window->panel();
    bool ticksChanged = false;
    bool recounted = false;
    const auto recount = [&] {
        // The tick boxes changed without their recount; the count of ticked
        // boxes follows now, and the tolerance boxes are restored after it.
        if (ticksChanged && !recounted && m_recountTicks)
            m_recountTicks();
        recounted = true;
    };
    for (const IntegratedStep::Assignment &a : IntegratedStep::restore(step, m_window->form().redOnly(), panel->listMode())) {
        QWidget *control = panel->control(a.control);
        // A control this panel does not have is passed over and the rest is still restored.
        if (!control)
            continue;
        if (IntegratedStep::isTick(a.control)) {
            auto *tick = qobject_cast<QCheckBox *>(control);
            // Only the value 1 means checked; a greyed box differs from both targets and is
            // therefore always set. A box already in the wanted state is left untouched.
            if (tick && tick->checkState() != (a.value.toInt() == 1 ? Qt::Checked : Qt::Unchecked)) {
                // Holds the box's signals for this one change, so slots connected to it do not
                // run; the blocker releases them at the end of the block.
                const QSignalBlocker held(tick);
                tick->setCheckState(a.value.toInt() == 1 ? Qt::Checked : Qt::Unchecked);
                ticksChanged = true;
            }
            continue;
        }
        recount();
        if (a.control == QLatin1String("Option36")) {
            // Turning the list mode off means selecting another option, as a radio button in an
            // exclusive group cannot simply be unchecked. If the panel is already out of list
            // mode, false changes nothing.
            if (a.value.toBool())
                qobject_cast<QRadioButton *>(control)->setChecked(true);
            else if (panel->listMode())
                // A group of options always holds one: the range look's own.
                panel->control<QRadioButton>(QStringLiteral("Option22"))->setChecked(true);
        } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
            box->setText(a.value.toString());
        } else if (auto *option = qobject_cast<QRadioButton *>(control)) {
            // The value need not be read: restore names the option to select and gives it true,
            // and its partner is not in the list.
            option->setChecked(true);
        } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            check->setChecked(a.value.toInt() != 0);
        }
    }
    recount();
}

// ------------------------------------------------------------------ replay

void TemplateCommands::runIntegratedStep(CombinationTable &table, const TemplateStep &step)
{
    // Must come before the run, because the filter takes its values and context from the panel,
    // not from the step. The panel keeps these settings after the replay.
    restorePanel(step);
    FilterPanel *panel = m_window->panel();
    IntegratedFilter::run(table, panel->values(), PanelFilterContext::read(*panel, m_services.session));
}

TemplateReplay::Outcome TemplateCommands::replay()
{
    TemplateReplay::Outcome outcome;
    // Without a leased table, or while the window is busy, the untouched outcome goes back with no
    // message.
    if (m_window->lease().isNull() || m_window->isBusy())
        return outcome;
    QList<TemplateStep> steps;
    try {
        // All steps are read before the first one runs, so a read failure leaves the table as it
        // was; the outcome is then marked as refused.
        steps = store().steps();
    } catch (const DatabaseError &error) {
        reportDatabaseFailure(error.message());
        outcome.refused = true;
        return outcome;
    }
    {
        // The enclosing block ends the busy cursor before the message box below opens.
        BusyCursor busy;
        outcome = TemplateReplay::run(m_window->lease().table(), steps, m_window->form(), m_runners);
        // The whole replay is one write, after the last step (or after a
        // failed step was taken back).
        if (outcome.stepsRun > 0 || outcome.failed)
            m_window->refreshSurvivors();
    }
    // Shown after the survivors have been refreshed, so the grid behind the box is already up to
    // date.
    if (!outcome.message.isEmpty())
        Dialogs::instance().message(m_window, outcome.message, ReplayTitle, Dialogs::Ok, Dialogs::Icon::Warning);
    return outcome;
}
