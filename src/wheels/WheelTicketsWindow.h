#pragma once

#include "app/PrintFiles.h"
#include "wheels/WheelTickets.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPrinter;
class QTableView;

// 旋转排列: the tickets of a seven-red wheel for the chosen reds, five to a
// row, with what they cost. It serves as aganFRote (every ticket with every
// ticked blue) and, when no blue is ticked, as its red-only twin aganFRoteR.
// Both print the wheel's seven reds without blues: as a preview into
// Print.txt, or directly on the desktop's default printer.
class WheelTicketsWindow : public QDialog
{
    Q_OBJECT

public:
    WheelTicketsWindow(const WheelTickets &tickets, const PrintTarget &target, qint16 perLine, QWidget *parent = nullptr);
    ~WheelTicketsWindow() override;

    const WheelTickets &tickets() const { return m_tickets; }
    QTableView *grid() const { return m_grid; }

    // 打印预览(&P)
    PrintFiles::Outcome printPreview();
    // 直接打印(&T): prints on the default printer without asking; with no
    // printer installed the player is told to check the printer.
    void printDirectly();
    // Prints the wheel's tickets on `printer`, five a line at 9 points. A
    // printer that cannot start a document is reported to the player; false then.
    bool printTo(QPrinter &printer);

    // Sets up `printer` as the default printer; false when there is none.
    // Tests print to a PDF file instead.
    using DefaultPrinter = std::function<bool(QPrinter &printer)>;
    static void setDefaultPrinter(DefaultPrinter printer);   // empty restores the desktop's

private:
    void buildControls();
    void reportPrinterFailure();

    WheelTickets m_tickets;
    PrintTarget m_target;
    qint16 m_perLine;
    QTableView *m_grid = nullptr;
    QLabel *m_cost = nullptr;
};
