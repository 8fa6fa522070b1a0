#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Makes sure only one copy of the program works on a program folder: the
// settings store and the profile folders must never be opened by two
// processes. A lock file in the program folder decides who runs; a local
// server, named after the program folder, lets a second copy ask the first one
// to come to the front before it ends.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceGuard(QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when no other copy runs. Otherwise tells the player, asks the
    // running copy to come to the front and returns false: the caller ends.
    // Also false, after telling the player which folder it is, when the lock
    // cannot be written at all (a read-only or full program folder).
    bool claim();

    bool isClaimed() const { return m_claimed; }
    // claim() failed because no lock could be written, not because another copy runs.
    bool lockNotWritable() const { return m_lockNotWritable; }

    static QString lockFilePath();
    static QString serverName();

    // Shows the program's main window, or the start-up window before it.
    static void bringProgramWindowToFront();

Q_SIGNALS:
    // Another copy was started and asks this one to come to the front.
    void activationRequested();

private:
    void listenForOtherCopies();
    void readRequest();
    void answerRequestOn(QLocalSocket *socket);
    static void askRunningCopyToComeForward();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_claimed = false;
    bool m_lockNotWritable = false;
};
