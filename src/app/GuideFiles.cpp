#include "app/GuideFiles.h"

#include "data/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
const char *const ShippedTipFile = ":/Newuser.TXT";

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}
} // namespace

QString GuideFiles::tipFileName()
{
    return QStringLiteral("Newuser.TXT");
}

QString GuideFiles::tipFilePath()
{
    return ProgramFolder::path(tipFileName());
}

bool GuideFiles::ensureInProgramFolder()
{
    // The resources live in the static core library; without this call the
    // linker may leave them out of the program.
    Q_INIT_RESOURCE(resources);
    const QString destination = tipFilePath();
    if (QFileInfo::exists(destination))
        return true;
    if (!QFile::copy(QString::fromLatin1(ShippedTipFile), destination))
        return false;
    // A copy out of the resources is read-only; the player may edit the guide.
    return QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::ReadOther);
}

std::optional<QStringList> GuideFiles::readLines(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(decodeText(file.readAll()));
}

QString GuideFiles::decodeText(const QByteArray &bytes)
{
    if (isValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder gb18030("GB18030");
    if (!gb18030.isValid())
        return QString::fromUtf8(bytes);
    return gb18030.decode(bytes);
}

void GuideFiles::forEachLine(QStringView text, const std::function<void(QStringView line)> &visit)
{
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        visit(text.mid(lineStart, i - lineStart));
        const bool crLf = c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
        i += crLf ? 2 : 1;
        lineStart = i;
    }
    if (lineStart < text.size())
        visit(text.mid(lineStart));
}

QStringList GuideFiles::splitLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines << line.toString(); });
    return lines;
}
