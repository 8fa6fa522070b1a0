#pragma once

#include "app/PrintFiles.h"
#include "workbench/WorkbenchServices.h"

#include <QObject>
#include <optional>

class QRadioButton;
class CombinationTable;
class CombinationTableWindow;

// The commands of a window on a combination table on its grid: the page view (Command111
// with the page box Text1), the print preview (CmdPrint), taking a ticket out
// or putting it back by a double click on its row, and the view of every row with its
// reasons (optZzuhe). The window builds one and keeps it for its life.
class WorkbenchGridCommands : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 PageSize = 10000;   // idx values a page

    // Whether a double click on a grid row takes its ticket out (or puts it
    // back); a single click only selects, in either case.
    enum class RowClicks { Toggle, Ignored };
    // What Command111 does with an empty page box.
    enum class EmptyPageBox { DoesNothing, ShowsEmptyPage };

    WorkbenchGridCommands(CombinationTableWindow *window, const WorkbenchServices &services,
                          RowClicks rowClicks = RowClicks::Toggle,
                          EmptyPageBox emptyPageBox = EmptyPageBox::DoesNothing);

    // Command111: the page that Text1 names. Empty or non-numeric text does nothing.
    void showPage();
    // The idx values of page p, [low, high]; none past the 64-bit range.
    static std::optional<std::pair<qint64, qint64>> pageBounds(qint64 page);
    // The idx values of the page a page box names: nothing for empty or
    // non-numeric text; a number too large for its bounds names a page past
    // every idx, an empty page.
    static std::optional<std::pair<qint64, qint64>> pageOfText(const QString &text);

    // How many pages of idx values reach the last survivor, and what an empty
    // page says about it.
    static qint64 pagesWithSurvivors(const CombinationTable &table);
    static QString emptyPageText(const QString &page, qint64 pages);

    // CmdPrint: Print.txt of the rows the window's record set holds.
    PrintFiles::Outcome print();

    // A double click on grid row `gridRow`: one step on that table row, told
    // on the window's status line.
    void toggleRow(int gridRow);

    // optZzuhe(1): every row with its reasons.
    void showAllWithReasons();
    // optZzuhe(0): back from every row to the survivors.
    void showSurvivors();

private:
    bool hasTable() const;
    // Chooses the view option that names what the grid shows.
    void showViewChoice();
    QRadioButton *zzuhe(int index) const;

    CombinationTableWindow *m_window;
    WorkbenchServices m_services;
    EmptyPageBox m_emptyPageBox;
};
