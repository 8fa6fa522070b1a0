#pragma once

#include "data/WheelFiles.h"

#include <QList>
#include <QString>

// One wheel table: tickets of `k` positions out of 1..`n`, such that every
// `x`-subset of the positions meets some ticket in at least `y` of them (中X保Y).
// A banker/drag table keeps its `bankers` at the top positions n-bankers+1..n,
// every ticket holds all of them, and the guarantee is owed only to the
// x-subsets that contain every banker.
struct WheelTableSpec
{
    WheelFamily family = WheelFamily::Basic;
    QString name;
    int n = 0;
    int k = 6;
    int x = 0;
    int y = 0;
    int bankers = 0;

    int guaranteeCode() const { return x * 10 + y; }
    int drags() const { return n - bankers; }
};

// Which tables each wheel database holds and how the menus name them.
class WheelCatalogue
{
public:
    static int positionColumns(WheelFamily family);
    // The generation and listing windows keep at most this many rows of a wheel.
    static int rowLimit(WheelFamily family);

    static QList<WheelTableSpec> tables(WheelFamily family);
    static QList<WheelTableSpec> allTables();

    static QString basicTableName(int reds);
    static QString extendedTableName(int reds, int code);
    // Super and seven-red tables: the red count as two digits, then the code.
    static QString redCountTableName(int reds, int code);
    static QString bankerDragTableName(int bankers, int drags, int code);

    // Red counts for which super and seven-red tables are shipped: wheels that
    // guarantee four hits stay small up to the whole red pool; the others grow
    // past any sensible stake beyond twenty reds.
    static constexpr int FirstRedCount = 8;
    static int lastRedCount(int code);
    static constexpr int LastBankerDragTotal = 20;
    static constexpr int MaxPosition = 38;
};
