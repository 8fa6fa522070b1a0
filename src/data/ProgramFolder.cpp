#include "data/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {
QString cachedRoot;

bool isWritableFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

QString chooseRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("ZORVEL_HOME");
    if (!fromEnvironment.isEmpty()) {
        QDir().mkpath(fromEnvironment);
        return QDir(fromEnvironment).absolutePath();
    }
    const QString executableFolder = QCoreApplication::instance()
                                         ? QCoreApplication::applicationDirPath()
                                         : QString();
    if (isWritableFolder(executableFolder))
        return executableFolder;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.zorvelvirered");
    QDir().mkpath(data);
    return data;
}
} // namespace

QString ProgramFolder::root()
{
    if (cachedRoot.isEmpty())
        cachedRoot = chooseRoot();
    return cachedRoot;
}

void ProgramFolder::reset()
{
    cachedRoot.clear();
}

QString ProgramFolder::path(const QString &fileName)
{
    return root() + QLatin1Char('/') + fileName;
}

QString ProgramFolder::profileFolder(const QString &profileName)
{
    return path(profileName);
}

QString ProgramFolder::profileFile(const QString &profileName, const QString &fileName)
{
    return profileFolder(profileName) + QLatin1Char('/') + fileName;
}

QString ProgramFolder::historyDatabasePath(const QString &profileName)
{
    return profileFile(profileName, profileName + QStringLiteral(".mdb"));
}

QString ProgramFolder::settingsFolder()
{
    return path(QStringLiteral("settings"));
}

QString ProgramFolder::historyTextFolder()
{
    return path(QStringLiteral("双色历史号码"));
}

bool ProgramFolder::contains(const QString &candidate)
{
    const QString base = QFileInfo(root()).canonicalFilePath();
    QFileInfo info(candidate);
    // A path that does not exist yet is judged by its nearest existing parent.
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (parent.isEmpty())
            return false;
        resolved = parent + QLatin1Char('/') + info.fileName();
    }
    return !base.isEmpty() && resolved.startsWith(base + QLatin1Char('/'));
}

bool ProgramFolder::mayWriteFile(const QString &path)
{
    return !QFileInfo(path).isSymLink() && contains(path);
}

QString ProgramFolder::notAPlainFileMessage()
{
    return QStringLiteral("该文件是链接或不在程序文件夹内,为安全起见没有写入");
}

bool ProgramFolder::replaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), code);
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

QString ProgramFolder::unfinishedPath(const QString &path)
{
    return path + QStringLiteral(".new");
}

bool ProgramFolder::writeWholeFile(const QString &path, const QByteArray &bytes, QString *error, bool ownerOnly)
{
    // Unbuffered: a buffered QSaveFile writes its last block while it
    // commits, and a write cut short there is not noticed.
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The temporary file is renamed into place with the mode it has here.
    const bool modeSet = opened && (!ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!modeSet || file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("磁盘空间不足");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
