#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// The guide text Newuser.TXT: shipped in the resources, copied into the program
// folder when missing, and read back one tip a line. The player may replace it
// with a file of their own, in UTF-8 or in the older GB18030 encoding.
class GuideFiles
{
public:
    static QString tipFileName();   // "Newuser.TXT"
    static QString tipFilePath();   // in the program folder

    // Copies the shipped guide text into the program folder unless a file is there.
    static bool ensureInProgramFolder();

    // The lines of a player's text file; nullopt when it cannot be read.
    static std::optional<QStringList> readLines(const QString &path);

    // UTF-8 (a leading byte-order mark dropped), or GB18030 when the bytes are not valid UTF-8.
    static QString decodeText(const QByteArray &bytes);
    // Lines end at CR LF, CR or LF; a terminator at the very end opens no further line.
    static QStringList splitLines(const QString &text);
    // The same lines, one at a time, without copying them (for files of millions of lines).
    static void forEachLine(QStringView text, const std::function<void(QStringView line)> &visit);
};
