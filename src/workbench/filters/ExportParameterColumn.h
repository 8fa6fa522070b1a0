#pragma once

#include "workbench/filters/FilterRegistry.h"

#include <QString>
#include <vector>

class CombinationTable;
class SpreadsheetSink;

// Where the cells of an export column go. Rows and columns count from 0, as
// in SpreadsheetSink (row 0 is the title row). A false return stops the
// column there.
class ExportCellSink
{
public:
    virtual ~ExportCellSink() = default;
    virtual bool writeText(int row, int column, const QString &text) = 0;
    virtual bool writeNumber(int row, int column, double value) = 0;
    virtual QString errorText() const = 0;
};

// The workbook of a multi-parameter export as a cell sink.
class SpreadsheetCellSink : public ExportCellSink
{
public:
    explicit SpreadsheetCellSink(SpreadsheetSink &sink) : m_sink(sink) {}
    bool writeText(int row, int column, const QString &text) override;
    bool writeNumber(int row, int column, double value) override;
    QString errorText() const override;

private:
    SpreadsheetSink &m_sink;
};

// One parameter's column of the multi-parameter export, prepared once from
// the inputs as they stand at the export (the position boxes, pools, newest
// draw, omissions, interval boxes): its title, and the values of any
// tickets, computed without touching the table, so that the export can write
// its rows in order, every column of a row at once, while canshu, the marks,
// the reasons and the grid stay as they were.
//
// write() is the column-at-a-time form for a sink that takes cells in any
// order: the parameter goes into canshu over the whole table (rows taken out
// included), then the title into row 0 of the column after `lastColumn`, and
// each survivor's value, in idx order, into rows 1, 2, ...
class ExportParameterColumn
{
public:
    struct Result
    {
        bool ok = false;
        int column = -1;        // the column written (lastColumn + 1)
        qint64 values = 0;      // survivor values written
        QString error;          // what failed, for the export's message
    };

    ExportParameterColumn(const FilterEntry &entry, const FilterContext &context);

    Parameter parameter() const { return m_entry->parameter; }
    const QString &title() const { return m_title; }
    // The values of `count` tickets; callable from several threads at once.
    void compute(const uint64_t *packed, qint64 count, int32_t *values) const;

    static Result write(CombinationTable &table, const FilterEntry &entry, const FilterContext &context,
                        ExportCellSink &sink, int lastColumn);

    // The survivors of a table in the order an export writes them: by idx,
    // and in table order among equal idx.
    static std::vector<qint64> survivorsInIdxOrder(const CombinationTable &table);

private:
    const FilterEntry *m_entry;
    FilterContext m_context;
    QString m_title;
};
