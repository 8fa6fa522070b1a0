/*
 * Reads draws from text lines, one draw a line, and reports the first line that stops the reading.
 * Both readers pass each line they take to scanLine(), which separates the issue from the
 * two-digit numbers; readWhole() takes the lines as a complete history, readAppend() takes those
 * above the newest stored issue. checkPools() runs on their result afterwards, with the same list
 * of lines, because the recorded line numbers index into it.
 */
#include "history/HistoryTextParser.h"

#include "app/GuideFiles.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr long long LargestIssue = std::numeric_limits<int32_t>::max();

} // namespace

ParsedDraw HistoryTextParser::ScannedLine::draw() const
{
    ParsedDraw parsed;
    // The clamp keeps the narrowing to int from wrapping; a negative issue becomes 0.
    parsed.issue = int(std::clamp<long long>(issue, 0, LargestIssue));
    for (int k = 0; k < 6; ++k)
        parsed.reds[size_t(k)] = numbers[size_t(k)];
    parsed.blue = numbers[6];
    return parsed;
}

bool HistoryTextParser::issueGroupAt(const QString &line, qsizetype position)
{
    // Only seven plain digits make an issue: a point, a separator or a blank
    // inside the group would let "2003 01" pass for an issue.
    if (position + IssueDigits > line.size())
        return false;
    for (qsizetype i = position; i < position + IssueDigits; ++i) {
        if (!isDigit(line.at(i)))
            return false;
    }
    return true;
}

// A line without an issue group keeps provisionalIssue; with several groups the last one wins. In
// "2003001 01 05" the group sets the issue, p moves to 8, and "01" and "05" are counted as
// numbers.
HistoryTextParser::ScannedLine HistoryTextParser::scanLine(const QString &line, long long provisionalIssue)
{
    ScannedLine scanned;
    scanned.issue = provisionalIssue;
    qsizetype p = 0;
    // The last character never starts an item.
    while (p < line.size() - 1) {
        // Must come before the pair test, since an issue group also starts with two digits. The
        // extra 1 steps over the character after the group.
        if (issueGroupAt(line, p)) {
            scanned.issue = line.mid(p, IssueDigits).toLongLong();
            p += IssueDigits + 1;
        } else if (isDigit(line.at(p)) && isDigit(line.at(p + 1))) {
            // Numbers beyond the seventh are counted but not stored, so the array stays in bounds
            // and the caller can still see that the line held too many.
            if (scanned.count < NumbersPerDraw)
                scanned.numbers[size_t(scanned.count)] = line.mid(p, 2).toInt();
            ++scanned.count;
            p += 2;
        } else {
            ++p;
        }
    }
    return scanned;
}

// Starts from a fresh Result, so draws read before the offending line are dropped and no partial
// list reaches the caller.
HistoryTextParser::Result HistoryTextParser::stopped(Status status, int lineNumber, const QString &text)
{
    Result result;
    result.status = status;
    result.lineNumber = lineNumber;
    result.lineText = text;
    return result;
}

HistoryTextParser::Result HistoryTextParser::readWhole(const QStringList &lines, int capacity)
{
    Result result;
    long long previousIssue = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        // Counted from 1 with empty lines included, so it matches what an editor shows.
        const int lineNumber = int(i + 1);
        if (result.draws.size() >= capacity)
            return stopped(Status::TooManyDraws, lineNumber, line);
        // Lines without an issue continue from the line before: 1 at the start of the text,
        // 2003002 after 2003001.
        const ScannedLine scanned = scanLine(line, previousIssue + 1);
        if (!scanned.accepted() || scanned.issue > LargestIssue)
            return stopped(Status::CountError, lineNumber, line);
        result.draws.append(scanned.draw());
        result.lineNumbers.append(lineNumber);
        previousIssue = scanned.issue;
    }
    if (result.draws.isEmpty())
        result.status = Status::NoDraw;
    return result;
}

// Looks at the first seven characters only: "2003001 01" gives 2003001, while "01 05 09" gives
// nothing because blanks remain between the digits. An empty head or a lone sign gives nothing
// too.
std::optional<long long> HistoryTextParser::leadingNumber(const QString &line)
{
    // Blanks around the digits are allowed, an optional sign before them.
    const QString head = line.left(IssueDigits).trimmed();
    qsizetype start = 0;
    if (!head.isEmpty() && (head.at(0) == QLatin1Char('+') || head.at(0) == QLatin1Char('-')))
        start = 1;
    if (start >= head.size())
        return std::nullopt;
    for (qsizetype i = start; i < head.size(); ++i) {
        if (!isDigit(head.at(i)))
            return std::nullopt;
    }
    return head.toLongLong();
}

HistoryTextParser::Result HistoryTextParser::readAppend(const QStringList &lines, int lastStoredIssue,
                                                        int storedCount, int capacity)
{
    // An empty file is a mistake to tell about, not a text without new draws.
    if (std::all_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.isEmpty(); }))
        return stopped(Status::NoDraw, 0, QString());
    Result result;
    long long previousIssue = lastStoredIssue;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        const int lineNumber = int(i + 1);
        const std::optional<long long> leading = leadingNumber(line);
        if (!leading)
            return stopped(Status::FormatError, lineNumber, line);
        // Lines are compared with the newest stored issue, not with each other.
        if (*leading <= lastStoredIssue)
            continue;
        if (storedCount + result.draws.size() >= capacity)
            return stopped(Status::TooManyDraws, lineNumber, line);
        // The leading number only decides whether the line is new; the issue that is kept comes
        // from scanLine().
        const ScannedLine scanned = scanLine(line, previousIssue + 1);
        // Too many numbers count as a format error here, whereas readWhole() reports a CountError
        // for a line it does not accept.
        if (scanned.count > NumbersPerDraw || scanned.issue > LargestIssue)
            return stopped(Status::FormatError, lineNumber, line);
        if (!scanned.accepted())
            return stopped(Status::CountError, lineNumber, line);
        result.draws.append(scanned.draw());
        result.lineNumbers.append(lineNumber);
        previousIssue = scanned.issue;
    }
    return result;
}

void HistoryTextParser::checkPools(Result &result, const QStringList &lines, int redMax, int blueMax)
{
    if (!result.ok())
        return;
    for (qsizetype i = 0; i < result.draws.size(); ++i) {
        const ParsedDraw &draw = result.draws.at(i);
        // Sorting a copy leaves the draw in its typed order. Once sorted, the two ends prove the
        // range and equal neighbours reveal a repeated red.
        std::array<int, 6> reds = draw.reds;
        std::sort(reds.begin(), reds.end());
        const bool redsFit = reds.front() >= 1 && reds.back() <= redMax
                             && std::adjacent_find(reds.begin(), reds.end()) == reds.end();
        const bool blueFits = draw.blue >= 1 && draw.blue <= blueMax;
        if (redsFit && blueFits)
            continue;
        const int lineNumber = result.lineNumbers.value(i);
        result = stopped(Status::OutsidePools, lineNumber, lines.value(lineNumber - 1));
        return;
    }
}

QStringList HistoryTextParser::linesOf(const QByteArray &bytes)
{
    return GuideFiles::splitLines(GuideFiles::decodeText(bytes));
}

bool HistoryTextParser::isUtf16(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // Digits and blanks in UTF-16 come with a zero byte each; UTF-8 and
    // GB18030 text never holds one.
    const QByteArray head = bytes.left(4096);
    // Without a byte order mark, a quarter of zero bytes is enough: "01" in UTF-16 is four bytes,
    // two of them zero. The margin leaves room for characters that have no zero byte.
    return head.size() >= 2 && head.count('\0') * 4 >= head.size();
}
