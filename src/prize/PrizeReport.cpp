/*
 * Turns a finished prize check into a text report and saves it under a new name. write makes the
 * folder, looks for an unused name and hands PrintFiles the producer that lines returns; that
 * producer passes the report on line by line, first the check's figures, then the surviving
 * tickets read from the table. A failure to make the folder or write the file comes back as an
 * empty path, with a message if the caller gave somewhere to put it.
 */
#include "prize/PrizeReport.h"

#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

CombinationRowSource::Row ticketOf(const CombinationTable &table, qint64 row)
{
    CombinationRowSource::Row numbers{};
    // The row has a fixed size: places the ball set does not fill stay 0 and print as 00, and
    // extra numbers are dropped.
    const int figs = std::min<int>(table.ballSet().figCount(), int(numbers.size()));
    for (int fig = 1; fig <= figs; ++fig)
        numbers[size_t(fig - 1)] = table.fig(row, fig);
    return numbers;
}

} // namespace

QString PrizeReport::folderName()
{
    return QStringLiteral("duijiang");
}

QString PrizeReport::folder(const QString &profile)
{
    return ProgramFolder::profileFile(profile, folderName());
}

QString PrizeReport::fileSuffix()
{
    return QStringLiteral("兑奖.txt");
}

QString PrizeReport::fileName(const QDateTime &moment, int counter)
{
    const QString stamp = DisplayFormats::fileDate(moment.date()) + DisplayFormats::fileTime(moment.time());
    const QString second = counter > 1 ? QStringLiteral("(%1)").arg(counter) : QString();
    return stamp + second + fileSuffix();
}

QString PrizeReport::modeLine(const QString &tableName)
{
    // Names as the tables are stored: letter case counts.
    static const QList<std::pair<QString, QString>> modes = {
        {QStringLiteral("zuhe"), QStringLiteral("组号方式:复选/胆拖组合缩水")},
        {QStringLiteral("zuheRote"), QStringLiteral("组号方式:旋转矩阵组合缩水")},
        {QStringLiteral("zuheRead"), QStringLiteral("组号方式:调用文本组合缩水")},
        {QStringLiteral("zuheMoban"), QStringLiteral("组号方式:组号模版组合缩水")},
    };
    for (const auto &[table, line] : modes)
        if (table == tableName)
            return line;
    // lines leaves the mode line out for such a table, and what follows moves up one line.
    return QString();
}

QString PrizeReport::ticketText(const CombinationRowSource::Row &row)
{
    QStringList numbers;
    for (int number : row)
        numbers << twoDigits(number);
    // Seven numbers give 4 + 20 + 5 = 29 characters, so the second ticket of a line starts at a
    // fixed column.
    return QStringLiteral("    ") + numbers.join(QLatin1Char(' ')) + QStringLiteral("     ");
}

PrintFiles::FileProducer PrizeReport::lines(const Content &content)
{
    // Captures a copy, so the producer may run after the caller's content is gone; the copied
    // pointer keeps the check alive.
    return [content](const PrintFiles::LineSink &sink) {
        const PrizeFigures &figures = content.figures;
        sink(QStringLiteral("兑奖日期:") + DisplayFormats::shortDate(content.moment.date()));
        sink(QStringLiteral("兑奖时间:") + DisplayFormats::time(content.moment.time()));
        if (const QString mode = modeLine(content.tableName); !mode.isEmpty())
            sink(mode);
        sink(QStringLiteral("开奖期数:") + QString::number(content.draw.issue));
        QStringList reds;
        for (int red : content.draw.reds)
            reds << QString::number(red);
        sink(QStringLiteral("开奖结果") + reds.join(QLatin1Char(' ')) + QStringLiteral("  +  ")
             + QString::number(content.draw.blue));
        // value gives 0 for a rank that has no count, so its line is still written.
        for (qsizetype k = 0; k < figures.ranks.size(); ++k)
            sink(figures.ranks.at(k) + QStringLiteral("中出") + QString::number(figures.survivorCounts.value(k))
                 + QStringLiteral("注"));
        sink(QStringLiteral("购买") + QString::number(figures.survivors) + QStringLiteral("注"));
        sink(QStringLiteral("支出") + QString::number(figures.costTotal) + QStringLiteral("圆"));
        sink(QStringLiteral("收入") + QString::number(figures.prizeTotal) + QStringLiteral("圆"));
        sink(QStringLiteral("盈亏") + QString::number(figures.profit()) + QStringLiteral("圆"));
        sink(QStringLiteral("个人购买情况如下:"));

        const CombinationTable *table = content.check ? content.check->table().get() : nullptr;
        if (!table)
            return;
        QString pending;
        bool half = false;
        // half is true while pending holds one ticket. With five survivors, lines go out after the
        // second and fourth, and the fifth waits for the end of the walk.
        const auto add = [&](qint64 row) {
            pending += ticketText(ticketOf(*table, row));
            half = !half;
            if (!half) {
                sink(pending);
                pending.clear();
            }
        };
        if (content.byHits) {
            content.check->forEachRowByHits(PrizeList::Survivors, add);
        } else {
            // A set bit marks a row out, so clear bits are the survivors.
            const CombinationBits &out = table->unslt();
            for (qint64 row = 0; row < table->rowCount(); ++row)
                if (!out.test(row))
                    add(row);
        }
        if (half)
            sink(pending);
    };
}

QString PrizeReport::write(const QString &folder, const Content &content, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法创建盈亏报告文件夹：") + QDir::toNativeSeparators(folder);
        return QString();
    }
    QString path;
    // The moment stays fixed and only the counter changes: if the plain name and (2) exist, the
    // report takes (3).
    for (int counter = 1;; ++counter) {
        path = QDir(folder).filePath(fileName(content.moment, counter));
        if (!QFileInfo::exists(path))
            break;
    }
    QString reason;
    if (!PrintFiles::write(path, lines(content), &reason)) {
        if (error) {
            *error = QStringLiteral("无法写入盈亏报告：") + QDir::toNativeSeparators(path);
            if (!reason.isEmpty())
                *error += QLatin1Char('\n') + reason;
        }
        return QString();
    }
    return path;
}
