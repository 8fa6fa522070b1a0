/*
 * Shows a text file read-only in a window from which it can be printed, given another font or
 * copied. The constructor builds the controls and then loads the file into the text view, which
 * from then on is the source for printing and copying. Printing goes from the dialog through
 * printTo, which takes the selection or the whole text. An event filter on the view's viewport
 * catches the right button and opens a menu through Dialogs, whose answer triggers an action.
 */
#include "app/PrintPreviewWindow.h"

#include "app/GuideFiles.h"
#include "platform/Dialogs.h"
#include "platform/SongFont.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const char *const HintText = "可以用鼠标反键复制并粘贴到Word等文字处理软件中排版";
} // namespace

PrintPreviewWindow::PrintPreviewWindow(const QString &printFilePath, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("打印预览（") + QString::fromUtf8(HintText) + QStringLiteral("）"));
    // The controls come first: loadFile writes into m_text, which is null until buildControls has
    // run.
    buildControls();
    loadFile(printFilePath);
    resize(760, 520);
}

// The window lives on the heap and deletes itself on close, so the returned pointer must not be
// used after that.
PrintPreviewWindow *PrintPreviewWindow::showPreview(const QString &printFilePath, QWidget *parent)
{
    auto *preview = new PrintPreviewWindow(printFilePath, parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    preview->activateWindow();
    return preview;
}

void PrintPreviewWindow::buildControls()
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichTextBox1"));
    m_text->setReadOnly(true);
    // Set after setReadOnly, which picks interaction flags of its own and would replace these.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFont(songFont(7.5));
    m_text->setToolTip(QString::fromUtf8(HintText));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Our own menu opens when the right button is released, as the player
    // expects from this window; the editor's standard menu would offer only a
    // copy of the selection.
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    // In a scroll area the mouse events go to the viewport, so a filter on m_text itself would
    // miss the right button.
    m_text->viewport()->installEventFilter(this);
    m_lastFont = m_text->font();

    m_textMenu = new QMenu(QStringLiteral("操作"), this);
    m_textMenu->setObjectName(QStringLiteral("mnuContl"));
    m_copyAction = m_textMenu->addAction(QStringLiteral("复制(&C)"));
    m_copyAction->setObjectName(QStringLiteral("mnuCopy"));
    connect(m_copyAction, &QAction::triggered, this, &PrintPreviewWindow::copyWholeText);

    m_printButton = new QPushButton(QStringLiteral("打印(&P)"), this);
    m_printButton->setObjectName(QStringLiteral("Command1"));
    m_fontButton = new QPushButton(QStringLiteral("字体(&F)"), this);
    m_fontButton->setObjectName(QStringLiteral("Command3"));
    m_returnButton = new QPushButton(QStringLiteral("返回(&R)"), this);
    m_returnButton->setObjectName(QStringLiteral("Command2"));
    connect(m_printButton, &QPushButton::clicked, this, &PrintPreviewWindow::printThroughDialog);
    connect(m_fontButton, &QPushButton::clicked, this, &PrintPreviewWindow::chooseFont);
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_fontButton);
    buttons->addWidget(m_returnButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
}

void PrintPreviewWindow::loadFile(const QString &path)
{
    // A file that cannot be read leaves the viewer empty.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Split and rejoined with a bare line feed, so that each line becomes one paragraph of the
    // viewer.
    m_text->setPlainText(GuideFiles::splitLines(GuideFiles::decodeText(file.readAll())).join(QLatin1Char('\n')));
}

bool PrintPreviewWindow::hasSelection() const
{
    return m_text->textCursor().hasSelection();
}

QString PrintPreviewWindow::textToPrint() const
{
    if (!hasSelection())
        return m_text->toPlainText();
    // Paragraph separators of a selection stand for line ends.
    return m_text->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void PrintPreviewWindow::printTo(QPrinter &printer) const
{
    // A separate document lets a selection be laid out alone and leaves the viewer's text, cursor
    // and scroll position untouched.
    QTextDocument document;
    document.setDefaultFont(m_text->font());
    document.setPlainText(textToPrint());
    document.print(&printer);
}

void PrintPreviewWindow::printThroughDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection());
    if (hasSelection())
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printTo(printer);
}

void PrintPreviewWindow::chooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, m_lastFont, this, QStringLiteral("字体"));
    // On cancel getFont hands back the font it started with, so the flag decides, and neither
    // m_lastFont nor the viewer changes.
    if (!chosen)
        return;
    // Qt's font dialog offers no colour; name, size, bold, italic, underline
    // and strikeout apply to the whole text.
    m_lastFont = font;
    m_text->setFont(font);
}

void PrintPreviewWindow::copyWholeText()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_text->toPlainText());
}

void PrintPreviewWindow::showTextMenu(const QPoint &globalPosition)
{
    QStringList items;
    const QList<QAction *> actions = m_textMenu->actions();
    for (const QAction *action : actions)
        items << action->text();
    // The answer is an index into items, which was filled in the order of the actions, so 0 is the
    // copy action. An answer out of range, a negative one for instance, triggers nothing.
    const int chosen = Dialogs::instance().popupChoice(this, items, globalPosition);
    if (chosen >= 0 && chosen < actions.size())
        actions.at(chosen)->trigger();
}

bool PrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            showTextMenu(mouse->globalPosition().toPoint());
            // True ends the handling here, so the viewer does not see this release; other events
            // go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
