/*
 * Lists saved reports beside a read-only viewer, steps through them, and prints or deletes them.
 * The list and m_paths are filled together in one order, so a list row is also an index into
 * m_paths. Ticking, stepping and rebuilding all reach the viewer through showEntry, which reads
 * the file anew each time. Only the step buttons move m_position, and a rebuild sets it back to 0.
 * Both deletions run in the same order: ask, delete, rebuild the list, then name what stayed.
 */
#include "prize/PrizeReportsWindow.h"

#include "platform/Dialogs.h"
#include "platform/SongFont.h"
#include "prize/PrizeReport.h"
#include "prize/PrizeReportList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString DeleteTitle = QStringLiteral("删除清空");

// One chooser for all windows, handed out by reference so that setPrinterChooser can replace it.
// It starts as an empty function, which makes print() open the real dialog.
PrizeReportsWindow::PrinterChooser &printerChooser()
{
    static PrizeReportsWindow::PrinterChooser chooser;
    return chooser;
}

} // namespace

PrizeReportsWindow::PrizeReportsWindow(const QString &profile, QWidget *parent) : QDialog(parent), m_folder(PrizeReport::folder(profile))
{
    setObjectName(QStringLiteral("frmYk"));
    setWindowTitle(QStringLiteral("盈亏报告"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Must come before buildList, which fills the list and viewer created here.
    buildControls();
    buildList();
    resize(900, 620);
}

void PrizeReportsWindow::setPrinterChooser(PrinterChooser chooser)
{
    printerChooser() = std::move(chooser);
}

QWidget *PrizeReportsWindow::control(const QString &name) const
{
    // Searches all descendants by object name; null when no widget has that name.
    return findChild<QWidget *>(name);
}

void PrizeReportsWindow::buildControls()
{
    auto *prompt = new QLabel(
        QStringLiteral("请在下面指定查询历史购买彩票的日期和时间(选择察看请在左边选项框内打勾)"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    // Sorting would move rows away from their paths, and a tick would then show or delete another
    // report.
    m_list->setSortingEnabled(false);
    // Fires for ticking and unticking alike, so either one shows that row's report.
    connect(m_list, &QListWidget::itemChanged, this, &PrizeReportsWindow::itemTicked);

    m_viewer = new QPlainTextEdit(this);
    m_viewer->setObjectName(QStringLiteral("RichTextBox1"));
    m_viewer->setReadOnly(true);
    // Together with the fixed-pitch font this keeps text columns aligned; long lines scroll
    // sideways instead.
    m_viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_viewer->setFont(songFont(10.5, SongPitch::Fixed));

    struct ButtonDesign
    {
        const char *name;
        const char *caption;
        const char *toolTip;
        void (PrizeReportsWindow::*command)();
    };
    // The buttons stand from left to right in this order. A null command marks the one that closes
    // the window, a null tool tip one without a tip.
    const ButtonDesign designs[] = {
        {"Command1", "上一次(&P)", "显示上次中奖查询产生的盈亏报告", &PrizeReportsWindow::showPrevious},
        {"Command2", "下一次(&N)", "显示下次中奖查询产生的盈亏报告", &PrizeReportsWindow::showNext},
        {"Command4", "打印(&P)", "通过打印机将该报告打印", &PrizeReportsWindow::print},
        {"Command5", "全部删除(&R)", nullptr, &PrizeReportsWindow::deleteAll},
        {"Command6", "指定删除(&D)", nullptr, &PrizeReportsWindow::deleteTicked},
        {"Command3", "关闭(&C)", "关闭该窗口", nullptr},
    };
    auto *buttons = new QHBoxLayout;
    for (const ButtonDesign &design : designs) {
        auto *button = new QPushButton(QString::fromUtf8(design.caption), this);
        button->setObjectName(QString::fromLatin1(design.name));
        // Push buttons in a dialog are auto-default otherwise, and Enter could then set off a
        // command such as a deletion.
        button->setAutoDefault(false);
        if (design.toolTip)
            button->setToolTip(QString::fromUtf8(design.toolTip));
        if (design.command)
            connect(button, &QPushButton::clicked, this, design.command);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::close);
        buttons->addWidget(button);
    }

    auto *content = new QHBoxLayout;
    content->addWidget(m_list, 2);
    content->addWidget(m_viewer, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
}

void PrizeReportsWindow::buildList()
{
    const QList<PrizeReportList::Entry> entries = PrizeReportList::read(m_folder);
    m_paths.clear();
    // The position does not follow the report shown below. With five reports the viewer shows
    // index 4 while this is 0: "previous" does nothing and the first "next" shows index 1.
    m_position = 0;
    // Setting flags and check state on an item already in the list emits itemChanged. Blocked
    // until the method ends, so that filling the list does not count as ticking.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const PrizeReportList::Entry &entry : entries) {
        // Passing the list as parent appends the item and gives the list ownership; clear()
        // deletes it.
        auto *item = new QListWidgetItem(entry.item, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box appears only once an item has a check state.
        item->setCheckState(Qt::Unchecked);
        m_paths << entry.path;
    }
    // The last one is shown; with none the viewer keeps what it shows.
    if (!m_paths.isEmpty())
        showEntry(int(m_paths.size()) - 1);
}

// An index out of range leaves the viewer as it is, while a file that cannot be read empties it.
void PrizeReportsWindow::showEntry(int k)
{
    if (k < 0 || k >= m_paths.size())
        return;
    // A report deleted or spoilt since the list was built shows nothing.
    m_viewer->setPlainText(PrizeReportList::text(m_paths.at(k)).value_or(QString()));
}

// Leaves m_position alone, so stepping goes on from where the buttons last stood and not from the
// ticked row.
void PrizeReportsWindow::itemTicked(QListWidgetItem *item)
{
    showEntry(m_list->row(item));
}

void PrizeReportsWindow::showPrevious()
{
    if (m_position <= 0)
        return;
    showEntry(--m_position);
}

void PrizeReportsWindow::showNext()
{
    // With no reports the right side is -1, so position 0 returns here too. There is no wrapping
    // round at either end.
    if (m_position >= m_paths.size() - 1)
        return;
    showEntry(++m_position);
}

// Prints what the viewer holds, not the file, through a separate document in the viewer's font.
// Asking for the selection when nothing is selected prints the whole text.
bool PrizeReportsWindow::printTo(QPrinter &printer, bool selectionOnly) const
{
    QTextDocument document;
    document.setDefaultFont(m_viewer->font());
    QString text = m_viewer->toPlainText();
    // selectedText() separates lines with U+2029; the replacement gives the same line ends as
    // toPlainText().
    if (selectionOnly && m_viewer->textCursor().hasSelection())
        text = m_viewer->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

void PrizeReportsWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    bool selectionOnly = m_viewer->textCursor().hasSelection();
    bool chosen = false;
    if (printerChooser()) {
        // The chooser takes both arguments by reference: it may set up the printer and clear
        // selectionOnly.
        chosen = printerChooser()(printer, selectionOnly);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionOnly);
        dialog.setPrintRange(selectionOnly ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
        chosen = dialog.exec() == QDialog::Accepted;
        // The player may have switched from the selection to the whole report, so the dialog's
        // answer replaces the initial guess.
        selectionOnly = chosen && dialog.printRange() == QAbstractPrintDialog::Selection;
    }
    // A cancelled dialog or a failing job prints nothing and says nothing.
    if (chosen)
        printTo(printer, selectionOnly);
}

// Any answer other than Yes counts as a refusal.
bool PrizeReportsWindow::confirm(const QString &question)
{
    return Dialogs::instance().message(this, question, DeleteTitle, Dialogs::Yes | Dialogs::No,
                                       Dialogs::Icon::Question)
           == Dialogs::Yes;
}

void PrizeReportsWindow::tellUndeleted(const QStringList &names)
{
    if (names.isEmpty())
        return;
    Dialogs::instance().message(this, QStringLiteral("以下盈亏纪录无法删除,仍然保留:\n") + names.join(QLatin1Char('\n')),
                                DeleteTitle, Dialogs::Ok, Dialogs::Icon::Warning);
}

void PrizeReportsWindow::deleteAll()
{
    if (!confirm(QStringLiteral("阁下是否确定删除以前所有的历史盈亏纪录？删除后将永久性不可回收的删除！")))
        return;
    m_viewer->clear();
    // Reads the folder again, so reports written since the list was built are deleted as well, not
    // just those listed.
    const QStringList undeleted = PrizeReportList::removeAll(m_folder);
    // What could not be deleted stays listed; the viewer stays empty.
    buildList();
    // Needed a second time, because buildList shows the last remaining report when some could not
    // be deleted.
    m_viewer->clear();
    tellUndeleted(undeleted);
}

void PrizeReportsWindow::deleteTicked()
{
    if (!confirm(QStringLiteral("阁下是否确定删除指定的(前面打勾的)历史盈亏纪录？删除后将永久性不可回收的删除！")))
        return;
    // The paths are gathered before the rebuild, which discards both the ticks and m_paths.
    // Reports that could not be deleted come back unticked.
    QStringList ticked;
    for (int k = 0; k < m_list->count(); ++k)
        if (m_list->item(k)->checkState() == Qt::Checked && k < m_paths.size())
            ticked << m_paths.at(k);
    const QStringList undeleted = PrizeReportList::remove(ticked);
    buildList();
    tellUndeleted(undeleted);
}
