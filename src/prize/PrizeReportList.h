#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The prize reports of a profile's report folder as the report browser
// lists them: every plain file named "*兑奖.txt", oldest first by the time it
// was last written (ties by name), however many there are. A link is no
// report: it is not listed, and not deleted, nor is a folder that lies
// outside the program folder read.
class PrizeReportList
{
public:
    struct Entry
    {
        QString path;
        QString item;   // line 1, five blanks, line 2
    };

    static QList<Entry> read(const QString &folder);

    // The list item of one report; a report that cannot be read is listed
    // under its file name.
    static QString itemText(const QString &path);
    // The whole report, UTF-8 or else GB18030; nothing when it cannot be read.
    static std::optional<QString> text(const QString &path);

    // Deletes reports; returns the file names of those that could not be
    // deleted (a link or a file outside the program folder is not).
    static QStringList remove(const QStringList &paths);
    static QStringList removeAll(const QString &folder);
};
