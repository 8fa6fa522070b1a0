#pragma once

#include "data/HistoryCache.h"
#include "history/ParsedDraw.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Reads the player's history text, one draw a line, into parsed draws. No file
// and no database: the import commands hand it the lines and decide what to do
// with the result.
//
// A line is scanned from its first character: seven digits are the issue (the
// character after them is skipped, whatever it is), two digits side by side are
// the next number, anything else only separates. A line must give exactly
// seven numbers, six reds and then the blue; a single digit is no number, so
// "1 2 3" gives none and a six-digit issue gives three. A line without an issue
// takes the issue of the draw before it plus 1.
class HistoryTextParser
{
public:
    static constexpr int IssueDigits = 7;
    static constexpr int NumbersPerDraw = 7;

    struct ScannedLine
    {
        int count = 0;              // numbers found
        long long issue = 0;        // the issue group's value, else the provisional issue
        std::array<int, NumbersPerDraw> numbers{};   // the first seven, in line order

        bool accepted() const { return count == NumbersPerDraw; }
        ParsedDraw draw() const;
    };

    enum class Status {
        Read,           // every line that counts gave a draw
        CountError,     // a line without exactly seven numbers
        FormatError,    // append: a line that does not begin with a number
        TooManyDraws,   // the history would pass its capacity
        OutsidePools,   // checkPools(): a red or blue the pools do not have
        NoDraw,         // the text holds no draw at all (append: not a single line)
    };

    struct Result
    {
        Status status = Status::Read;
        QList<ParsedDraw> draws;    // reds in the order the line gave them
        QList<int> lineNumbers;     // the file line (from 1) of each draw
        // The line that stopped the reading (from 1; 0 when none) and its text.
        int lineNumber = 0;
        QString lineText;

        bool ok() const { return status == Status::Read; }
    };

    // One line; `provisionalIssue` is what the draw gets without an issue group.
    static ScannedLine scanLine(const QString &line, long long provisionalIssue);

    // The whole text as the new history: every non-empty line is a draw; the
    // draw before the first has issue 0.
    static Result readWhole(const QStringList &lines, int capacity = HistoryCache::Capacity);

    // The lines after the stored history: a non-empty line whose first seven
    // characters, read as a whole number, do not exceed `lastStoredIssue` is
    // passed over; the others are draws, in file order. A line that does not
    // begin with such a number stops the reading (FormatError), and so does a
    // line with more than seven numbers; one with fewer is a CountError.
    static Result readAppend(const QStringList &lines, int lastStoredIssue, int storedCount,
                             int capacity = HistoryCache::Capacity);

    // Turns a read result into OutsidePools, naming the first draw whose reds
    // are not six distinct numbers of 1..redMax or whose blue is not in
    // 1..blueMax. A result that is not Read stays as it is.
    static void checkPools(Result &result, const QStringList &lines, int redMax, int blueMax);

    // The text of a player's file: UTF-8, or GB18030 when the bytes are not
    // valid UTF-8; lines end at CR LF, CR or a lone LF.
    static QStringList linesOf(const QByteArray &bytes);

    // True for a text in UTF-16, which neither reading understands: its
    // byte-order mark, or the zero bytes its ASCII characters carry.
    static bool isUtf16(const QByteArray &bytes);

private:
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool issueGroupAt(const QString &line, qsizetype position);
    static std::optional<long long> leadingNumber(const QString &line);
    static Result stopped(Status status, int lineNumber, const QString &text);
};
