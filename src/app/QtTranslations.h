#pragma once

// Qt's own texts in Chinese: the file, font and print dialogs, the standard
// buttons and every text box's context menu. Loads "qtbase_zh_CN" (and
// "qt_zh_CN" where the desktop has it) from Qt's translations folder; where
// they are missing Qt keeps its built-in texts and nothing is said.
namespace QtTranslations {

// True when Qt's base texts were loaded. Installing twice loads nothing more.
bool install();

} // namespace QtTranslations
