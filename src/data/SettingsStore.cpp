#include "data/SettingsStore.h"

#include "data/ProgramFolder.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

namespace {

QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

bool isPlainKeyCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
           || c == u'-';
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QByteArray hex(uint value, int width)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

// A section or key name as the INI reader of QSettings reads it back: plain
// characters as they are, a slash as a backslash, anything else %XX or %UXXXX.
QByteArray escapedName(const QString &name)
{
    QByteArray out;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (isPlainKeyCharacter(c))
            out += char(c);
        else if (c == u'/')
            out += '\\';
        else if (c < 0x100)
            out += '%' + hex(c, 2);
        else
            out += "%U" + hex(c, 4);
    }
    return out;
}

// A value as QSettings writes one: quoted where commas, semicolons, equal
// signs or blanks at either end would change its reading, with quotes,
// backslashes and control characters escaped. Text (`asText`) goes out as
// UTF-8; the Latin-1 form of a typed value escapes every byte above 0x7E.
QByteArray escapedValue(const QString &value, bool asText)
{
    QByteArray out;
    QString plain;
    bool needsQuotes = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    bool escapeNextHexDigit = false;
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        needsQuotes = needsQuotes || c == u',' || c == u';' || c == u'=';
        const bool control = c < 0x20 || c == 0x7F || (!asText && c > 0x7E);
        // After a \x escape the reader would take a following hex digit as
        // part of it.
        if (control || c == u'"' || c == u'\\' || (escapeNextHexDigit && isHexDigit(c))) {
            out += plain.toUtf8();
            plain.clear();
            if (c == u'"' || c == u'\\') {
                out += '\\';
                out += char(c);
                escapeNextHexDigit = false;
            } else {
                out += "\\x" + hex(c, 2);
                escapeNextHexDigit = true;
            }
            continue;
        }
        escapeNextHexDigit = false;
        plain += ch;
    }
    out += plain.toUtf8();
    return needsQuotes ? '"' + out + '"' : out;
}

// Typed values keep their type as QSettings writes it ("@ByteArray(...)",
// "@Variant(...)"), so that whatever another writer stored in the file reads
// back as it was; a text starting with "@" gets a second one.
QByteArray renderedValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return escapedValue(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text, true);
    }
    case QMetaType::QStringList: {
        QByteArrayList items;
        for (const QString &item : value.toStringList())
            items << renderedValue(item);
        return items.join(", ");
    }
    case QMetaType::UnknownType:
        return "@Invalid()";
    case QMetaType::QByteArray:
        return escapedValue(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray())
                                + QLatin1Char(')'),
                            false);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return escapedValue(value.toString(), true);
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return escapedValue(QStringLiteral("@Variant(") + QString::fromLatin1(bytes) + QLatin1Char(')'), false);
    }
    }
}

// The whole file, one section per group; keys outside any group go to
// [General], as QSettings keeps them.
QByteArray iniText(const QMap<QString, QVariant> &values)
{
    QMap<QString, QList<QPair<QString, QVariant>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        sections[section].append({slash < 0 ? it.key() : it.key().mid(slash + 1), it.value()});
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + escapedName(it.key()) + "]\n";
        for (const auto &[key, value] : it.value())
            text += escapedName(key) + '=' + renderedValue(value) + '\n';
    }
    return text;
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
    setValues({{section, key, value}});
}

bool SettingsStore::setValues(const QList<Entry> &entries)
{
    // What the file holds now, whoever wrote it last.
    m_settings->sync();
    QMap<QString, QVariant> values;
    for (const QString &key : m_settings->allKeys())
        values.insert(key, m_settings->value(key));
    for (const Entry &entry : entries)
        values.insert(groupKey(entry.section, entry.key), entry.value);
    return writeWhole(values);
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    return m_settings->contains(groupKey(section, key));
}

void SettingsStore::removeSection(const QString &section)
{
    m_settings->sync();
    QMap<QString, QVariant> values;
    const QString prefix = section + QLatin1Char('/');
    for (const QString &key : m_settings->allKeys()) {
        if (!key.startsWith(prefix))
            values.insert(key, m_settings->value(key));
    }
    writeWhole(values);
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::filePath() const
{
    return m_settings->fileName();
}

// QSettings saves through a temporary file too, but takes a write cut short
// by a full disk for a whole one and puts the shortened file in place. Here
// every byte is checked before the old file is replaced.
bool SettingsStore::writeWhole(const QMap<QString, QVariant> &values)
{
    const QString path = filePath();
    const QFileInfo before(path);
    const QDateTime modifiedBefore = before.exists() ? before.lastModified() : QDateTime();
    // The profile list holds the password hashes, and a profile's settings
    // are the player's own: no settings file is for other users to read.
    if (!ProgramFolder::writeWholeFile(path, iniText(values), nullptr, true))
        return false;
    // QSettings notices a changed file by its size and time; a file of the
    // same size written in the same millisecond would pass for the old one.
    const QFileInfo after(path);
    if (modifiedBefore.isValid() && after.size() == before.size() && after.lastModified() == modifiedBefore) {
        QFile written(path);
        if (written.open(QIODevice::ReadWrite))
            written.setFileTime(modifiedBefore.addMSecs(1), QFileDevice::FileModificationTime);
    }
    m_settings->sync();
    return true;
}
