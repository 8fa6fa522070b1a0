#include "workbench/TicketListScanner.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace {

using Numbers = std::array<int, CombinationBallSet::MaxFigs>;

constexpr qint64 BlockSize = 1 << 20;

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Takes a text a character at a time, in pieces of any size, and keeps the
// tickets of its lines: no line is ever held whole, so a line of a megabyte
// or a file without a line end costs no more than any other. A number starts
// in column p when p and p + 1 hold digits and p + 2 does not (or the line
// ends there); the numbers are taken in column order.
class TicketCollector
{
public:
    TicketCollector(int startColumn, CombinationBallSet ballSet, qint64 maxTickets)
        : m_startColumn(startColumn), m_wanted(ballSet.figCount()),
          m_ballSet(ballSet), m_maxTickets(maxTickets)
    {
    }

    // False once the text is refused: what follows need not be read.
    bool feed(QStringView text)
    {
        for (QChar unit : text) {
            if (!m_refusal.isEmpty())
                return false;
            takeUnit(unit.unicode());
        }
        return m_refusal.isEmpty();
    }

    // The text ended: a last line without a line end is a line too.
    void finish()
    {
        flushSurrogate();
        if (m_column > 0)
            endLine();
    }

    // The first `wanted` numbers of a text of one line, without its end.
    int numbersOfOneLine(QStringView line, int wanted, Numbers &numbers)
    {
        m_wanted = std::clamp(wanted, 0, CombinationBallSet::MaxFigs);
        for (QChar unit : line)
            takeUnit(unit.unicode());
        flushSurrogate();
        endOfLineNumber();
        // Fewer characters from the start column than numbers wanted: no
        // ticket can start there, and no number is taken.
        if (m_column - m_startColumn + 1 < m_wanted)
            return 0;
        numbers = m_numbers;
        return m_found;
    }

    CombinationGeneration result() const
    {
        if (!m_refusal.isEmpty())
            return CombinationGeneration::refused(m_ballSet, m_refusal);
        CombinationGeneration list;
        list.table = std::make_shared<CombinationTable>(m_ballSet);
        list.table->allocateRows(qint64(m_tickets.size()));
        std::copy(m_tickets.begin(), m_tickets.end(), list.table->ballsForWrite());
        return list;
    }

private:
    void takeUnit(char16_t unit)
    {
        // Columns count characters: one outside the basic plane is one
        // column, though two UTF-16 units, which a piece may split.
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            if (QChar::isLowSurrogate(unit)) {
                takeCharacter(QChar::surrogateToUcs4(high, unit));
                return;
            }
            takeCharacter(high);
        }
        if (QChar::isHighSurrogate(unit)) {
            m_highSurrogate = unit;
            return;
        }
        takeCharacter(unit);
    }

    void flushSurrogate()
    {
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            takeCharacter(high);
        }
    }

    void takeCharacter(char32_t c)
    {
        if (c == U'\n' && m_afterCr) {
            m_afterCr = false;
            return;
        }
        m_afterCr = c == U'\r';
        if (c == U'\r' || c == U'\n') {
            endLine();
            return;
        }
        ++m_column;
        if (m_headLength < qsizetype(m_head.size()))
            m_head[size_t(m_headLength++)] = c;
        if (m_column - 2 >= m_startColumn && isDigit(m_before) && isDigit(m_last) && !isDigit(c))
            takeNumber();
        m_before = m_last;
        m_last = c;
    }

    // Two digits that end the line make a number.
    void endOfLineNumber()
    {
        if (m_column >= 2 && m_column - 1 >= m_startColumn && isDigit(m_before) && isDigit(m_last))
            takeNumber();
    }

    void takeNumber()
    {
        if (m_found < m_wanted)
            m_numbers[size_t(m_found++)] = int(m_before - U'0') * 10 + int(m_last - U'0');
    }

    void endLine()
    {
        endOfLineNumber();
        ++m_lineNumber;
        if (m_found == m_wanted)
            keepTicket();
        m_column = 0;
        m_before = m_last = 0;
        m_found = 0;
        m_headLength = 0;
    }

    void keepTicket()
    {
        for (int fig = 1; fig <= m_wanted; ++fig) {
            const bool blue = fig == m_ballSet.blueFig();
            if (m_numbers[size_t(fig - 1)] > (blue ? CombinationGeneration::MaxBlues : CombinationGeneration::MaxReds)) {
                m_refusal = TicketListScanner::outOfRangeMessage(
                    m_lineNumber, QString::fromUcs4(m_head.data(), m_headLength));
                return;
            }
        }
        if (qint64(m_tickets.size()) >= m_maxTickets) {
            m_refusal = TicketListScanner::tooManyMessage(m_maxTickets);
            return;
        }
        m_tickets.push_back(PackedTicket::pack(m_numbers.data(), m_wanted));
    }

    const int m_startColumn;
    int m_wanted;
    const CombinationBallSet m_ballSet;
    const qint64 m_maxTickets;

    qint64 m_lineNumber = 0;
    qint64 m_column = 0;      // characters of the line so far
    char32_t m_before = 0;    // the character in column m_column - 1
    char32_t m_last = 0;      // the character in column m_column
    char16_t m_highSurrogate = 0;
    bool m_afterCr = false;
    int m_found = 0;
    Numbers m_numbers{};
    // The start of the line, for a message.
    std::array<char32_t, TicketListScanner::ShownLineLength> m_head{};
    qsizetype m_headLength = 0;
    std::vector<uint64_t> m_tickets;
    QString m_refusal;
};

enum class Pass { Read, NotUtf8, Cancelled, Unreadable };

Pass readWith(QFile &file, QStringDecoder &decoder, bool mustBeValid, TicketCollector &collector,
              TicketListScanner::ReadControl *control)
{
    if (!file.seek(0))
        return Pass::Unreadable;
    qint64 done = 0;
    for (;;) {
        if (control && control->cancelRequested.load())
            return Pass::Cancelled;
        const QByteArray block = file.read(BlockSize);
        if (block.isEmpty())
            break;
        const QString text = decoder.decode(block);
        if (mustBeValid && decoder.hasError())
            return Pass::NotUtf8;
        done += block.size();
        if (control)
            control->bytesRead.store(done);
        if (!collector.feed(text))
            return Pass::Read;
    }
    if (file.error() != QFileDevice::NoError)
        return Pass::Unreadable;
    collector.finish();
    return Pass::Read;
}

// A byte-order mark names UTF-16 (as a "Unicode" text of Windows' Notepad is
// saved); anything else is UTF-8 when it is valid UTF-8 throughout.
std::optional<QStringConverter::Encoding> utf16Of(QFile &file)
{
    const QByteArray head = file.peek(2);
    if (head == QByteArrayLiteral("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (head == QByteArrayLiteral("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

CombinationGeneration readFile(QFile &file, const QString &path, int startColumn, CombinationBallSet ballSet,
                               TicketListScanner::ReadControl *control)
{
    auto attempt = [&](QStringDecoder decoder, bool mustBeValid) -> std::optional<CombinationGeneration> {
        TicketCollector collector(startColumn, ballSet, TicketListScanner::MaxTickets);
        switch (readWith(file, decoder, mustBeValid, collector, control)) {
        case Pass::Read:
            return collector.result();
        case Pass::Cancelled:
            return CombinationGeneration{};   // no list: the caller sees the cancel
        case Pass::Unreadable:
            return CombinationGeneration::refused(ballSet, TicketListScanner::unreadableMessage(path));
        case Pass::NotUtf8:
            break;
        }
        return std::nullopt;
    };
    if (const auto utf16 = utf16Of(file))
        return *attempt(QStringDecoder(*utf16), false);
    if (std::optional<CombinationGeneration> list = attempt(QStringDecoder(QStringConverter::Utf8), true))
        return *list;
    QStringDecoder gb18030("GB18030");
    if (!gb18030.isValid())
        return *attempt(QStringDecoder(QStringConverter::Utf8), false);
    return *attempt(std::move(gb18030), false);
}

} // namespace

QList<int> TicketListScanner::scanLine(QStringView line, int startColumn, int wanted)
{
    Numbers numbers{};
    TicketCollector collector(startColumn, CombinationBallSet::fullTicket(), MaxTickets);
    const int found = collector.numbersOfOneLine(line, wanted, numbers);
    return QList<int>(numbers.begin(), numbers.begin() + found);
}

CombinationGeneration TicketListScanner::scan(QStringView text, int startColumn, CombinationBallSet ballSet,
                                              qint64 maxTickets)
{
    TicketCollector collector(startColumn, ballSet, maxTickets);
    if (collector.feed(text))
        collector.finish();
    return collector.result();
}

CombinationGeneration TicketListScanner::read(const QString &path, int startColumn, CombinationBallSet ballSet,
                                              ReadControl *control)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return CombinationGeneration::refused(ballSet, unreadableMessage(path));
    // Whatever the file holds, a list longer than the largest table would be
    // refused in the end; a file this large is refused before it is read.
    if (file.size() > MaxFileBytes)
        return CombinationGeneration::refused(ballSet, tooLargeMessage(path, file.size()));
    try {
        return readFile(file, path, startColumn, ballSet, control);
    } catch (const std::bad_alloc &) {
        return CombinationGeneration::refused(ballSet, outOfMemoryMessage(path));
    }
}

QString TicketListScanner::outOfRangeMessage(qint64 lineNumber, QStringView line)
{
    return QStringLiteral("第%1行的号码超出范围（红球最大为%2，蓝球最大为%3），整个文本没有读入：\n%4")
        .arg(lineNumber)
        .arg(CombinationGeneration::MaxReds)
        .arg(CombinationGeneration::MaxBlues)
        .arg(line.left(ShownLineLength).toString());
}

QString TicketListScanner::tooManyMessage(qint64 maxTickets)
{
    return QStringLiteral("文本中的组号超过%1注，整个文本没有读入。").arg(maxTickets);
}

QString TicketListScanner::unreadableMessage(const QString &path)
{
    return QStringLiteral("无法读取文件：%1").arg(QDir::toNativeSeparators(path));
}

QString TicketListScanner::tooLargeMessage(const QString &path, qint64 bytes)
{
    return QStringLiteral("文件“%1”有%2字节，超过最多%3注组号的文本所能有的%4字节，整个文本没有读入。")
        .arg(QDir::toNativeSeparators(path))
        .arg(bytes)
        .arg(MaxTickets)
        .arg(MaxFileBytes);
}

QString TicketListScanner::outOfMemoryMessage(const QString &path)
{
    return QStringLiteral("内存不足，无法读入文件“%1”中的组号，原有的组号没有改变。").arg(QDir::toNativeSeparators(path));
}

QString TicketListScanner::noTicketMessage(const QString &path, int startColumn, CombinationBallSet ballSet)
{
    return QStringLiteral("文件“%1”中没有找到组号（每行从第%2个字符起要有%3个两位数的号码），原有的组号没有改变。")
        .arg(QDir::toNativeSeparators(path))
        .arg(startColumn)
        .arg(ballSet.figCount());
}
