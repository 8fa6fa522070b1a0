#pragma once

#include "wheels/WheelCatalogue.h"
#include "wheels/WheelText.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The five wheel databases in the program folder, built from the wheel text
// shipped inside the program. A database is rebuilt when it is missing,
// unreadable, or was built from other shipped text than this program carries,
// so a new version of the program brings its new wheels along. Nothing else
// writes to these files.
class WheelDatabases
{
public:
    static void ensureInProgramFolder();
    // The quick check at start: a file whose header carries this program's
    // data version and whose size is what the header says is taken as it is;
    // any other goes through repair(). Returns false when the database could
    // not be brought up to date.
    static bool ensure(WheelFamily family);
    // The full check, for a file that failed a read: opened and every page
    // checked, rebuilt from the shipped text unless it passes.
    static bool repair(WheelFamily family);

    static QString path(WheelFamily family);

    // The wheel text shipped for `family` and the tables read from it.
    static QByteArray shippedText(WheelFamily family);
    static QList<WheelTable> shippedTables(WheelFamily family);

    // Writes the tables as the database of `family` at `path`: one table per
    // wheel with columns fig1..fig6 (fig1..fig7 for seven-red wheels), one row
    // per ticket, through a temporary file renamed into place.
    static bool build(WheelFamily family, const QList<WheelTable> &tables, const QString &path, int dataVersion);

    // A fingerprint of the shipped text, kept as the database's user version;
    // 0 when the program carries no text for `family`.
    static int shippedVersion(WheelFamily family);
    static int dataVersionOf(const QByteArray &bytes);
};
