#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
Dialogs *installed = nullptr;

// A dialog takes the focus while it is up. When it closes the focus goes back
// to the control that had it, in its window made active again, so that the
// player's next keys go on where they went before (a refused value being
// corrected) and never into another control of the window.
class FocusReturn
{
public:
    FocusReturn() : m_focus(QApplication::focusWidget()) {}
    ~FocusReturn()
    {
        if (!m_focus || !m_focus->isVisible() || QApplication::focusWidget() == m_focus)
            return;
        m_focus->window()->activateWindow();
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> m_focus;
};
}

Dialogs &Dialogs::instance()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}

QString Dialogs::programTitle()
{
    return QStringLiteral("Zorvelvirered");
}

Dialogs::Button QtDialogs::message(QWidget *parent, const QString &text, const QString &title, Buttons buttons,
                                   Icon icon)
{
    const FocusReturn focusReturn;
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? programTitle() : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    struct Choice { Button button; QMessageBox::StandardButton standard; const char *caption; };
    const Choice choices[] = {{Ok, QMessageBox::Ok, "确定"}, {Yes, QMessageBox::Yes, "是(&Y)"},
                              {No, QMessageBox::No, "否(&N)"}, {Cancel, QMessageBox::Cancel, "取消"}};
    for (const Choice &c : choices) {
        if (!(buttons & c.button))
            continue;
        QPushButton *button = box.addButton(c.standard);
        button->setText(QString::fromUtf8(c.caption));
        if ((buttons & DefaultToCancel) && (c.button == Cancel || (c.button == No && !(buttons & Cancel))))
            box.setDefaultButton(button);
    }
    if ((buttons & ~DefaultToCancel) == NoButton)
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    const int result = box.exec();
    for (const Choice &c : choices)
        if (result == c.standard)
            return c.button;
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

std::optional<QString> QtDialogs::input(QWidget *parent, const QString &prompt, const QString &title,
                                        const QString &proposal, bool masked)
{
    const FocusReturn focusReturn;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title.isEmpty() ? programTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposal);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // The proposal shows whole, from its first character to its last (a
    // default name with its date and time is longer than the box's usual width).
    if (auto *box = dialog.findChild<QLineEdit *>(); box && !proposal.isEmpty()) {
        const QFontMetrics metrics = box->fontMetrics();
        const int usual = 17 * metrics.horizontalAdvance(QLatin1Char('x'));
        const int chrome = box->sizeHint().width() - usual;
        box->setMinimumWidth(std::max(box->minimumWidth(), metrics.horizontalAdvance(proposal) + chrome + 4));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    const FocusReturn focusReturn;
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogs::saveFile(QWidget *parent, const QString &title, const QString &path, const QString &filter)
{
    const FocusReturn focusReturn;
    return QFileDialog::getSaveFileName(parent, title, path, filter);
}

int QtDialogs::popupChoice(QWidget *parent, const QStringList &items, const QPoint &globalPosition)
{
    QMenu menu(parent);
    QList<QAction *> actions;
    for (const QString &item : items)
        actions << menu.addAction(item);
    QAction *chosen = menu.exec(globalPosition);
    return chosen ? int(actions.indexOf(chosen)) : -1;
}
