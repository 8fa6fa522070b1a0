#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// Printing a chart window's image on the default printer, offered by the
// one-item popup of a right-button release.
namespace ChartPrinting {

inline const QString PrintEntry = QStringLiteral("打印图形窗体(&P)");
inline const QString FailureText = QStringLiteral("抱歉！发生错误，图形不能打印！");

// Prints an image of the window (its client area with everything on it),
// scaled to the page. Any failure, a missing printer included, shows
// FailureText and returns false.
bool printWindow(QWidget *window);

// Shows the popup at the position and prints when its entry is chosen.
void offerPrintMenu(QWidget *window, const QPoint &globalPosition);

// Sets the printer up in place of the default printer (tests point it at a
// PDF file); returning false means there is no printer. Empty restores the
// default printer.
using PrinterSetup = std::function<bool(QPrinter &printer)>;
void setPrinterSetup(PrinterSetup setup);

} // namespace ChartPrinting
