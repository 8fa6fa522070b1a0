#include "data/SettingsStore.h"

#include "data/ProgramFolder.h"

#include <QDir>
#include <QSettings>

namespace {
QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

SettingsStore::SettingsStore(const QString &application) : m_application(application)
{
    QDir().mkpath(ProgramFolder::settingsFolder());
    m_settings = std::make_unique<QSettings>(ProgramFolder::settingsFolder() + QLatin1Char('/') + application
                                                 + QStringLiteral(".ini"),
                                             QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore &&) noexcept = default;
SettingsStore &SettingsStore::operator=(SettingsStore &&) noexcept = default;

SettingsStore SettingsStore::profileList()
{
    return SettingsStore(QStringLiteral("Vellmor"));
}

SettingsStore SettingsStore::forProfile(const QString &profile)
{
    return SettingsStore(QStringLiteral("Tovan") + profile);
}

SettingsStore SettingsStore::fortuneTool()
{
    return SettingsStore(QStringLiteral("Marn"));
}

QString SettingsStore::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QVariant v = m_settings->value(groupKey(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(groupKey(section, key), value);
    m_settings->sync();
}

bool SettingsStore::setValues(const QList<Entry> &entries)
{
    QList<QVariant> before;
    before.reserve(entries.size());
    for (const Entry &entry : entries) {
        const QString key = groupKey(entry.section, entry.key);
        before << m_settings->value(key);
        m_settings->setValue(key, entry.value);
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    // Unsaved values stay pending in memory, and the next save of this file,
    // by anyone, would write them after all: put back what the file holds.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString key = groupKey(entries.at(i).section, entries.at(i).key);
        if (before.at(i).isValid())
            m_settings->setValue(key, before.at(i));
        else
            m_settings->remove(key);
    }
    return false;
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    return m_settings->contains(groupKey(section, key));
}

void SettingsStore::removeSection(const QString &section)
{
    m_settings->remove(section);
    m_settings->sync();
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::filePath() const
{
    return m_settings->fileName();
}
