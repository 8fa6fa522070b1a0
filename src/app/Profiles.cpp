/*
 * Keeps the list of user profiles: names and stored passwords in memory, the same data in the
 * settings store, and a folder of databases for each profile under the program folder. Profile
 * indexes are 1-based, 0 meaning no profile, while the two string lists are 0-based and equally
 * long. Adding, removing and replacing work on copies of both lists, save them and take them over
 * only if the save succeeded. A folder is prepared before its profile is listed and emptied after
 * it is delisted. The interactive methods ask and validate, then call add or replace.
 */
#include "app/Profiles.h"

#include "app/GuideFiles.h"
#include "app/PasswordHash.h"
#include "app/SingleInstanceGuard.h"
#include "data/DatabaseSchema.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "data/TextNumbers.h"
#include "data/WheelFiles.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString OptionSection = QStringLiteral("Option");
const QString CountKey = QStringLiteral("Usernum");
const QString LastEnteredKey = QStringLiteral("Ftopt");
const QString NameKey = QStringLiteral("Name");
const QString PasswordKey = QStringLiteral("Password");

const QString NamePrompt = QStringLiteral("请输入用户名和彩票标示(比如:张先生[北京体彩36选7])：");
const QString NameTitle = QStringLiteral("用户名输入");
const QString NameTakenMessage = QStringLiteral("此用户名已经被注册，请换用其他的名字");
const QString PasswordPrompt = QStringLiteral("请输入用户密码(如果不需要密码则不输入)：");
const QString PasswordAgainPrompt = QStringLiteral("请再次输入用户密码(如果不需要密码则不输入)：");
const QString PasswordTitle = QStringLiteral("用户密码设置");
const QString PasswordsDifferMessage = QStringLiteral("您两次设置的密码不同，请确认后再次输入");
const QString ListFullMessage = QStringLiteral("用户数量已经达到上限（%1个），无法再新建用户。请先删除不再使用的用户。");
const QString FolderNotPreparedMessage =
    QStringLiteral("无法为用户“%1”建立文件夹“%2”或复制其中的数据库，没有新建用户。请确认程序文件夹可以写入并有足够的磁盘空间。");
const QString ListNotSavedMessage =
    QStringLiteral("用户列表文件“%1”无法保存，用户列表没有改变。请确认程序文件夹可以写入并有足够的磁盘空间。");

// The history database of the red-only workbench is "<name>R.mdb" and the
// profile's own settings file is "Tovan<name>.ini": both must fit in one
// file-name component of 255 bytes.
constexpr int MaxNameBytes = 240;

QString sectionOf(int index)
{
    return QStringLiteral("Username") + QString::number(index);
}

int readNumber(const SettingsStore &store, const QString &key, int defaultValue)
{
    // Text that is no 16-bit number gives the default, just as a missing key does.
    const auto value = TextNumbers::strictInt16(store.value(OptionSection, key, QString::number(defaultValue)));
    return value ? int(*value) : defaultValue;
}

bool holdsCharacterNoFolderNameCanHold(const QString &name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return forbidden.contains(c) || c.category() == QChar::Other_Control;
    });
}

bool consistsOfDotsOnly(const QString &name)
{
    // True for an empty name as well, as all_of over nothing is true; checkName thereby refuses
    // it.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); });
}

// Folders and files the program keeps for itself beside the profile folders:
// deleting a profile of such a name would wipe the settings or the history
// texts, and a profile folder of such a name would stand where the program
// writes its templates, wheel databases or its lock.
bool namesSomethingOfTheProgram(const QString &name)
{
    QStringList own = {QFileInfo(ProgramFolder::settingsFolder()).fileName(),
                       QFileInfo(ProgramFolder::historyTextFolder()).fileName(),
                       QFileInfo(SingleInstanceGuard::lockFilePath()).fileName(), GuideFiles::tipFileName()};
    QStringList databases;
    for (DatabaseKind kind : Schemas::allKinds())
        databases << Schemas::of(kind).templateFile;
    for (WheelFamily family : WheelFiles::families())
        databases << WheelFiles::fileName(family);
    for (const QString &database : databases)
        own << database << ProgramFolder::unfinishedPath(database);
    // Whole names are compared, so a name that merely contains a reserved one passes. Case is
    // ignored because on some file systems two such spellings are one file.
    return own.contains(name, Qt::CaseInsensitive);
}

struct TemplateCopy
{
    DatabaseKind kind;
    QString fileName;
};

QList<TemplateCopy> templateCopiesFor(const QString &name, Profiles::Templates templates)
{
    QList<TemplateCopy> copies{{DatabaseKind::History, name + QStringLiteral(".mdb")},
                               {DatabaseKind::Workbench, QStringLiteral("filnum.mdb")}};
    // Left out for replace, which asks for the set without the red-only workbench.
    if (templates == Profiles::Templates::All)
        copies.append({DatabaseKind::WorkbenchRedOnly, QStringLiteral("filnumR.mdb")});
    copies.append({DatabaseKind::Selections, QStringLiteral("numsave.mdb")});
    copies.append({DatabaseKind::Probability, QStringLiteral("Gailv.mdb")});
    return copies;
}

} // namespace

Profiles::Profiles()
{
    reload();
}

void Profiles::reload()
{
    const SettingsStore store = SettingsStore::profileList();
    // A missing count stands for one profile, so a fresh store lists a single default one. The
    // clamp turns a negative count into 0 and caps a large one at MaxProfiles.
    const int total = std::clamp(readNumber(store, CountKey, 1), 0, MaxProfiles);
    m_names.clear();
    m_passwords.clear();
    for (int i = 1; i <= total; ++i) {
        const QString stored = store.value(sectionOf(i), NameKey, defaultName(i));
        // Both a missing and an empty name fall back to the default, so that no listed profile is
        // nameless.
        m_names.append(stored.isEmpty() ? defaultName(i) : stored);
        m_passwords.append(store.value(sectionOf(i), PasswordKey));
    }
    // An index past the end becomes the last profile; with no profiles it is 0 or less, which
    // preselectedPosition reports as -1.
    m_lastUserIndex = std::min(readNumber(store, LastEnteredKey, 1), total);
}

QString Profiles::name(int index) const
{
    return index >= 1 && index <= count() ? m_names.at(index - 1) : QString();
}

QString Profiles::storedPassword(int index) const
{
    return index >= 1 && index <= count() ? m_passwords.at(index - 1) : QString();
}

int Profiles::preselectedPosition() const
{
    if (m_lastUserIndex < 1)
        return -1;
    // Goes by name: when two profiles share one, the first of them is preselected.
    return int(m_names.indexOf(name(m_lastUserIndex)));
}

bool Profiles::isNameTaken(const QString &candidate, int exceptIndex) const
{
    for (int i = 1; i <= count(); ++i)
        if (i != exceptIndex && m_names.at(i - 1) == candidate)
            return true;
    return false;
}

// The first failing test decides the answer. Two dots in a row are refused anywhere in the name,
// so a..b is refused too; a single dot as the whole name is caught by consistsOfDotsOnly.
Profiles::NameProblem Profiles::checkName(const QString &name)
{
    if (holdsCharacterNoFolderNameCanHold(name) || name.contains(QStringLiteral("..")) || consistsOfDotsOnly(name))
        return NameProblem::UnusableCharacters;
    // Counted in UTF-8 bytes, not characters: a common Chinese character takes three, so 80 of
    // them fill the limit. At 240 bytes the settings file name, with 5 bytes before and 4 after,
    // comes to 249 of 255.
    if (name.toUtf8().size() > MaxNameBytes)
        return NameProblem::TooLong;
    if (namesSomethingOfTheProgram(name))
        return NameProblem::ReservedFolder;
    return NameProblem::None;
}

QString Profiles::refusalMessage(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None:
        return QString();
    case NameProblem::UnusableCharacters:
        return QStringLiteral("用户名不能包含 \\ / : * ? \" < > | 等字符，也不能包含“..”或只由点组成，请换用其他的名字");
    case NameProblem::TooLong:
        return QStringLiteral("用户名太长，请换用较短的名字");
    case NameProblem::ReservedFolder:
        return QStringLiteral("该名字已被本程序自用，请换用其他的名字");
    }
    return QString();
}

QString Profiles::defaultName(int index)
{
    return QStringLiteral("新用户") + QString::number(index);
}

QString Profiles::listNotSavedMessage()
{
    return ListNotSavedMessage.arg(QDir::toNativeSeparators(SettingsStore::profileList().filePath()));
}

// Returns the new profile's index, or 0 with the reason in *problem when the caller gave one.
int Profiles::add(const QString &name, const QString &password, QString *problem)
{
    auto refused = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return 0;
    };
    if (isFull())
        return refused(ListFullMessage.arg(MaxProfiles));
    // The folder first: a listed profile must always have its files.
    if (!prepareFolder(name))
        return refused(FolderNotPreparedMessage.arg(name, QDir::toNativeSeparators(ProgramFolder::profileFolder(name))));
    QStringList names = m_names;
    QStringList passwords = m_passwords;
    names.append(name);
    passwords.append(PasswordHash::storedForm(password));
    if (!save(names, passwords, int(names.size())))
        return refused(listNotSavedMessage());
    m_names = names;
    m_passwords = passwords;
    return count();
}

bool Profiles::remove(int index)
{
    if (index < 1 || index > count())
        return false;
    const QString removed = name(index);
    QStringList names = m_names;
    QStringList passwords = m_passwords;
    names.removeAt(index - 1);
    passwords.removeAt(index - 1);
    // The profiles behind the gap move down one section: removing 2 of 4 rewrites sections 2 and 3
    // and sets the count to 3. Removing the last one writes the count alone.
    if (!save(names, passwords, index))
        return false;
    m_names = names;
    m_passwords = passwords;
    // Only once the list no longer shows the profile; and never the files of
    // a profile that is still listed under the same name.
    if (!m_names.contains(removed))
        deleteFilesOf(removed);
    return true;
}

bool Profiles::replace(int index, const QString &name, const QString &password)
{
    if (index < 1 || index > count())
        return false;
    prepareFolder(name, Templates::WithoutRedOnlyWorkbench);
    QStringList names = m_names;
    QStringList passwords = m_passwords;
    names[index - 1] = name;
    passwords[index - 1] = PasswordHash::storedForm(password);
    if (!save(names, passwords, index))
        return false;
    m_names = names;
    m_passwords = passwords;
    return true;
}

void Profiles::recordEntered(int index)
{
    SettingsStore::profileList().setValue(OptionSection, LastEnteredKey, QString::number(index));
}

bool Profiles::upgradePlainPassword(int index)
{
    const QString stored = storedPassword(index);
    // A value that is no longer plain text is left alone, so the call can be repeated at every
    // entry.
    if (!PasswordHash::isPlainText(stored))
        return false;
    // A plain value opens the profile only when typed exactly, so it is the password.
    m_passwords[index - 1] = PasswordHash::storedForm(stored);
    SettingsStore::profileList().setValue(sectionOf(index), PasswordKey, m_passwords.at(index - 1));
    return true;
}

// Gives the path of a profile folder lying directly in the program folder, or an empty string. A
// folder that does not exist yet passes, so that prepareFolder can create it.
QString Profiles::safeFolderOf(const QString &name)
{
    if (name.isEmpty() || checkName(name) != NameProblem::None)
        return QString();
    const QString root = QFileInfo(ProgramFolder::root()).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString folder = root + QLatin1Char('/') + name;
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QString();
    // The canonical path has links resolved; its parent must be the root itself, or files would be
    // written or deleted elsewhere.
    if (info.exists() && (!info.isDir() || QFileInfo(info.canonicalFilePath()).path() != root))
        return QString();
    return folder;
}

bool Profiles::prepareFolder(const QString &name, Templates templates)
{
    const QString folder = safeFolderOf(name);
    if (folder.isEmpty())
        return false;
    // mkdir also returns false for a folder that is already there, so its result is not asked; the
    // checks after it tell whether a usable folder stands there.
    QDir().mkdir(folder);
    if (safeFolderOf(name).isEmpty() || !QFileInfo(folder).isDir())
        return false;
    bool copied = true;
    // The call stands left of && so that each remaining copy is still tried after one has failed.
    for (const TemplateCopy &copy : templateCopiesFor(name, templates))
        copied = TemplateDatabases::copyIfMissing(copy.kind, folder + QLatin1Char('/') + copy.fileName) && copied;
    return copied;
}

// Removes the files directly in the folder and returns how many went; the folder itself and its
// subfolders stay. A file that cannot be removed is just not counted.
int Profiles::deleteFilesOf(const QString &name)
{
    const QString folder = safeFolderOf(name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    // Hidden and system entries are included, the latter because Qt lists links with a missing
    // target only under System.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int deleted = 0;
    for (const QFileInfo &entry : entries) {
        // A link is removed as a link and never followed; a link to a folder
        // counts as a subfolder and stays.
        const bool deletable = entry.isSymLink() ? !entry.isDir() : entry.isFile();
        if (deletable && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

int Profiles::createInteractively(QWidget *parent)
{
    // Asked here although add checks it too, so that the player is not led through the questions
    // for nothing.
    if (isFull()) {
        Dialogs::instance().message(parent, ListFullMessage.arg(MaxProfiles), QString(), Dialogs::Ok,
                                    Dialogs::Icon::Warning);
        return 0;
    }
    // With three profiles the proposal carries the number 4; the 0 exempts no profile from the
    // test for taken names.
    const auto chosen = askForName(parent, defaultName(count() + 1), 0);
    if (!chosen)
        return 0;
    QString problem;
    const int index = add(*chosen, askForPassword(parent), &problem);
    if (index == 0)
        Dialogs::instance().message(parent, problem, QString(), Dialogs::Ok, Dialogs::Icon::Warning);
    return index;
}

bool Profiles::replaceCurrent(QWidget *parent, int currentIndex, const QString &currentName)
{
    if (currentIndex < 1 || currentIndex > count())
        return false;
    // The current index is exempt from that test, so the player may keep the name and change the
    // password alone.
    const auto chosen = askForName(parent, currentName, currentIndex);
    if (!chosen)
        return false;
    if (replace(currentIndex, *chosen, askForPassword(parent)))
        return true;
    Dialogs::instance().message(parent, listNotSavedMessage(), QString(), Dialogs::Ok, Dialogs::Icon::Warning);
    return false;
}

std::optional<QString> Profiles::askForName(QWidget *parent, const QString &proposal, int exceptIndex) const
{
    Dialogs &dialogs = Dialogs::instance();
    for (;;) {
        // Cancelling and an empty answer both end the question without a name. After a refusal the
        // original proposal is offered again, not the refused text.
        const QString answer = dialogs.input(parent, NamePrompt, NameTitle, proposal).value_or(QString());
        if (answer.isEmpty())
            return std::nullopt;
        if (const NameProblem problem = checkName(answer); problem != NameProblem::None) {
            dialogs.message(parent, refusalMessage(problem), QString(), Dialogs::Ok, Dialogs::Icon::Warning);
            continue;
        }
        if (isNameTaken(answer, exceptIndex)) {
            dialogs.message(parent, NameTakenMessage);
            continue;
        }
        return answer;
    }
}

QString Profiles::askForPassword(QWidget *parent)
{
    Dialogs &dialogs = Dialogs::instance();
    for (;;) {
        // A cancelled box counts as an empty entry; two of them give an empty password, that is
        // none.
        const QString first = dialogs.input(parent, PasswordPrompt, PasswordTitle, QString(), true).value_or(QString());
        const QString second =
            dialogs.input(parent, PasswordAgainPrompt, PasswordTitle, QString(), true).value_or(QString());
        if (first == second)
            return first;
        dialogs.message(parent, PasswordsDifferMessage);
    }
}

// The count and profiles firstChanged..count, in one save of the file. A
// section past the new end stays in the file and is never read again.
bool Profiles::save(const QStringList &names, const QStringList &passwords, int firstChanged)
{
    QList<SettingsStore::Entry> entries{{OptionSection, CountKey, QString::number(names.size())}};
    // Section i holds list entry i - 1; sections before firstChanged are taken to be right in the
    // file already.
    for (int i = std::max(firstChanged, 1); i <= names.size(); ++i) {
        entries.append({sectionOf(i), NameKey, names.at(i - 1)});
        entries.append({sectionOf(i), PasswordKey, passwords.at(i - 1)});
    }
    return SettingsStore::profileList().setValues(entries);
}
