#pragma once

#include "workbench/CombinationGeneration.h"

#include <QList>
#include <QString>
#include <QStringView>

// Reads a list of tickets made elsewhere, one ticket a line, into a table for
// `zuheRead` / `zuheReadR`. From the start column on (counted in characters,
// from 1, a Chinese character being one), a number is two digits followed by
// a non-digit or the end of the line; anything else separates. The first
// seven numbers of a line make a full ticket (six reds, then the blue), the
// first six a red-only ticket; a line with fewer is no ticket. idx runs 1, 2,
// … over the ticket lines in file order.
//
// Order, repeats and 00 are taken as written. A red above 38 or a blue above
// 18 would not fit the per-number arrays and red masks of the filters, so such
// a line refuses the whole file, as does a list longer than the largest table.
//     CombinationGeneration list = TicketListScanner::read(path, 9, CombinationBallSet::fullTicket());
//     if (!list.ok()) show list.refusal;   else if (list.count() == 0) no ticket line
class TicketListScanner
{
public:
    static constexpr qint64 MaxTickets = 49692258;   // 38 reds choose 6, times 18 blues

    // The numbers a line yields from `startColumn` on, at most `wanted` of them.
    static QList<int> scanLine(QStringView line, int startColumn, int wanted);

    // The tickets of a decoded text (lines end at CR LF, CR or LF); more than
    // `maxTickets` refuse the text.
    static CombinationGeneration scan(QStringView text, int startColumn, CombinationBallSet ballSet,
                                      qint64 maxTickets = MaxTickets);
    // The tickets of a file, UTF-8 or else GB18030.
    static CombinationGeneration read(const QString &path, int startColumn, CombinationBallSet ballSet);

    static QString outOfRangeMessage(qint64 lineNumber, QStringView line);
    static QString tooManyMessage(qint64 maxTickets = MaxTickets);
    static QString unreadableMessage(const QString &path);
};
