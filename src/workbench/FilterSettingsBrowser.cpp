/*
 * Lists the saved filter settings in a modal dialog and hands back the row id of the one
 * double-clicked. readList copies the entries from SavedSettings into a table model, and the view,
 * the commands and the choice find their entry there by line number. Deleting and renaming go to
 * the store by name and then read the list again, so the grid is not patched in place. The grid's
 * mouse and resize events pass through eventFilter, which opens the popup and refits the column.
 */
#include "workbench/FilterSettingsBrowser.h"

#include "board/SavedSelections.h"
#include "data/Database.h"
#include "data/DisplayFormats.h"
#include "platform/Dialogs.h"
#include "workbench/SavedSettings.h"
#include "workbench/WorkbenchDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QAbstractTableModel>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The list the grid shows: one line per saved setting, its name, and the
// row it stands for. Ten thousand settings list without an item each.
class SettingNamesModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset tells the view that its indexes are void, which also clears its current line.
    // Pointers obtained from entry() do not outlive this call.
    void setEntries(QList<SavedSettings::Entry> entries)
    {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }
    // Gives nullptr for a line outside the list, including the -1 that an invalid index reports as
    // its row, so callers can pass the grid's current row unchecked. The pointer aims into
    // m_entries and holds only until the next setEntries.
    const SavedSettings::Entry *entry(int line) const
    {
        return line >= 0 && line < m_entries.size() ? &m_entries.at(line) : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const SavedSettings::Entry *line = entry(index.row());
        if (!line || index.column() != 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return line->name;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
            return QStringLiteral("名称");
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<SavedSettings::Entry> m_entries;
};

namespace {

// The client area of the design, 5190 by 6630 twips at 15 twips a pixel.
constexpr int DesignWidth = 346;
constexpr int DesignHeight = 442;

const QString DeleteTitle = QStringLiteral("删除过滤设置");
const QString RenamePrompt = QStringLiteral("请输入本次修改的选号名字：");
const QString RenameTitle = QStringLiteral("选号名字修改");
const QString RenamePrefix = QStringLiteral("选号名字修改于");

} // namespace

FilterSettingsBrowser::FilterSettingsBrowser(SavedSettings &settings, const QString &name, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("过滤设置保存（双击指定调用该期）"));
    setModal(true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_names = new SettingNamesModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setModel(m_names);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Mouse events of an item view arrive at its viewport, while fitColumn needs the resize of the
    // grid itself, so both are watched.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { choose(index.row()); });
    layout->addWidget(m_grid);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnu"));
    QAction *remove = m_popup->addAction(QStringLiteral("删除(&D)"));
    remove->setObjectName(QStringLiteral("mnuDel"));
    connect(remove, &QAction::triggered, this, &FilterSettingsBrowser::deleteCurrent);
    QAction *rename = m_popup->addAction(QStringLiteral("改名(&N)"));
    rename->setObjectName(QStringLiteral("mnuName"));
    connect(rename, &QAction::triggered, this, &FilterSettingsBrowser::renameCurrent);

    resize(DesignWidth, DesignHeight);
    readList();
}

// The browser lives on the stack and exec blocks until it closes, so the answer is taken before
// the return destroys it. Without a double-click m_chosen stays unset and the caller gets an empty
// optional.
std::optional<qint64> FilterSettingsBrowser::choose(QWidget *parent, SavedSettings &settings, const QString &name)
{
    FilterSettingsBrowser browser(settings, name, parent);
    browser.exec();
    return browser.chosenRow();
}

int FilterSettingsBrowser::lineCount() const
{
    return m_names->rowCount();
}

QString FilterSettingsBrowser::lineName(int line) const
{
    const SavedSettings::Entry *entry = m_names->entry(line);
    return entry ? entry->name : QString();
}

void FilterSettingsBrowser::readList()
{
    QList<SavedSettings::Entry> entries;
    try {
        entries = m_settings.list();
    } catch (const DatabaseError &error) {
        // A failed read leaves entries empty, so after the message the grid shows no lines rather
        // than the old ones.
        reportFailure(QStringLiteral("读取过滤设置"), error);
    }
    const int current = m_grid->currentIndex().row();
    m_names->setEntries(std::move(entries));
    // The first line is current after a fresh list; after a change the
    // current line stays where it was, as far as the list still reaches.
    if (lineCount() > 0)
        m_grid->setCurrentIndex(m_names->index(std::clamp(current, 0, lineCount() - 1), 0));
}

// The row id is copied out of the entry before accept ends the modal loop. A line without an entry
// leaves the dialog open and the choice unchanged.
void FilterSettingsBrowser::choose(int line)
{
    const SavedSettings::Entry *entry = m_names->entry(line);
    if (!entry)
        return;
    m_chosen = entry->rowId;
    accept();
}

QString FilterSettingsBrowser::currentName() const
{
    return lineName(m_grid->currentIndex().row());
}

void FilterSettingsBrowser::deleteCurrent()
{
    // Tests the entry, not the name: currentName gives an empty string both for no line and for a
    // setting with an empty name.
    if (!m_names->entry(m_grid->currentIndex().row()))
        return;
    const QString name = currentName();
    try {
        const int rows = m_settings.count(name);
        const QString question = QStringLiteral("是否删除过滤设置“%1”？共有%2条过滤设置使用这个名字，将全部删除。")
                                     .arg(name)
                                     .arg(rows);
        if (Dialogs::instance().message(this, question, DeleteTitle, Dialogs::Yes | Dialogs::No | Dialogs::DefaultToCancel,
                                        Dialogs::Icon::Question)
            != Dialogs::Yes)
            return;
        m_settings.remove(name);
    } catch (const DatabaseError &error) {
        reportFailure(DeleteTitle, error);
    }
    // Reached after a failure too, so the grid shows what can be read then. An answer other than
    // Yes has already returned and left the list alone.
    readList();
}

void FilterSettingsBrowser::renameCurrent()
{
    if (!m_names->entry(m_grid->currentIndex().row()))
        return;
    const QString name = currentName();
    const std::optional<QString> answer = Dialogs::instance().input(
        this, RenamePrompt, RenameTitle, SavedSelections::stampedName(RenamePrefix, DisplayFormats::now()));
    // Cancel, like an empty answer, keeps the name.
    if (!answer || answer->isEmpty())
        return;
    try {
        m_settings.rename(name, *answer);
    } catch (const DatabaseError &error) {
        reportFailure(QStringLiteral("过滤设置改名"), error);
    }
    readList();
}

void FilterSettingsBrowser::reportFailure(const QString &what, const DatabaseError &error)
{
    Dialogs::instance().message(this, SavedSettings::failureText(what, error.message()),
                                WorkbenchDatabase::ErrorTitle, Dialogs::Ok, Dialogs::Icon::Critical);
}

// The menu's actions supply the captions, while the Dialogs instance does the asking. The answer
// is an index in the same order as the entries, so 0 triggers the delete and 1 the rename; a
// number outside the list triggers nothing.
void FilterSettingsBrowser::popUp(const QPoint &globalPosition)
{
    QStringList entries;
    for (const QAction *action : m_popup->actions())
        entries << action->text();
    const int chosen = Dialogs::instance().popupChoice(this, entries, globalPosition);
    if (chosen >= 0 && chosen < m_popup->actions().size())
        m_popup->actions().at(chosen)->trigger();
}

bool FilterSettingsBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // The right button opens the menu on the current line; it does not move it.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            popUp(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The column keeps 0.8 of the grid's width whenever the grid changes size.
    if (watched == m_grid && event->type() == QEvent::Resize)
        fitColumn();
    // QAbstractItemView moves the current line on a press, so the right press is swallowed before
    // the view sees it. The popup's commands then act on the line that was already current,
    // wherever the pointer is.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    return QDialog::eventFilter(watched, event);
}

void FilterSettingsBrowser::fitColumn()
{
    // A grid 346 pixels wide gives 276.8, rounded to 277. The header's Fixed mode bars dragging by
    // the user but still accepts widths set from code.
    m_grid->setColumnWidth(0, qRound(0.8 * m_grid->width()));
}
