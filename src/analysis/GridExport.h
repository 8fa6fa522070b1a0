#pragma once

#include "analysis/CellTable.h"

#include <QColor>
#include <QString>

class QWidget;

// The right-button command "打印预览(&P)" of the analysis grids: the whole
// grid, fixed rows and columns included, goes to sheet "Sheet1" of
// "Print.xlsx" in the program folder, cell (r, c) to row r + 1, column c + 1,
// with the grid's fills; then the desktop opens the file for the player to
// view and print.
class GridExport
{
public:
    enum class Colours
    {
        Keep,
        Omit,
    };

    enum class Outcome
    {
        Shown,          // written and handed to the desktop
        NotShown,       // written, but nothing could open it
        WriteFailed,    // not written; the old file is untouched
    };

    static inline const QString FileName = QStringLiteral("Print.xlsx");
    static inline const QString ErrorTitle = QStringLiteral("列表显示错误");

    static QString path();

    // The fill of the spreadsheet's standard palette that a grid colour
    // becomes: green 33, blue 11, red 22; none for the rest.
    static QColor fillFor(CellColour colour);

    // Writes the table; false with the reason in `error` when it failed.
    static bool write(const CellTable &table, Colours colours, const QString &path, QString *error = nullptr);

    // The command: writes, then opens, telling the player what went wrong.
    static Outcome exportAndShow(QWidget *parent, const CellTable &table, Colours colours);
};
