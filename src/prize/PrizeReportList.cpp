#include "prize/PrizeReportList.h"

#include "app/GuideFiles.h"
#include "data/ProgramFolder.h"
#include "prize/PrizeReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

QList<PrizeReportList::Entry> PrizeReportList::read(const QString &folder)
{
    // A folder that leads out of the program folder, or a report that is a
    // link, holds nothing of the program's: it is neither listed nor deleted.
    if (!ProgramFolder::contains(folder))
        return {};
    QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*") + PrizeReport::fileSuffix()},
                                                     QDir::Files | QDir::NoSymLinks, QDir::Name);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    QList<Entry> entries;
    for (const QFileInfo &file : files)
        entries.append({file.absoluteFilePath(), itemText(file.absoluteFilePath())});
    return entries;
}

QString PrizeReportList::itemText(const QString &path)
{
    // Only the first two lines: a report of millions of tickets is large.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo(path).fileName();
    QByteArray head;
    for (int line = 0; line < 2 && !file.atEnd(); ++line)
        head += file.readLine(4096);
    const QStringList lines = GuideFiles::splitLines(GuideFiles::decodeText(head));
    return lines.value(0) + QStringLiteral("     ") + lines.value(1);
}

std::optional<QString> PrizeReportList::text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return GuideFiles::splitLines(GuideFiles::decodeText(file.readAll())).join(QLatin1Char('\n'));
}

QStringList PrizeReportList::remove(const QStringList &paths)
{
    QStringList failed;
    for (const QString &path : paths)
        if (!ProgramFolder::mayWriteFile(path) || !QFile::remove(path))
            failed << QFileInfo(path).fileName();
    return failed;
}

QStringList PrizeReportList::removeAll(const QString &folder)
{
    QStringList paths;
    for (const Entry &entry : read(folder))
        paths << entry.path;
    return remove(paths);
}
