/*
 * Collects the Alt letters of a window into maps from letter to captions and reports each letter
 * that holds more than one. The window's visible controls and its menu bar titles share one map,
 * because Alt reaches them from the same place, while each menu gets a map of its own. A list of
 * menus already visited runs through the whole search, so none is reported twice.
 */
#include "support/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

namespace Mnemonics {

namespace {

using Captions = QMap<QChar, QStringList>;

void note(Captions &captions, const QString &text)
{
    const QChar letter = letterOf(text);
    if (!letter.isNull())
        captions[letter] << text;
}

// A control counts when the player can see it in its window: hidden features
// of a form take no letter.
bool seenIn(const QWidget *widget, const QWidget *window)
{
    // isVisibleTo() asks whether the widget would show if the window did, so a window not yet on
    // screen can be examined too. The first test leaves out controls of dialogs that are merely
    // children of this window.
    return widget->window() == window && widget->isVisibleTo(const_cast<QWidget *>(window));
}

QString describe(const QWidget *window)
{
    const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                        : window->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, window->windowTitle());
}

// The map is sorted by letter, so the lines come out in the same order on every run.
QStringList clashes(const QString &where, const Captions &captions)
{
    QStringList lines;
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        if (it.value().size() > 1)
            lines << QStringLiteral("%1: Alt+%2 on %3").arg(where, QString(it.key()), it.value().join(QStringLiteral(" / ")));
    return lines;
}

void noteMenu(QMenu *menu, const QString &where, QStringList &lines, QList<QMenu *> &seen)
{
    // A menu can be reached from the bar, from a parent menu and as a child of the window; the
    // first visit counts. This also ends the recursion should menus refer to each other.
    if (seen.contains(menu))
        return;
    seen << menu;
    Captions entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        note(entries, action->text());
        // A submenu's title competes with the entries around it, but its own entries are judged
        // separately in the nested call.
        if (action->menu())
            noteMenu(action->menu(), where, lines, seen);
    }
    const QString title = menu->title().isEmpty() ? menu->objectName() : menu->title();
    lines << clashes(QStringLiteral("%1 menu %2").arg(where, title), entries);
}

} // namespace

QChar letterOf(const QString &text)
{
    // The loop ends one short of the last character, so a trailing '&' names no letter. A doubled
    // '&' is a literal one and is skipped as a pair: "Save && &Exit" gives E, and "R&&D" gives
    // none.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return QChar();
}

QStringList duplicatesIn(QWidget *window)
{
    const QString where = describe(window);
    Captions controls;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (seenIn(button, window))
            note(controls, button->text());
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        if (seenIn(box, window))
            note(controls, box->title());
    // A label without a buddy has nothing for Alt to focus, so its '&' is not counted.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() && seenIn(label, window))
            note(controls, label->text());
    for (QTabBar *tabs : window->findChildren<QTabBar *>())
        if (seenIn(tabs, window))
            for (int i = 0; i < tabs->count(); ++i)
                note(controls, tabs->tabText(i));

    QStringList lines;
    QList<QMenu *> seen;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (bar->window() != window)
            continue;
        // The bar is walked by its actions, which also reaches menus that are not children of the
        // window.
        for (QAction *action : bar->actions()) {
            if (!action->isVisible())
                continue;
            note(controls, action->text());
            if (action->menu())
                noteMenu(action->menu(), where, lines, seen);
        }
    }
    // Pop-up menus the window owns (right-button menus, button menus).
    for (QMenu *menu : window->findChildren<QMenu *>())
        noteMenu(menu, where, lines, seen);
    return clashes(where, controls) + lines;
}

} // namespace Mnemonics
