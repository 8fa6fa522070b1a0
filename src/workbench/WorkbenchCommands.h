#pragma once

#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchServices.h"
#include "workbench/export/ExportCombinations.h"

#include <QObject>
#include <QPoint>
#include <optional>

class FilterRegistry;
class QAbstractButton;
class QAction;
class QLineEdit;
class TemplateCommands;
class WorkbenchWindow;
struct FilterContext;
struct FilterEntry;
struct FilterOutcome;
struct IntegratedOutcome;

// The commands of a workbench window on its marks and panel: reset, undo, the
// two inversions, the single-parameter filters, the integrated filter and its
// template step, the number-group template, and the tolerance boxes of the
// integrated filter. The window builds one and keeps it for its life; the
// buttons and options it serves lose their "later" mark. The integrated
// filter's template steps go to the window's `templates`.
class WorkbenchCommands : public QObject
{
    Q_OBJECT

public:
    WorkbenchCommands(WorkbenchWindow *window, const WorkbenchServices &services, TemplateCommands &templates);

    void resetAll();
    void undoLastStep();
    void invertAll();
    void invertLastStep();
    // Runs a filter of the panel as one step.
    // `counting` takes the step in counting mode (misses into Errnum, reasons
    // appended) and commits it without refreshing, as a run of several does.
    std::optional<FilterOutcome> runFilter(Parameter parameter, bool counting = false);
    // What the notice line says when a range filter left no ticket and its
    // bounds explain why (reversed, or a box with no number, read as 0);
    // empty when the bounds are in order.
    static QString boundsLeftNothingText(const QString &lowText, const QString &highText);

    // Option29, any press but the right: every ticked parameter at once, one
    // step, one refresh without a value column. The later template replay
    // calls it after restoring the panel. A bench may run its own registry.
    std::optional<IntegratedOutcome> runIntegrated();
    std::optional<IntegratedOutcome> runIntegrated(const FilterRegistry &filters);
    // Option29, the right press: offers mnuAdm at `globalPosition`; when its
    // command mnuAdf is chosen, the new template step holds the panel. True
    // when a step was recorded.
    bool recordIntegratedStep(const QPoint &globalPosition);
    // cmdAdmb: adds the survivors to the ball set's number-group template, or
    // (in the template windows) empties it. False when the player cancelled
    // or it failed (the player was told).
    bool addToNumberGroupTemplate();
    bool clearNumberGroupTemplate();

    // "多选参数导出" (Option143, Option43, Option42): the survivors with every
    // ticked parameter into the program folder's workbook, then shown.
    std::optional<ExportCombinations::Result> exportCombinations();

    // The tolerance row.
    int tickedParameterCount() const { return m_ticked; }
    void recountTickedParameters();
    void leaveMissesBox();
    void leavePercentBox();

    static QString templateTableOf(bool redOnly);
    // A control that served a later version takes input now.
    static void enable(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommand(const QString &name, void (WorkbenchCommands::*command)());
    void connectFilters();
    void connectIntegrated();
    void connectTolerance();
    bool hasTable() const;
    FilterContext filterContext() const;
    QLineEdit *toleranceBox(int index) const;
    QAbstractButton *integratedOption() const;

    WorkbenchWindow *m_window;
    WorkbenchServices m_services;
    TemplateCommands &m_templates;
    int m_ticked = 0;
};
