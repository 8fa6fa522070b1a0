#pragma once

#include "workbench/CombinationGeneration.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <atomic>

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
//
// A file is read a block at a time and never held whole, so a list of the
// largest table, or a file of any other kind, reads in little memory beyond
// the tickets found; a file larger than any list of the largest table is
// refused before it is read.
//     CombinationGeneration list = TicketListScanner::read(path, 9, CombinationBallSet::fullTicket());
//     if (!list.ok()) show list.refusal;   else if (list.count() == 0) show noTicketMessage(...)
class TicketListScanner
{
public:
    static constexpr qint64 MaxTickets = 49692258;   // 38 reds choose 6, times 18 blues
    // A ticket line takes some 25 bytes; even with a long serial number or
    // words before each ticket, a list of the largest table stays far below
    // this many bytes a line.
    static constexpr qint64 MaxBytesPerTicket = 128;
    static constexpr qint64 MaxFileBytes = MaxTickets * MaxBytesPerTicket;
    // The out-of-range message shows this many characters of the line.
    static constexpr qsizetype ShownLineLength = 120;

    // Shared with the thread that reads: how far it got, and whether the
    // player asked it to stop (then the read ends without a list).
    struct ReadControl
    {
        std::atomic<qint64> bytesRead{0};
        std::atomic<bool> cancelRequested{false};
    };

    // The numbers a line yields from `startColumn` on, at most `wanted` of them.
    static QList<int> scanLine(QStringView line, int startColumn, int wanted);

    // The tickets of a decoded text (lines end at CR LF, CR or LF); more than
    // `maxTickets` refuse the text.
    static CombinationGeneration scan(QStringView text, int startColumn, CombinationBallSet ballSet,
                                      qint64 maxTickets = MaxTickets);
    // The tickets of a file: UTF-16 when it starts with a byte-order mark,
    // else UTF-8, else GB18030. With a `control` the read reports its
    // progress there and stops when asked (then the list is empty and
    // control->cancelRequested is set).
    static CombinationGeneration read(const QString &path, int startColumn, CombinationBallSet ballSet,
                                      ReadControl *control = nullptr);

    static QString outOfRangeMessage(qint64 lineNumber, QStringView line);
    static QString tooManyMessage(qint64 maxTickets = MaxTickets);
    static QString unreadableMessage(const QString &path);
    static QString tooLargeMessage(const QString &path, qint64 bytes);
    static QString outOfMemoryMessage(const QString &path);
    static QString noTicketMessage(const QString &path, int startColumn, CombinationBallSet ballSet);
};
