/*
 * Lets the user pick one saved filter setting from a modal list and hands its row id back to the
 * caller. The static choose runs the dialog, a double click stores the id and closes it, and the
 * caller receives an optional. Deleting and renaming go through SavedSettings by name and then
 * rebuild the grid from the database, so the list is not patched in place. Right clicks reach the
 * menu through the event filter, which also keeps the column width in step with the grid. Database
 * errors end in a message box and leave the dialog open.
 */
#include "workbench/frmFind.h"

#include "board/SavedSelections.h"
#include "data/Database.h"
#include "data/DisplayFormats.h"
#include "platform/Dialogs.h"
#include "workbench/SavedSettings.h"
#include "workbench/WorkbenchDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The row id travels on the grid item because several settings can share one name, so the text
// alone does not identify a row.
constexpr int RowIdRole = Qt::UserRole + 1;
// The client area of the design, 5190 by 6630 twips at 15 twips a pixel.
constexpr int DesignWidth = 346;
constexpr int DesignHeight = 442;

const QString DeleteTitle = QStringLiteral("删除过滤设置");
const QString RenamePrompt = QStringLiteral("请输入本次修改的选号名字：");
const QString RenameTitle = QStringLiteral("选号名字修改");
const QString RenamePrefix = QStringLiteral("选号名字修改于");

} // namespace

frmFind::frmFind(SavedSettings &settings, const QString &name, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("过滤设置保存（双击指定调用该期）"));
    setModal(true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(0, 1, this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name")});
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fixed mode stops the user from dragging the column; its width comes from fitColumn alone.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Two filters are needed: a scroll area delivers mouse events to its viewport, while the
    // resize that fitColumn follows is watched on the grid itself.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int line, int) { choose(line); });
    layout->addWidget(m_grid);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnu"));
    QAction *remove = m_popup->addAction(QStringLiteral("删除(&D)"));
    remove->setObjectName(QStringLiteral("mnuDel"));
    connect(remove, &QAction::triggered, this, &frmFind::deleteCurrent);
    QAction *rename = m_popup->addAction(QStringLiteral("改名(&N)"));
    rename->setObjectName(QStringLiteral("mnuName"));
    connect(rename, &QAction::triggered, this, &frmFind::renameCurrent);

    resize(DesignWidth, DesignHeight);
    readList();
}

std::optional<qint64> frmFind::choose(QWidget *parent, SavedSettings &settings, const QString &name)
{
    frmFind browser(settings, name, parent);
    // The return code of exec is not used; whether something was chosen is told by chosenRow
    // alone.
    browser.exec();
    return browser.chosenRow();
}

void frmFind::readList()
{
    QList<SavedSettings::Entry> entries;
    try {
        // A failed read leaves the list empty, so after the message the grid is emptied too
        // instead of keeping outdated rows.
        entries = m_settings.list();
    } catch (const DatabaseError &error) {
        reportFailure(QStringLiteral("读取过滤设置"), error);
    }
    // Taken before the row count changes, since shrinking the grid can move the current row. With
    // row 4 current and four entries left, the clamp below gives row 3; with no current row, -1
    // gives row 0. An empty list skips the clamp, whose upper bound would then be -1, below the
    // lower one.
    const int current = m_grid->currentRow();
    m_grid->clearContents();
    m_grid->setRowCount(int(entries.size()));
    for (int line = 0; line < entries.size(); ++line) {
        auto *item = new QTableWidgetItem(entries.at(line).name);
        item->setData(RowIdRole, entries.at(line).rowId);
        m_grid->setItem(line, 0, item);
    }
    // The first line is current after a fresh list; after a change the
    // current line stays where it was, as far as the list still reaches.
    if (!entries.isEmpty())
        m_grid->setCurrentCell(std::clamp(current, 0, int(entries.size()) - 1), 0);
}

void frmFind::choose(int line)
{
    const QTableWidgetItem *item = m_grid->item(line, 0);
    if (!item)
        return;
    // Stored before accept, which ends the exec loop in the static choose.
    m_chosen = item->data(RowIdRole).toLongLong();
    accept();
}

QString frmFind::currentName() const
{
    // Without a current row the name is empty; deleteCurrent and renameCurrent therefore test the
    // row first.
    const QTableWidgetItem *item = m_grid->currentRow() >= 0 ? m_grid->item(m_grid->currentRow(), 0) : nullptr;
    return item ? item->text() : QString();
}

void frmFind::deleteCurrent()
{
    if (m_grid->currentRow() < 0)
        return;
    const QString name = currentName();
    try {
        // The count is asked before the question because the removal goes by name: if three
        // settings share the name, the user is told 3 and all three go, not just the current line.
        const int rows = m_settings.count(name);
        const QString question = QStringLiteral("是否删除过滤设置“%1”？共有%2条过滤设置使用这个名字，将全部删除。")
                                     .arg(name)
                                     .arg(rows);
        // Any answer but Yes leaves here, before the removal and without reading the list again.
        if (Dialogs::instance().message(this, question, DeleteTitle, Dialogs::Yes | Dialogs::No | Dialogs::DefaultToCancel,
                                        Dialogs::Icon::Question)
            != Dialogs::Yes)
            return;
        m_settings.remove(name);
    } catch (const DatabaseError &error) {
        reportFailure(DeleteTitle, error);
    }
    // Also reached after a failure, so the grid shows what the database holds now, whatever the
    // removal achieved.
    readList();
}

void frmFind::renameCurrent()
{
    if (m_grid->currentRow() < 0)
        return;
    const QString name = currentName();
    const std::optional<QString> answer = Dialogs::instance().input(
        this, RenamePrompt, RenameTitle, SavedSelections::stampedName(RenamePrefix, DisplayFormats::now()));
    // Cancel, like an empty answer, keeps the name.
    if (!answer || answer->isEmpty())
        return;
    try {
        // The old name is the key here, not the row id of the current line.
        m_settings.rename(name, *answer);
    } catch (const DatabaseError &error) {
        reportFailure(QStringLiteral("过滤设置改名"), error);
    }
    readList();
}

void frmFind::reportFailure(const QString &what, const DatabaseError &error)
{
    Dialogs::instance().message(this, SavedSettings::failureText(what, error.message()),
                                WorkbenchDatabase::ErrorTitle, Dialogs::Ok, Dialogs::Icon::Critical);
}

void frmFind::popUp(const QPoint &globalPosition)
{
    QStringList entries;
    for (const QAction *action : m_popup->actions())
        entries << action->text();
    // The texts are passed in the order of the actions, so the returned index picks the matching
    // one: 0 deletes, 1 renames. An index out of range triggers nothing.
    const int chosen = Dialogs::instance().popupChoice(this, entries, globalPosition);
    if (chosen >= 0 && chosen < m_popup->actions().size())
        m_popup->actions().at(chosen)->trigger();
}

bool frmFind::eventFilter(QObject *watched, QEvent *event)
{
    // The right button opens the menu on the current line; it does not move it.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The cast holds because the event type was tested first.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            popUp(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The column keeps 0.8 of the grid's width whenever the grid changes size.
    if (watched == m_grid && event->type() == QEvent::Resize)
        fitColumn();
    // Swallowing the right press keeps the table from selecting the line under the mouse, so the
    // menu acts on the line that was current before the click.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    // A resize gets here too after fitColumn, so the grid still handles the event itself.
    return QDialog::eventFilter(watched, event);
}

void frmFind::fitColumn()
{
    // At the design width of 346 the column becomes 276.8, rounded to 277.
    m_grid->setColumnWidth(0, qRound(0.8 * m_grid->width()));
}
