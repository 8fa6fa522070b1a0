#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

// The tickets a wheel gives for the player's numbers, as the seven-red wheel
// listing shows them, and the texts of the wheel menus' items.
//
// A wheel row holds 1-based positions: position p stands for numbers(p - 1),
// the p-th smallest chosen red (or, for banker/drag wheels, the p-th of the
// drag numbers followed by the bankers).
class WheelTickets
{
public:
    // What a compound ticket of seven reds costs: its seven bets at 2 yuan.
    static constexpr int SevenRedTicketCost = 14;

    // An empty text when every position of the first `columns` of every row
    // lies within 1..available; otherwise why the wheel cannot be used. A
    // wheel for more numbers than were chosen would otherwise fill its tickets
    // with numbers left over from an earlier choice.
    static QString positionProblem(const QList<QList<int>> &rows, int columns, int available);
    // The same over `rows` rows of any shape: positionAt(r, k) is position k
    // of row r. A caller that maps positions through a table of `limit`
    // slots refuses positions from `limit` up as well.
    static QString positionProblem(qsizetype rows, int columns, int available,
                                   const std::function<int(qsizetype row, int column)> &positionAt,
                                   int limit = std::numeric_limits<int>::max());

    // The listing of a seven-red wheel; `blues` empty for the red-only listing.
    WheelTickets(const QList<QList<int>> &rows, const QList<int> &numbers, const QList<int> &blues);

    bool withBlue() const { return !m_blues.isEmpty(); }
    qint32 wheelRowCount() const { return qint32(m_ticketText.size()) - 1; }
    // Wheel rows times ticked blues (the rows alone red-only); wide enough for
    // every wheel row with every blue.
    qint64 ticketCount() const;
    // Ticket t (1-based): the wheel row's text, then a blank and the blue.
    QString ticket(qint64 t) const;

    // WheelTicketText: entry i (1..rows) is wheel row i as " 03 05 09 11 14 17 22";
    // entry 0 is empty.
    const QStringList &wheelTicketText() const { return m_ticketText; }

    // Five tickets a grid row, at least one row; column 0 is the row's number.
    static constexpr int TicketsPerGridRow = 5;
    qint64 gridRowCount() const;
    QString gridCell(qint64 row, int column) const;

    // The yuan the tickets cost, and Label6's text ("504圆").
    qint64 cost() const;
    QString costText() const;

    // One ticket's text: each number as a blank and two digits.
    static QString ticketText(const QList<int> &positions, const QList<int> &numbers);
    static QString twoDigits(int number);

    // ---- the captions of the wheel menus' items --------------------------------
    // Bets a wheel yields: its rows times the ticked blues, its rows with none.
    static qint64 bets(qint64 rows, int blueCount);
    // "2胆8拖 中4保4共计60注(&U)"
    static QString bankerDragCaption(int bankers, int drags, const QString &guarantee, qint64 rows, int blueCount,
                                     const QString &accessKey);
    // "12选 中5保4共计30注(&F)"
    static QString superCaption(int reds, const QString &guarantee, qint64 rows, int blueCount,
                                const QString &accessKey);
    // "3蓝球,红球12选 中4保4共计57注,合计 798 元(&U)", or "红球12选 …" with no blue.
    static QString sevenRedCaption(int reds, const QString &guarantee, qint64 rows, int blueCount,
                                   const QString &accessKey);
    // "中5保4" for the code 54.
    static QString guarantee(int code);

private:
    QStringList m_ticketText;
    QList<int> m_blues;
};
