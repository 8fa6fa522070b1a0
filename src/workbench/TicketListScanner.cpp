#include "workbench/TicketListScanner.h"

#include "app/GuideFiles.h"

#include <QDir>
#include <QFile>
#include <array>
#include <vector>

namespace {

using Numbers = std::array<int, CombinationBallSet::MaxFigs>;

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// `at(p)` is the character in column p (from 1) of a line of `length` characters.
template <typename At>
int scanColumns(qsizetype length, const At &at, int startColumn, int wanted, Numbers &numbers)
{
    int found = 0;
    if (startColumn < 1 || length - startColumn + 1 < wanted)
        return 0;
    for (qsizetype p = startColumn; p < length && found < wanted; ++p) {
        if (!isDigit(at(p)) || !isDigit(at(p + 1)) || (p + 2 <= length && isDigit(at(p + 2))))
            continue;
        numbers[size_t(found++)] = int(at(p) - U'0') * 10 + int(at(p + 1) - U'0');
    }
    return found;
}

// Columns count characters: a character outside the basic plane is one
// column, though two UTF-16 units.
int scanNumbers(QStringView line, int startColumn, int wanted, Numbers &numbers)
{
    bool surrogates = false;
    for (QChar c : line)
        if (c.isSurrogate()) {
            surrogates = true;
            break;
        }
    if (!surrogates)
        return scanColumns(line.size(), [&line](qsizetype p) { return char32_t(line[p - 1].unicode()); },
                           startColumn, wanted, numbers);
    const QList<uint> characters = line.toUcs4();
    return scanColumns(characters.size(), [&characters](qsizetype p) { return char32_t(characters[p - 1]); },
                       startColumn, wanted, numbers);
}

} // namespace

QList<int> TicketListScanner::scanLine(QStringView line, int startColumn, int wanted)
{
    Numbers numbers{};
    const int found = scanNumbers(line, startColumn, std::min(wanted, CombinationBallSet::MaxFigs), numbers);
    return QList<int>(numbers.begin(), numbers.begin() + found);
}

CombinationGeneration TicketListScanner::scan(QStringView text, int startColumn, CombinationBallSet ballSet,
                                              qint64 maxTickets)
{
    const int wanted = ballSet.figCount();
    std::vector<uint64_t> tickets;
    QString refusal;
    qint64 lineNumber = 0;
    GuideFiles::forEachLine(text, [&](QStringView line) {
        ++lineNumber;
        if (!refusal.isEmpty())
            return;
        Numbers numbers{};
        if (scanNumbers(line, startColumn, wanted, numbers) != wanted)
            return;
        for (int fig = 1; fig <= wanted; ++fig) {
            const bool blue = fig == ballSet.blueFig();
            if (numbers[size_t(fig - 1)] > (blue ? CombinationGeneration::MaxBlues : CombinationGeneration::MaxReds)) {
                refusal = outOfRangeMessage(lineNumber, line);
                return;
            }
        }
        if (qint64(tickets.size()) >= maxTickets) {
            refusal = tooManyMessage(maxTickets);
            return;
        }
        tickets.push_back(PackedTicket::pack(numbers.data(), wanted));
    });
    if (!refusal.isEmpty())
        return CombinationGeneration::refused(ballSet, refusal);

    CombinationGeneration list;
    list.table = std::make_shared<CombinationTable>(ballSet);
    list.table->allocateRows(qint64(tickets.size()));
    std::copy(tickets.begin(), tickets.end(), list.table->ballsForWrite());
    return list;
}

CombinationGeneration TicketListScanner::read(const QString &path, int startColumn, CombinationBallSet ballSet)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return CombinationGeneration::refused(ballSet, unreadableMessage(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return CombinationGeneration::refused(ballSet, unreadableMessage(path));
    return scan(GuideFiles::decodeText(bytes), startColumn, ballSet);
}

QString TicketListScanner::outOfRangeMessage(qint64 lineNumber, QStringView line)
{
    return QStringLiteral("第%1行的号码超出范围（红球最大为%2，蓝球最大为%3），整个文本没有读入：\n%4")
        .arg(lineNumber)
        .arg(CombinationGeneration::MaxReds)
        .arg(CombinationGeneration::MaxBlues)
        .arg(line.toString());
}

QString TicketListScanner::tooManyMessage(qint64 maxTickets)
{
    return QStringLiteral("文本中的组号超过%1注，整个文本没有读入。").arg(maxTickets);
}

QString TicketListScanner::unreadableMessage(const QString &path)
{
    return QStringLiteral("无法读取文件：%1").arg(QDir::toNativeSeparators(path));
}
