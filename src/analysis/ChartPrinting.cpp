#include "analysis/ChartPrinting.h"

#include "platform/Dialogs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace ChartPrinting {

namespace {

PrinterSetup &printerSetup()
{
    static PrinterSetup setup;
    return setup;
}

bool setUpDefaultPrinter(QPrinter &printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return printer.isValid();
}

bool printImage(const QImage &image, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), fitted), image);
    return painter.end();
}

} // namespace

bool printWindow(QWidget *window)
{
    const QImage image = window->grab().toImage();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const bool ready = printerSetup() ? printerSetup()(printer) : setUpDefaultPrinter(printer);
    if (ready && !image.isNull() && printImage(image, printer))
        return true;
    Dialogs::instance().message(window, FailureText, QString(), Dialogs::Ok);
    return false;
}

void offerPrintMenu(QWidget *window, const QPoint &globalPosition)
{
    if (Dialogs::instance().popupChoice(window, {PrintEntry}, globalPosition) == 0)
        printWindow(window);
}

void setPrinterSetup(PrinterSetup setup)
{
    printerSetup() = std::move(setup);
}

} // namespace ChartPrinting
