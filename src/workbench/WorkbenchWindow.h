#pragma once

#include "workbench/CombinationTableWindow.h"
#include "workbench/WorkbenchForm.h"

class FilterPanel;
class NumberFilterCommands;
class QMenu;
class QSplitter;
class TemplateCommands;
class WorkbenchCommands;

// The one window class of the fourteen workbench windows (GAgan, GAganR,
// Gdanagan, …): the survivor grid with its page row (CombinationTableWindow),
// the filter panel and the commands, all built from the form's description.
// Application-modal.
//
// Its life, as the main window drives it:
//     WorkbenchWindow window(WorkbenchForm::generating(source, withBlue), services, mainWindow);
//     if (window.initialize()) {                 // the workbench database
//         window.load(GenerationRequest::fromBoard(window.form(), board), progress);
//         window.exec();                         // the player works; closing releases the table
//     }
// load() builds the table on a worker thread; meanwhile the window repaints,
// the progress window (when given) shows the 64-segment bar, and no command
// or close is accepted. Then the table becomes the newest version of the
// form's combination table through CombinationStore::replace, the grid shows
// it and the panel is set up from the history.
//
// A reopen window instead calls reopen(): the form's stored table, read on a
// worker thread, with every mark, reason and undo point it was left with.
//
// Commands and filters reach the table through lease() (table(), and
// commitStep() after every step), then call refreshSurvivors(). The grid also
// shows a page of idx values (showPage) or every row with its reasons
// (showAllRows) until the next refresh.
class WorkbenchWindow : public CombinationTableWindow
{
    Q_OBJECT

public:
    WorkbenchWindow(const WorkbenchForm &form, const WorkbenchServices &services, QWidget *parent = nullptr);
    ~WorkbenchWindow() override;

    const WorkbenchForm &form() const { return m_form; }
    FilterPanel *panel() const { return m_panel; }

    // The command objects, built with the window and handed to each other
    // where one uses another.
    WorkbenchCommands &commands() const { return *m_commands; }
    TemplateCommands &templates() const { return *m_templates; }
    NumberFilterCommands &numberFilters() const { return *m_numberFilters; }

    // The filter mode: true keeps what meets a filter, false drops it.
    bool keepMode() const { return m_keepMode; }

    QWidget *control(const QString &name) const override;

    // The caption counts every survivor of the table, whatever the grid shows.
    void showSurvivorCount() override;

protected:
    void databaseOpened() override;
    void loadStarting() override;
    void reopenStarting() override;
    void loadEnding() override;
    QStringList loadHeaders() const override;
    void gridWidthChanged(int width) override;

private:
    QWidget *buildCommandRow();
    void buildTemplatePopup();

    WorkbenchForm m_form;
    FilterPanel *m_panel = nullptr;
    TemplateCommands *m_templates = nullptr;
    WorkbenchCommands *m_commands = nullptr;
    NumberFilterCommands *m_numberFilters = nullptr;
    QSplitter *m_splitter = nullptr;
    QMenu *m_templatePopup = nullptr;
    bool m_keepMode = true;
};
