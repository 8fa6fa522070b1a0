#pragma once

class QAbstractItemModel;
class QHeaderView;
class QTableView;

// Grid columns that show their text whole. Windows size their columns as they
// were designed; once the font follows the screen's scale a designed width can
// be narrower than its text, and the grid would show "…". These helpers widen
// such a column (never narrow it below what the window set) to its widest
// text, header included, at the current fonts.
namespace GridColumns {

// Keeps `view` fitted from now on: whenever its model, its texts, its header
// texts or its fonts change. `measured` is the model whose rows count (a view
// that shows a window onto a larger model passes that model); by default the
// view's own. Calling it again changes the measured model.
void keepTextWhole(QTableView *view, QAbstractItemModel *measured = nullptr);

// Widens now what needs widening; keepTextWhole() does this by itself.
void widenToText(QTableView *view);

// From now on new rows and texts of the model no longer widen the columns by
// themselves (fonts, styles and the widths the window sets still do): the
// window knows which of its columns a change can widen and calls
// widenToText() or widenColumn() for them. For grids over tables of millions
// of rows, where measuring every column after every command would cost the
// window's thread more than the command itself.
void widenOnlyWhenAsked(QTableView *view);

// Widens one column to its widest text now; never narrows it. With a
// `least` width (a column the window has just added), the column becomes
// that wide, or as wide as its text, and never narrower than that after.
void widenColumn(QTableView *view, int column, int least = 0);

// What a column needs for its header and its cells; on very long tables only
// the first and last rows and the rows on view are measured.
int neededWidth(const QTableView *view, int column);
// What a row caption of a vertical header needs (0 for a hidden header).
int neededCaptionWidth(const QTableView *view);

// The width a header section needs for its text at the header's font.
int sectionTextWidth(const QHeaderView *header, int section);

} // namespace GridColumns
