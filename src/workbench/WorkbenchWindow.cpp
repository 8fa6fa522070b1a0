#include "workbench/WorkbenchWindow.h"

#include "app/AppSession.h"
#include "app/Dialog.h"
#include "platform/Dialogs.h"
#include "platform/GridColumns.h"
#include "platform/LaterFeature.h"
#include "workbench/FilterPanel.h"
#include "workbench/HugeTableView.h"
#include "workbench/PeriodStatistics.h"
#include "workbench/SettingsCommands.h"
#include "workbench/StepWriteGate.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchGridCommands.h"
#include "workbench/templates/TemplateCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <atomic>

namespace {

// The design's column widths are in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int IdxTwips = 750;
constexpr int ReasonTwips = 12800;

const QStringList LoadHeadersRedOnly = {QStringLiteral("号码索引"), QStringLiteral("1球"), QStringLiteral("2球"),
                                        QStringLiteral("3球"),      QStringLiteral("4球"), QStringLiteral("5球"),
                                        QStringLiteral("6球")};
const QString InputErrorTitle = QStringLiteral("输入错误");

} // namespace

// Carries the worker's progress to the window without flooding its event
// queue: the worker stores the newest count and posts only when no post is
// waiting.
struct WorkbenchWindow::ProgressRelay
{
    std::atomic<qint64> rowsDone{0};
    std::atomic<bool> posted{false};
};

WorkbenchWindow::WorkbenchWindow(const WorkbenchForm &form, const WorkbenchServices &services, QWidget *parent)
    : QDialog(parent), m_form(form), m_services(services),
      m_database(services.session.CurrentUser, form.databaseKind())
{
    setObjectName(form.name);
    setWindowTitle(WorkbenchForm::DesignCaption);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    m_content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(4, 4, 4, 4);
    m_splitter = new QSplitter(Qt::Horizontal);
    auto *splitter = m_splitter;
    splitter->addWidget(buildGridSide());
    m_panel = new FilterPanel(form, this);
    splitter->addWidget(m_panel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    contentLayout->addWidget(splitter, 1);
    contentLayout->addWidget(buildCommandRow());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    buildTemplatePopup();
    resize(1270, 760);
    fitGridSide();

    m_keepMode = m_panel->keepMode();
    connect(m_panel, &FilterPanel::keepModeChanged, this, [this](bool keep) { m_keepMode = keep; });
    connect(&m_watcher, &QFutureWatcher<CombinationGeneration>::finished, this, &WorkbenchWindow::generationEnded);
    connect(&m_reopenWatcher, &QFutureWatcher<Reopened>::finished, this, &WorkbenchWindow::reopenEnded);
    // Emitted on the store's writer thread; delivered here on the window's.
    connect(&services.store, &CombinationStore::writeFailed, this, &WorkbenchWindow::reportWriteFailure);
    // The commands on the marks, the filters and the tolerance row.
    new WorkbenchCommands(this, services);
    // Recording, browsing, trimming and replaying the filter template.
    new TemplateCommands(this, services);
    // Each step on disk before the next one starts.
    new StepWriteGate(this, services.store, [this] { return m_lease.name(); },
                      findChild<QLabel *>(QStringLiteral("SavingNotice")));
    // Paging, printing, taking a ticket out by a click, the show-all view.
    new WorkbenchGridCommands(this, services);
    // The period lists beside the parameters, and the saved filter settings.
    new PeriodStatistics(m_panel, services.session.history(), this);
    new SettingsCommands(this);
}

WorkbenchWindow::~WorkbenchWindow()
{
    // A worker still generating writes into memory that lives here.
    m_watcher.waitForFinished();
    m_reopenWatcher.waitForFinished();
    releaseTable();
}

// ----------------------------------------------------------------- building

QWidget *WorkbenchWindow::buildGridSide()
{
    auto *side = new QWidget;
    m_gridSide = side;
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new SurvivorGridModel(this);
    m_grid = new HugeTableView;
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setSourceModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);

    auto *pageRow = new QWidget;
    auto *pageLayout = new QHBoxLayout(pageRow);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageBox = new QLineEdit(QStringLiteral("1"));
    m_pageBox->setObjectName(QStringLiteral("Text1"));
    m_pageBox->setFixedWidth(56);
    m_pageBox->installEventFilter(this);
    pageLayout->addWidget(m_pageBox);
    auto *pageLabel = new QLabel(QStringLiteral("页"));
    pageLabel->setObjectName(QStringLiteral("Label2"));
    pageLayout->addWidget(pageLabel);
    pageLayout->addWidget(addCommand(QStringLiteral("Command111"), QStringLiteral("翻页(&U)")));
    pageLayout->addWidget(addCommand(QStringLiteral("CmdPrint"), QStringLiteral("打印预览(&P)")));
    pageLayout->addStretch(1);
    layout->addWidget(pageRow);
    return side;
}

QWidget *WorkbenchWindow::buildCommandRow()
{
    const WorkbenchTexts texts = m_form.texts();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(addCommand(QStringLiteral("Command1"), QStringLiteral("全部复位(&S)")));
    layout->addWidget(addCommand(QStringLiteral("cmdRetn"), QStringLiteral("上次过滤复位(&T)")));
    layout->addWidget(addCommand(QStringLiteral("Command2"), texts.invertAll));
    layout->addWidget(addCommand(QStringLiteral("Command3"), texts.invertLast));
    layout->addWidget(addCommand(QStringLiteral("Command7"), QStringLiteral("保存过滤设置(&V)")));
    layout->addWidget(addCommand(QStringLiteral("Command6"), QStringLiteral("调用过滤设置(&C)")));
    layout->addWidget(addCommand(QStringLiteral("cmdAdmb"), m_form.has(WorkbenchForm::ClearsGroupTemplate)
                                                                ? QStringLiteral("清空组号模板(&A)")
                                                                : QStringLiteral("添加到组号模板(&A)")));
    layout->addWidget(addCommand(texts.exportOption, QStringLiteral("多选参数导出")));
    auto *saving = new QLabel;
    saving->setObjectName(QStringLiteral("SavingNotice"));
    layout->addWidget(saving);
    layout->addStretch(1);
    return row;
}

QPushButton *WorkbenchWindow::addCommand(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Each command arrives with its own version.
    LaterFeature::mark(button);
    return button;
}

void WorkbenchWindow::buildTemplatePopup()
{
    m_templatePopup = new QMenu(QStringLiteral("添加模板(&D)"), this);
    m_templatePopup->setObjectName(QStringLiteral("mnuAdm"));
    QAction *add = m_templatePopup->addAction(QStringLiteral("添加到过滤模板(&A)"));
    add->setObjectName(QStringLiteral("mnuAdf"));
}

QWidget *WorkbenchWindow::control(const QString &name) const
{
    if (QWidget *widget = m_panel->control(name))
        return widget;
    return findChild<QWidget *>(name);
}

// ----------------------------------------------------------------- opening

bool WorkbenchWindow::initialize()
{
    const WorkbenchDatabase::Opened opened = m_database.open();
    if (opened.ready()) {
        m_panel->setTemplateSteps(m_database.templateStepCount());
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

void WorkbenchWindow::load(const GenerationRequest &request, Dialog *progress)
{
    m_keepMode = m_panel->keepMode();
    m_loaded = false;
    m_loadFailure.clear();
    m_progress = progress;
    setBusy(true);
    // A ticket list is copied, not enumerated: the bar stays empty.
    m_drawsBar = m_progress && m_form.has(WorkbenchForm::DrawsProgress) && !request.ticketListMode;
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

bool WorkbenchWindow::waitUntilLoaded(int timeoutMs)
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

void WorkbenchWindow::reopen()
{
    m_loaded = false;
    m_loadFailure.clear();
    // Whatever mode the table was last filtered in, the window opens keeping.
    if (auto *keep = m_panel->control<QRadioButton>(QStringLiteral("Option1(0)")))
        keep->setChecked(true);
    m_keepMode = true;
    setBusy(true);
    CombinationStore &store = m_services.store;
    const QString name = m_form.table;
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

void WorkbenchWindow::reopenEnded()
{
    const Reopened reopened = m_reopenWatcher.result();
    if (reopened.lease) {
        m_lease = std::move(*reopened.lease);
        showNewTable();
    }
    m_content->setEnabled(true);
    m_panel->setUp(m_services.session.history());
    setBusy(false);
    m_loaded = true;
    // The file stays as it is; the window opens empty.
    if (!reopened.failure.isEmpty())
        Dialogs::instance().message(this, reopened.failure, WorkbenchDatabase::ErrorTitle, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
    Q_EMIT loaded();
}

void WorkbenchWindow::setBusy(bool busy)
{
    m_busy = busy;
    m_content->setEnabled(!busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void WorkbenchWindow::showProgress(qint64 rowsDone)
{
    if (!m_progress)
        return;
    while (m_progress->steps().rowsDone() < rowsDone)
        m_progress->advance();
}

void WorkbenchWindow::generationEnded()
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
    m_lease = m_services.store.replace(m_form.table, generation.table);
    if (m_lease.isNull()) {
        failLoad(m_services.store.errorString());
        return;
    }
    showNewTable();
    // The fills leave a disabled box alone, so the panel takes input again first.
    m_content->setEnabled(true);
    m_panel->setUp(m_services.session.history());
    setBusy(false);
    m_loaded = true;
    Q_EMIT loaded();
}

void WorkbenchWindow::failLoad(const QString &message)
{
    m_loadFailure = message;
    setBusy(false);
    m_loaded = true;
    // The table of the last load stays as it was; with nothing to work on the
    // window closes once the player has read why.
    Dialogs::instance().message(this, message, InputErrorTitle, Dialogs::Ok, Dialogs::Icon::Warning);
    Q_EMIT loaded();
    done(QDialog::Rejected);
}

void WorkbenchWindow::showNewTable()
{
    showSurvivorsView();
    m_model->setTable(m_lease.shared());
    // The red-only load writes its own header; every refresh after it writes the refresh header.
    m_model->setHeaderTexts(m_form.redOnly() ? LoadHeadersRedOnly : QStringList());
    m_model->setParameterColumn(false);
    m_model->refresh();
    setColumnWidths();
    m_grid->scrollToFirstRow();
    showSurvivorCount();
}

void WorkbenchWindow::setColumnWidths()
{
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    const int numberTwips = m_form.redOnly() ? 700 : 550;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int twips = column == 0 ? IdxTwips : numberTwips;
        if (m_form.ballSet.hasBlue && column == m_form.ballSet.blueFig())
            twips = 650;
        const QString header = m_model->headerData(column, Qt::Horizontal).toString();
        // Wide enough for the header text at any font size.
        const int width = std::max(twips / TwipsPerPixel, metrics.horizontalAdvance(header) + 14);
        m_grid->setColumnWidth(column, width);
    }
    // Wider where the numbers ask for it (an index of eight digits).
    GridColumns::widenToText(m_grid);
    fitGridSide();
}

void WorkbenchWindow::fitGridSide()
{
    // The grid side is as wide as its columns, so every number is in view
    // without scrolling sideways; the panel takes the rest.
    int width = 2 * m_grid->frameWidth() + m_grid->rowScrollBar()->sizeHint().width() + 4;
    const int columns = m_model->columnCount() > 0 ? m_model->columnCount() : m_form.ballSet.figCount() + 1;
    for (int column = 0; column < columns; ++column)
        width += m_model->columnCount() > 0 ? m_grid->columnWidth(column) : designWidth(column);
    m_gridSide->setMinimumWidth(width);
    m_splitter->setSizes({width, std::max(0, m_splitter->width() - width)});
}

int WorkbenchWindow::designWidth(int column) const
{
    const QFontMetrics metrics(m_grid->horizontalHeader()->font());
    int twips = column == 0 ? IdxTwips : (m_form.redOnly() ? 700 : 550);
    if (m_form.ballSet.hasBlue && column == m_form.ballSet.blueFig())
        twips = 650;
    const QString header = column == 0 ? QStringLiteral("号码索引") : QStringLiteral("蓝球");
    return std::max(twips / TwipsPerPixel, metrics.horizontalAdvance(header) + 14);
}

void WorkbenchWindow::showSurvivorCount()
{
    if (const std::shared_ptr<const CombinationTable> table = m_model->table())
        setWindowTitle(WorkbenchForm::countCaption(table->survivorCount()));
}

void WorkbenchWindow::showSurvivorsView()
{
    m_printedRows = PrintedRows::Shown;
    m_model->clearIdxWindow();
    m_model->setReasonColumn(false);
    m_model->setRowChoice(SurvivorGridModel::RowChoice::Survivors);
    m_model->setOrder(m_form.has(WorkbenchForm::GridByNumbers) ? SurvivorGridModel::Order::Numbers
                                                              : SurvivorGridModel::Order::Table);
}

void WorkbenchWindow::showPage(qint64 lowIdx, qint64 highIdx)
{
    if (!m_model->table())
        return;
    m_printedRows = PrintedRows::Shown;
    m_model->setReasonColumn(false);
    m_model->setParameterColumn(false);
    m_model->setHeaderTexts({});
    m_model->setIdxWindow(lowIdx, highIdx);
    m_model->setRowChoice(SurvivorGridModel::RowChoice::Survivors);
    m_model->setOrder(SurvivorGridModel::Order::Table);
    m_model->refresh();
    setColumnWidths();
    m_grid->scrollToFirstRow();
}

void WorkbenchWindow::showAllRows()
{
    if (!m_model->table())
        return;
    m_printedRows = PrintedRows::Shown;
    m_model->clearIdxWindow();
    m_model->setHeaderTexts({});
    m_model->setParameterColumn(true, QStringLiteral("参数"));
    m_model->setReasonColumn(true, QStringLiteral("过滤缘故"));
    m_model->setRowChoice(SurvivorGridModel::RowChoice::AllRows);
    m_model->setOrder(SurvivorGridModel::Order::Table);
    m_model->refresh();
    setColumnWidths();
    m_grid->setColumnWidth(m_model->reasonColumn(), ReasonTwips / TwipsPerPixel);
    m_grid->scrollToFirstRow();
}

void WorkbenchWindow::refreshSurvivors(bool withParameterColumn, const QString &parameterTitle)
{
    if (m_lease.isNull())
        return;
    m_lease.commitStep();
    showSurvivorsView();
    m_model->setHeaderTexts({});
    m_model->setMarkColumn(false);
    m_model->setParameterColumn(withParameterColumn, parameterTitle);
    m_model->refresh();
    setColumnWidths();
    showSurvivorCount();
}

void WorkbenchWindow::reportWriteFailure(const QString &table, const QString &message)
{
    if (table != m_form.table)
        return;
    Dialogs::instance().message(isVisible() ? this : parentWidget(), message, WorkbenchDatabase::ErrorTitle,
                                Dialogs::Ok, Dialogs::Icon::Critical);
}

// ----------------------------------------------------------------- closing

void WorkbenchWindow::releaseTable()
{
    // What the window did stays with the store for the reopen windows and
    // the prize checker.
    m_lease.release();
}

void WorkbenchWindow::done(int result)
{
    if (m_busy)
        return;
    releaseTable();
    QDialog::done(result);
}

void WorkbenchWindow::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool WorkbenchWindow::eventFilter(QObject *watched, QEvent *event)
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
