#include "workbench/WorkbenchGridCommands.h"

#include "app/AppSession.h"
#include "data/ProgramFolder.h"
#include "platform/BusyCursor.h"
#include "platform/HugeTableView.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/SurvivorGridModel.h"
#include "workbench/SurvivorRowSource.h"
#include "workbench/WorkbenchCommands.h"
#include "workbench/CombinationTableWindow.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <limits>

WorkbenchGridCommands::WorkbenchGridCommands(CombinationTableWindow *window, const WorkbenchServices &services,
                                             RowClicks rowClicks, EmptyPageBox emptyPageBox)
    : QObject(window), m_window(window), m_services(services), m_emptyPageBox(emptyPageBox)
{
    setObjectName(QStringLiteral("WorkbenchGridCommands"));
    if (auto *page = qobject_cast<QAbstractButton *>(m_window->control(QStringLiteral("Command111")))) {
        WorkbenchCommands::enable(page);
        connect(page, &QAbstractButton::clicked, this, &WorkbenchGridCommands::showPage);
    }
    if (auto *printButton = qobject_cast<QAbstractButton *>(m_window->control(QStringLiteral("CmdPrint")))) {
        WorkbenchCommands::enable(printButton);
        connect(printButton, &QAbstractButton::clicked, this, [this] { print(); });
    }
    // A double click takes a ticket out or puts it back, as the caption
    // promises; a single click only selects, so reading rows loses nothing.
    HugeTableView *grid = m_window->grid();
    if (rowClicks == RowClicks::Toggle)
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this, grid](const QModelIndex &index) { toggleRow(grid->sourceRow(index)); });
    for (int index : {0, 1})
        if (QRadioButton *option = zzuhe(index))
            WorkbenchCommands::enable(option);
    // The two view options show what the grid shows: "所有组合(含被过滤)显示"
    // while every row is on view, "过滤剩余" after any step showed the
    // survivors again, or after a click on it did.
    if (QRadioButton *everyRow = zzuhe(1))
        connect(everyRow, &QAbstractButton::clicked, this, &WorkbenchGridCommands::showAllWithReasons);
    if (QRadioButton *survivors = zzuhe(0))
        connect(survivors, &QAbstractButton::clicked, this, &WorkbenchGridCommands::showSurvivors);
    connect(m_window->gridModel(), &QAbstractItemModel::modelReset, this, &WorkbenchGridCommands::showViewChoice);
}

QRadioButton *WorkbenchGridCommands::zzuhe(int index) const
{
    return qobject_cast<QRadioButton *>(m_window->control(QStringLiteral("optZzuhe(%1)").arg(index)));
}

bool WorkbenchGridCommands::hasTable() const
{
    return !m_window->lease().isNull() && !m_window->isBusy();
}

// ------------------------------------------------------------------ paging

std::optional<std::pair<qint64, qint64>> WorkbenchGridCommands::pageBounds(qint64 page)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / PageSize;
    if (page > largest || page < -largest)
        return std::nullopt;
    return std::pair<qint64, qint64>{(page - 1) * PageSize + 1, page * PageSize};
}

std::optional<std::pair<qint64, qint64>> WorkbenchGridCommands::pageOfText(const QString &boxText)
{
    const QString text = boxText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool fits = false;
    const qint64 page = text.toLongLong(&fits);
    const std::optional<std::pair<qint64, qint64>> bounds = fits ? pageBounds(page) : std::nullopt;
    return bounds ? *bounds : std::pair<qint64, qint64>{1, 0};
}

void WorkbenchGridCommands::showPage()
{
    const auto *box = qobject_cast<QLineEdit *>(m_window->control(QStringLiteral("Text1")));
    if (!box || !hasTable())
        return;
    if (const std::optional<std::pair<qint64, qint64>> page = pageOfText(box->text()))
        m_window->showPage(page->first, page->second);
    else if (m_emptyPageBox == EmptyPageBox::ShowsEmptyPage && box->text().trimmed().isEmpty())
        m_window->showPage(1, 0);
    else
        return;
    // An empty grid alone does not say whether the page is past the survivors.
    if (m_window->gridModel()->rowCount() == 0)
        m_window->showNotice(emptyPageText(box->text().trimmed(), pagesWithSurvivors(m_window->lease().table())));
}

qint64 WorkbenchGridCommands::pagesWithSurvivors(const CombinationTable &table)
{
    const CombinationBits &out = table.unslt();
    qint64 largestIdx = 0;
    if (table.idxRule() == CombinationTable::IdxRule::Explicit) {
        for (qint64 row = 0; row < table.rowCount(); ++row)
            if (!out.test(row))
                largestIdx = std::max<qint64>(largestIdx, table.idx(row));
    } else {
        // Running and grouped idx grow with the row: the last survivor has the largest.
        for (qint64 row = table.rowCount() - 1; row >= 0; --row)
            if (!out.test(row)) {
                largestIdx = table.idx(row);
                break;
            }
    }
    return (largestIdx + PageSize - 1) / PageSize;
}

QString WorkbenchGridCommands::emptyPageText(const QString &page, qint64 pages)
{
    if (pages == 0)
        return QStringLiteral("第%1页没有号码：目前没有剩余号码。").arg(page);
    return QStringLiteral("第%1页没有号码。剩余号码共%2页（每页%3个号码索引），请输入1～%2之间的页码。")
        .arg(page)
        .arg(pages)
        .arg(PageSize);
}

// ------------------------------------------------------------------ printing

PrintFiles::Outcome WorkbenchGridCommands::print()
{
    if (!hasTable())
        return PrintFiles::Outcome::NotWritten;
    BusyCursor busy;
    // After a click the record set holds every survivor, though the grid
    // still shows what it showed.
    SurvivorGridModel survivors;
    const SurvivorGridModel *rows = m_window->gridModel();
    if (m_window->printedRows() == CombinationTableWindow::PrintedRows::Survivors) {
        survivors.setTable(m_window->table());
        rows = &survivors;
    }
    const AppSession &session = m_services.session;
    const HistoryCache &history = session.history();
    const PrintTarget target{ProgramFolder::profileFolder(session.currentUser()), history.issue(history.drawCount())};
    // Seven numbers a line where the rows hold seven (a blue, or a seventh red).
    const bool sevenNumbers = m_window->ballSet().figCount() >= 7;
    return printCombinationRows(session.printPerLine(), sevenNumbers, SurvivorRowSource(*rows), target, m_window);
}

// ------------------------------------------------------------------ a double click

void WorkbenchGridCommands::toggleRow(int gridRow)
{
    if (!hasTable())
        return;
    SurvivorGridModel *model = m_window->gridModel();
    // The grid rows stay where they were: the model maps them through the
    // marks of its last refresh.
    const qint64 tableRow = model->tableRow(gridRow);
    CombinationTable &table = m_window->lease().table();
    const CombinationCommands::ManualToggle toggled = CombinationCommands::toggleManualDelete(table, tableRow);
    m_window->lease().commitStep();
    HugeTableView *grid = m_window->grid();
    // The idx cell becomes the current cell, unselected, so that its grey
    // (or black) text shows at once.
    const QModelIndex idxCell = grid->viewIndex(gridRow, 0);
    if (idxCell.isValid())
        grid->selectionModel()->setCurrentIndex(idxCell, QItemSelectionModel::Clear);
    model->marksChanged();
    m_window->setPrintedRows(CombinationTableWindow::PrintedRows::Survivors);
    m_window->showSurvivorCount();
    // The grey number alone is easy to miss: the notice line says what happened.
    if (toggled == CombinationCommands::ManualToggle::TookOut)
        m_window->showNotice(QStringLiteral("已手工删除第%1注（再双击恢复）").arg(table.idx(tableRow)));
    else if (toggled == CombinationCommands::ManualToggle::PutBack)
        m_window->showNotice(QStringLiteral("已恢复第%1注").arg(table.idx(tableRow)));
}

// ------------------------------------------------------------------ show all

void WorkbenchGridCommands::showAllWithReasons()
{
    if (hasTable())
        m_window->showAllRows();
}

void WorkbenchGridCommands::showSurvivors()
{
    if (hasTable() && m_window->gridModel()->rowChoice() == SurvivorGridModel::RowChoice::AllRows)
        m_window->showSurvivors();
}

void WorkbenchGridCommands::showViewChoice()
{
    const bool everyRow = m_window->gridModel()->rowChoice() == SurvivorGridModel::RowChoice::AllRows;
    if (QRadioButton *option = zzuhe(everyRow ? 1 : 0))
        option->setChecked(true);
}
