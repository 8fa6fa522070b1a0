#pragma once

#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchServices.h"

#include <QObject>
#include <optional>

class QLineEdit;
class WorkbenchWindow;
struct FilterEntry;
struct FilterOutcome;

// The commands of a workbench window on its marks and panel: reset, undo, the
// two inversions, the single-parameter filters, the number-group template,
// and the tolerance boxes of the integrated filter. The window builds one and
// keeps it for its life; the buttons and options it serves lose their "later"
// mark.
class WorkbenchCommands : public QObject
{
    Q_OBJECT

public:
    WorkbenchCommands(WorkbenchWindow *window, const WorkbenchServices &services);

    void resetAll();
    void undoLastStep();
    void invertAll();
    void invertLastStep();
    // Runs a filter of the panel; counting mode marks nothing and refreshes nothing.
    std::optional<FilterOutcome> runFilter(Parameter parameter, bool counting = false);
    // cmdAdmb: adds the survivors to the ball set's number-group template, or
    // (in the template windows) empties it. False when the player cancelled
    // or it failed (the player was told).
    bool addToNumberGroupTemplate();
    bool clearNumberGroupTemplate();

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
    void connectTolerance();
    bool hasTable() const;
    QLineEdit *toleranceBox(int index) const;

    WorkbenchWindow *m_window;
    WorkbenchServices m_services;
    int m_ticked = 0;
};
