/*
 * Turns ranges of red counts and short lists of guarantee codes into the wheel tables of each
 * family. tables() picks the builder for a family, each builder passes its numbers through spec(),
 * and allTables() joins the families in the order WheelFiles gives them. Names come from the same
 * public functions that other code can call, so a lookup by name matches only while both use them.
 * There is no stored state: each call builds its list afresh.
 */
#include "wheels/WheelCatalogue.h"

namespace {

constexpr int ExtendedCodes[] = {44, 54, 55, 64, 65, 76};
constexpr int SuperCodes[] = {54, 55, 64, 65, 74, 75, 76};
constexpr int SevenRedCodes[] = {44, 54, 64, 74, 55, 65, 75, 66, 76};
constexpr int BankerDragCodes[] = {44, 54, 55, 65};

// Splits the two-digit code into the guarantee: 65 becomes x = 6 and y = 5. Both parts must be
// single digits for this to work.
WheelTableSpec spec(WheelFamily family, const QString &name, int n, int k, int code, int bankers = 0)
{
    WheelTableSpec table;
    table.family = family;
    table.name = name;
    table.n = n;
    table.k = k;
    table.x = code / 10;
    table.y = code % 10;
    table.bankers = bankers;
    return table;
}

QList<WheelTableSpec> basicTables()
{
    QList<WheelTableSpec> tables;
    for (int reds = 8; reds <= 16; ++reds)
        tables << spec(WheelFamily::Basic, WheelCatalogue::basicTableName(reds), reds, 6, 65);
    return tables;
}

QList<WheelTableSpec> extendedTables()
{
    QList<WheelTableSpec> tables;
    // Eight and nine reds carry only these three tables; the full set of codes begins at ten.
    tables << spec(WheelFamily::Extended, WheelCatalogue::extendedTableName(8, 76), 8, 6, 76);
    tables << spec(WheelFamily::Extended, WheelCatalogue::extendedTableName(9, 55), 9, 6, 55);
    tables << spec(WheelFamily::Extended, WheelCatalogue::extendedTableName(9, 76), 9, 6, 76);
    for (int reds = 10; reds <= 18; ++reds)
        for (int code : ExtendedCodes)
            tables << spec(WheelFamily::Extended, WheelCatalogue::extendedTableName(reds, code), reds, 6, code);
    return tables;
}

// Takes the codes as pointer and count because the super and seven-red lists differ in length.
// Tables are ordered by red count first, then by the code's place in its list.
QList<WheelTableSpec> redCountTables(WheelFamily family, int k, const int *codes, int codeCount)
{
    QList<WheelTableSpec> tables;
    for (int reds = WheelCatalogue::FirstRedCount; reds <= WheelCatalogue::MaxPosition; ++reds)
        for (int i = 0; i < codeCount; ++i)
            if (reds <= WheelCatalogue::lastRedCount(codes[i]))
                tables << spec(family, WheelCatalogue::redCountTableName(reds, codes[i]), reds, k, codes[i]);
    return tables;
}

// A banker/drag guarantee means something only while the bankers alone cannot
// reach it, so there are fewer bankers than the guaranteed hits. Totals start at
// seven: six numbers are one ticket and need no wheel.
QList<WheelTableSpec> bankerDragTables()
{
    QList<WheelTableSpec> tables;
    for (int bankers = 1; bankers <= 5; ++bankers)
        for (int total = 7; total <= WheelCatalogue::LastBankerDragTotal; ++total)
            for (int code : BankerDragCodes) {
                // With code 44, four bankers would already be four hits, so that code stops at
                // three bankers, while 55 and 65 go on to four.
                if (bankers >= code % 10 || total < code / 10)
                    continue;
                tables << spec(WheelFamily::BankerDrag,
                               WheelCatalogue::bankerDragTableName(bankers, total - bankers, code),
                               total, 6, code, bankers);
            }
    return tables;
}

} // namespace

int WheelCatalogue::positionColumns(WheelFamily family)
{
    return family == WheelFamily::SevenRed ? 7 : 6;
}

int WheelCatalogue::rowLimit(WheelFamily family)
{
    // WheelChecker rejects a table with more rows than this.
    return family == WheelFamily::SevenRed ? 38911 : 128160;
}

QList<WheelTableSpec> WheelCatalogue::tables(WheelFamily family)
{
    switch (family) {
    case WheelFamily::Basic: return basicTables();
    case WheelFamily::Extended: return extendedTables();
    case WheelFamily::Super:
        return redCountTables(family, 6, SuperCodes, int(std::size(SuperCodes)));
    case WheelFamily::SevenRed:
        return redCountTables(family, 7, SevenRedCodes, int(std::size(SevenRedCodes)));
    case WheelFamily::BankerDrag: return bankerDragTables();
    }
    return {};
}

QList<WheelTableSpec> WheelCatalogue::allTables()
{
    QList<WheelTableSpec> all;
    for (WheelFamily family : WheelFiles::families())
        all << tables(family);
    return all;
}

int WheelCatalogue::lastRedCount(int code)
{
    // The last digit is the number of hits, so 44, 54, 64 and 74 run to 38 reds and the other
    // codes stop at 20.
    return code % 10 == 4 ? MaxPosition : 20;
}

QString WheelCatalogue::basicTableName(int reds)
{
    return QString::number(reds);
}

QString WheelCatalogue::extendedTableName(int reds, int code)
{
    return QStringLiteral("56") + redCountTableName(reds, code);
}

QString WheelCatalogue::redCountTableName(int reds, int code)
{
    // Padding keeps the red count two digits wide, so 8 reds with code 76 give 0876; the extended
    // name puts 56 in front, giving 560876.
    return QStringLiteral("%1%2").arg(reds, 2, 10, QLatin1Char('0')).arg(code);
}

QString WheelCatalogue::bankerDragTableName(int bankers, int drags, int code)
{
    // The total is written, not the drags, and without padding: 2 bankers, 7 drags and code 54
    // give 26954.
    return QStringLiteral("%1%2%3%4").arg(bankers).arg(6).arg(bankers + drags).arg(code);
}
