#pragma once

#include "workbench/WorkbenchServices.h"
#include "workbench/templates/TemplateReplay.h"
#include "workbench/templates/TemplateStore.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollBar;
class WorkbenchWindow;

// The filter template of a workbench window: recording a step from a right
// click (the popup "添加到过滤模板(&A)" appends it whole), the browser
// HScroll1 with its sentence in Label3, "过滤模板末次删除(&D)" (Command5),
// "过滤模板清空(&L)" (Command4) and the replay "过滤模板调用过滤(&B)" (Command9).
// The window builds one and keeps it for its life.
//
// A filter that records steps hands the step with its values to record();
// one that replays registers its runner:
//     templates.addRunner(13, {[](CombinationTable &t, const TemplateStep &s) { ... }, {}});
// The window owns it and hands it to the commands that record or replay.
class TemplateCommands : public QObject
{
    Q_OBJECT

public:
    // `recountTicks` recounts the ticked parameters of the tolerance row after
    // restorePanel() has set ticks without their signals.
    TemplateCommands(WorkbenchWindow *window, const WorkbenchServices &services, std::function<void()> recountTicks);

    // Offers mnuAdm at `globalPosition`; when mnuAdf is chosen, `step` is
    // appended whole. Nothing runs. True when the step was appended.
    bool record(const TemplateStep &step, const QPoint &globalPosition);
    // mnuAdf: appends the step the open popup offers (nothing outside a popup)
    // and says under the grid which step it became.
    void appendOfferedStep();
    static QString addedText(int step);

    void deleteLastStep();   // Command5
    void clearTemplate();    // Command4
    // Command9. The outcome says what ran; the player was told of a refusal
    // or a failure.
    TemplateReplay::Outcome replay();

    // Puts an integrated step's panel back, as the browser and the replay do.
    void restorePanel(const TemplateStep &step);

    // The runners of this window by step code.
    void addRunner(int code, const TemplateReplay::Runner &runner) { m_runners.insert(code, runner); }
    const TemplateReplay::Runners &runners() const { return m_runners; }

    // The browser's text now.
    QString sentence() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TemplateStore store() const;
    QScrollBar *browser() const;
    QLabel *sentenceLabel() const;
    void showStep(int idx);
    void followStepCount();
    void clearSentenceWithoutStep();
    void reportDatabaseFailure(const QString &message);
    void runIntegratedStep(CombinationTable &table, const TemplateStep &step);

    WorkbenchWindow *m_window;
    WorkbenchServices m_services;
    std::function<void()> m_recountTicks;
    TemplateReplay::Runners m_runners;
    std::optional<TemplateStep> m_offered;
    bool m_appended = false;
};
