#pragma once

#include "wheels/WheelCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// One wheel table with its tickets; bit p-1 of a ticket is position p.
struct WheelTable
{
    WheelTableSpec spec;
    std::vector<uint64_t> tickets;
};

// The shipped wheel text: per table a header line
//     table 561065 n=10 k=6 x=6 y=5 bankers=0 rows=14
// followed by one ticket a line, its positions ascending and separated by blanks.
// Lines starting with '#' are comments.
class WheelText
{
public:
    static QByteArray write(const QList<WheelTable> &tables, const QString &comment = {});
    // Reads the tables of one database file; on a malformed text returns false
    // and says where in `error`.
    static bool read(const QByteArray &text, WheelFamily family, QList<WheelTable> &tables, QString *error);

    static QList<int> positionsOf(uint64_t ticket);
};
