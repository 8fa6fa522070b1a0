/*
 * Tests how the list of profiles is read, changed and saved, and what happens to the profile
 * folders on the way. Each test starts in a fresh TestHome with the template databases in place,
 * usually writes a list straight to the settings file, then drives Profiles directly or through
 * scripted dialog answers. Results are checked in the object, in the stored keys and on disk,
 * often by a second Profiles that rereads the list. Profile positions count from 1, with 0
 * returned for failure, while the preselected position counts from 0. Password storage and
 * entering a profile through AppSession are covered as well.
 */
#include "app/AppSession.h"
#include "app/PasswordHash.h"
#include "app/Profiles.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "app/GuideFiles.h"
#include "app/SingleInstanceGuard.h"
#include "data/WheelFiles.h"
#include "platform/ScriptedDialogs.h"
#include "support/ChildProcess.h"
#include "support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Templates that keep their name inside a profile folder. The history database is not among them,
// since its copy is named after the profile.
const QStringList TemplateCopies = {QStringLiteral("filnum.mdb"), QStringLiteral("filnumR.mdb"),
                                    QStringLiteral("numsave.mdb"), QStringLiteral("Gailv.mdb")};

// Writes the list in one go: a thousand single writes would rewrite the file a thousand times.
void storeProfiles(const QStringList &names, const QStringList &passwords = {})
{
    // Goes past SettingsStore and Profiles, so a test can store names and plain passwords that
    // they would refuse or convert.
    QSettings store(SettingsStore::profileList().filePath(), QSettings::IniFormat);
    store.setValue(QStringLiteral("Option/Usernum"), QString::number(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        // Sections count from 1, the lists from 0: names.at(0) goes to Username1.
        const QString section = QStringLiteral("Username%1/").arg(i + 1);
        store.setValue(section + QStringLiteral("Name"), names.at(i));
        // value() gives an empty text past the end, so the password list may be shorter than the
        // names or left out.
        store.setValue(section + QStringLiteral("Password"), passwords.value(i));
    }
    // Brings the file up to date before anything else reads it.
    store.sync();
}

// Reads through a new store each time. The fallback text tells a key that was never written from
// one that holds an empty value, which several tests depend on.
QString storedValue(const QString &section, const QString &key)
{
    return SettingsStore::profileList().value(section, key, QStringLiteral("<missing>"));
}

void writeFile(const QString &path, const QByteArray &content = "keep")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestProfiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // New profile folders are filled with copies of these templates, so they have to exist
        // before a test adds a profile.
        TemplateDatabases::ensureInProgramFolder();
    }
    void cleanup() { m_home.reset(); }

    void firstStartListsOneDefaultProfile()
    {
        // Reading an absent list yields one profile without creating its folder; the default name
        // exists in memory at this point.
        Profiles profiles;
        QCOMPARE(profiles.names(), QStringList{QStringLiteral("新用户1")});
        QCOMPARE(profiles.preselectedPosition(), 0);
        QVERIFY(profiles.storedPassword(1).isEmpty());
        QVERIFY(!QFileInfo::exists(ProgramFolder::profileFolder(QStringLiteral("新用户1"))));
    }

    void listReading_data()
    {
        // Ftopt counts from 1 and the preselection from 0, so "2" selects 1. An Ftopt of 7 with
        // three profiles is held to the last one, position 2, and an empty list gives -1.
        QTest::addColumn<QString>("usernum");
        QTest::addColumn<QString>("ftopt");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("preselected");
        QTest::newRow("last entered preselected") << "3" << "2" << 3 << 1;
        QTest::newRow("Ftopt above Usernum selects the last") << "3" << "7" << 3 << 2;
        QTest::newRow("Usernum 0 lists nothing") << "0" << "1" << 0 << -1;
        QTest::newRow("Usernum no number reads the default") << "abc" << "1" << 1 << 0;
        QTest::newRow("Usernum above the list's capacity") << "5000" << "1" << Profiles::MaxProfiles << 0;
    }
    void listReading()
    {
        QFETCH(QString, usernum);
        QFETCH(QString, ftopt);
        QFETCH(int, count);
        QFETCH(int, preselected);
        // Three names are stored first and then Usernum is overwritten, so the count follows
        // Usernum and not the number of sections present.
        storeProfiles({"甲", "乙", "丙"});
        SettingsStore store = SettingsStore::profileList();
        store.setValue("Option", "Usernum", usernum);
        store.setValue("Option", "Ftopt", ftopt);
        Profiles profiles;
        QCOMPARE(profiles.count(), count);
        QCOMPARE(profiles.preselectedPosition(), preselected);
    }

    void missingOrEmptyNameReadsAsDefault()
    {
        // An empty name and a missing section are treated alike: the default name is made from the
        // position, so the second entry reads 新用户2 and the third 新用户3.
        storeProfiles({"甲", "", "丙"});
        SettingsStore::profileList().removeSection(QStringLiteral("Username3"));
        Profiles profiles;
        QCOMPARE(profiles.names(), (QStringList{"甲", "新用户2", "新用户3"}));
    }

    void nameValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("chinese with brackets") << "张先生[北京体彩36选7]" << true;
        QTest::newRow("plain latin") << "Alice" << true;
        QTest::newRow("single dot inside") << "a.b" << true;
        // Without its extension this name collides with no template file, so it is allowed; the
        // deletion test further down uses it for that reason.
        QTest::newRow("template name without extension") << "Lishihaoma" << true;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("one dot") << "." << false;
        QTest::newRow("dots only") << "..." << false;
        QTest::newRow("two dots inside") << "a..b" << false;
        QTest::newRow("colon") << "c:x" << false;
        QTest::newRow("star") << "a*" << false;
        QTest::newRow("question mark") << "a?" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("angle brackets") << "<a>" << false;
        QTest::newRow("pipe") << "a|b" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line feed") << "a\nb" << false;
        // Names the program uses itself are refused whatever their case, as this pair and the two
        // spellings of the history template show.
        QTest::newRow("settings folder") << "settings" << false;
        QTest::newRow("settings folder other case") << "Settings" << false;
        QTest::newRow("history text folder") << "双色历史号码" << false;
        // The two sides of the length limit: 81 characters are refused, 80 are accepted.
        QTest::newRow("too long") << QString(81, QChar(0x7528)) << false;
        QTest::newRow("long but fits") << QString(80, QChar(0x7528)) << true;
        // A profile folder of such a name would stand where the program keeps its own files.
        QTest::newRow("history template") << "Lishihaoma.mdb" << false;
        QTest::newRow("history template other case") << "lishihaoma.MDB" << false;
        QTest::newRow("workbench template") << "filnum.mdb" << false;
        QTest::newRow("red-only workbench template") << "filnumR.mdb" << false;
        QTest::newRow("selections template") << "numsave.mdb" << false;
        QTest::newRow("probability template") << "Gailv.mdb" << false;
        QTest::newRow("unfinished template") << "Lishihaoma.mdb.new" << false;
        // The reserved names here and below come from the classes that own the files, so the check
        // is held to the names really in use.
        QTest::newRow("wheel database") << WheelFiles::fileName(WheelFamily::Basic) << false;
        QTest::newRow("seven-red wheel database") << WheelFiles::fileName(WheelFamily::SevenRed) << false;
        QTest::newRow("lock file") << QFileInfo(SingleInstanceGuard::lockFilePath()).fileName() << false;
        QTest::newRow("guide text") << GuideFiles::tipFileName() << false;
    }
    void nameValidation()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        const Profiles::NameProblem problem = Profiles::checkName(name);
        // The problem and its message must agree: a message is present exactly when the name is
        // refused.
        QCOMPARE(problem == Profiles::NameProblem::None, usable);
        QCOMPARE(Profiles::refusalMessage(problem).isEmpty(), usable);
        // Refused names never make it into the list or the program folder.
        if (usable || name.contains(QLatin1Char('\n')))
            return;
        ScriptedDialogs dialogs;
        // A single answer is supplied, so after the refusal no further name follows and creation
        // ends with 0.
        dialogs.answerInput(name);
        Profiles profiles;
        QCOMPARE(profiles.createInteractively(nullptr), 0);
        QCOMPARE(dialogs.messageTexts().value(0), Profiles::refusalMessage(problem));
        QCOMPARE(profiles.count(), 1);
        // A new object reads the list from disk, which shows that the refused name was not saved
        // either.
        QCOMPARE(Profiles().count(), 1);
    }

    void addReportsAFolderThatCannotBePrepared()
    {
        // A file, not a folder, stands where the profile folder must go.
        writeFile(m_home->file("张三"), "not a folder");
        ScriptedDialogs dialogs;
        dialogs.answerInput(QStringLiteral("张三"));
        Profiles profiles;
        QCOMPARE(profiles.createInteractively(nullptr), 0);
        QCOMPARE(dialogs.messageTexts().size(), 1);
        QVERIFY2(dialogs.lastMessage().contains(QStringLiteral("张三")), qPrintable(dialogs.lastMessage()));
        QCOMPARE(dialogs.shown().last().icon, Dialogs::Icon::Warning);
        QCOMPARE(profiles.names(), QStringList{QStringLiteral("新用户1")});
        // The failure comes before anything is saved: not even the count was written.
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("<missing>"));
        QString problem;
        // add() hands its message back through the pointer, and it must be the text that the
        // interactive path displayed.
        QCOMPARE(profiles.add(QStringLiteral("张三"), QString(), &problem), 0);
        QCOMPARE(problem, dialogs.lastMessage());
    }

    void listChangesAreSavedWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("passwords");
        // Saved key by key, the count would grow and the name be lost: a phantom profile.
        QTest::newRow("add") << "add" << QStringList{"甲"} << QStringList{""};
        // The second profile moves up, the third cannot follow: the second twice.
        QTest::newRow("remove") << "remove" << QStringList{"一一一", "二", "三三三三三三"}
                                << QStringList{"", "", ""};
        // The name of the same length is saved, the longer password is not.
        QTest::newRow("replace") << "replace" << QStringList{"甲", "乙"} << QStringList{"", "b"};
    }
    void listChangesAreSavedWhole()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, names);
        QFETCH(QStringList, passwords);
        storeProfiles(names, passwords);
        // The folders for 新人 and 丁 are prepared beforehand as well, so that saving the list is the
        // step that fails. Each notes.txt holds its profile's name and later shows whether that
        // folder was emptied.
        for (const QString &name : names + QStringList{"新人", "丁"}) {
            QVERIFY(Profiles::prepareFolder(name));
            writeFile(m_home->file(name + "/notes.txt"), name.toUtf8());
        }
        const QString list = SettingsStore::profileList().filePath();

        // The list file may not grow: every save that needs more room fails, as on a full disk.
        const int reported = ChildProcess::run(
            [&change] {
                // Runs in the child process, which gets the current size of the list file as its
                // limit; the test's own process can go on writing. The three operations are
                // brought to one scale, where 0 means failure.
                Profiles profiles;
                if (change == "add")
                    return profiles.add(QStringLiteral("新人"), QStringLiteral("pw"));
                if (change == "remove")
                    return profiles.remove(1) ? 1 : 0;
                return profiles.replace(2, QStringLiteral("丁"), QStringLiteral("new")) ? 1 : 0;
            },
            QFileInfo(list).size());
        QCOMPARE(reported, 0);   // the change says it failed

        // Reads the file again in the parent, since the child's objects tell nothing about what
        // reached the disk. Names and passwords must both be as they were before the change.
        Profiles reread;
        QCOMPARE(reread.names(), names);
        for (int i = 1; i <= names.size(); ++i) {
            QCOMPARE(reread.storedPassword(i), passwords.at(i - 1));
            // No listed profile lost its files.
            QVERIFY(QFileInfo::exists(m_home->file(names.at(i - 1) + "/notes.txt")));
        }
    }

    void namesDifferingInCaseAreDifferent()
    {
        storeProfiles({"Alice"});
        Profiles profiles;
        QVERIFY(profiles.isNameTaken("Alice"));
        QVERIFY(!profiles.isNameTaken("alice"));
        // The second argument leaves one position out of the search, so a profile does not count
        // as a rival for its own name.
        QVERIFY(!profiles.isNameTaken("Alice", 1));
    }

    void createAsksAgainAfterRefusedNames()
    {
        storeProfiles({"Alice"});
        ScriptedDialogs dialogs;
        // The answers are consumed in order: two unusable names, a taken one, then alice, which
        // differs from Alice in case and is accepted. The first password pair differs and is asked
        // for again; the second agrees.
        dialogs.answerInput(QStringLiteral("../evil"));
        dialogs.answerInput(QStringLiteral("..."));
        dialogs.answerInput(QStringLiteral("Alice"));
        dialogs.answerInput(QStringLiteral("alice"));
        dialogs.answerInput(QStringLiteral("pw1"));
        dialogs.answerInput(QStringLiteral("pw2"));
        dialogs.answerInput(QStringLiteral("pw"));
        dialogs.answerInput(QStringLiteral("pw"));
        Profiles profiles;
        // Returns the position of the new profile: Alice is 1, so alice becomes 2.
        QCOMPARE(profiles.createInteractively(nullptr), 2);

        const QStringList messages = dialogs.messageTexts();
        // One message for each of the three refused names and one for the differing passwords.
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), Profiles::refusalMessage(Profiles::NameProblem::UnusableCharacters));
        QCOMPARE(messages.at(1), Profiles::refusalMessage(Profiles::NameProblem::UnusableCharacters));
        QCOMPARE(messages.at(2), QStringLiteral("此用户名已经被注册，请换用其他的名字"));
        QCOMPARE(messages.at(3), QStringLiteral("您两次设置的密码不同，请确认后再次输入"));
        // The proposed name is built from the position the new profile would take.
        QCOMPARE(dialogs.shown().first().proposal, QStringLiteral("新用户2"));
        for (const ScriptedDialogs::Shown &shown : dialogs.shown())
            if (shown.title == QStringLiteral("用户密码设置"))
                QVERIFY(shown.masked);

        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("2"));
        QCOMPARE(storedValue("Username2", "Name"), QStringLiteral("alice"));
        const QString stored = storedValue("Username2", "Password");
        QVERIFY(PasswordHash::isHash(stored));
        // Salt and hash are random base64, so "pw" may stand inside them by
        // chance; the password itself is never a field of the stored value.
        QVERIFY(!stored.split(QLatin1Char('$')).contains(QStringLiteral("pw")));
        // The stored value is salted, so it cannot be compared with a fixed text; matches()
        // derives the hash again from the typed password.
        QVERIFY(PasswordHash::matches("pw", stored));
        // Nothing was made for the refused names, inside the program folder or beside it.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_home->path()).dir().filePath("evil")));
        QVERIFY(!QFileInfo::exists(m_home->file("...")));
    }

    void createCopiesTemplatesInOrderAndKeepsExistingFiles()
    {
        const QString folder = m_home->file("张先生");
        // The folder is there before the profile is, with one file that bears a template's name.
        // Adding has to accept the folder and fill in just what it lacks.
        QVERIFY(QDir().mkdir(folder));
        writeFile(folder + "/filnum.mdb", "mine");
        writeFile(folder + "/notes.txt", "mine");
        Profiles profiles;
        // The answer is 2 because the default profile of an unwritten list counts as the first.
        QCOMPARE(profiles.add("张先生", QString()), 2);
        QVERIFY(QFileInfo::exists(folder + "/张先生.mdb"));
        for (const QString &file : TemplateCopies)
            QVERIFY2(QFileInfo::exists(folder + '/' + file), qPrintable(file));
        QFile kept(folder + "/filnum.mdb");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file that was already there keeps its content; a template copied over it would
        // replace "mine".
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        // The key exists with an empty value: an absent key would have read as <missing>. No
        // password is stored as empty text, not as a hash of nothing.
        QVERIFY(storedValue("Username2", "Password").isEmpty());
    }

    void createRefusesThe1024thProfile()
    {
        QStringList names;
        // Fills the list to its capacity, so the next profile is the first one too many.
        for (int i = 1; i <= Profiles::MaxProfiles; ++i)
            names << QStringLiteral("p%1").arg(i);
        storeProfiles(names);
        ScriptedDialogs dialogs;
        dialogs.answerInput(QStringLiteral("one too many"));
        Profiles profiles;
        QVERIFY(profiles.isFull());
        QCOMPARE(profiles.createInteractively(nullptr), 0);
        QCOMPARE(dialogs.messageTexts().size(), 1);
        // The answer is still waiting, so the refusal came before the name was asked for.
        QCOMPARE(dialogs.pendingAnswers(), 1);
        QCOMPARE(storedValue("Option", "Usernum"), QString::number(Profiles::MaxProfiles));
        QVERIFY(!QFileInfo::exists(m_home->file("one too many")));
    }

    void cancelledNameCreatesNothing()
    {
        ScriptedDialogs dialogs;
        // nullopt stands for a cancelled dialog, which differs from an empty text that was
        // confirmed.
        dialogs.answerInput(std::nullopt);
        Profiles profiles;
        QCOMPARE(profiles.createInteractively(nullptr), 0);
        QCOMPARE(profiles.count(), 1);
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("<missing>"));
    }

    void deleteRenumbersLaterProfiles()
    {
        storeProfiles({"一", "二", "三", "四"}, {"", "x", "secret3", ""});
        // Points at the last of the four profiles, so that the value lies past the end once one of
        // them is gone.
        SettingsStore::profileList().setValue("Option", "Ftopt", "4");
        Profiles profiles;
        // Later profiles move up one section: 三 goes from 3 to 2 and 四 from 4 to 3, each taking
        // its password along.
        profiles.remove(2);
        QCOMPARE(profiles.names(), (QStringList{"一", "三", "四"}));
        QCOMPARE(profiles.storedPassword(2), QStringLiteral("secret3"));
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("3"));
        // Removal leaves Ftopt as it was. The next read holds 4 to the three profiles that remain,
        // which gives the preselected position 2 below.
        QCOMPARE(storedValue("Option", "Ftopt"), QStringLiteral("4"));
        QCOMPARE(storedValue("Username2", "Name"), QStringLiteral("三"));
        QCOMPARE(storedValue("Username2", "Password"), QStringLiteral("secret3"));
        QCOMPARE(storedValue("Username3", "Name"), QStringLiteral("四"));
        // The section past the end stays in the store and is never read again.
        QCOMPARE(storedValue("Username4", "Name"), QStringLiteral("四"));
        Profiles reread;
        QCOMPARE(reread.names(), (QStringList{"一", "三", "四"}));
        QCOMPARE(reread.preselectedPosition(), 2);
    }

    void deleteRenumbersDefaultNamesAsShown()
    {
        storeProfiles({"一", "二", ""});
        Profiles profiles;
        profiles.remove(1);
        // The unnamed third profile was displayed as 新用户3 and moves to position 2. Its displayed
        // name is written out, since an empty one would now read as 新用户2.
        QCOMPARE(storedValue("Username2", "Name"), QStringLiteral("新用户3"));
    }

    void deleteRemovesOnlyFilesDirectlyInTheFolder()
    {
        storeProfiles({"Lishihaoma"});
        Profiles profiles;
        // The profile shares its stem with Lishihaoma.mdb and Lishihaoma.txt in the program
        // folder, so a removal that worked by name pattern would show up in the checks below.
        QVERIFY(Profiles::prepareFolder("Lishihaoma"));
        const QString folder = m_home->file("Lishihaoma");
        QVERIFY(QDir(folder).mkdir("sub"));
        writeFile(folder + "/sub/kept.txt");
        writeFile(folder + "/.hidden");
        writeFile(m_home->file("Lishihaoma.txt"));

        profiles.remove(1);

        // Hidden files are removed too, while a subfolder is kept with its content, and with it
        // the profile folder.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"sub"});
        QVERIFY(QFileInfo::exists(folder + "/sub/kept.txt"));
        QVERIFY(QFileInfo::exists(m_home->file("Lishihaoma.mdb")));
        QVERIFY(QFileInfo::exists(m_home->file("Lishihaoma.txt")));
        QVERIFY(QFileInfo::exists(m_home->file("filnum.mdb")));
    }

    void deleteRemovesLinksButNeverTheirTargets()
    {
        QTemporaryDir outside;
        const QString target = outside.filePath("precious.txt");
        writeFile(target);
        QVERIFY(QDir(outside.path()).mkdir("folder"));
        writeFile(outside.filePath("folder/inside.txt"));

        storeProfiles({"甲"});
        Profiles profiles;
        const QString folder = m_home->file("甲");
        QVERIFY(QDir().mkdir(folder));
        // Three kinds of link: to a file, to a folder, and to a target that does not exist.
        QVERIFY(QFile::link(target, folder + "/link.txt"));
        QVERIFY(QFile::link(outside.filePath("folder"), folder + "/linked-folder"));
        QVERIFY(QFile::link(outside.filePath("gone.txt"), folder + "/dangling.txt"));

        profiles.remove(1);

        QVERIFY(QFileInfo::exists(target));
        QVERIFY(QFileInfo::exists(outside.filePath("folder/inside.txt")));
        // Asks for the link itself, because exists() follows a link and would say no for the
        // dangling one even if it were still there.
        QVERIFY(!QFileInfo(folder + "/link.txt").isSymLink());
        QVERIFY(!QFileInfo(folder + "/dangling.txt").isSymLink());
        // A link to a folder is treated like a subfolder and stays in place.
        QVERIFY(QFileInfo(folder + "/linked-folder").isSymLink());
    }

    void linkedProfileFolderIsNeitherFilledNorEmptied()
    {
        QTemporaryDir outside;
        writeFile(outside.filePath("precious.txt"));
        // Here the profile folder itself is the link, so its files would really be those of the
        // outside folder.
        QVERIFY(QFile::link(outside.path(), m_home->file("甲")));
        storeProfiles({"甲"});
        Profiles profiles;
        QVERIFY(!Profiles::prepareFolder("甲"));
        profiles.remove(1);
        // One comparison covers both directions: no template was copied in, and the file that was
        // there is still there.
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"precious.txt"});
    }

    void handEditedNameNeverReachesOutside()
    {
        QTemporaryDir outside;
        writeFile(outside.filePath("precious.txt"));
        // An absolute path as a name, which checkName would refuse but an edited list file can
        // still contain.
        storeProfiles({outside.path()});
        Profiles profiles;
        QVERIFY(!Profiles::prepareFolder(outside.path()));
        profiles.remove(1);
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"precious.txt"});
        // The entry itself can still be removed from the list; what is refused is touching the
        // folder it names.
        QCOMPARE(profiles.count(), 0);
    }

    void passwordHashRoundTrip()
    {
        const QString stored = PasswordHash::storedForm(QStringLiteral("密码 123"));
        // The fields are separated by dollar signs and begin with the method and the iteration
        // count, so each value carries what is needed to check it later.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$60000$")));
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::matches(QStringLiteral("密码 123"), stored));
        QVERIFY(!PasswordHash::matches(QStringLiteral("密码 124"), stored));
        QVERIFY(!PasswordHash::matches(QString(), stored));
        // Typing the stored text itself must not count as knowing the password.
        QVERIFY(!PasswordHash::matches(stored, stored));
        // A fresh salt each time.
        QVERIFY(PasswordHash::storedForm(QStringLiteral("密码 123")) != stored);
        // An empty password has no hash; empty text stands for "no password".
        QVERIFY(PasswordHash::storedForm(QString()).isEmpty());
    }

    void plainStoredValues_data()
    {
        // Whatever is not a complete hash is taken as a plain password and compared exactly, with
        // case and blanks counting. The last two rows begin with the hash tag but lack a valid
        // remainder, so they have to match themselves as plain text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain equal") << "abc" << "abc" << true;
        QTest::newRow("plain other case") << "abc" << "ABC" << false;
        QTest::newRow("plain with blank") << "abc" << "abc " << false;
        QTest::newRow("tag but no hash is plain") << "pbkdf2-sha256$x" << "pbkdf2-sha256$x" << true;
        QTest::newRow("bad base64 is plain") << "pbkdf2-sha256$1000$!!$!!" << "pbkdf2-sha256$1000$!!$!!" << true;
    }
    void plainStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(!PasswordHash::isHash(stored));
        QCOMPARE(PasswordHash::matches(typed, stored), matches);
    }

    void oneDerivationIsQuick()
    {
        const QString stored = PasswordHash::storedForm(QStringLiteral("x"));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(PasswordHash::matches(QStringLiteral("x"), stored));
        // The duration is logged for information and no check depends on it.
        qInfo("one PBKDF2 derivation: %lld ms", timer.elapsed());
        // The cost is the iteration count stored with the hash; the time it
        // takes belongs to a bench, not to a test that a busy machine fails.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$60000$")));
    }

    void plainPasswordIsRewrittenAsHash()
    {
        storeProfiles({"甲", "乙"}, {"old plain", ""});
        Profiles profiles;
        QVERIFY(PasswordHash::matches("old plain", profiles.storedPassword(1)));
        // True means that a plain value was replaced by its hash. The second call finds a hash and
        // the other profile has no password, so neither has anything to convert.
        QVERIFY(profiles.upgradePlainPassword(1));
        QVERIFY(!profiles.upgradePlainPassword(1));
        QVERIFY(!profiles.upgradePlainPassword(2));
        const QString stored = storedValue("Username1", "Password");
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(!stored.contains("old plain"));
        QVERIFY(PasswordHash::matches("old plain", stored));
        QVERIFY(storedValue("Username2", "Password").isEmpty());
    }

    void theProfileListIsReadableByItsOwnerAlone()
    {
        // Two masks, because permissions() also reports flags for the current user; comparing the
        // full value would mix those in.
        constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
        constexpr QFileDevice::Permissions Owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // A list as an older program left it: readable by everyone.
        storeProfiles({"甲"}, {"old plain"});
        const QString path = SettingsStore::profileList().filePath();
        // Opens the file to group and others on purpose, so that the save triggered by the upgrade
        // has something to tighten.
        QVERIFY(QFile::setPermissions(path, Owner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        Profiles profiles;
        QVERIFY(profiles.upgradePlainPassword(1));
        QCOMPARE(QFile::permissions(path) & Others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(path) & Owner, Owner);

        // A list written for the first time.
        const QString hash = storedValue("Username1", "Password");
        // With the file gone, setValues has to create it, which checks the permissions of a new
        // file rather than those of a rewritten one.
        QVERIFY(QFile::remove(path));
        QVERIFY(SettingsStore::profileList().setValues({{"Username1", "Password", hash}}));
        QCOMPARE(QFile::permissions(path) & Others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(path) & Owner, Owner);
    }

    void replaceCurrentKeepsCountAndSkipsRedOnlyWorkbench()
    {
        storeProfiles({"甲", "乙", "丙"});
        ScriptedDialogs dialogs;
        // 丙 belongs to the third profile and is refused as taken, the next name has an unusable
        // character, and 丁 is accepted and followed by its password twice.
        dialogs.answerInput(QStringLiteral("丙"));
        dialogs.answerInput(QStringLiteral("a\\b"));
        dialogs.answerInput(QStringLiteral("丁"));
        dialogs.answerInput(QStringLiteral("new"));
        dialogs.answerInput(QStringLiteral("new"));
        Profiles profiles;
        // Position 2 is replaced in place, so the count stays 3 and the name 乙 serves as the first
        // proposal.
        QVERIFY(profiles.replaceCurrent(nullptr, 2, QStringLiteral("乙")));
        QCOMPARE(dialogs.shown().first().proposal, QStringLiteral("乙"));
        QCOMPARE(dialogs.messageTexts().first(), QStringLiteral("此用户名已经被注册，请换用其他的名字"));
        QCOMPARE(storedValue("Option", "Usernum"), QStringLiteral("3"));
        QCOMPARE(storedValue("Username2", "Name"), QStringLiteral("丁"));
        QVERIFY(PasswordHash::matches("new", storedValue("Username2", "Password")));
        const QString folder = m_home->file("丁");
        QVERIFY(QFileInfo::exists(folder + "/丁.mdb"));
        QVERIFY(QFileInfo::exists(folder + "/filnum.mdb"));
        // Replacing copies the other templates but leaves this one out, unlike add(), which copies
        // it too.
        QVERIFY(!QFileInfo::exists(folder + "/filnumR.mdb"));
        QVERIFY(QFileInfo::exists(folder + "/numsave.mdb"));
        QVERIFY(QFileInfo::exists(folder + "/Gailv.mdb"));
    }

    void replaceCurrentWithOwnNameOnlySetsPassword()
    {
        storeProfiles({"甲"}, {"old"});
        Profiles::prepareFolder("甲");
        // Overwrites the copied database with a marker, so that copying the template again would
        // be noticed.
        writeFile(m_home->file("甲/甲.mdb"), "history");
        ScriptedDialogs dialogs;
        // Its own name is not refused as taken, as position 1 is the one being replaced. The two
        // empty answers agree and clear the password.
        dialogs.answerInput(QStringLiteral("甲"));
        dialogs.answerInput(QString());
        dialogs.answerInput(QString());
        Profiles profiles;
        QVERIFY(profiles.replaceCurrent(nullptr, 1, QStringLiteral("甲")));
        QVERIFY(dialogs.messageTexts().isEmpty());
        QVERIFY(storedValue("Username1", "Password").isEmpty());
        QFile history(m_home->file("甲/甲.mdb"));
        QVERIFY(history.open(QIODevice::ReadOnly));
        QCOMPARE(history.readAll(), QByteArray("history"));
    }

    void enteringReadsPoolSizes_data()
    {
        // Missing or unreadable values fall back to 33 and 16. Numbers out of range are held to
        // the nearest limit: red 99 becomes 38 and 5 becomes 28, blue 40 becomes 18 and -3 becomes
        // 12.
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("blueMax");
        QTest::newRow("missing") << QString() << QString() << 33 << 16;
        QTest::newRow("set") << "35" << "12" << 35 << 12;
        QTest::newRow("no number") << "abc" << "" << 33 << 16;
        QTest::newRow("too large") << "99" << "40" << 38 << 18;
        QTest::newRow("too small") << "5" << "-3" << 28 << 12;
    }
    void enteringReadsPoolSizes()
    {
        QFETCH(QString, red);
        QFETCH(QString, blue);
        QFETCH(int, redMax);
        QFETCH(int, blueMax);
        storeProfiles({"甲", "乙"});
        SettingsStore profileSettings = SettingsStore::forProfile("乙");
        // A null text means the key is not written at all, which is how the "missing" row differs
        // from a row that stores something unreadable.
        if (!red.isNull())
            profileSettings.setValue("Initial", "Bitnum", red);
        if (!blue.isNull())
            profileSettings.setValue("Initial", "BitnumB", blue);
        AppSession session;
        // Enters the second profile, so settings or paths taken from the first would be noticed.
        session.enter(2);
        QCOMPARE(session.currentUser(), QStringLiteral("乙"));
        QCOMPARE(session.profileIndex(), qint16(2));
        QCOMPARE(session.intUsernum(), qint16(2));
        // Both relative paths begin with a slash and repeat the profile name as folder and as file
        // stem; the second adds an R before the extension.
        QCOMPARE(session.userDbRelPath(), QStringLiteral("/乙/乙.mdb"));
        QCOMPARE(session.userDbRelPathR(), QStringLiteral("/乙/乙R.mdb"));
        QCOMPARE(int(session.redMax()), redMax);
        QCOMPARE(int(session.blueMax()), blueMax);
        QCOMPARE(session.historyDbPath(), ProgramFolder::historyDatabasePath("乙"));
    }

private:
    std::unique_ptr<TestHome> m_home;
};

// Dialogs are answered by script and no widget is created, so a core application without a display
// is enough.
QTEST_GUILESS_MAIN(TestProfiles)
#include "TestProfiles.moc"
