#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPrinter;

// The report browser "盈亏报告": the profile's prize reports (List1, one
// checkable item a report, oldest first), the report shown (RichTextBox1),
// stepping back and forth (Command1, Command2), printing the report or its
// selection (Command4), and deleting every report or the ticked ones
// (Command5, Command6). Each opening lists the folder afresh; the last report
// is shown while the browsing position stands at the first.
class PrizeReportsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PrizeReportsWindow(const QString &profile, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPlainTextEdit *viewer() const { return m_viewer; }
    QStringList reportPaths() const { return m_paths; }
    int position() const { return m_position; }
    QWidget *control(const QString &name) const;

    void showPrevious();   // Command1
    void showNext();       // Command2
    void print();          // Command4
    void deleteAll();      // Command5
    void deleteTicked();   // Command6

    // The selection when there is one and the player kept the choice, else
    // the whole report, on `printer`. False when nothing could be printed.
    bool printTo(QPrinter &printer, bool selectionOnly) const;

    // Chooses the printer in place of the printer dialog (tests print to a
    // PDF file): returns false for a cancelled dialog and may clear
    // `selectionOnly`, which starts set when text is selected. An empty
    // function restores the dialog.
    using PrinterChooser = std::function<bool(QPrinter &printer, bool &selectionOnly)>;
    static void setPrinterChooser(PrinterChooser chooser);

private:
    void buildControls();
    void buildList();
    void showEntry(int k);
    void itemTicked(QListWidgetItem *item);
    bool confirm(const QString &question);
    void tellUndeleted(const QStringList &names);

    QString m_folder;
    QListWidget *m_list = nullptr;
    QPlainTextEdit *m_viewer = nullptr;
    QStringList m_paths;   // ReportPaths
    int m_position = 0;    // ReportPosition
};
