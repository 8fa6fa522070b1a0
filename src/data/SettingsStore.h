#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The per-user settings store: an application name, sections and keys, kept as
// one INI file per application under the program folder's settings/ folder.
// Application names are the system's own: "Vellmor" (profile list),
// "Tovan" + profile name (a profile's settings) and "Marn" (fortune tool).
class SettingsStore
{
public:
    explicit SettingsStore(const QString &application);
    ~SettingsStore();

    static SettingsStore profileList();                        // "Vellmor"
    static SettingsStore forProfile(const QString &profile);   // "Tovan" + name
    static SettingsStore fortuneTool();                        // "Marn"

    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };

    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // Writes all entries in one save of the file (a temporary file renamed into
    // place once every byte is written), so that a crash or a full disk leaves
    // every entry old or every entry new. False when the file could not be
    // written; the file and the store are as they were then.
    bool setValues(const QList<Entry> &entries);
    bool contains(const QString &section, const QString &key) const;
    void removeSection(const QString &section);
    void sync();

    QString application() const { return m_application; }
    QString filePath() const;

    SettingsStore(SettingsStore &&) noexcept;
    SettingsStore &operator=(SettingsStore &&) noexcept;

private:
    bool writeWhole(const QMap<QString, QVariant> &values);

    QString m_application;
    std::unique_ptr<QSettings> m_settings;
};
