#pragma once

#include "workbench/CombinationTable.h"
#include "workbench/filters/ExportParameterColumn.h"
#include "workbench/filters/ParameterFunctions.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// Tickets and contexts shared by the filter tests.

// A ticket of seven numbers is a full ticket (the blue last), one of six a
// red-only ticket; rows of a ticket list keep their order and may hold 00.
inline uint64_t packedTicket(const QList<int> &figs)
{
    std::vector<int> numbers(figs.begin(), figs.end());
    return PackedTicket::pack(numbers.data(), int(numbers.size()));
}

// The ball set of the single-ticket tables: a full ticket, or its reds only.
inline CombinationBallSet ballSetOf(bool withBlue)
{
    return withBlue ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly();
}

// A ticket with the idx it is stored under.
struct NumberedTicket
{
    int idx;
    QList<int> figs;
};

// The tickets as a table of `ballSet`, in the order given, each under its
// idx; numbers beyond the ball set (a full ticket's blue in a red-only
// table) are left out. The rows listed in `out` are taken out.
inline CombinationTable numberedTableOf(const CombinationBallSet &ballSet, const QList<NumberedTicket> &tickets,
                                        const QList<qint64> &out = {})
{
    CombinationTable table(ballSet);
    for (const NumberedTicket &ticket : tickets)
        table.appendRow(packedTicket(ticket.figs), ticket.idx);
    for (qint64 row : out)
        table.writableUnslt().set(row);
    return table;
}

// The same, the tickets numbered 1, 2, … in the order given.
inline CombinationTable tableOf(const CombinationBallSet &ballSet, const QList<QList<int>> &tickets,
                                const QList<qint64> &out = {})
{
    QList<NumberedTicket> numbered;
    for (const QList<int> &figs : tickets)
        numbered.append({int(numbered.size()) + 1, figs});
    return numberedTableOf(ballSet, numbered, out);
}

// Tickets of seven numbers make a full-ticket table, tickets of six a
// red-only one.
inline CombinationTable tableOf(const QList<QList<int>> &tickets)
{
    return tableOf(ballSetOf(!tickets.isEmpty() && tickets.first().size() == 7), tickets);
}

// A table for the code that shares the tables it reads.
inline std::shared_ptr<CombinationTable> sharedTable(CombinationTable table)
{
    return std::make_shared<CombinationTable>(std::move(table));
}

// The reason of every row, top down.
inline QStringList reasonsOf(const CombinationTable &table)
{
    QStringList reasons;
    for (qint64 row = 0; row < table.rowCount(); ++row)
        reasons << table.fliter(row);
    return reasons;
}

// Every position ticked (the blue's too in a full ticket), the newest draw
// 3 7 12 19 25 31, and red n omitted n draws but 30, omitted 130.
inline FilterContext sampleContext(bool withBlue)
{
    FilterContext context;
    context.ballSet = ballSetOf(withBlue);
    context.tickedPositions = withBlue ? 0x7f : 0x3f;
    for (int red : {3, 7, 12, 19, 25, 31})
        context.newestReds |= uint64_t(1) << red;
    for (int n = 0; n < int(context.redOmission.size()); ++n)
        context.redOmission[size_t(n)] = n;
    context.redOmission[30] = 130;
    return context;
}

// Keeps every cell it is given, and can be told to refuse the n-th write.
class MemoryCellSink : public ExportCellSink
{
public:
    bool writeText(int row, int column, const QString &text) override { return keep(row, column, text); }
    bool writeNumber(int row, int column, double value) override { return keep(row, column, value); }
    QString errorText() const override { return m_error; }

    // The values below the title of a column, top down.
    QList<int> columnValues(int column) const
    {
        QList<int> values;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key().second == column && it.key().first > 0)
                values << it.value().toInt();
        return values;
    }

    QMap<QPair<int, int>, QVariant> cells;
    int refuseAt = -1;

private:
    bool keep(int row, int column, const QVariant &value)
    {
        if (refuseAt == cells.size()) {
            m_error = QStringLiteral("refused");
            return false;
        }
        cells.insert({row, column}, value);
        return true;
    }
    QString m_error;
};
