#pragma once

#include "workbench/CombinationGeneration.h"
#include "workbench/CombinationStore.h"
#include "workbench/GenerationRequest.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/WorkbenchServices.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QPointer>
#include <memory>

class Dialog;
class FilterPanel;
class HugeTableView;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class SurvivorGridModel;

// The one window class of the fourteen workbench windows (GAgan, GAganR,
// Gdanagan, …): the survivor grid with its page row, the filter panel and
// the commands, all built from the form's description. Application-modal.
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
class WorkbenchWindow : public QDialog
{
    Q_OBJECT

public:
    WorkbenchWindow(const WorkbenchForm &form, const WorkbenchServices &services, QWidget *parent = nullptr);
    ~WorkbenchWindow() override;

    const WorkbenchForm &form() const { return m_form; }
    FilterPanel *panel() const { return m_panel; }
    HugeTableView *grid() const { return m_grid; }
    SurvivorGridModel *gridModel() const { return m_model; }
    WorkbenchDatabase &database() { return m_database; }

    // Opens the workbench database. False when the window cannot open: the
    // message was shown and, unless the file was only busy, the program ends.
    bool initialize();

    // Builds the form's table from `request` on a worker thread; `progress`
    // (may be null) shows the bar where the form draws one and is closed when
    // generation ends.
    void load(const GenerationRequest &request, Dialog *progress = nullptr);
    bool isBusy() const { return m_busy; }
    // True once a load has ended, whatever its outcome.
    bool isLoaded() const { return m_loaded; }
    // Processes events until the load has ended; false on timeout.
    bool waitUntilLoaded(int timeoutMs = 600000);
    // The message of a load that made no table (empty when it made one).
    QString loadFailure() const { return m_loadFailure; }

    // The load of the reopen windows: the newest version of the form's table
    // through CombinationStore::open on a worker thread (busy meanwhile, the
    // window repaints), then the grid as after a generation, "保留" chosen and
    // the panel set up. It writes nothing. A missing table leaves the grid
    // empty under the design caption; a table that cannot be read is reported
    // and leaves the window empty.
    void reopen();

    // The table this window works on, held for it by the store (null before
    // a load succeeded and after the window closed).
    CombinationLease &lease() { return m_lease; }
    std::shared_ptr<CombinationTable> table() const { return m_lease.shared(); }

    // The filter mode: true keeps what meets a filter, false drops it.
    bool keepMode() const { return m_keepMode; }

    // The closing sequence of every step that changed the marks: the step is
    // persisted, the grid shows the survivors under the refresh header, with
    // the last filter's value column when asked, and the caption counts them.
    void refreshSurvivors(bool withParameterColumn = false, const QString &parameterTitle = QString());

    QWidget *control(const QString &name) const;

    // The grid's other views, until the next refresh: the survivors whose idx
    // lies in [lowIdx, highIdx] in table order, without the value column; or
    // every row of the table with "参数" and "过滤缘故".
    void showPage(qint64 lowIdx, qint64 highIdx);
    void showAllRows();

    // What the print command prints: the rows the grid shows, or every
    // survivor (after a click, which leaves the grid as it was).
    enum class PrintedRows { Shown, Survivors };
    PrintedRows printedRows() const { return m_printedRows; }
    void setPrintedRows(PrintedRows rows) { m_printedRows = rows; }

    // The caption counts every survivor of the table, whatever the grid shows.
    void showSurvivorCount();

    // Lays the grid's columns out again after a step changed its columns.
    void setColumnWidths();

Q_SIGNALS:
    void loaded();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ProgressRelay;
    // What the reopen worker hands back: the table, or why it could not be read.
    struct Reopened
    {
        std::shared_ptr<CombinationLease> lease;
        QString failure;
    };

    QWidget *buildGridSide();
    QWidget *buildCommandRow();
    QPushButton *addCommand(const QString &name, const QString &caption);
    void buildTemplatePopup();

    void setBusy(bool busy);
    void showProgress(qint64 rowsDone);
    void generationEnded();
    void reopenEnded();
    void showSurvivorsView();
    void failLoad(const QString &message);
    void showNewTable();
    void fitGridSide();
    int designWidth(int column) const;
    void reportWriteFailure(const QString &table, const QString &message);
    void releaseTable();

    WorkbenchForm m_form;
    WorkbenchServices m_services;
    WorkbenchDatabase m_database;
    FilterPanel *m_panel = nullptr;
    HugeTableView *m_grid = nullptr;
    SurvivorGridModel *m_model = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_gridSide = nullptr;
    QSplitter *m_splitter = nullptr;
    QMenu *m_templatePopup = nullptr;

    QFutureWatcher<CombinationGeneration> m_watcher;
    QFutureWatcher<Reopened> m_reopenWatcher;
    std::shared_ptr<ProgressRelay> m_relay;
    QPointer<Dialog> m_progress;
    CombinationLease m_lease;
    bool m_drawsBar = false;
    bool m_keepMode = true;
    bool m_busy = false;
    bool m_loaded = false;
    QString m_loadFailure;
    PrintedRows m_printedRows = PrintedRows::Shown;
};
