/*
 * Converts lists of wheel tables to a line-based text and back. A table is one header line
 * starting with "table", followed by exactly as many ticket lines as its rows value announces; in
 * memory a ticket is a 64-bit mask, in the text a list of ascending position numbers. Writing
 * expands the masks through positionsOf, while reading walks the raw bytes once and hands each
 * line to readHeader or readTicket. The count of rows still owed links the two kinds of line and
 * decides which may come next.
 */
#include "wheels/WheelText.h"

#include <QHash>

#include <cstring>

namespace {

QByteArray headerOf(const WheelTable &table)
{
    const WheelTableSpec &s = table.spec;
    return QStringLiteral("table %1 n=%2 k=%3 x=%4 y=%5 bankers=%6 rows=%7\n")
        .arg(s.name).arg(s.n).arg(s.k).arg(s.x).arg(s.y).arg(s.bankers).arg(table.tickets.size())
        .toLatin1();
}

// Needs exactly eight words: the keyword, a name without blanks and six key=value pairs. As all
// six keys must be present, none can be repeated or unknown, though their order is free.
bool readHeader(const QByteArray &line, WheelFamily family, WheelTableSpec &spec, qsizetype &rows)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() != 8 || words[0] != "table" || words[1].isEmpty())
        return false;
    QHash<QByteArray, int> values;
    for (int i = 2; i < words.size(); ++i) {
        const qsizetype equals = words[i].indexOf('=');
        bool ok = false;
        const int value = words[i].mid(equals + 1).toInt(&ok);
        // A word without '=' gives -1 and one without a key gives 0, so both are refused here.
        if (equals <= 0 || !ok)
            return false;
        values.insert(words[i].left(equals), value);
    }
    for (const char *key : {"n", "k", "x", "y", "bankers", "rows"})
        if (!values.contains(key))
            return false;
    // The family isn't part of the text, so the caller has to supply it.
    spec.family = family;
    spec.name = QString::fromLatin1(words[1]);
    spec.n = values.value("n");
    spec.k = values.value("k");
    spec.x = values.value("x");
    spec.y = values.value("y");
    spec.bankers = values.value("bankers");
    rows = values.value("rows");
    return spec.n >= 1 && spec.n <= 63 && rows >= 0;
}

// Reads blank-separated positions 1..63, each at most once.
bool readTicket(const char *begin, const char *end, uint64_t &ticket)
{
    ticket = 0;
    const char *at = begin;
    while (at < end) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r'))
            ++at;
        if (at == end)
            break;
        int position = 0;
        const char *digits = at;
        // Stopping after three digits keeps the number from overflowing. A longer one still fails:
        // "0051" is read as 5, and the leftover 1 is then not a blank.
        while (at < end && *at >= '0' && *at <= '9' && at - digits < 3)
            position = position * 10 + (*at++ - '0');
        if (at == digits || position < 1 || position > 63)
            return false;
        if (at < end && *at != ' ' && *at != '\t' && *at != '\r')
            return false;
        const uint64_t bit = uint64_t(1) << (position - 1);
        if (ticket & bit)
            return false;
        ticket |= bit;
    }
    return ticket != 0;
}

} // namespace

QList<int> WheelText::positionsOf(uint64_t ticket)
{
    QList<int> positions;
    // Shifting until nothing is left yields ascending order: mask 22 (binary 10110) gives 2, 3, 5,
    // and 0 gives an empty list.
    for (int position = 1; ticket; ++position, ticket >>= 1)
        if (ticket & 1)
            positions << position;
    return positions;
}

QByteArray WheelText::write(const QList<WheelTable> &tables, const QString &comment)
{
    QByteArray text;
    // Every comment line gets its own '#', so that read skips it; empty lines are dropped.
    for (const QString &line : comment.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        text += "# " + line.toUtf8() + '\n';
    for (const WheelTable &table : tables) {
        text += headerOf(table);
        for (uint64_t ticket : table.tickets) {
            QByteArray line;
            for (int position : positionsOf(ticket)) {
                if (!line.isEmpty())
                    line += ' ';
                line += QByteArray::number(position);
            }
            text += line + '\n';
        }
    }
    return text;
}

bool WheelText::read(const QByteArray &text, WheelFamily family, QList<WheelTable> &tables, QString *error)
{
    tables.clear();
    // Rows the current table still lacks; a new header or the end of the text is accepted only at
    // 0.
    qsizetype expected = 0;
    qsizetype lineIndex = 0;
    // Empties the output, so a failed read never leaves a partial list behind. The error pointer
    // may be null.
    auto fail = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineIndex + 1).arg(what);
        tables.clear();
        return false;
    };
    const char *at = text.constData();
    const char *const end = at + text.size();
    // The index advances in the loop header so that skipped lines count too and errors give the
    // real line number.
    for (; at < end; ++lineIndex) {
        const char *lineEnd = static_cast<const char *>(memchr(at, '\n', size_t(end - at)));
        if (!lineEnd)
            lineEnd = end;
        const char *lineStart = at;
        at = lineEnd + 1;
        while (lineStart < lineEnd && (*lineStart == ' ' || *lineStart == '\t'))
            ++lineStart;
        if (lineStart == lineEnd || *lineStart == '#' || *lineStart == '\r')
            continue;
        if (*lineStart == 't') {
            if (expected != 0)
                return fail(QStringLiteral("table %1 has fewer rows than announced").arg(tables.last().spec.name));
            WheelTable table;
            if (!readHeader(QByteArray(lineStart, lineEnd - lineStart), family, table.spec, expected))
                return fail(QStringLiteral("malformed table header"));
            table.tickets.reserve(size_t(expected));
            tables << table;
            continue;
        }
        // Also catches a surplus row, since the count is back at 0 once a table is full.
        if (tables.isEmpty() || expected == 0)
            return fail(QStringLiteral("ticket outside a table"));
        uint64_t ticket = 0;
        if (!readTicket(lineStart, lineEnd, ticket))
            return fail(QStringLiteral("malformed ticket"));
        tables.last().tickets.push_back(ticket);
        --expected;
    }
    if (expected != 0)
        return fail(QStringLiteral("the last table has fewer rows than announced"));
    return true;
}
