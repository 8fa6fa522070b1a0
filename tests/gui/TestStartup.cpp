/*
 * Drives the start window, where a user profile is chosen, created, deleted or entered, with
 * simulated mouse input, and checks the result in the session, the stored profile list and the
 * profile folders. init() gives each test a fresh home, scripted dialogs and session; a test then
 * stores the profiles it needs and opens the start window last. Messages and input boxes are
 * answered by the scripted dialogs, but the password window really opens, so its handler must be
 * registered before the click that shows it. The last three tests leave the start window aside and
 * exercise the single-instance guard.
 */
#include "app/AppSession.h"
#include "app/ProfileStartWindow.h"
#include "app/LabelButton.h"
#include "app/PasswordHash.h"
#include "app/SingleInstanceGuard.h"
#include "app/PasswordWindow.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "data/ProgramFolder.h"
#include "main/SessionMainWindowLauncher.h"
#include "platform/ScriptedDialogs.h"
#include "support/ChildProcess.h"
#include "support/MouseMoves.h"
#include "support/Screenshots.h"
#include "support/ModalWindows.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Profile sections are numbered from 1 while list rows count from 0: for {"甲", "乙"} the name in
// row 1 lands in Username2. The password list may be shorter than the names, since value(i) yields
// an empty string past its end. Passwords are written exactly as given, so a caller chooses
// between plain text and PasswordHash::storedForm().
void storeProfiles(const QStringList &names, const QStringList &passwords = {})
{
    QSettings store(SettingsStore::profileList().filePath(), QSettings::IniFormat);
    store.setValue(QStringLiteral("Option/Usernum"), QString::number(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        store.setValue(QStringLiteral("Username%1/Name").arg(i + 1), names.at(i));
        store.setValue(QStringLiteral("Username%1/Password").arg(i + 1), passwords.value(i));
    }
    store.sync();
}

// The default text tells a key that was never written from one stored empty.
QString storedValue(const QString &section, const QString &key)
{
    return SettingsStore::profileList().value(section, key, QStringLiteral("<missing>"));
}

// A hidden window counts as absent and gives null. Tests reach the main window, Form1, this way
// because the fixture holds no pointer to it.
QWidget *visibleWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName && window->isVisible())
            return window;
    return nullptr;
}

// setText() replaces the whole content, so a second call after a refused password does not append
// to the first. The click is handled before this returns, so the caller can look at the window's
// reaction at once.
void typePasswordAndConfirm(PasswordWindow *login, const QString &password)
{
    auto *box = login->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    box->setText(password);
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The home comes first, so that the template databases and the session find it in place.
        // The start window is left to the tests, which may have to store profiles before it opens.
        m_home = std::make_unique<TestHome>();
        TemplateDatabases::ensureInProgramFolder();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_session = std::make_unique<AppSession>();
    }

    void cleanup()
    {
        // Teardown runs against the order of init(): both windows go while the session still
        // exists, and the home goes last. Tests that never entered a profile or opened the start
        // window simply find nothing to delete here.
        if (QWidget *mainWindow = visibleWindow(QStringLiteral("Form1")))
            delete mainWindow;
        m_window.reset();
        m_session.reset();
        m_dialogs.reset();
        m_home.reset();
    }

    void windowLooksAsDesigned()
    {
        openStartWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("欢迎进入Tamrik.Dorrinvu彩票助理"));
        QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_window->size(), QSize(550, 429));
        QCOMPARE(m_window->findChild<QGroupBox *>("Frame1")->title(), QStringLiteral("用户名及彩票类型选择"));
        for (const char *name : {"Label2", "Label4", "Label3"}) {
            auto *button = m_window->findChild<LabelButton *>(name);
            QVERIFY(button);
            QCOMPARE(button->size(), QSize(81, 25));
            QVERIFY(button->hasBorder());
            QCOMPARE(button->palette().color(QPalette::Window), QColor(237, 0, 14));
        }
        // No profiles were stored, so this single, already selected entry is what a fresh home
        // offers. A stored list of zero names stays empty instead, as
        // enteringWithoutSelectionIsRefused() shows.
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("新用户1"));
        QCOMPARE(m_window->selectedPosition(), 0);

        QVERIFY(Screenshots::save(*m_window, QStringLiteral("Frmpre.png")));
    }

    void buttonsLoseBorderUnderTheMouse()
    {
        openStartWindow();
        auto *create = m_window->findChild<LabelButton *>("Label2");
        auto *enter = m_window->findChild<LabelButton *>("Label3");
        // Moving on to the second button does not give the first its border back; both stay flat
        // until the mouse moves over the frame around them. Pressing a button restores its own
        // border.
        sendMouseMove(create, QPoint(5, 5));
        sendMouseMove(enter, QPoint(5, 5));
        QVERIFY(!create->hasBorder());
        QVERIFY(!enter->hasBorder());
        QTest::mousePress(enter, Qt::LeftButton);
        QVERIFY(enter->hasBorder());
        sendMouseMove(m_window->findChild<QGroupBox *>("Frame1"), QPoint(2, 2));
        QVERIFY(create->hasBorder());
        QCOMPARE(create->palette().color(QPalette::Window), QColor(237, 0, 14));
    }

    void createProfileWithPassword()
    {
        openStartWindow();
        // The answers are used in the order queued: name, password, password repeated. They must
        // be waiting before the click, which runs through the whole creation.
        m_dialogs->answerInput(QStringLiteral("张先生[北京体彩36选7]"));
        m_dialogs->answerInput(QStringLiteral("秘密"));
        m_dialogs->answerInput(QStringLiteral("秘密"));
        click("Label2");

        QCOMPARE(list()->count(), 2);
        QCOMPARE(m_window->selectedPosition(), 1);
        const QString folder = m_home->file("张先生[北京体彩36选7]");
        for (const QString &file : {QStringLiteral("张先生[北京体彩36选7].mdb"), QStringLiteral("filnum.mdb"),
                                    QStringLiteral("filnumR.mdb"), QStringLiteral("numsave.mdb"),
                                    QStringLiteral("Gailv.mdb")})
            QVERIFY2(QFileInfo::exists(folder + '/' + file), qPrintable(file));
        // The fresh home already holds one profile, so the new one is number 2.
        QVERIFY(PasswordHash::matches(QStringLiteral("秘密"), storedValue("Username2", "Password")));

        // Entered at once, it asks for the password just set.
        bool asked = false;
        whenModalShows<PasswordWindow>([&asked](PasswordWindow *login) {
            asked = true;
            typePasswordAndConfirm(login, QStringLiteral("秘密"));
        });
        click("Label3");
        QVERIFY(asked);
        QVERIFY(visibleWindow("Form1"));
        QCOMPARE(m_session->currentUser(), QStringLiteral("张先生[北京体彩36选7]"));
    }

    void wrongPasswordKeepsThePromptThenRightOneEnters()
    {
        storeProfiles({"甲", "乙"}, {QString(), PasswordHash::storedForm("pw")});
        // Stored before entering, so that the session has to pick it up: redMax() is expected to
        // be 30 below.
        SettingsStore::forProfile("乙").setValue("Initial", "Bitnum", "30");
        openStartWindow();
        list()->setCurrentRow(1);

        bool keptOpen = false;
        QString selectedAfterMistake;
        // One handler makes both attempts, because a wrong password leaves the same window open.
        // What it sees is kept in locals and checked after the click, since a failed check inside
        // the handler would leave only the handler, not the test.
        whenModalShows<PasswordWindow>([&](PasswordWindow *login) {
            Screenshots::save(*login, QStringLiteral("frmLogin.png"));
            QCOMPARE(login->windowTitle(), QStringLiteral("登录"));
            QVERIFY(login->findChild<QLineEdit *>("txtPassword")->echoMode() == QLineEdit::Password);
            typePasswordAndConfirm(login, QStringLiteral("wrong"));
            keptOpen = login->isVisible();
            selectedAfterMistake = login->findChild<QLineEdit *>("txtPassword")->selectedText();
            typePasswordAndConfirm(login, QStringLiteral("pw"));
        });
        click("Label3");

        QVERIFY(keptOpen);
        // The refused text is left selected, so typing replaces it.
        QCOMPARE(selectedAfterMistake, QStringLiteral("wrong"));
        QCOMPARE(m_dialogs->messageTexts(), QStringList{QStringLiteral("无效的密码，请重试!")});
        QCOMPARE(m_dialogs->shown().first().title, QStringLiteral("登录"));
        QVERIFY(visibleWindow("Form1"));
        QCOMPARE(visibleWindow("Form1")->windowTitle(), QStringLiteral("Zorvelvirered"));
        QVERIFY(!m_window->isVisible());
        // The entered position is stored counting from 1: row 1 of the list gives "2", matching
        // profileIndex().
        QCOMPARE(storedValue("Option", "Ftopt"), QStringLiteral("2"));
        QCOMPARE(m_session->currentUser(), QStringLiteral("乙"));
        QCOMPARE(m_session->profileIndex(), qint16(2));
        QCOMPARE(int(m_session->redMax()), 30);
        QCOMPARE(int(m_session->blueMax()), 16);
        QCOMPARE(m_session->userDbRelPath(), QStringLiteral("/乙/乙.mdb"));
        // The missing folder of a listed profile is made when it is entered.
        QVERIFY(QFileInfo::exists(m_home->file("乙/乙.mdb")));
        QVERIFY(QFileInfo::exists(m_home->file("乙/Gailv.mdb")));
    }

    void cancelledLoginSavesNothing()
    {
        storeProfiles({"甲", "乙"}, {QString(), PasswordHash::storedForm("pw")});
        openStartWindow();
        list()->setCurrentRow(1);
        whenModalShows<PasswordWindow>([](PasswordWindow *login) {
            QTest::mouseClick(login->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        });
        click("Label3");
        QVERIFY(!visibleWindow("Form1"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->selectedPosition(), 1);
        // The key was never written at all, so a cancelled login leaves the remembered position
        // untouched.
        QCOMPARE(storedValue("Option", "Ftopt"), QStringLiteral("<missing>"));
        QVERIFY(m_session->currentUser().isEmpty());
    }

    // A password stored as plain text is still accepted, and entering replaces it with its hash.
    // No row is chosen here: the only profile is selected when the window opens.
    void plainPasswordIsHashedAfterEntering()
    {
        storeProfiles({"甲"}, {QStringLiteral("旧密码")});
        openStartWindow();
        whenModalShows<PasswordWindow>([](PasswordWindow *login) { typePasswordAndConfirm(login, QStringLiteral("旧密码")); });
        click("Label3");
        QVERIFY(visibleWindow("Form1"));
        const QString stored = storedValue("Username1", "Password");
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::matches(QStringLiteral("旧密码"), stored));
    }

    void enteringWithoutSelectionIsRefused()
    {
        storeProfiles({});
        openStartWindow();
        QCOMPARE(list()->count(), 0);
        click("Label3");
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("请建立或选择一个用户名然后再进入。"));
        QCOMPARE(m_dialogs->shown().last().title, QStringLiteral("用户名错误"));
        QVERIFY(!visibleWindow("Form1"));
        click("Label4");
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("请选择一个用户名然后再删除。"));
    }

    void deleteProfileAfterConfirmation()
    {
        // Without passwords, deleting asks only for the confirmation and no password window
        // appears.
        storeProfiles({"甲", "乙", "丙"});
        QVERIFY(QDir().mkdir(m_home->file("乙")));
        QFile file(m_home->file("乙/乙.mdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        openStartWindow();
        list()->setCurrentRow(1);
        m_dialogs->answerMessage(Dialogs::Ok);
        click("Label4");

        const ScriptedDialogs::Shown &asked = m_dialogs->shown().last();
        QCOMPARE(asked.text, QStringLiteral("确实要删除该用户吗？删除之后将不可恢复其数据！"));
        QCOMPARE(asked.title, QStringLiteral("读入历史"));
        QCOMPARE(asked.buttons, Dialogs::Ok | Dialogs::Cancel);
        QCOMPARE(asked.icon, Dialogs::Icon::Question);
        // 丙 moves up from row 2 to row 1, and no row stays selected, so nothing else can be
        // deleted without a new choice.
        QCOMPARE(list()->count(), 2);
        QCOMPARE(list()->item(1)->text(), QStringLiteral("丙"));
        QCOMPARE(m_window->selectedPosition(), -1);
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("2"));
        // Deleting removes the database but leaves the profile's folder standing.
        QVERIFY(!QFileInfo::exists(m_home->file("乙/乙.mdb")));
        QVERIFY(QFileInfo(m_home->file("乙")).isDir());
    }

    void deleteCancelledOrWithWrongPasswordKeepsProfile()
    {
        storeProfiles({"甲", "乙"}, {QString(), PasswordHash::storedForm("pw")});
        openStartWindow();
        list()->setCurrentRow(1);
        m_dialogs->answerMessage(Dialogs::Cancel);
        click("Label4");
        QCOMPARE(list()->count(), 2);

        // The confirmation comes first, the password second. Cancelling the password window is
        // treated like a wrong password and keeps the profile.
        m_dialogs->answerMessage(Dialogs::Ok);
        whenModalShows<PasswordWindow>([](PasswordWindow *login) {
            QTest::mouseClick(login->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        });
        click("Label4");
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("密码有误，没有权限删除该用户"));
        QCOMPARE(list()->count(), 2);
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("2"));
    }

    void secondCopyIsTurnedAway()
    {
        SingleInstanceGuard first;
        QVERIFY(first.claim());
        // The spy listens before the second claim, so the request cannot slip past it.
        QSignalSpy asked(&first, &SingleInstanceGuard::activationRequested);

        SingleInstanceGuard second;
        QVERIFY(!second.claim());
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("此程序已经执行,无法重复执行本程序,否则严重影响本程序执行速度!"));
        QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Critical);
        QCOMPARE(m_dialogs->shown().last().title, Dialogs::programTitle());
        // The request reaches the first guard through the event loop, so the check keeps
        // processing events until it arrives.
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 60000);
    }

    void guardIsFreedWhenTheFirstCopyEnds()
    {
        {
            // The inner block ends the first guard's life, and its destructor must give up the
            // claim.
            SingleInstanceGuard first;
            QVERIFY(first.claim());
        }
        SingleInstanceGuard next;
        QVERIFY(next.claim());
        QVERIFY(m_dialogs->messageTexts().isEmpty());
    }

    void unwritableLockKeepsTheProgramFromStarting()
    {
        // No file may grow at all: the lock cannot be written, as in a
        // read-only or full program folder.
        const int outcome = ChildProcess::run(
            [this] {
                // The result travels back as a number: 0 for a refusal with the right message, 1
                // for a claim that succeeded, 2 for a refusal on other grounds, 3 for a message
                // lacking the folder or the critical icon.
                SingleInstanceGuard guard;
                if (guard.claim())
                    return 1;   // running unguarded
                if (!guard.lockNotWritable())
                    return 2;
                const ScriptedDialogs::Shown &told = m_dialogs->shown().last();
                const bool namesTheFolder = told.text.contains(QDir::toNativeSeparators(ProgramFolder::root()));
                return namesTheFolder && told.icon == Dialogs::Icon::Critical ? 0 : 3;
            },
            0);
        QCOMPARE(outcome, 0);
        QVERIFY(!QFileInfo::exists(SingleInstanceGuard::lockFilePath()));

        // Once the folder can be written, the program starts.
        SingleInstanceGuard guard;
        QVERIFY(guard.claim());
    }

private:
    void openStartWindow()
    {
        // The session was built in init(), before the test stored its profiles, so the list is
        // read again here.
        m_session->profiles().reload();
        m_window = std::make_unique<ProfileStartWindow>(*m_session, m_mainWindow);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QListWidget *list() const { return m_window->findChild<QListWidget *>(QStringLiteral("LstName")); }

    // Label2 creates a profile, Label3 enters the selected one and Label4 deletes it. The call
    // returns only after the dialogs opened by the click have closed.
    void click(const char *button)
    {
        QTest::mouseClick(m_window->findChild<QWidget *>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<AppSession> m_session;
    SessionMainWindowLauncher m_mainWindow;
    // Empty until openStartWindow(). It is given the session and the launcher, so it is declared
    // after both and destroyed before them.
    std::unique_ptr<ProfileStartWindow> m_window;
};

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
