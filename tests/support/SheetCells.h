#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// The cells of the first sheet of an .xlsx file, read back through the
// system's unzip: "A1" → its text or number as written, inline or shared.
namespace SheetCells {

inline QByteArray member(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

inline QMap<QString, QString> read(const QString &path)
{
    QStringList shared;
    const QString strings = QString::fromUtf8(member(path, QStringLiteral("xl/sharedStrings.xml")));
    static const QRegularExpression item(QStringLiteral("<si>.*?<t[^>]*>(.*?)</t>.*?</si>"));
    for (auto it = item.globalMatch(strings); it.hasNext();)
        shared << it.next().captured(1);
    QMap<QString, QString> cells;
    const QString sheet = QString::fromUtf8(member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>"));
    static const QRegularExpression text(QStringLiteral("<t[^>]*>(.*?)</t>"));
    static const QRegularExpression value(QStringLiteral("<v>(.*?)</v>"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString body = match.captured(3);
        if (match.captured(2).contains(QStringLiteral("t=\"s\"")))
            cells.insert(match.captured(1), shared.value(value.match(body).captured(1).toInt()));
        else if (const QRegularExpressionMatch t = text.match(body); t.hasMatch())
            cells.insert(match.captured(1), t.captured(1));
        else
            cells.insert(match.captured(1), value.match(body).captured(1));
    }
    return cells;
}

// "A", "B", … "AG" for columns 0, 1, … 32.
inline QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// The header row, left to right, up to the first empty cell.
inline QStringList header(const QMap<QString, QString> &cells)
{
    QStringList titles;
    for (int c = 0; cells.contains(columnName(c) + QStringLiteral("1")); ++c)
        titles << cells.value(columnName(c) + QStringLiteral("1"));
    return titles;
}

} // namespace SheetCells
