#include "app/PrintFiles.h"

#include "app/PrintPreviewWindow.h"
#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QSaveFile>

QString PrintTarget::printFilePath() const
{
    return profileFolder + QLatin1Char('/') + PrintFiles::fileName();
}

QString PrintFiles::fileName()
{
    return QStringLiteral("Print.txt");
}

QString PrintFiles::header(qint64 nextIssue)
{
    return QStringLiteral("购买期数:") + QString::number(nextIssue);
}

QString PrintFiles::footer(const QDateTime &printedAt)
{
    return QStringLiteral("打印时间:") + DisplayFormats::dateTime(printedAt);
}

QString PrintFiles::combinationLine(const CombinationRowSource::Row &row, bool withBlue)
{
    const int numbers = withBlue ? 7 : 6;
    QString line;
    line.reserve(numbers * 3);
    for (int i = 0; i < numbers; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QString::number(row[size_t(i)]).rightJustified(2, QLatin1Char('0'));
    }
    return line;
}

QString PrintFiles::ticketItem(qint32 index, qint32 count, const QString &ticketText)
{
    const int digits = int(QString::number(count).size());
    return QLatin1Char('<') + QString::number(index).rightJustified(digits, QLatin1Char('0'))
        + QLatin1Char('>') + ticketText + QStringLiteral("  ");
}

QStringList PrintFiles::ticketLines(const QStringList &wheelTicketText, qint32 count, qint16 perLine)
{
    // The print setting accepts any whole number; fewer than one item a line
    // would never complete a line, so such a setting prints one a line.
    const qint32 itemsPerLine = perLine < 1 ? 1 : perLine;
    QStringList lines;
    QString line;
    for (qint32 i = 1; i <= count; ++i) {
        const QString ticket = i < wheelTicketText.size() ? wheelTicketText.at(i) : QString();
        line += ticketItem(i, count, ticket);
        if (i % itemsPerLine == 0 || i == count) {
            lines << line;
            line.clear();
        }
    }
    return lines;
}

PrintFiles::FileProducer PrintFiles::combinationFile(const CombinationRowSource &rows, bool withBlue,
                                                     qint64 nextIssue, const QDateTime &printedAt)
{
    return [&rows, withBlue, nextIssue, printedAt](const LineSink &sink) {
        sink(header(nextIssue));
        const qint64 rowCount = rows.rowCount();
        for (qint64 i = 0; i < rowCount; ++i)
            sink(combinationLine(rows.row(i), withBlue));
        sink(footer(printedAt));
    };
}

PrintFiles::FileProducer PrintFiles::ticketListFile(const QStringList &wheelTicketText, qint32 count,
                                                    qint16 perLine, qint64 nextIssue, const QDateTime &printedAt)
{
    return [&wheelTicketText, count, perLine, nextIssue, printedAt](const LineSink &sink) {
        sink(header(nextIssue));
        for (const QString &line : ticketLines(wheelTicketText, count, perLine))
            sink(line);
        sink(footer(printedAt));
    };
}

bool PrintFiles::write(const QString &path, const FileProducer &produce, QString *error)
{
    constexpr qsizetype FlushSize = 1 << 20;
    // A missing folder is left to the write, which fails and says so.
    if (QFileInfo::exists(QFileInfo(path).absolutePath()) && !ProgramFolder::mayWriteFile(path)) {
        if (error)
            *error = ProgramFolder::notAPlainFileMessage();
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a write cut short by a full disk is seen here and
    // not lost in the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer;
    bool written = true;
    auto flush = [&] {
        written = written && file.write(buffer) == buffer.size();
        buffer.clear();
    };
    produce([&](const QString &line) {
        buffer += line.toUtf8();
        buffer += "\r\n";
        if (buffer.size() >= FlushSize)
            flush();
    });
    flush();
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PrintFiles::Outcome PrintFiles::writeAndOpen(const QString &path, const FileProducer &produce, QWidget *parent)
{
    QString reason;
    if (!write(path, produce, &reason)) {
        QString text = QStringLiteral("无法写入打印文件：") + path;
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        Dialogs::instance().message(parent, text, QString(), Dialogs::Ok, Dialogs::Icon::Warning);
        return Outcome::NotWritten;
    }
    if (DesktopServices::openFile(path))
        return Outcome::OpenedInEditor;
    PrintPreviewWindow::showPreview(path, parent);
    return Outcome::ShownInPreview;
}

PrintFiles::Outcome printCombinationRows(qint16 perLine, bool withBlue, const CombinationRowSource &rows,
                                              const PrintTarget &target, QWidget *parent)
{
    Q_UNUSED(perLine);
    return PrintFiles::writeAndOpen(target.printFilePath(),
                                    PrintFiles::combinationFile(rows, withBlue, target.nextIssue(),
                                                                DisplayFormats::now()),
                                    parent);
}

PrintFiles::Outcome printWheelTicketList(qint16 perLine, qint32 count, const QStringList &wheelTicketText,
                                               const PrintTarget &target, QWidget *parent)
{
    return PrintFiles::writeAndOpen(target.printFilePath(),
                                    PrintFiles::ticketListFile(wheelTicketText, count, perLine,
                                                               target.nextIssue(), DisplayFormats::now()),
                                    parent);
}
