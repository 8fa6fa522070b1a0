/*
 * Lets the player build an ordered list of automatic picks and hand it over to be replayed. The
 * constructor only builds the widgets; load() must succeed before the commands have a table to
 * work on. Adding and deleting write straight to the database, after which listSteps() rereads it,
 * so the grid is only a view of the stored steps. A DatabaseError caught in these commands ends in
 * reportFailure(), and the window stays open.
 */
#include "board/SelectionTemplateWindow.h"

#include "board/SavedSelections.h"
#include "board/SavedSelectionsBrowser.h"
#include "data/TextNumbers.h"
#include "platform/Dialogs.h"
#include "platform/InputMessages.h"
#include "platform/GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// 2000 twips at 15 twips a pixel.
constexpr int ColumnWidth = 2000 / 15;

QPushButton *command(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// Keeps a reference to `saved`, which must therefore outlive the window.
SelectionTemplateWindow::SelectionTemplateWindow(const QString &workbenchPath, SavedSelections &saved, QWidget *parent)
    : QWidget(parent, Qt::Window), m_templates(workbenchPath), m_saved(saved)
{
    setObjectName(QStringLiteral("frmSltnum"));
    setWindowTitle(QStringLiteral("选号模板"));
    // Closing destroys the window, so it has to live on the heap, and pointers to it held
    // elsewhere must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    m_kinds = new QListWidget(this);
    m_kinds->setObjectName(QStringLiteral("List1"));
    // Entries go in code order, so a list row equals its step code. addStep() relies on this;
    // sorting the list would store wrong codes.
    for (int code = 0; code < SelectionTemplates::CodeCount; ++code)
        m_kinds->addItem(SelectionTemplates::listEntry(code));
    m_kinds->setMinimumWidth(m_kinds->sizeHintForColumn(0) + 24);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("执行步骤"), QStringLiteral("概率选号数目/遗漏最值")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    const QFontMetrics metrics = m_grid->horizontalHeader()->fontMetrics();
    // ColumnWidth is 133 pixels (2000 / 15 in integers). It is the lower limit: a font in which
    // the text plus 16 pixels needs more widens the column.
    m_grid->setColumnWidth(0, std::max(ColumnWidth, metrics.horizontalAdvance(QStringLiteral("红球多个高频号码")) + 16));
    m_grid->setColumnWidth(1, std::max(ColumnWidth, metrics.horizontalAdvance(QStringLiteral("概率选号数目/遗漏最值")) + 16));
    GridColumns::widenToText(m_grid);
    // Must follow widenToText(), since the minimum is taken from the final column widths.
    m_grid->setMinimumWidth(m_grid->columnWidth(0) + m_grid->columnWidth(1) + 24);

    m_add = command(QStringLiteral("Command1"), QStringLiteral("添加到模板(&A)"), this);
    m_delete = command(QStringLiteral("Command2"), QStringLiteral("从模板删除(&D)"), this);
    m_run = command(QStringLiteral("Command3"), QStringLiteral("使用模板选号(&M)"), this);
    connect(m_add, &QPushButton::clicked, this, &SelectionTemplateWindow::addStep);
    connect(m_delete, &QPushButton::clicked, this, &SelectionTemplateWindow::deleteStep);
    connect(m_run, &QPushButton::clicked, this, &SelectionTemplateWindow::runTemplate);

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_kinds);
    lists->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_run);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(620, 320);
}

bool SelectionTemplateWindow::load()
{
    QString problem;
    if (m_templates.open(&problem) == SelectionTemplates::Opening::Failed) {
        Dialogs::instance().message(this, QStringLiteral("数据库读写错误,程序即将退出!"), QStringLiteral("数据库错误"),
                                    Dialogs::Ok, Dialogs::Icon::Critical);
        return false;
    }
    listSteps();
    return true;
}

void SelectionTemplateWindow::listSteps()
{
    // Stays empty when the read fails, so the grid is cleared rather than left with outdated rows.
    QList<SelectionTemplateStep> steps;
    try {
        steps = m_templates.steps();
    } catch (const DatabaseError &error) {
        reportFailure(error);
    }
    m_grid->clearContents();
    m_grid->setRowCount(int(steps.size()));
    for (int r = 0; r < steps.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(SelectionTemplates::caption(steps.at(r).cmd)));
        m_grid->setItem(r, 1, new QTableWidgetItem(QString::number(steps.at(r).nmb)));
    }
    // Deleting without choosing a row deletes the last step.
    if (!steps.isEmpty())
        m_grid->setCurrentCell(int(steps.size()) - 1, 0);
}

// No value means the step is dropped, while 0 is an answer that gets stored. Code 4 takes its
// value from the browser, the other codes from an input box.
std::optional<int> SelectionTemplateWindow::askValue(int code)
{
    if (code == SelectionTemplates::StoredSelectionReds) {
        if (!m_saved.isOpen() && !m_saved.open())
            return 0;
        // Closing the browser without a choice stores 0: the step then does nothing.
        return SavedSelectionsBrowser::choose(this, m_saved);
    }
    const SelectionTemplates::Question question = SelectionTemplates::question(code);
    const std::optional<QString> answer =
        Dialogs::instance().input(this, question.prompt, question.title, question.proposal);
    // Cancelling drops the step silently; only an answer that is not a whole 16-bit number brings
    // the warning below.
    if (!answer)
        return std::nullopt;
    const std::optional<int16_t> value = TextNumbers::strictInt16(*answer);
    if (!value) {
        Dialogs::instance().message(this, InputMessages::NotAWholeNumber, InputMessages::Title, Dialogs::Ok,
                                    Dialogs::Icon::Warning);
        return std::nullopt;
    }
    return *value;
}

void SelectionTemplateWindow::addStep()
{
    const QList<QListWidgetItem *> selected = m_kinds->selectedItems();
    if (!selected.isEmpty()) {
        const int code = m_kinds->row(selected.first());
        // Tests whether a value is present, not whether it is nonzero, so 0 is added too.
        if (const std::optional<int> value = askValue(code)) {
            intSelect = qint16(*value);
            try {
                m_templates.add(code, intSelect);
            } catch (const DatabaseError &error) {
                reportFailure(error);
            }
        }
    }
    listSteps();
}

void SelectionTemplateWindow::deleteStep()
{
    const int row = m_grid->currentRow();
    if (row >= 0) {
        try {
            // Grid rows count from 0 and IDX from 1: grid row 2 deletes IDX 3. This works because
            // the grid lists the steps in IDX order and removeAt() leaves the numbering without
            // gaps.
            m_templates.removeAt(row + 1);
        } catch (const DatabaseError &error) {
            reportFailure(error);
        }
    }
    listSteps();
}

void SelectionTemplateWindow::runTemplate()
{
    try {
        // The steps are read afresh from the table, not from the grid; if that throws, the signal
        // is not emitted.
        emit runRequested(m_templates.steps());
    } catch (const DatabaseError &error) {
        reportFailure(error);
    }
}

void SelectionTemplateWindow::reportFailure(const DatabaseError &error)
{
    Dialogs::instance().message(this, QStringLiteral("选号模板读写错误：%1").arg(error.message()),
                                QStringLiteral("数据库错误"), Dialogs::Ok, Dialogs::Icon::Critical);
}
