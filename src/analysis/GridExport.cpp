#include "analysis/GridExport.h"

#include "data/ProgramFolder.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/SpreadsheetSink.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Whole numbers go in as numbers, as the spreadsheet takes typed digits.
bool isWholeNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-') && text.size() > 1))
            return false;
    }
    return true;
}

} // namespace

QString GridExport::path()
{
    return ProgramFolder::path(FileName);
}

QColor GridExport::fillFor(CellColour colour)
{
    switch (colour) {
    case CellColour::Green: return QColor(0x00, 0xCC, 0xFF);   // palette index 33
    case CellColour::Blue: return QColor(0x00, 0x00, 0x80);    // palette index 11
    case CellColour::Red: return QColor(0xFF, 0x80, 0x80);     // palette index 22
    default: return QColor();
    }
}

bool GridExport::write(const CellTable &table, Colours colours, const QString &path, QString *error)
{
    SpreadsheetSink sink(path);
    sink.newSheet(QStringLiteral("Sheet1"));
    for (int row = 0; row < table.rowCount() && !sink.failed(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QColor fill = colours == Colours::Keep ? fillFor(table.background(row, column)) : QColor();
            const QString &text = table.text(row, column);
            if (text.isEmpty())
                sink.writeBlank(row, column, fill);
            else if (isWholeNumber(text))
                sink.writeNumber(row, column, text.toDouble(), fill);
            else
                sink.writeText(row, column, text, fill);
        }
    }
    const bool saved = sink.save();
    if (!saved && error)
        *error = sink.errorText();
    return saved;
}

GridExport::Outcome GridExport::exportAndShow(QWidget *parent, const CellTable &table, Colours colours)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const QString target = path();
    const bool written = write(table, colours, target, &error);
    const bool shown = written && DesktopServices::openFile(target);
    QGuiApplication::restoreOverrideCursor();
    if (!written) {
        Dialogs::instance().message(parent, QStringLiteral("表格文件没有写成，原有的文件保持不变。\n") + error,
                                    ErrorTitle, Dialogs::Ok, Dialogs::Icon::Critical);
        return Outcome::WriteFailed;
    }
    if (!shown) {
        Dialogs::instance().message(parent, SpreadsheetSink::savedNotShownText(target),
                                    SpreadsheetSink::SavedNotShownTitle, Dialogs::Ok, Dialogs::Icon::Information);
        return Outcome::NotShown;
    }
    return Outcome::Shown;
}
