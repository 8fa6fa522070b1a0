/*
 * Shows the stored red and blue selections in two grids and hands the [Idx] of the double-clicked
 * row back to the caller. Each grid is filled from its table when the dialog is built and again
 * after a delete or rename, so the rows shown follow the database. A right click opens a menu that
 * acts on the current row of that grid. Database errors end in a message box and the dialog stays
 * open.
 */
#include "board/SavedSelectionsBrowser.h"

#include "data/DisplayFormats.h"
#include "platform/Dialogs.h"
#include "platform/GridColumns.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data slot in which fill keeps a row's [Idx] on its name cell and from which choose reads it
// back.
constexpr int IdxRole = Qt::UserRole + 1;

QLabel *title(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

SavedSelectionsBrowser::SavedSelectionsBrowser(SavedSelections &saved, QWidget *parent) : QDialog(parent), m_saved(saved)
{
    setObjectName(QStringLiteral("frmnmFind"));
    setWindowTitle(QStringLiteral("历史选号设置保存（双击指定调用该期）"));
    setModal(true);
    resize(760, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(title(QStringLiteral("Label1"), QStringLiteral("红球选号"), this));
    m_reds = buildGrid(QStringLiteral("MSFlexGrid1"), SavedSelections::Table::Reds);
    layout->addWidget(m_reds, 3);
    layout->addWidget(title(QStringLiteral("Label2"), QStringLiteral("蓝球选号"), this));
    m_blues = buildGrid(QStringLiteral("MSFlexGrid2"), SavedSelections::Table::Blues);
    layout->addWidget(m_blues, 2);

    // Both grids must exist before this, since fill looks up its target through the member
    // pointers.
    fill(SavedSelections::Table::Reds);
    fill(SavedSelections::Table::Blues);
}

int SavedSelectionsBrowser::choose(QWidget *parent, SavedSelections &saved)
{
    SavedSelectionsBrowser browser(saved, parent);
    browser.exec();
    // The result of exec is not looked at: without a double click the member still has its initial
    // value, and that is what the caller gets.
    return browser.ChosenSelectionRow;
}

QTableWidget *SavedSelectionsBrowser::grid(SavedSelections::Table table) const
{
    return table == SavedSelections::Table::Blues ? m_blues : m_reds;
}

QTableWidget *SavedSelectionsBrowser::buildGrid(const QString &name, SavedSelections::Table table)
{
    const bool blue = table == SavedSelections::Table::Blues;
    // The places must match the f columns that SavedSelections reads for the table, 18 for blues
    // and 38 for reds. Two more columns in front take the name and the count.
    const int places = blue ? 18 : 38;
    auto *grid = new QTableWidget(0, places + 2, this);
    grid->setObjectName(name);
    QStringList headers{QStringLiteral("选号保存名"), QStringLiteral("选号个(不含胆)")};
    for (int k = 1; k <= places; ++k)
        headers << QStringLiteral("选%1%2").arg(k).arg(blue ? QStringLiteral("蓝") : QStringLiteral("红"));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // Fixed sections keep the user from dragging the widths, which fitColumns sets itself.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse events of a table arrive at its viewport, not at the table widget, so the filter has
    // to sit there.
    grid->viewport()->installEventFilter(this);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int) { choose(grid, row); });
    GridColumns::keepTextWhole(grid);
    return grid;
}

void SavedSelectionsBrowser::fill(SavedSelections::Table table)
{
    QTableWidget *target = grid(table);
    QList<SavedSelections::Row> rows;
    try {
        rows = m_saved.rows(table);
    } catch (const DatabaseError &error) {
        reportFailure(error);
    }
    // If reading failed, rows is empty and the grid ends up with no rows instead of showing old
    // ones.
    target->clearContents();
    target->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SavedSelections::Row &row = rows.at(r);
        auto *name = new QTableWidgetItem(row.name);
        name->setData(IdxRole, row.idx);
        target->setItem(r, 0, name);
        target->setItem(r, 1, new QTableWidgetItem(QString::number(row.count)));
        // Numbers start in the third column. Cells beyond the stored numbers get no item and stay
        // blank.
        for (int k = 0; k < row.numbers.size() && k + 2 < target->columnCount(); ++k)
            target->setItem(r, k + 2, new QTableWidgetItem(QString::number(row.numbers.at(k))));
    }
    fitColumns(target);
}

void SavedSelectionsBrowser::fitColumns(QTableWidget *grid)
{
    // The widths are shares of the grid's width, or of the dialog's while the viewport has none
    // yet. A width of 760 gives 228, 121 and 60 for each number column; together they are wider
    // than the grid, hence the horizontal scroll bar.
    const int width = grid->viewport()->width() > 0 ? grid->width() : this->width();
    grid->setColumnWidth(0, width * 30 / 100);
    grid->setColumnWidth(1, width * 16 / 100);
    for (int column = 2; column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, width * 8 / 100);
}

void SavedSelectionsBrowser::resizeEvent(QResizeEvent *event)
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the resize in the
    // constructor does not get here before the grids are built.
    QDialog::resizeEvent(event);
    fitColumns(m_reds);
    fitColumns(m_blues);
}

void SavedSelectionsBrowser::choose(QTableWidget *grid, int row)
{
    const QTableWidgetItem *name = grid->item(row, 0);
    if (!name)
        return;
    // The row's own Idx, so that a selection is found by itself even after
    // other rows were deleted.
    ChosenSelectionRow = name->data(IdxRole).toInt();
    // The value must be stored before this, as accept ends the exec in the static choose, which
    // then reads it.
    accept();
}

bool SavedSelectionsBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (watched == m_reds->viewport())
                popUp(SavedSelections::Table::Reds, mouse->globalPosition().toPoint());
            else if (watched == m_blues->viewport())
                popUp(SavedSelections::Table::Blues, mouse->globalPosition().toPoint());
        }
    }
    // The event is passed on rather than swallowed, so the grid still handles the release itself.
    return QDialog::eventFilter(watched, event);
}

void SavedSelectionsBrowser::popUp(SavedSelections::Table table, const QPoint &globalPosition)
{
    // The answer is the position in the list given here, so the order of the entries and the tests
    // below belong together. Any other value does nothing.
    const int chosen = Dialogs::instance().popupChoice(this, {QStringLiteral("删除(&D)"), QStringLiteral("改名(&N)")},
                                                       globalPosition);
    if (chosen == 0)
        deleteCurrent(table);
    else if (chosen == 1)
        renameCurrent(table);
}

QString SavedSelectionsBrowser::currentName(SavedSelections::Table table) const
{
    const QTableWidget *target = grid(table);
    const QTableWidgetItem *name = target->currentRow() >= 0 ? target->item(target->currentRow(), 0) : nullptr;
    return name ? name->text() : QString();
}

void SavedSelectionsBrowser::deleteCurrent(SavedSelections::Table table)
{
    if (grid(table)->currentRow() < 0)
        return;
    try {
        // Deletion goes by name, so every row of this table with the same name goes, not just the
        // current one. The other tables keep their rows for that selection.
        m_saved.remove(table, currentName(table));
    } catch (const DatabaseError &error) {
        reportFailure(error);
    }
    fill(table);
}

void SavedSelectionsBrowser::renameCurrent(SavedSelections::Table table)
{
    if (grid(table)->currentRow() < 0)
        return;
    // The old name is taken before the input box opens, so the rename uses the row that was
    // current when the menu entry was chosen.
    const QString name = currentName(table);
    const std::optional<QString> answer = Dialogs::instance().input(
        this, QStringLiteral("请输入本次修改的选号名字："), QStringLiteral("选号名字修改"),
        SavedSelections::stampedName(QStringLiteral("选号名字修改于"), DisplayFormats::now()));
    // Cancel, like an empty answer, keeps the name.
    if (!answer || answer->isEmpty())
        return;
    try {
        m_saved.rename(table, name, *answer);
    } catch (const DatabaseError &error) {
        reportFailure(error);
    }
    // Refilling after a failure as well brings the grid back to what the table really holds.
    fill(table);
}

void SavedSelectionsBrowser::reportFailure(const DatabaseError &error)
{
    Dialogs::instance().message(this, QStringLiteral("选号数据库读写错误：%1").arg(error.message()),
                                QStringLiteral("数据库错误"), Dialogs::Ok, Dialogs::Icon::Critical);
}
