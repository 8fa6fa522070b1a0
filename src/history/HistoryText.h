#pragma once

#include <QByteArray>
#include <QString>

class HistoryCache;

// The profile's plain-text copy of its draw history, one draw a line, which the
// player opens in an editor and the history import reads back. A line is the
// issue (only when above 0) zero-padded to four digits and a blank, then the six
// reds and the blue, each zero-padded to two digits and followed by a blank,
// then CR LF. Only digits and blanks: the same bytes in ASCII and UTF-8.
class HistoryText
{
public:
    // "<program folder>/双色历史号码/<profile> 双色号码.TXT"
    static QString filePath(const QString &profileName);

    // Draws 1..drawCount() of the cache, oldest first; empty for no draw.
    static QByteArray render(const HistoryCache &cache);

    // Rewrites the whole file. The text goes to a temporary file that replaces the
    // old one only once it is complete, so a failure leaves the previous file as
    // it was. The history text folder is created when missing. False, with the
    // reason in *error, when the file could not be written.
    static bool write(const QString &profileName, const HistoryCache &cache, QString *error = nullptr);
};
