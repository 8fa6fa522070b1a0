#pragma once

#include "history/ParsedDraw.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class AppSession;
class MainWindow;
class ScriptedDialogs;
class TestHome;

// A fresh program folder with its templates and one profile, entered as the
// start-up window enters it, and the real main window opened on it. Dialogs are
// answered by script; ending the program is recorded instead of done.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const QString &profile = QStringLiteral("测试彩民"), int redMax = 33, int blueMax = 16);
    ~MainWindowFixture();

    TestHome &home() { return *m_home; }
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    AppSession &session() { return *m_session; }
    QString profile() const { return m_profile; }

    // Creates the main window on the entered profile (running its start-up and
    // set-up) without showing it.
    MainWindow *create();
    // create(), then shows the window and waits until it is active.
    MainWindow *open();
    // open(), then the draws stored and shown: the real history unless
    // others are given. False when the start-up failed or the draws were not
    // stored.
    bool openWithHistory(const QList<ParsedDraw> &draws = realHistory());
    // The program ends and starts again on the same folder: a new session
    // enters the same profile and a new main window opens.
    MainWindow *restart();
    void closeWindow();
    MainWindow *window() const { return m_window.get(); }

    // Stores draws through the open window's history store and shows them;
    // false when they were not stored.
    bool appendDraws(const QList<ParsedDraw> &draws);

    // From this call to the fixture's end, what the program hands to the
    // desktop to open (a file for the editor, a folder, a page) is recorded
    // instead of opened; the desktop says it started a program while
    // setDesktopStarts() is not told otherwise.
    void recordDesktopOpens();
    QList<QUrl> &desktopOpens() { return m_desktopOpens; }
    // The local files among them, in order.
    QStringList filesOpenedOnDesktop() const;
    void setDesktopStarts(bool starts) { m_desktopStarts = starts; }

    // Exit codes handed to the program's end, in order.
    const QList<int> &programEnds() const { return m_ends; }

    static const QList<ParsedDraw> &realHistory();

private:
    void enterProfile();

    QString m_profile;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<AppSession> m_session;
    std::unique_ptr<MainWindow> m_window;
    QList<int> m_ends;
    bool m_recordsDesktop = false;
    QList<QUrl> m_desktopOpens;
    bool m_desktopStarts = true;
};
