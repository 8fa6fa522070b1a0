#include "wheels/WheelTickets.h"

#include <algorithm>

QString WheelTickets::positionProblem(qsizetype rows, int columns, int available,
                                     const std::function<int(qsizetype row, int column)> &positionAt, int limit)
{
    for (qsizetype r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            const int position = positionAt(r, k);
            if (position < 1 || position > available || position >= limit)
                return QStringLiteral("旋转矩阵第%1注的第%2个位置为%3，超出所选的%4个号码。请重新选择号码或旋转矩阵。")
                    .arg(r + 1)
                    .arg(k + 1)
                    .arg(position)
                    .arg(available);
        }
    }
    return {};
}

QString WheelTickets::positionProblem(const QList<QList<int>> &rows, int columns, int available)
{
    return positionProblem(rows.size(), columns, available, [&rows](qsizetype r, int k) {
        const QList<int> &row = rows.at(r);
        return k < row.size() ? row.at(k) : 0;
    });
}

WheelTickets::WheelTickets(const QList<QList<int>> &rows, const QList<int> &numbers, const QList<int> &blues)
    : m_blues(blues)
{
    m_ticketText.reserve(rows.size() + 1);
    m_ticketText.append(QString());
    for (const QList<int> &row : rows)
        m_ticketText.append(ticketText(row, numbers));
}

QString WheelTickets::twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString WheelTickets::ticketText(const QList<int> &positions, const QList<int> &numbers)
{
    QString text;
    for (int position : positions) {
        const int number = position >= 1 && position <= numbers.size() ? numbers.at(position - 1) : 0;
        text += QLatin1Char(' ') + twoDigits(number);
    }
    return text;
}

qint64 WheelTickets::ticketCount() const
{
    return qint64(wheelRowCount()) * std::max<qint64>(1, m_blues.size());
}

QString WheelTickets::ticket(qint64 t) const
{
    if (t < 1 || t > ticketCount())
        return {};
    if (!withBlue())
        return m_ticketText.at(qsizetype(t));
    const qint64 blues = m_blues.size();
    const qint64 row = (t - 1) / blues + 1;
    const int blue = m_blues.at(qsizetype((t - 1) % blues));
    return m_ticketText.at(qsizetype(row)) + QLatin1Char(' ') + twoDigits(blue);
}

qint64 WheelTickets::gridRowCount() const
{
    return std::max<qint64>(1, (ticketCount() - 1) / TicketsPerGridRow + 1);
}

QString WheelTickets::gridCell(qint64 row, int column) const
{
    if (column == 0)
        return QString::number(row + 1);
    return ticket(row * TicketsPerGridRow + column);
}

qint64 WheelTickets::cost() const
{
    return ticketCount() * SevenRedTicketCost;
}

QString WheelTickets::costText() const
{
    return QString::number(cost()) + QStringLiteral("圆");
}

qint64 WheelTickets::bets(qint64 rows, int blueCount)
{
    return blueCount > 0 ? rows * blueCount : rows;
}

QString WheelTickets::guarantee(int code)
{
    return QStringLiteral("中%1保%2").arg(code / 10).arg(code % 10);
}

QString WheelTickets::bankerDragCaption(int bankers, int drags, const QString &guarantee, qint64 rows,
                                        int blueCount, const QString &accessKey)
{
    return QStringLiteral("%1胆%2拖 %3共计%4注%5")
        .arg(bankers)
        .arg(drags)
        .arg(guarantee)
        .arg(bets(rows, blueCount))
        .arg(accessKey);
}

QString WheelTickets::superCaption(int reds, const QString &guarantee, qint64 rows, int blueCount,
                                   const QString &accessKey)
{
    return QStringLiteral("%1选 %2共计%3注%4").arg(reds).arg(guarantee).arg(bets(rows, blueCount)).arg(accessKey);
}

QString WheelTickets::sevenRedCaption(int reds, const QString &guarantee, qint64 rows, int blueCount,
                                      const QString &accessKey)
{
    const qint64 tickets = bets(rows, blueCount);
    const QString lead = blueCount > 0 ? QStringLiteral("%1蓝球,红球").arg(blueCount) : QStringLiteral("红球");
    return lead + QStringLiteral("%1选 %2共计%3注,合计 %4 元%5")
                      .arg(reds)
                      .arg(guarantee)
                      .arg(tickets)
                      .arg(tickets * SevenRedTicketCost)
                      .arg(accessKey);
}
