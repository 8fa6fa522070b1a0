/*
 * Turns history text into parsed draws by matching each line against one pattern; a file that
 * cannot be opened gives an empty list, just as a text without draws does.
 */
#include "support/HistorySample.h"

#include "support/TestHome.h"

#include <QFile>
#include <QRegularExpression>

QList<ParsedDraw> parseHistorySample(const QByteArray &text)
{
    // The trailing blanks in the pattern also take up the carriage return of a Windows line
    // ending.
    static const QRegularExpression line(QStringLiteral(
        "^\\s*(?:(\\d{7})\\s+)?(\\d{2})\\s+(\\d{2})\\s+(\\d{2})\\s+(\\d{2})\\s+(\\d{2})\\s+(\\d{2})\\s+(\\d{2})\\s*$"));
    QList<ParsedDraw> draws;
    for (const QByteArray &raw : text.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(raw));
        if (!match.hasMatch())
            continue;
        ParsedDraw draw;
        // Without an issue the group is empty and toInt() yields 0, so issue 0 means none was
        // given.
        draw.issue = match.captured(1).toInt();
        // Group 1 is the issue, which puts the reds in groups 2 to 7 and the blue in 8.
        for (int k = 0; k < 6; ++k)
            draw.reds[size_t(k)] = match.captured(k + 2).toInt();
        draw.blue = match.captured(8).toInt();
        draws.append(draw);
    }
    return draws;
}

QList<ParsedDraw> readHistorySample(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseHistorySample(file.readAll());
}

const QList<ParsedDraw> &realHistoryDraws()
{
    static const QList<ParsedDraw> draws =
        readHistorySample(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")));
    return draws;
}
