#pragma once

#include "workbench/CombinationGeneration.h"
#include "workbench/CombinationStore.h"
#include "workbench/GenerationRequest.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/WorkbenchServices.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QPointer>
#include <functional>
#include <memory>

class Dialog;
class HugeTableView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SurvivorGridModel;

// What a window on one combination table is built from, whatever its panel.
struct CombinationTableSetup
{
    QString formName;                 // the window's objectName ("GAgan", "GAganf")
    QString table;                    // "zuhe", "zuhef"
    CombinationBallSet ballSet;
    DatabaseKind databaseKind = DatabaseKind::Workbench;
    bool drawsProgress = false;       // the 64-segment bar while generating
    bool gridByNumbers = false;       // the grid lists rows by fig1, fig2, …
};

// The part every window on a combination table shares, the six-red
// workbench windows and the seven-red compound ones alike: the survivor grid
// with its page row, the table loaded on a worker thread (generated, with the
// progress window's 64-segment bar, or reopened), the table held through the
// store while the window is open, steps committed and the grid refreshed,
// and the busy, close and write-failure rules.
//
// A subclass builds its panel and commands around gridSide() and
// contentLayout(), and answers the hooks below: what happens when the
// database opened, when a load starts and ends, the header texts, the column
// widths and where the survivor count is shown.
class CombinationTableWindow : public QDialog
{
    Q_OBJECT

public:
    CombinationTableWindow(const CombinationTableSetup &setup, const WorkbenchServices &services,
                           QWidget *parent = nullptr);
    ~CombinationTableWindow() override;

    const CombinationTableSetup &setup() const { return m_setup; }
    CombinationBallSet ballSet() const { return m_setup.ballSet; }
    HugeTableView *grid() const { return m_grid; }
    SurvivorGridModel *gridModel() const { return m_model; }
    WorkbenchDatabase &database() { return m_database; }
    const WorkbenchServices &services() const { return m_services; }

    // Opens the workbench database. False when the window cannot open: the
    // message was shown and, unless the file was only busy, the program ends.
    bool initialize();

    // The whole life of the window as a launcher drives it: the database is
    // opened, `load` starts the load, `opened` tells who is looking, then the
    // modal loop runs until the player closes the window (not when a load
    // that made no table has closed it already).
    void run(const std::function<void()> &load, const std::function<void()> &opened);

    // Builds the table from `request` on a worker thread; `progress`
    // (may be null) shows the bar where the window draws one and is closed when
    // generation ends. The new table replaces the old one whole; a generation
    // that fails leaves the old table as it was and says why.
    void load(const GenerationRequest &request, Dialog *progress = nullptr);
    bool isBusy() const { return m_busy; }
    // True once a load has ended, whatever its outcome.
    bool isLoaded() const { return m_loaded; }
    // Processes events until the load has ended; false on timeout.
    bool waitUntilLoaded(int timeoutMs = 600000);
    // The message of a load that made no table (empty when it made one).
    QString loadFailure() const { return m_loadFailure; }

    // The newest version of the window's table through CombinationStore::open
    // on a worker thread (busy meanwhile, the window repaints), then the grid
    // as after a generation. It writes nothing. A missing table leaves the
    // grid empty; a table that cannot be read is reported and leaves the
    // window empty.
    void reopen();

    // The table this window works on, held for it by the store (null before
    // a load succeeded and after the window closed).
    CombinationLease &lease() { return m_lease; }
    std::shared_ptr<CombinationTable> table() const { return m_lease.shared(); }

    // The closing sequence of every step that changed the marks: the step is
    // persisted, the grid shows the survivors under the refresh header, with
    // the last filter's value column when asked, and the count is shown.
    void refreshSurvivors(bool withParameterColumn = false, const QString &parameterTitle = QString());

    virtual QWidget *control(const QString &name) const;

    // The grid's other views, until the next refresh: the survivors whose idx
    // lies in [lowIdx, highIdx] in table order, without the value column; or
    // every row of the table with "参数" and "过滤缘故".
    void showPage(qint64 lowIdx, qint64 highIdx);
    void showAllRows();
    // Back from those views to the survivors as the last step showed them,
    // its value column included; takes no step.
    void showSurvivors();

    // What the print command prints: the rows the grid shows, or every
    // survivor (after a click, which leaves the grid as it was).
    enum class PrintedRows { Shown, Survivors };
    PrintedRows printedRows() const { return m_printedRows; }
    void setPrintedRows(PrintedRows rows) { m_printedRows = rows; }

    // Runs `step`, a long step on the window's table, on a worker thread and
    // returns when it has ended (an exception it throws reaches the caller).
    // Meanwhile the window is busy: the hourglass shows, it takes no input
    // and no command, and it keeps repainting, all but the grid, whose rows
    // the step is changing; the grid shows them again at the refresh after.
    void runLongStep(const std::function<void()> &step);

    // Shows how many survivors the table holds, whatever the grid shows.
    virtual void showSurvivorCount() = 0;

    // Lays the grid's columns out again after a step changed its columns.
    void setColumnWidths();

    // The line under the grid that tells the player what a command did where
    // the grid alone does not say it (an empty page, a step recorded, a filter
    // that left nothing, a ticket taken out or put back by hand). Every
    // refresh and page clears it.
    void showNotice(const QString &text);
    QString notice() const;

Q_SIGNALS:
    void loaded();

protected:
    // The grid with the page row under it (Text1, Label2, Command111, CmdPrint).
    QWidget *gridSide() const { return m_gridSide; }
    QHBoxLayout *pageRowLayout() const { return m_pageRow; }
    // Puts the notice line under the page row.
    void placeNotice();
    // What is disabled while the window is busy.
    QWidget *content() const { return m_content; }
    // A command button, marked as a later feature until a command enables it.
    QPushButton *addCommand(const QString &name, const QString &caption);

    virtual void databaseOpened() {}
    virtual void loadStarting() {}
    virtual void reopenStarting() {}
    // The table (or none) is on view and the content takes input again.
    virtual void loadEnding() {}
    // Header texts of idx and the number columns: at load, and at every
    // refresh and page after it (empty: the model's refresh header).
    virtual QStringList loadHeaders() const { return {}; }
    virtual QStringList refreshHeaders() const { return {}; }
    // Design widths in twips of idx, a red and the blue.
    virtual int columnTwips(int column) const;
    // The grid side's width for the columns of a table just loaded (and of
    // the design before it); columns added by later steps scroll inside it.
    virtual void gridWidthChanged(int width);
    int gridColumnsWidth() const;

    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ProgressRelay;
    // What the grid's columns were last fitted to: the table, its header
    // texts (the value column's title among them) and how many rows it shows.
    struct FittedColumns
    {
        const CombinationTable *table = nullptr;
        qint64 rows = -1;
        qint64 shownRows = -1;
        QStringList headers;          // of every column but the value column
        bool parameterShown = false;
        QString parameterTitle;
    };
    // What the reopen worker hands back: the table, or why it could not be read.
    struct Reopened
    {
        std::shared_ptr<CombinationLease> lease;
        QString failure;
    };

    QWidget *buildGridSide();
    void setBusy(bool busy);
    void showProgress(qint64 rowsDone);
    void generationEnded();
    void reopenEnded();
    void showSurvivorsView();
    void failLoad(const QString &message);
    void showNewTable();
    int designWidth(int column) const;
    int refreshHeadersExtraWidth() const;
    // A column's design width, or its header text's where that is wider.
    int headerFitWidth(int column) const;
    FittedColumns currentColumns() const;
    // After a refresh: the whole layout again when the columns or the table
    // changed, otherwise only the columns whose texts can have widened.
    void fitChangedColumns();
    void reportWriteFailure(const QString &table);
    void releaseTable();

    CombinationTableSetup m_setup;
    WorkbenchServices m_services;
    WorkbenchDatabase m_database;
    HugeTableView *m_grid = nullptr;
    SurvivorGridModel *m_model = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QLabel *m_notice = nullptr;
    QHBoxLayout *m_pageRow = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_gridSide = nullptr;
    bool m_sizingGridSide = false;
    // The value column of the last step's survivor view: shown, and its title.
    std::pair<bool, QString> m_survivorsParameter{false, QString()};

    QFutureWatcher<CombinationGeneration> m_watcher;
    QFutureWatcher<Reopened> m_reopenWatcher;
    std::shared_ptr<ProgressRelay> m_relay;
    QPointer<Dialog> m_progress;
    CombinationLease m_lease;
    bool m_drawsBar = false;
    bool m_busy = false;
    bool m_loaded = false;
    QString m_loadFailure;
    PrintedRows m_printedRows = PrintedRows::Shown;
    FittedColumns m_fitted;
};
