#pragma once

#include <QStringList>

class QWidget;

// The Alt letters of a window, and where one letter is taken twice so that
// Alt+letter only moves the focus instead of pressing anything.
namespace Mnemonics {

// The letter after a single '&' (upper case), or a null QChar when the text has none.
QChar letterOf(const QString &text);

// Every letter of `window` that two of its controls share: the buttons, group
// boxes and labels with a buddy that the player can see in it (with the menu
// bar's titles, which Alt opens from the same window), and, menu by menu,
// the entries of each of its menus. One line per clash, naming the window,
// the letter and the captions.
QStringList duplicatesIn(QWidget *window);

} // namespace Mnemonics
