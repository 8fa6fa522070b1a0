#include "workbench/CombinationTableWindow.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "platform/Dialogs.h"
#include "platform/InputMessages.h"
#include "platform/GridColumns.h"
#include "platform/HugeTableView.h"
#include "platform/LaterFeature.h"
#include "platform/WorkerWait.h"
#include "workbench/StepWriteGate.h"
#include "workbench/SurvivorGridModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <atomic>
#include <exception>

namespace {

// The design's column widths are in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int ReasonTwips = 12800;

} // namespace

// Carries the worker's progress to the window without flooding its event
// queue: the worker stores the newest count and posts only when no post is
// waiting.
struct CombinationTableWindow::ProgressRelay
{
    std::atomic<qint64> rowsDone{0};
    std::atomic<bool> posted{false};
};

CombinationTableWindow::CombinationTableWindow(const CombinationTableSetup &setup, const WorkbenchServices &services,
                                               QWidget *parent)
    : QDialog(parent), m_setup(setup), m_services(services),
      m_database(services.session.currentUser(), setup.databaseKind)
{
    setObjectName(setup.formName);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content, 1);
    buildGridSide();

    connect(&m_watcher, &QFutureWatcher<CombinationGeneration>::finished, this,
            &CombinationTableWindow::generationEnded);
    connect(&m_reopenWatcher, &QFutureWatcher<Reopened>::finished, this, &CombinationTableWindow::reopenEnded);
    // Emitted on the store's writer thread; delivered here on the window's.
    connect(&services.store, &CombinationStore::writeFailed, this, &CombinationTableWindow::reportWriteFailure);
}

CombinationTableWindow::~CombinationTableWindow()
{
    // A worker still generating writes into memory that lives here.
    m_watcher.waitForFinished();
    m_reopenWatcher.waitForFinished();
    releaseTable();
}

// ----------------------------------------------------------------- building

QWidget *CombinationTableWindow::buildGridSide()
{
    auto *side = new QWidget;
    m_gridSide = side;
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new SurvivorGridModel(this);
    m_grid = new HugeTableView;
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setSourceModel(m_model);
    // A refresh after a step re-measures only the columns the step can have
    // widened (fitChangedColumns): the whole grid of millions of rows after
    // every command would cost the window's thread more than the command.
    GridColumns::widenOnlyWhenAsked(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);

    auto *pageRow = new QWidget;
    m_pageRow = new QHBoxLayout(pageRow);
    m_pageRow->setContentsMargins(0, 0, 0, 0);
    m_pageBox = new QLineEdit(QStringLiteral("1"));
    m_pageBox->setObjectName(QStringLiteral("Text1"));
    m_pageBox->setFixedWidth(56);
    m_pageBox->installEventFilter(this);
    m_pageRow->addWidget(m_pageBox);
    auto *pageLabel = new QLabel(QStringLiteral("页"));
    pageLabel->setObjectName(QStringLiteral("Label2"));
    m_pageRow->addWidget(pageLabel);
    m_pageRow->addWidget(addCommand(QStringLiteral("Command111"), QStringLiteral("翻页(&G)")));
    m_pageRow->addWidget(addCommand(QStringLiteral("CmdPrint"), QStringLiteral("打印预览(&P)")));
    m_pageRow->addStretch(1);
    layout->addWidget(pageRow);
    // Placed by a window that has room for it (placeNotice); hidden otherwise.
    m_notice = new QLabel(side);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notice->hide();
    return side;
}

void CombinationTableWindow::placeNotice()
{
    // Two lines high whether or not it says anything, so that nothing moves when it does.
    m_notice->setFixedHeight(2 * m_notice->fontMetrics().lineSpacing() + 4);
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_gridSide->layout()->addWidget(m_notice);
    m_notice->show();
}

void CombinationTableWindow::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setToolTip(text);
}

QString CombinationTableWindow::notice() const
{
    return m_notice->text();
}

QPushButton *CombinationTableWindow::addCommand(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Each command arrives with its own version.
    LaterFeature::mark(button);
    return button;
}

QWidget *CombinationTableWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// ----------------------------------------------------------------- opening

bool CombinationTableWindow::initialize()
{
    const WorkbenchDatabase::Opened opened = m_database.open();
    if (opened.ready()) {
        databaseOpened();
        return true;
    }
    QWidget *owner = parentWidget() ? parentWidget() : this;
    const bool fatal = opened.status == WorkbenchDatabase::Status::Fatal;
    Dialogs::instance().message(owner, opened.text, opened.title, Dialogs::Ok,
                                fatal ? Dialogs::Icon::None : Dialogs::Icon::Warning);
    if (fatal && m_services.endProgram)
        m_services.endProgram(1);
    return false;
}

void CombinationTableWindow::run(const std::function<void()> &load, const std::function<void()> &opened)
{
    if (!initialize())
        return;
    load();
    opened();
    // A load that made no table has closed the window already.
    if (m_loadFailure.isEmpty())
        exec();
}

void CombinationTableWindow::load(const GenerationRequest &request, Dialog *progress)
{
    loadStarting();
    m_loaded = false;
    m_loadFailure.clear();
    m_progress = progress;
    setBusy(true);
    // A ticket list is copied, not enumerated: the bar stays empty.
    m_drawsBar = m_progress && m_setup.drawsProgress && !request.ticketListMode;
    if (m_drawsBar)
        m_progress->start(request.expectedTotal());

    m_relay = std::make_shared<ProgressRelay>();
    const std::shared_ptr<ProgressRelay> relay = m_relay;
    CombinationEnumerator::Progress report;
    if (m_drawsBar)
        report = [this, relay](qint64 rowsDone, qint64) {
            relay->rowsDone = rowsDone;
            if (!relay->posted.exchange(true))
                QMetaObject::invokeMethod(
                    this,
                    [this, relay] {
                        relay->posted = false;
                        if (relay == m_relay)
                            showProgress(relay->rowsDone);
                    },
                    Qt::QueuedConnection);
        };
    m_watcher.setFuture(QtConcurrent::run([request, report] { return request.run(report); }));
}

bool CombinationTableWindow::waitUntilLoaded(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!m_loaded) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void CombinationTableWindow::reopen()
{
    m_loaded = false;
    m_loadFailure.clear();
    reopenStarting();
    setBusy(true);
    CombinationStore &store = m_services.store;
    const QString name = m_setup.table;
    m_reopenWatcher.setFuture(QtConcurrent::run([&store, name] {
        Reopened reopened;
        // Nothing generated, stored or read into it yet: no table, and no message.
        if (!store.exists(name) && !QFileInfo::exists(store.filePath(name)))
            return reopened;
        CombinationLease lease = store.open(name);
        if (lease.isNull())
            reopened.failure = store.errorString();
        else
            reopened.lease = std::make_shared<CombinationLease>(std::move(lease));
        return reopened;
    }));
}

void CombinationTableWindow::reopenEnded()
{
    const Reopened reopened = m_reopenWatcher.result();
    if (reopened.lease) {
        m_lease = std::move(*reopened.lease);
        showNewTable();
    }
    m_content->setEnabled(true);
    loadEnding();
    setBusy(false);
    m_loaded = true;
    // The file stays as it is; the window opens empty.
    if (!reopened.failure.isEmpty())
        Dialogs::instance().message(this, reopened.failure, WorkbenchDatabase::ErrorTitle, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
    Q_EMIT loaded();
}

void CombinationTableWindow::setBusy(bool busy)
{
    m_busy = busy;
    m_content->setEnabled(!busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void CombinationTableWindow::runLongStep(const std::function<void()> &step)
{
    m_busy = true;
    m_grid->setUpdatesEnabled(false);
    const auto ended = qScopeGuard([this] {
        m_grid->setUpdatesEnabled(true);
        m_busy = false;
    });
    std::exception_ptr failure;
    runWhileRepainting([&step, &failure] {
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
        }
        return true;
    });
    if (failure)
        std::rethrow_exception(failure);
}

void CombinationTableWindow::showProgress(qint64 rowsDone)
{
    if (!m_progress)
        return;
    while (m_progress->steps().rowsDone() < rowsDone)
        m_progress->advance();
}

void CombinationTableWindow::generationEnded()
{
    CombinationGeneration generation = m_watcher.result();
    m_relay.reset();
    if (m_progress) {
        if (m_drawsBar)
            showProgress(generation.count());
        // The bar goes when generation ends, a ticket list included.
        m_progress->finish();
    }
    if (!generation.ok()) {
        failLoad(generation.refusal);
        return;
    }
    m_lease = m_services.store.replace(m_setup.table, generation.table);
    if (m_lease.isNull()) {
        failLoad(m_services.store.errorString());
        return;
    }
    showNewTable();
    // The fills leave a disabled box alone, so the panel takes input again first.
    m_content->setEnabled(true);
    loadEnding();
    setBusy(false);
    m_loaded = true;
    Q_EMIT loaded();
}

void CombinationTableWindow::failLoad(const QString &message)
{
    m_loadFailure = message;
    setBusy(false);
    m_loaded = true;
    // The table of the last load stays as it was; with nothing to work on the
    // window closes once the player has read why.
    Dialogs::instance().message(this, message, InputMessages::Title, Dialogs::Ok, Dialogs::Icon::Warning);
    Q_EMIT loaded();
    done(QDialog::Rejected);
}

void CombinationTableWindow::showNewTable()
{
    showSurvivorsView();
    m_model->setTable(m_lease.shared());
    m_model->setHeaderTexts(loadHeaders());
    m_model->setParameterColumn(false);
    m_model->refresh();
    // Only a load sizes the grid side; the columns a step adds later scroll
    // inside it, so the panel beside the grid stays where the player found it.
    m_sizingGridSide = true;
    setColumnWidths();
    m_sizingGridSide = false;
    m_grid->scrollToFirstRow();
    showSurvivorCount();
}

int CombinationTableWindow::columnTwips(int column) const
{
    if (column == 0)
        return 750;
    if (m_setup.ballSet.hasBlue && column == m_setup.ballSet.blueFig())
        return 650;
    return m_setup.ballSet.hasBlue ? 550 : 700;
}

void CombinationTableWindow::setColumnWidths()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grid->setColumnWidth(column, headerFitWidth(column));
    // Wider where the numbers ask for it (an index of eight digits).
    GridColumns::widenToText(m_grid);
    m_fitted = currentColumns();
    if (m_sizingGridSide)
        gridWidthChanged(gridColumnsWidth() + refreshHeadersExtraWidth());
}

int CombinationTableWindow::refreshHeadersExtraWidth() const
{
    // A load may show shorter headers than the steps after it ("1球" before
    // "红1位"): the side leaves room for the wider ones as well.
    QStringList headers = refreshHeaders();
    if (headers.isEmpty())
        headers = SurvivorGridModel::refreshHeaders(m_setup.ballSet);
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    int extra = 0;
    for (int column = 0; column < std::min(int(headers.size()), m_model->columnCount()); ++column)
        extra += std::max(0, metrics.horizontalAdvance(headers.at(column)) + 14 - m_grid->columnWidth(column));
    return extra;
}

int CombinationTableWindow::headerFitWidth(int column) const
{
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    const QString header = m_model->headerData(column, Qt::Horizontal).toString();
    // Wide enough for the header text at any font size.
    return std::max(columnTwips(column) / TwipsPerPixel, metrics.horizontalAdvance(header) + 14);
}

CombinationTableWindow::FittedColumns CombinationTableWindow::currentColumns() const
{
    FittedColumns columns;
    columns.table = m_model->table().get();
    columns.rows = columns.table ? columns.table->rowCount() : 0;
    columns.shownRows = m_model->rowCount();
    const int parameter = m_model->parameterColumn();
    columns.parameterShown = parameter >= 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString header = m_model->headerData(column, Qt::Horizontal).toString();
        if (column == parameter)
            columns.parameterTitle = header;
        else
            columns.headers << header;
    }
    return columns;
}

void CombinationTableWindow::fitChangedColumns()
{
    const FittedColumns now = currentColumns();
    if (now.table != m_fitted.table || now.rows != m_fitted.rows || now.headers != m_fitted.headers) {
        setColumnWidths();
        return;
    }
    // The same columns over a part of the same rows, with or without the
    // value column: the numbers keep their two digits, an idx can only be
    // wider when more rows are shown than were measured, and the value
    // column holds the new step's values.
    if (now.shownRows > m_fitted.shownRows)
        GridColumns::widenColumn(m_grid, 0);
    if (const int parameter = m_model->parameterColumn(); parameter >= 0) {
        const bool added = !m_fitted.parameterShown || now.parameterTitle != m_fitted.parameterTitle;
        GridColumns::widenColumn(m_grid, parameter, added ? headerFitWidth(parameter) : 0);
    }
    // Only a load sizes the grid side: a wider column scrolls inside the
    // grid, and the panel beside it stays where it is.
    m_fitted = now;
}

int CombinationTableWindow::gridColumnsWidth() const
{
    // The grid side is as wide as its columns, so every number is in view
    // without scrolling sideways.
    int width = 2 * m_grid->frameWidth() + m_grid->rowScrollBar()->sizeHint().width() + 4;
    const int columns = m_model->columnCount() > 0 ? m_model->columnCount() : m_setup.ballSet.figCount() + 1;
    for (int column = 0; column < columns; ++column)
        width += m_model->columnCount() > 0 ? m_grid->columnWidth(column) : designWidth(column);
    return width;
}

void CombinationTableWindow::gridWidthChanged(int width)
{
    m_gridSide->setMinimumWidth(width);
}

int CombinationTableWindow::designWidth(int column) const
{
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    const QStringList headers = loadHeaders();
    const QString header = column < headers.size() ? headers.at(column)
                           : column == 0          ? QStringLiteral("号码索引")
                                                  : QStringLiteral("蓝球");
    return std::max(columnTwips(column) / TwipsPerPixel, metrics.horizontalAdvance(header) + 14);
}

void CombinationTableWindow::showSurvivorsView()
{
    m_printedRows = PrintedRows::Shown;
    m_model->clearIdxWindow();
    m_model->setReasonColumn(false);
    m_model->setRowChoice(SurvivorGridModel::RowChoice::Survivors);
    m_model->setOrder(m_setup.gridByNumbers ? SurvivorGridModel::Order::Numbers : SurvivorGridModel::Order::Table);
}

void CombinationTableWindow::showPage(qint64 lowIdx, qint64 highIdx)
{
    if (!m_model->table())
        return;
    m_printedRows = PrintedRows::Shown;
    showNotice(QString());
    m_model->setReasonColumn(false);
    m_model->setParameterColumn(false);
    m_model->setHeaderTexts(refreshHeaders());
    m_model->setIdxWindow(lowIdx, highIdx);
    m_model->setRowChoice(SurvivorGridModel::RowChoice::Survivors);
    m_model->setOrder(SurvivorGridModel::Order::Table);
    m_model->refresh();
    setColumnWidths();
    m_grid->scrollToFirstRow();
}

void CombinationTableWindow::showAllRows()
{
    if (!m_model->table())
        return;
    m_printedRows = PrintedRows::Shown;
    showNotice(QString());
    m_model->clearIdxWindow();
    m_model->setHeaderTexts(refreshHeaders());
    m_model->setParameterColumn(true, QStringLiteral("参数"));
    m_model->setReasonColumn(true, QStringLiteral("过滤缘故"));
    m_model->setRowChoice(SurvivorGridModel::RowChoice::AllRows);
    m_model->setOrder(SurvivorGridModel::Order::Table);
    m_model->refresh();
    setColumnWidths();
    m_grid->setColumnWidth(m_model->reasonColumn(), ReasonTwips / TwipsPerPixel);
    m_grid->scrollToFirstRow();
}

void CombinationTableWindow::showSurvivors()
{
    if (!m_model->table())
        return;
    showSurvivorsView();
    m_model->setHeaderTexts(refreshHeaders());
    m_model->setMarkColumn(false);
    m_model->setParameterColumn(m_survivorsParameter.first, m_survivorsParameter.second);
    m_model->refresh();
    setColumnWidths();
    m_grid->scrollToFirstRow();
}

void CombinationTableWindow::refreshSurvivors(bool withParameterColumn, const QString &parameterTitle)
{
    if (m_lease.isNull())
        return;
    m_lease.commitStep();
    showNotice(QString());
    showSurvivorsView();
    m_model->setHeaderTexts(refreshHeaders());
    m_model->setMarkColumn(false);
    m_model->setParameterColumn(withParameterColumn, parameterTitle);
    m_survivorsParameter = {withParameterColumn, parameterTitle};
    m_model->refresh();
    fitChangedColumns();
    showSurvivorCount();
}

void CombinationTableWindow::reportWriteFailure(const QString &table)
{
    if (table != m_setup.table)
        return;
    StepWriteGate::showUnreportedFailures(isVisible() ? this : parentWidget(), m_services.store, table);
}

// ----------------------------------------------------------------- closing

void CombinationTableWindow::releaseTable()
{
    // What the window did stays with the store for the reopen windows and
    // the prize checker.
    m_lease.release();
}

void CombinationTableWindow::done(int result)
{
    if (m_busy)
        return;
    releaseTable();
    QDialog::done(result);
}

void CombinationTableWindow::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool CombinationTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The page box takes digits only; editing and moving keys carry no text.
    if (watched == m_pageBox && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
            for (QChar c : typed)
                if (!c.isDigit() || c.unicode() > 127) {
                    QApplication::beep();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}
