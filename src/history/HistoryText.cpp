/*
 * Turns the cached draws into fixed-width text and stores it as the profile's file. write() tests
 * the name, the folder and the target in that order, then passes the complete bytes from render()
 * to ProgramFolder::writeWholeFile(); the first step that fails ends the call with false.
 */
#include "history/HistoryText.h"

#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "history/HistoryMessages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The width is a minimum: 7 at width 2 becomes "07", while a seven-digit issue at width 4 keeps
// all its digits, since rightJustified() does not cut by default.
void appendPadded(QByteArray &line, int number, int width)
{
    line += QByteArray::number(number).rightJustified(width, '0');
}

// A profile name is a plain folder name; anything that would lead the file out
// of the history text folder is not written.
bool staysInFolder(const QString &path, const QString &folder)
{
    return QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath();
}

} // namespace

QString HistoryText::filePath(const QString &profileName)
{
    return ProgramFolder::historyTextFolder() + QLatin1Char('/') + profileName + QStringLiteral(" 双色号码.TXT");
}

QByteArray HistoryText::render(const HistoryCache &cache)
{
    QByteArray text;
    // 31 bytes is a line with a seven-digit issue: 7 + 1, seven numbers of 3 bytes each, then CR
    // LF.
    text.reserve(cache.drawCount() * 31);
    for (int draw = 1; draw <= cache.drawCount(); ++draw) {
        const HistoryCache::DrawNumbers &numbers = cache.numbers(draw);
        if (numbers[0] > 0) {
            appendPadded(text, numbers[0], 4);
            text += ' ';
        }
        for (int column = 1; column < HistoryCache::NumberColumns; ++column) {
            appendPadded(text, numbers[size_t(column)], 2);
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

bool HistoryText::write(const QString &profileName, const HistoryCache &cache, QString *error)
{
    const QString folder = ProgramFolder::historyTextFolder();
    const QString path = filePath(profileName);
    auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Tested before mkpath(), so a refused name leaves no new folder behind.
    if (profileName.isEmpty() || !staysInFolder(path, folder))
        return failed(QStringLiteral("用户名不能用作文件名"));
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(folder)));
    // The folder, or the file itself, may be a link that leads somewhere else.
    if (!ProgramFolder::mayWriteFile(path))
        return failed(HistoryMessages::NotAPlainFile);

    QString reason;
    if (!ProgramFolder::writeWholeFile(path, render(cache), &reason))
        return failed(reason);
    return true;
}
