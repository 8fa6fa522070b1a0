/*
 * Reads how long each number has been out from the newest omission row and ticks the numbers on
 * one side of a bound. The row is read once into a list; filtering and ticking then work on that
 * list without the database.
 */
#include "board/OmissionPicker.h"

#include "board/BoardSelection.h"
#include "board/PickTicking.h"
#include "data/Database.h"

std::optional<QList<int>> OmissionPicker::newestOmissions(Database &history, BallColour colour)
{
    const bool red = colour == BallColour::Red;
    const int numbers = red ? BoardSelection::RedNumbers : BoardSelection::BlueNumbers;
    QStringList columns;
    for (int n = 1; n <= numbers; ++n)
        columns << QStringLiteral("[ylqs%1]").arg(n);
    // The newest draw's row is the last one stored.
    Statement newest = history.prepare(QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid DESC LIMIT 1")
                                           .arg(columns.join(QStringLiteral(", ")),
                                                red ? QStringLiteral("Ylqs") : QStringLiteral("YlqsB")));
    if (!newest.step())
        return std::nullopt;
    QList<int> omissions(numbers + 1, 0);
    // Result columns count from 0 and numbers from 1, hence the shift by one.
    for (int n = 1; n <= numbers; ++n)
        omissions[n] = newest.intAt(n - 1);
    return omissions;
}

QList<int> OmissionPicker::passing(const QList<int> &omissions, Test test, int bound, int pool)
{
    QList<int> numbers;
    for (int n = 1; n <= pool && n < omissions.size(); ++n) {
        const int omission = omissions.at(n);
        // The bound itself passes both tests. With bound 10 and omissions 12, 10 and 4 for numbers
        // 1 to 3, AtLeast gives 1 and 2, AtMost gives 2 and 3.
        if (test == Test::AtLeast ? omission >= bound : omission <= bound)
            numbers.append(n);
    }
    return numbers;
}

int OmissionPicker::tick(BoardSelection &board, BallColour colour, const std::optional<QList<int>> &omissions,
                         Test test, int bound, int pool)
{
    if (!omissions)
        return 0;
    int ticked = 0;
    for (int n : passing(*omissions, test, bound, pool)) {
        if (tickUnticked(board, colour, n))
            ++ticked;
    }
    return ticked;
}
