#include "app/SingleInstanceGuard.h"

#include "data/ProgramFolder.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {

const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");
constexpr int ConnectTimeoutMs = 1000;

const QString AlreadyRunningMessage =
    QStringLiteral("此程序已经执行,无法重复执行本程序,否则严重影响本程序执行速度!");
// %1 the program folder.
const QString LockNotWritableMessage = QStringLiteral(
    "无法在程序文件夹“%1”中建立锁文件,无法确认本程序没有在别处运行.为免两个程序同时改写同一批数据,本程序不能启动.\n"
    "请确认该文件夹可以写入并有足够的磁盘空间,然后再启动本程序.");

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QObject *parent) : QObject(parent) {}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstanceGuard::lockFilePath()
{
    return ProgramFolder::path(QStringLiteral(".zorvelvirered.lock"));
}

QString SingleInstanceGuard::serverName()
{
    // Local server names are global to the user, so the name carries the folder.
    const QString folder = QFileInfo(ProgramFolder::root()).absoluteFilePath();
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("zorvelvirered-") + QString::fromLatin1(digest.left(24));
}

bool SingleInstanceGuard::claim()
{
    if (m_claimed)
        return true;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // A copy that has run for a long time still holds its lock: only a lock
    // whose process has gone counts as stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const bool otherCopyRuns = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        if (otherCopyRuns) {
            Dialogs::instance().message(nullptr, AlreadyRunningMessage, QString(), Dialogs::Ok,
                                        Dialogs::Icon::Critical);
            askRunningCopyToComeForward();
            return false;
        }
        // Without a lock nothing would stop a second copy working on the same
        // tables: better not to start than to run unguarded.
        m_lockNotWritable = true;
        Dialogs::instance().message(nullptr,
                                    LockNotWritableMessage.arg(QDir::toNativeSeparators(ProgramFolder::root())),
                                    QString(), Dialogs::Ok, Dialogs::Icon::Critical);
        return false;
    }
    m_claimed = true;
    listenForOtherCopies();
    return true;
}

void SingleInstanceGuard::listenForOtherCopies()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    if (!m_server->listen(name)) {
        // We hold the lock, so a server of that name was left by a copy that crashed.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::readRequest);
}

void SingleInstanceGuard::readRequest()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequestOn(socket); });
        answerRequestOn(socket);
    }
}

void SingleInstanceGuard::answerRequestOn(QLocalSocket *socket)
{
    if (socket->bytesAvailable() > 0 && socket->readAll().contains(ActivateRequest))
        Q_EMIT activationRequested();
}

void SingleInstanceGuard::askRunningCopyToComeForward()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
}

void SingleInstanceGuard::bringProgramWindowToFront()
{
    QWidget *target = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (window->windowTitle() == Dialogs::programTitle()) {
            target = window;
            break;
        }
        if (!target)
            target = window;
    }
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
}
