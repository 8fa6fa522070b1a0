#pragma once

#include "workbench/WorkbenchServices.h"
#include "workbench/filters/NumberFilterRegistry.h"
#include "workbench/filters/NumberFilters.h"

#include <QObject>
#include <QPoint>
#include <optional>

class CombinationTable;
class CombinationTableWindow;
class QAbstractButton;
class TemplateCommands;

// The options of the frame "红球超级过滤" / "超级过滤" of a workbench window,
// and of "超级过滤" of a seven-red compound window: a press asks for the
// filter's values through the Dialogs service (the relation, group and
// history dialogs; the template exclusion asks nothing), then the right
// button records a template step through mnuAdm / mnuAdf (where the window
// has a filter template) and any other button runs the filter (NumberFilters)
// and refreshes the grid. The busy pointer ends on every way out. What
// differs between the windows is the frame (NumberFilterFrame::of).
class NumberFilterCommands : public QObject
{
    Q_OBJECT

public:
    // A window with a filter template: `templates` records the steps of a
    // right press and replays them (the runners of this frame's steps are
    // added to it here).
    NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services, NumberFilterFrame frame,
                         TemplateCommands &templates);
    // A window without one: every button runs the filter.
    NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services, NumberFilterFrame frame);

    const NumberFilterFrame &frame() const { return m_frame; }

    // A press on an option, as the mouse gives it. True when a filter ran or a
    // step was recorded.
    bool press(const QString &optionName, Qt::MouseButton button, const QPoint &globalPosition = QPoint());

    // Runs an option's filter with the given values (the template replay): a
    // relation or group step takes `numbers` (and the group size), a history
    // step `numbers.countText` as K. A group step uses the window's bankers of
    // its last group dialog unless `bankers` is given.
    void run(const NumberFilterOption &option, const NumberFilters::NumberEntry &numbers, int groupSize = 0,
             const std::optional<NumberFilters::NumberEntry> &bankers = std::nullopt);
    // The filter of run() on `table`, without refreshing: the template
    // replay runs its steps so and refreshes once at the end.
    void apply(CombinationTable &table, const NumberFilterOption &option, const NumberFilters::NumberEntry &numbers,
               int groupSize = 0, const std::optional<NumberFilters::NumberEntry> &bankers = std::nullopt);

    // What the last dialog left: the count as typed and the numbers, the
    // bankers (kept for later group steps).
    const NumberFilters::NumberEntry &entered() const { return m_entered; }
    const NumberFilters::NumberEntry &bankers() const { return m_bankers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The dialogs; false when the player left it.
    bool askRelation();
    bool askGroup(const NumberFilterOption &option);
    bool askHistory(const NumberFilterOption &option);
    // A box of this frame: its way of answering and complaining.
    NumberPrompt prompt(const QString &text, const QString &title, const QString &proposal) const;
    // A count's box: its complaints offer Cancel, which leaves, when `cancellable`.
    NumberPrompt countPrompt(const QString &text, const QString &title, const QString &proposal,
                             bool cancellable) const;
    // One number 1..RedMax; nullopt when the dialog ends (empty answer or 0).
    std::optional<int> askNumber(const QString &prompt, const QString &title);
    // The first `count` cells of `entry` from as many number boxes.
    bool askNumbers(NumberFilters::NumberEntry &entry, const QString &head, const QString &word,
                    const QString &title);

    NumberFilterCommands(CombinationTableWindow &window, const WorkbenchServices &services, NumberFilterFrame frame,
                         TemplateCommands *templates);
    void addRunners(TemplateCommands &templates);
    void record(const NumberFilterOption &option, const QPoint &globalPosition);
    void refreshAfter(const NumberFilterOption &option);
    QAbstractButton *button(const QString &name) const;
    QString captionOf(const NumberFilterOption &option) const;
    int redMax() const;

    CombinationTableWindow &m_window;
    WorkbenchServices m_services;
    TemplateCommands *m_templates;
    NumberFilterFrame m_frame;
    NumberFilters::NumberEntry m_entered;
    int m_groupSize = 0;
    NumberFilters::NumberEntry m_bankers;
};
