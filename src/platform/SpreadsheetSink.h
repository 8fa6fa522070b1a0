#pragma once

#include <QColor>
#include <QString>
#include <memory>

// Writes one .xlsx workbook. Nothing reaches `path` until save() succeeds:
// the workbook is written whole to a temporary file beside it, which then
// replaces the old file in one step, so a failure at any point leaves the old
// file as it was. Rows and columns count from 0 (row 0, column 0 is the
// spreadsheet's A1).
//
// The first failure is kept: later calls do nothing and save() reports it.
//
// In the constant-memory mode a row is written out as soon as a later row
// begins, so the memory stays the same however many rows follow: the cells
// must come row by row (a cell of an earlier row fails), and texts are kept
// in their cells rather than in a table of shared strings.
class SpreadsheetSink
{
public:
    enum class Memory { Whole, Constant };

    // The last row a sheet has (row 0 is the first).
    static constexpr int LastRow = 1048575;

    // What the player is told when a workbook was written but no program on
    // this computer opens it: the file is there all the same, so the message
    // says where, rather than that the export failed.
    static inline const QString SavedNotShownTitle = QStringLiteral("表格已保存");
    static QString savedNotShownText(const QString &path);

    explicit SpreadsheetSink(const QString &path, Memory memory = Memory::Whole);
    ~SpreadsheetSink();
    SpreadsheetSink(const SpreadsheetSink &) = delete;
    SpreadsheetSink &operator=(const SpreadsheetSink &) = delete;

    // Adds a sheet and makes it the one written to.
    bool newSheet(const QString &name);
    // An invalid fill colour leaves the cell without fill.
    bool writeText(int row, int column, const QString &text, const QColor &fill = QColor());
    bool writeNumber(int row, int column, double value, const QColor &fill = QColor());
    // An empty cell that only carries a fill.
    bool writeBlank(int row, int column, const QColor &fill);
    // Finishes the workbook and puts it in place of the old file.
    bool save();

    bool failed() const { return !m_error.isEmpty(); }
    // What failed, in words for the player; empty while nothing failed.
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }

private:
    struct Workbook;

    bool ready(int row, int column);
    void *formatFor(const QColor &fill);
    bool check(int result, int row, int column);
    void fail(const QString &what);
    void discardTemporary();
    // Whether the rows written out so far reached the scratch file whole.
    bool scratchWritten();
    static constexpr int ScratchCheckRows = 65536;

    QString m_path;
    QString m_temporary;
    QString m_error;
    std::unique_ptr<Workbook> m_book;
    bool m_saved = false;
    bool m_constantMemory = false;
    int m_row = 0;   // the row being written in the constant-memory mode
};
