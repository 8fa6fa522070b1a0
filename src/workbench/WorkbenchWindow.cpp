#include "workbench/WorkbenchWindow.h"

#include "app/AppSession.h"
#include "platform/LaterFeature.h"
#include "workbench/FilterPanel.h"
#include "workbench/NumberFilterCommands.h"
#include "workbench/PeriodStatistics.h"
#include "workbench/SettingsCommands.h"
#include "workbench/StepWriteGate.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/WorkbenchGridCommands.h"
#include "workbench/templates/TemplateCommands.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QStringList LoadHeadersRedOnly = {QStringLiteral("号码索引"), QStringLiteral("1球"), QStringLiteral("2球"),
                                        QStringLiteral("3球"),      QStringLiteral("4球"), QStringLiteral("5球"),
                                        QStringLiteral("6球")};

CombinationTableSetup setupOf(const WorkbenchForm &form)
{
    return {form.name,
            form.table,
            form.ballSet,
            form.databaseKind(),
            form.has(WorkbenchForm::DrawsProgress),
            form.has(WorkbenchForm::GridByNumbers)};
}

} // namespace

WorkbenchWindow::WorkbenchWindow(const WorkbenchForm &form, const WorkbenchServices &services, QWidget *parent)
    : CombinationTableWindow(setupOf(form), services, parent), m_form(form)
{
    setWindowTitle(WorkbenchForm::DesignCaption);

    placeNotice();
    auto *contentLayout = new QVBoxLayout(content());
    contentLayout->setContentsMargins(4, 4, 4, 4);
    m_splitter = new QSplitter(Qt::Horizontal);
    auto *splitter = m_splitter;
    splitter->addWidget(gridSide());
    m_panel = new FilterPanel(form, this);
    splitter->addWidget(m_panel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    contentLayout->addWidget(splitter, 1);
    contentLayout->addWidget(buildCommandRow());
    buildTemplatePopup();
    resize(1270, 760);
    gridWidthChanged(gridColumnsWidth());

    m_keepMode = m_panel->keepMode();
    connect(m_panel, &FilterPanel::keepModeChanged, this, [this](bool keep) { m_keepMode = keep; });
    // Recording, browsing, trimming and replaying the filter template; after
    // restoring a panel's ticks it has the tolerance row recount them.
    m_templates = new TemplateCommands(this, services, [this] { m_commands->recountTickedParameters(); });
    // The commands on the marks, the filters and the tolerance row.
    m_commands = new WorkbenchCommands(this, services, *m_templates);
    // The frame of number filters, which record into and replay from the template.
    m_numberFilters = new NumberFilterCommands(
        *this, services, NumberFilterFrame::of(form.ballSet, form.source != WorkbenchSource::GroupTemplate),
        *m_templates);
    // Each step on disk before the next one starts.
    new StepWriteGate(this, services.store, [this] { return lease().name(); },
                      findChild<QLabel *>(QStringLiteral("SavingNotice")));
    // Paging, printing, taking a ticket out by a click, the show-all view.
    new WorkbenchGridCommands(this, services);
    // The period lists beside the parameters, and the saved filter settings.
    new PeriodStatistics(m_panel, services.session.history(), this);
    new SettingsCommands(this);
}

WorkbenchWindow::~WorkbenchWindow() = default;

// ----------------------------------------------------------------- building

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
    return CombinationTableWindow::control(name);
}

// ----------------------------------------------------------------- loading

void WorkbenchWindow::databaseOpened()
{
    m_panel->setTemplateSteps(database().templateStepCount());
}

void WorkbenchWindow::loadStarting()
{
    m_keepMode = m_panel->keepMode();
}

void WorkbenchWindow::reopenStarting()
{
    // Whatever mode the table was last filtered in, the window opens keeping.
    if (auto *keep = m_panel->control<QRadioButton>(QStringLiteral("Option1(0)")))
        keep->setChecked(true);
    m_keepMode = true;
}

void WorkbenchWindow::loadEnding()
{
    m_panel->setUp(services().session.history());
}

QStringList WorkbenchWindow::loadHeaders() const
{
    // The red-only load writes its own header; every refresh after it writes the refresh header.
    return m_form.redOnly() ? LoadHeadersRedOnly : QStringList();
}

void WorkbenchWindow::gridWidthChanged(int width)
{
    // The panel takes what the grid's columns leave.
    CombinationTableWindow::gridWidthChanged(width);
    m_splitter->setSizes({width, std::max(0, m_splitter->width() - width)});
}

void WorkbenchWindow::showSurvivorCount()
{
    if (const std::shared_ptr<const CombinationTable> table = gridModel()->table())
        setWindowTitle(WorkbenchForm::countCaption(table->survivorCount()));
}
