#pragma once

#include "workbench/CombinationTable.h"
#include "workbench/filters/ExportParameterColumn.h"
#include "workbench/filters/ParameterFunctions.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <vector>

// Tickets and contexts shared by the filter tests.

// A ticket of seven numbers is a full ticket (the blue last), one of six a
// red-only ticket; rows of a ticket list keep their order and may hold 00.
inline uint64_t packedTicket(const QList<int> &figs)
{
    std::vector<int> numbers(figs.begin(), figs.end());
    return PackedTicket::pack(numbers.data(), int(numbers.size()));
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
    context.ballSet = withBlue ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly();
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
