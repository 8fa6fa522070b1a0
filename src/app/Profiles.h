#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The user profiles: the list kept in the settings store "Vellmor" and the
// profile folders inside the program folder. Profiles are numbered 1..count()
// without gaps; list position p shows profile p + 1. Every change is written to
// the store at once, in ONE save of the file: a crash leaves the old list or
// the new one, never a profile counted without its name or a name with the
// password of the profile that was there before. A profile name is also a
// folder name, so nothing here ever creates or deletes anything outside the
// program folder's own profile folders.
class Profiles
{
public:
    static constexpr int MaxProfiles = 1023;

    enum class NameProblem { None, UnusableCharacters, TooLong, ReservedFolder };
    enum class Templates { All, WithoutRedOnlyWorkbench };

    Profiles();
    void reload();

    int count() const { return int(m_names.size()); }
    QString name(int index) const;
    QString storedPassword(int index) const;
    QStringList names() const { return m_names; }
    // The profile entered last, never above count().
    int lastUserIndex() const { return m_lastUserIndex; }
    // The list position to select at start, -1 for none.
    int preselectedPosition() const;
    bool isFull() const { return count() >= MaxProfiles; }
    // Exact comparison: names that differ in letter case are different names.
    bool isNameTaken(const QString &name, int exceptIndex = 0) const;

    static NameProblem checkName(const QString &name);
    static QString refusalMessage(NameProblem problem);
    static QString defaultName(int index);

    // Creates the profile's folder, copies the templates into it and then
    // appends the profile to the list. Returns its index; 0, with the reason
    // in *problem, when the list is full, the folder cannot be prepared or the
    // list cannot be saved (the list is unchanged then).
    int add(const QString &name, const QString &password, QString *problem = nullptr);
    // Moves the later profiles down by one and, once that list is saved,
    // deletes the files directly in the profile's folder (unless another
    // profile of the same name is still listed). Its settings application
    // stays. False, with nothing changed, when the list cannot be saved.
    bool remove(int index);
    // Puts a new profile into position `index`; the number of profiles stays.
    // False, with nothing changed in the list, when it cannot be saved.
    bool replace(int index, const QString &name, const QString &password);
    void recordEntered(int index);
    // Replaces a password kept in plain text by its hash; false when there was none.
    bool upgradePlainPassword(int index);

    // Creates the profile folder when missing and copies the templates that are
    // missing in it. False when the folder is not usable (no file is written
    // then) or a template could not be copied into it.
    static bool prepareFolder(const QString &name, Templates templates = Templates::All);

    // The message when the profile list could not be saved.
    static QString listNotSavedMessage();
    // Deletes the regular files lying directly in the profile folder (links as
    // links); returns how many were deleted.
    static int deleteFilesOf(const QString &name);
    // The profile folder when it is (or can become) a real folder directly inside
    // the program folder; empty otherwise.
    static QString safeFolderOf(const QString &name);

    // The create command: asks for the name and the password through Dialogs.
    // Returns the new profile's index, 0 when nothing was created.
    int createInteractively(QWidget *parent);
    // The main window's "用户名设置(&N)": puts a new profile into the position of
    // the profile in use. True when something was saved.
    bool replaceCurrent(QWidget *parent, int currentIndex, const QString &currentName);

private:
    std::optional<QString> askForName(QWidget *parent, const QString &proposal, int exceptIndex) const;
    static QString askForPassword(QWidget *parent);
    static bool save(const QStringList &names, const QStringList &passwords, int firstChanged);

    QStringList m_names;       // profile i at i - 1
    QStringList m_passwords;   // stored form, parallel to m_names
    int m_lastUserIndex = 1;
};
