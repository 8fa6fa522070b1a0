/*
 * Tests the wheel tables from their names to the databases built from them. The catalogue says
 * which tables exist, the shipped text supplies their tickets, and WheelChecker judges both those
 * and what WheelGenerator produces. The database tests work in a TestHome, so the paths they ask
 * for lie in a temporary folder; they damage a file there and compare what is read afterwards with
 * the shipped tickets. In a spec, n is the count of positions, k the positions per ticket, and x
 * and y the hits and the guarantee.
 */
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "main/ProgramSetup.h"
#include "support/ChildProcess.h"
#include "support/TestHome.h"
#include "wheels/WheelBounds.h"
#include "wheels/WheelCatalogue.h"
#include "wheels/WheelChecker.h"
#include "wheels/WheelDatabase.h"
#include "wheels/WheelDatabases.h"
#include "wheels/WheelGenerator.h"
#include "wheels/WheelText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QtConcurrent>

// Lets QtTest keep a WheelFamily in a data column and fetch it again.
Q_DECLARE_METATYPE(WheelFamily)

namespace {

// A ticket is a bit mask in which bit p-1 stands for position p, so 0b10011111 becomes 1 2 3 4 5
// 8. The order of the tickets is kept, which the comparisons with database rows rely on.
QList<QList<int>> rowsOf(const std::vector<uint64_t> &tickets)
{
    QList<QList<int>> rows;
    for (uint64_t ticket : tickets)
        rows << WheelText::positionsOf(ticket);
    return rows;
}

// The lowest position missing from the row: 1 2 3 5 9 10 gives 4. Used to put a drag in a banker's
// place without making a duplicate.
int firstDragNotIn(const QList<int> &row)
{
    int drag = 1;
    while (row.contains(drag))
        ++drag;
    return drag;
}

WheelTable shippedTable(WheelFamily family, const QString &name)
{
    for (const WheelTable &table : WheelDatabases::shippedTables(family))
        if (table.spec.name == name)
            return table;
    // An unknown name gives a table without tickets, so a caller has to check for that before it
    // takes a last row.
    return {};
}

// Overwrites the second half of a database file with garbage: the header,
// its version and the table list stay readable, the tickets there do not.
void spoilSecondHalf(const QString &path)
{
    QFile file(path);
    // A failed QVERIFY here leaves only this helper. The test is marked as failed, but its caller
    // goes on.
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // Above 8192 bytes the second half starts at byte 4096 or later, well behind the 100-byte
    // SQLite header.
    QVERIFY(size > 8192);
    QVERIFY(file.seek(size / 2));
    // The length is size - size / 2 so that an odd size is covered too: of 8193 bytes the last
    // 4097 are overwritten and the file keeps its length.
    QVERIFY(file.write(QByteArray(int(size - size / 2), '\xA5')) == size - size / 2);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a test has to rule out empty bytes before it
    // compares two results.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWheels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableNamesFollowTheMenus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The name is made of the banker count, a 6, bankers plus drags, and the guarantee: 2, 6,
        // 2 + 8 = 10, 44. The total is not padded here, so one banker with seven drags gives 16844
        // with a single 8.
        QTest::newRow("two bankers, eight drags") << WheelCatalogue::bankerDragTableName(2, 8, 44) << "261044";
        QTest::newRow("one banker, seven drags") << WheelCatalogue::bankerDragTableName(1, 7, 44) << "16844";
        // Here the count of reds is padded to two digits, unlike in the banker/drag and basic
        // names.
        QTest::newRow("super, nine reds") << WheelCatalogue::redCountTableName(9, 54) << "0954";
        QTest::newRow("seven-red, twelve reds") << WheelCatalogue::redCountTableName(12, 44) << "1244";
        QTest::newRow("extended, ten reds") << WheelCatalogue::extendedTableName(10, 65) << "561065";
        QTest::newRow("extended, eight reds") << WheelCatalogue::extendedTableName(8, 76) << "560876";
        QTest::newRow("basic, nine reds") << WheelCatalogue::basicTableName(9) << "9";
    }

    void tableNamesFollowTheMenus()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    void catalogueHoldsEveryTableAMenuNames()
    {
        QCOMPARE(WheelCatalogue::tables(WheelFamily::Basic).size(), 9);
        QCOMPARE(WheelCatalogue::tables(WheelFamily::Extended).size(), 57);
        // Collected as a set, because this test asks only whether a name is there; the order is
        // compared in everyShippedTableIsSound().
        QSet<QString> superNames;
        for (const WheelTableSpec &spec : WheelCatalogue::tables(WheelFamily::Super))
            superNames << spec.name;
        for (const char *name : {"0954", "0955", "0964", "0965", "0974", "0975", "0976", "2076", "3874"})
            QVERIFY2(superNames.contains(name), name);
        QSet<QString> bankerNames;
        for (const WheelTableSpec &spec : WheelCatalogue::tables(WheelFamily::BankerDrag)) {
            bankerNames << spec.name;
            // A guarantee that the bankers meet by themselves would need no wheel. 462065 stays
            // in, as 4 bankers are fewer than 5; 461054 does not, as 4 is not below 4.
            QVERIFY(spec.bankers < spec.y);
        }
        for (const char *name : {"261044", "261054", "261055", "261065", "16844", "462065"})
            QVERIFY2(bankerNames.contains(name), name);
        // Four bankers already hold four hits, so a four-hit guarantee is no wheel.
        QVERIFY(!bankerNames.contains("461044"));
        QVERIFY(!bankerNames.contains("461054"));
    }

    void schonheimBoundMatchesKnownValues_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("bound");
        // The bound rounds up at each level from the inside out: 8/2 gives 4, 9/3 x 4 = 12, 10/4 x
        // 12 = 30, 11/5 x 30 = 66 and 12/6 x 66 = 132.
        QTest::newRow("C(12,6,5)") << 12 << 6 << 5 << 132;
        // Here the rounding matters: 9/2 gives 5, 10/3 x 5 gives 17, 11/4 x 17 gives 47, 12/5 x 47
        // gives 113 and 13/6 x 113 gives 245. Rounding only once at the end would give less.
        QTest::newRow("C(13,6,5)") << 13 << 6 << 5 << 245;
        QTest::newRow("C(20,6,5)") << 20 << 6 << 5 << 2624;
        QTest::newRow("C(9,3,2)") << 9 << 3 << 2 << 12;
    }

    void schonheimBoundMatchesKnownValues()
    {
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(int, t);
        QFETCH(int, bound);
        QCOMPARE(int(WheelBounds::schonheim(n, k, t)), bound);
    }

    // The shipped text holds exactly the catalogue's tables, and every one of
    // them is proved right by brute force.
    void everyShippedTableIsSound_data()
    {
        QTest::addColumn<WheelFamily>("family");
        for (WheelFamily family : WheelFiles::families())
            QTest::newRow(qPrintable(WheelFiles::databaseName(family))) << family;
    }

    void everyShippedTableIsSound()
    {
        QFETCH(WheelFamily, family);
        QString error;
        QList<WheelTable> tables;
        // Nothing below makes sense without parsed tables, so a read error ends the test here with
        // the reader's own message.
        QVERIFY2(WheelText::read(WheelDatabases::shippedText(family), family, tables, &error), qPrintable(error));
        QStringList shipped;
        for (const WheelTable &table : tables)
            shipped << table.spec.name;
        QStringList expected;
        for (const WheelTableSpec &spec : WheelCatalogue::tables(family))
            expected << spec.name;
        // Compares the order as well as the names. The loop below depends on it, since it pairs
        // both lists by index.
        QCOMPARE(shipped, expected);

        for (int i = 0; i < tables.size(); ++i) {
            const WheelTableSpec &spec = WheelCatalogue::tables(family).at(i);
            const WheelTableSpec &read = tables[i].spec;
            QCOMPARE(read.n, spec.n);
            QCOMPARE(read.k, spec.k);
            QCOMPARE(read.guaranteeCode(), spec.guaranteeCode());
            QCOMPARE(read.bankers, spec.bankers);
        }
        // Runs on pool threads, so it only returns the complaint. The QVERIFY2 calls are made
        // afterwards on the test's own thread, because a failing one has to return from the test
        // function.
        auto problemOf = [](const WheelTable &table) { return WheelChecker::check(table.spec, table.tickets); };
        const QList<QString> problems = QtConcurrent::blockingMapped<QList<QString>>(tables, problemOf);
        for (const QString &problem : problems)
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // 561055 is a covering of the 5-subsets of ten positions by 50 tickets, the
    // least possible; each ticket is needed.
    void checkerRejectsATightTableMissingAnyTicket()
    {
        const WheelTable table = shippedTable(WheelFamily::Extended, "561055");
        QCOMPARE(int(table.tickets.size()), 50);
        QVERIFY(WheelChecker::check(table.spec, table.tickets).isEmpty());
        for (size_t i = 0; i < table.tickets.size(); ++i) {
            // A fresh copy for each round, so that exactly one ticket is missing and 49 remain.
            std::vector<uint64_t> fewer = table.tickets;
            fewer.erase(fewer.begin() + long(i));
            const QString problem = WheelChecker::check(table.spec, fewer);
            QVERIFY2(problem.contains("no ticket meets"), qPrintable(QString::number(i)));
        }
    }

    void checkerRejectsMalformedTables_data()
    {
        QTest::addColumn<WheelFamily>("family");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("complaint");
        // The third column is a keyword for the damage done in the test function, the fourth a
        // part of the complaint that this damage must bring.
        QTest::newRow("position above n") << WheelFamily::Extended << "561065" << "above" << "outside 1..10";
        QTest::newRow("position 0") << WheelFamily::Extended << "561065" << "zero" << "outside 1..10";
        QTest::newRow("position twice") << WheelFamily::SevenRed << "1244" << "twice" << "twice";
        QTest::newRow("short row") << WheelFamily::Super << "1254" << "short" << "positions, not 6";
        QTest::newRow("banker missing") << WheelFamily::BankerDrag << "261044" << "banker" << "lacks the banker";
        QTest::newRow("empty table") << WheelFamily::Basic << "12" << "empty" << "no rows";
        QTest::newRow("too many rows") << WheelFamily::SevenRed << "1244" << "flood" << "more than 38911";
    }

    void checkerRejectsMalformedTables()
    {
        QFETCH(WheelFamily, family);
        QFETCH(QString, table);
        QFETCH(QString, damage);
        QFETCH(QString, complaint);
        const WheelTable shipped = shippedTable(family, table);
        QVERIFY(!shipped.tickets.empty());
        QList<QList<int>> rows = rowsOf(shipped.tickets);
        // The undamaged rows have to pass first; otherwise the complaint below could come from
        // something else than the damage.
        QVERIFY(WheelChecker::check(shipped.spec, rows).isEmpty());
        // Refers into rows, which is known to hold at least one. The branches that clear or extend
        // the list must not use it afterwards, as it may dangle.
        QList<int> &row = rows.last();
        // Each branch breaks one rule. For ten positions "above" writes 11. "banker" replaces the
        // last position, where a banker stands because bankers have the highest numbers. "flood"
        // repeats the first row until the list is one longer than the limit.
        if (damage == "above")
            row.last() = shipped.spec.n + 1;
        else if (damage == "zero")
            row.first() = 0;
        else if (damage == "twice")
            row[1] = row[0];
        else if (damage == "short")
            row.removeLast();
        else if (damage == "banker")
            row.last() = firstDragNotIn(row);
        else if (damage == "empty")
            rows.clear();
        else if (damage == "flood")
            while (rows.size() <= WheelCatalogue::rowLimit(family))
                rows << rows.first();
        const QString problem = WheelChecker::check(shipped.spec, rows);
        QVERIFY2(problem.contains(complaint), qPrintable(problem));
    }

    void checkerRejectsAMissingBankerEvenWhenTheGuaranteeHolds()
    {
        // With 2 bankers of 8 numbers, 中4保4 asks each banker pair plus two of the
        // six drags to lie in a ticket. All 6-subsets of 1..8 cover it, but rows
        // without both bankers are not banker/drag tickets.
        WheelTableSpec spec;
        // With n = 8 and 2 bankers, the bankers are positions 7 and 8 and the drags 1 to 6.
        spec.family = WheelFamily::BankerDrag;
        spec.name = "2844";
        spec.n = 8;
        spec.k = 6;
        spec.x = 4;
        spec.y = 4;
        spec.bankers = 2;
        QList<QList<int>> rows;
        // The one row without bankers, and the one the checker has to object to.
        rows << QList<int> {1, 2, 3, 4, 5, 6};
        // The first three groups already hold all 15 pairs of the six drags: 1234 and 1256 cover
        // those with 1 or 2, 3456 the rest. The guarantee is therefore met, and only the missing
        // bankers can cause the complaint.
        for (const QList<int> &drags : {QList<int> {1, 2, 3, 4}, {1, 2, 5, 6}, {3, 4, 5, 6}, {1, 3, 5, 2}})
            rows << (drags + QList<int> {7, 8});
        QVERIFY(WheelChecker::check(spec, rows).contains("lacks the banker"));
    }

    void databasesAreBuiltInTheProgramFolder()
    {
        // Has to exist before a path is asked for, because it redirects the program folder to a
        // temporary one.
        TestHome home;
        QElapsedTimer timer;
        timer.start();
        WheelDatabases::ensureInProgramFolder();
        qInfo("wheel databases built in %lld ms", qint64(timer.elapsed()));
        for (WheelFamily family : WheelFiles::families()) {
            QVERIFY(QFile::exists(home.file(WheelFiles::fileName(family))));
            WheelDatabase db(family);
            QVERIFY(db.isOpen());
            for (const WheelTable &table : WheelDatabases::shippedTables(family)) {
                // Checked against the shipped tables rather than the catalogue, so that the row
                // counts can be compared as well.
                QVERIFY2(db.hasTable(table.spec.name), qPrintable(table.spec.name));
                QCOMPARE(db.rowCount(table.spec.name), int(table.tickets.size()));
            }
        }
        // Spelled out with their exact capitals, which matter on a case-sensitive file system.
        QVERIFY(QFile::exists(home.file("xuanzhuanF7.mdb")));
        QVERIFY(QFile::exists(home.file("Xuanzhuanjb.mdb")));
    }

    void aFileSizeLimitFailsTheBuildAndKeepsTheOldDatabase()
    {
        TestHome home;
        // The database of an older program: to be rebuilt at start.
        const QString path = WheelDatabases::path(WheelFamily::Extended);
        // Built without tables, so that a later rebuild is bound to change the bytes.
        QVERIFY(WheelDatabases::build(WheelFamily::Extended, {}, path, 1));
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());

        // A start under `ulimit -f` of 64 KiB, the signal left as the program sets it.
        const int outcome = ChildProcess::run(
            [] {
                // Must come before the first large write. By default the signal for passing the
                // file size limit ends the process; when it is ignored, the write fails with an
                // error that the build can report.
                ignoreFileSizeLimitSignal();
                prepareProgramFolder();
                // Turned round on purpose: a failed build gives 0, the outcome the test expects,
                // and a build that got through under the limit gives 1.
                return WheelDatabases::ensure(WheelFamily::Extended) ? 1 : 0;
            },
            64 * 1024, ChildProcess::FileSizeSignal::AsWorkLeavesIt);
        QCOMPARE(outcome, 0);   // the build failed, and said so; the child was not killed
        QCOMPARE(bytesOf(path), before);
        // The failed build must also clear away its partly written file, not just spare the old
        // one.
        QVERIFY(!QFile::exists(ProgramFolder::unfinishedPath(path)));

        // Without the limit the next start builds it.
        QVERIFY(WheelDatabases::ensure(WheelFamily::Extended));
        QVERIFY(bytesOf(path) != before);
    }

    void databaseRowsAreTheShippedTicketsInOrder_data()
    {
        QTest::addColumn<WheelFamily>("family");
        QTest::addColumn<QString>("table");
        QTest::newRow("basic 8") << WheelFamily::Basic << "8";
        QTest::newRow("extended 561065") << WheelFamily::Extended << "561065";
        QTest::newRow("seven-red 1244") << WheelFamily::SevenRed << "1244";
        QTest::newRow("banker/drag 261044") << WheelFamily::BankerDrag << "261044";
    }

    void databaseRowsAreTheShippedTicketsInOrder()
    {
        QFETCH(WheelFamily, family);
        QFETCH(QString, table);
        TestHome home;
        QVERIFY(WheelDatabases::ensure(family));
        WheelDatabase db(family);
        // Compared as a list, so both the order of the rows and the positions within them have to
        // match the shipped text.
        const QList<QList<int>> rows = db.rows(table);
        const WheelTable shipped = shippedTable(family, table);
        QCOMPARE(rows, rowsOf(shipped.tickets));
        QVERIFY(WheelChecker::check(shipped.spec, rows).isEmpty());
        // Opened directly, past WheelDatabase, to see the column names as they are stored: fig1,
        // fig2 and so on, up to the family's number of positions.
        Database raw(WheelDatabases::path(family), Database::Mode::ReadOnly);
        QStringList columns;
        for (int i = 1; i <= WheelCatalogue::positionColumns(family); ++i)
            columns << QStringLiteral("fig%1").arg(i);
        QCOMPARE(raw.columnNames(table), columns);
    }

    void missingTablesAndDatabasesReadAsMissing()
    {
        TestHome home;
        // Opened before ensure() has built anything, so the file is not there yet.
        WheelDatabase absent(WheelFamily::Super);
        QVERIFY(!absent.isOpen());
        // -1 stands for a missing table or database, which keeps it apart from a table that has 0
        // rows.
        QCOMPARE(absent.rowCount("0954"), -1);
        QVERIFY(absent.rows("0954").isEmpty());
        QVERIFY(WheelDatabases::ensure(WheelFamily::Super));
        WheelDatabase db(WheelFamily::Super);
        QVERIFY(db.hasTable("0954"));
        QVERIFY(!db.hasTable("2155"));
        QCOMPARE(db.rowCount("2155"), -1);
        QVERIFY(db.rows("0977").isEmpty());
        // The whole text has to be taken as a table name that does not exist. The next line shows
        // that the table inside it was not dropped.
        QVERIFY(!db.hasTable("0954; DROP TABLE \"0954\""));
        QVERIFY(db.hasTable("0954"));
    }

    void aStaleOrBrokenDatabaseIsRebuilt_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("built from other wheel data") << "version";
        // The header and its version intact, a page of tickets spoiled: the
        // start takes it as current, the first read that fails repairs it.
        QTest::newRow("a damaged page") << "page";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("an unfinished build left beside it") << "unfinished";
    }

    void aStaleOrBrokenDatabaseIsRebuilt()
    {
        QFETCH(QString, damage);
        TestHome home;
        const QString path = WheelDatabases::path(WheelFamily::Basic);
        // Starts from a complete database, so that the damage applied below is the only thing
        // wrong with it.
        QVERIFY(WheelDatabases::ensure(WheelFamily::Basic));
        if (damage == "deleted") {
            QVERIFY(QFile::remove(path));
        } else if (damage == "garbage") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("this is not a wheel database");
        } else if (damage == "page") {
            spoilSecondHalf(path);
        } else if (damage == "truncated") {
            QFile file(path);
            // Cuts the file in half; the header stays, but pages it counts on are gone.
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == "unfinished") {
            // The database itself stays whole here; only a leftover of an interrupted build lies
            // next to it.
            QFile file(path + ".new");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("cut off");
        } else {
            Database db(path, Database::Mode::ReadWrite);
            // Emptying a table makes the rebuild visible: if the file were kept, table 12 would
            // count 0 rows below. The changed version is what ensure() has to notice.
            db.exec("DELETE FROM \"12\"");
            db.setUserVersion(7);
        }
        QVERIFY(WheelDatabases::ensure(WheelFamily::Basic));
        // Opened by family and not by path. In the damaged page case ensure() accepts the intact
        // header, so the repair has to come from the reads through this object.
        WheelDatabase db(WheelFamily::Basic);
        QCOMPARE(db.rowCount("12"), int(shippedTable(WheelFamily::Basic, "12").tickets.size()));
        for (const WheelTable &table : WheelDatabases::shippedTables(WheelFamily::Basic)) {
            QCOMPARE(db.rows(table.spec.name), rowsOf(table.tickets));
            // A repair made on the way must not leave an error behind once the rows have been
            // read.
            QVERIFY2(db.error().isEmpty(), qPrintable(db.error()));
        }
        // Holds for all kinds of damage: a leftover is cleared away, and a finished build leaves
        // none.
        QVERIFY(!QFile::exists(path + ".new"));
    }

    void theStartReadsOnlyTheHeaderOfACurrentDatabase()
    {
        TestHome home;
        const QString path = WheelDatabases::path(WheelFamily::Basic);
        QVERIFY(WheelDatabases::ensure(WheelFamily::Basic));
        // A damaged page behind an intact header is not looked for at start.
        spoilSecondHalf(path);
        QByteArray spoiled;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Read in a block of its own, so the file is closed again before ensure() looks at it.
            spoiled = file.readAll();
        }
        QVERIFY(WheelDatabases::ensure(WheelFamily::Basic));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Equal bytes show that ensure() reported success without rebuilding, although half of the
        // file is spoiled.
        QCOMPARE(file.readAll(), spoiled);
        // The full check finds it and puts the shipped wheels back.
        QVERIFY(WheelDatabases::repair(WheelFamily::Basic));
        // Opened by path, which reads the file as it lies, so correct rows here are the work of
        // repair() and not of the reading.
        WheelDatabase db(WheelFamily::Basic, path);
        for (const WheelTable &table : WheelDatabases::shippedTables(WheelFamily::Basic))
            QCOMPARE(db.rows(table.spec.name), rowsOf(table.tickets));
    }

    void aTableThatCannotBeReadIsReported()
    {
        TestHome home;
        const QString path = WheelDatabases::path(WheelFamily::Basic);
        QVERIFY(WheelDatabases::ensure(WheelFamily::Basic));
        spoilSecondHalf(path);
        // Read as it lies, without any check or repair: a table is read whole,
        // or it is reported, never handed on as an empty wheel.
        int reported = 0;
        for (const WheelTable &table : WheelDatabases::shippedTables(WheelFamily::Basic)) {
            // A new object for each table, so that an error from one table cannot be taken for an
            // error of the next.
            WheelDatabase db(WheelFamily::Basic, path);
            const QList<QList<int>> rows = db.rows(table.spec.name);
            if (db.error().isEmpty()) {
                // Tables that lie in the first half of the file may still be readable; they then
                // have to be complete.
                QCOMPARE(rows, rowsOf(table.tickets));
                continue;
            }
            // No partial result: rows read before the damaged page must not be handed out.
            QVERIFY(rows.isEmpty());
            QVERIFY2(db.error().contains(QDir::toNativeSeparators(path)), qPrintable(db.error()));
            ++reported;
        }
        // Without this the test would also pass if the damage had touched no table at all.
        QVERIFY(reported > 0);
    }

    void aCurrentDatabaseIsLeftAlone()
    {
        TestHome home;
        const QString path = WheelDatabases::path(WheelFamily::Extended);
        QVERIFY(WheelDatabases::ensure(WheelFamily::Extended));
        {
            Database db(path, Database::Mode::ReadWrite);
            // A table that no build creates. It survives only if ensure() leaves the file alone,
            // since a rebuild would drop it.
            db.exec("CREATE TABLE marker(v INTEGER)");
        }
        QVERIFY(WheelDatabases::ensure(WheelFamily::Extended));
        Database db(path, Database::Mode::ReadOnly);
        // The block above has closed the writing connection by now, so this sees the file as
        // ensure() left it.
        QVERIFY(db.tableExists("marker"));
    }

    void generationIsDeterministicAndSound_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The same problem as table 561055, so no sound result can have fewer than 50 tickets.
        QTest::newRow("10 numbers, 中5保5") << 10 << 6 << 5 << 5;
        QTest::newRow("12 numbers, 中6保5") << 12 << 6 << 6 << 5;
        QTest::newRow("11 numbers, 中7保6, seven-red") << 11 << 7 << 7 << 6;
    }

    void generationIsDeterministicAndSound()
    {
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(int, x);
        QFETCH(int, y);
        WheelSearchLimits limits;
        // Work is limited by effort and not by time, and the seed is fixed; with a time limit two
        // runs could stop at different points.
        limits.effort = 5;
        limits.seed = 42;
        const WheelProblem problem {n, k, x, y};
        const WheelSearchResult first = WheelGenerator::generate(problem, limits);
        const WheelSearchResult second = WheelGenerator::generate(problem, limits);
        QVERIFY(!first.tickets.empty());
        QVERIFY(first.tickets == second.tickets);
        // The search may improve on its greedy start but must not return more tickets than that
        // had.
        QVERIFY(int(first.tickets.size()) <= first.greedyCount);
        // A count below the proven lower bound would mean that the wheel or the bound is wrong,
        // even if the checker were satisfied.
        QVERIFY(first.tickets.size() >= WheelBounds::lower(n, k, x, y));

        WheelTableSpec spec;
        // The checker needs a family to go with the ticket size: rows of seven go with SevenRed,
        // rows of six with Super.
        spec.family = k == 7 ? WheelFamily::SevenRed : WheelFamily::Super;
        spec.name = "generated";
        spec.n = n;
        spec.k = k;
        spec.x = x;
        spec.y = y;
        const QString wrong = WheelChecker::check(spec, first.tickets);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void improvementKeepsTheGuaranteeAndNeverGrows_data()
    {
        QTest::addColumn<int>("symmetry");
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("cycles");
        // The symmetry is passed as an int, so the enum needs no metatype of its own; the test
        // function casts it back.
        QTest::newRow("tickets alone") << int(WheelSymmetry::None) << 0 << 1;
        QTest::newRow("rotations") << int(WheelSymmetry::Rotations) << 0 << 1;
        QTest::newRow("rotations with a fixed point") << int(WheelSymmetry::RotationsWithFixedPoint) << 0 << 1;
        // Two cycles of five take in 10 of the 11 positions and leave one outside.
        QTest::newRow("two cycles of five") << int(WheelSymmetry::Cycles) << 5 << 2;
    }

    void improvementKeepsTheGuaranteeAndNeverGrows()
    {
        QFETCH(int, symmetry);
        QFETCH(int, cycleLength);
        QFETCH(int, cycles);
        // A deliberately poor start: the greedy wheel with no annealing.
        const WheelProblem problem {11, 6, 4, 4};
        WheelSearchLimits greedyOnly;
        greedyOnly.maxSteps = 0;
        const std::vector<uint64_t> start = WheelGenerator::generate(problem, greedyOnly).tickets;
        QVERIFY(!start.empty());

        WheelImprovementLimits limits;
        // Limited by time, so the number of tickets reached depends on the machine. The checks
        // below therefore use bounds and soundness, not a fixed count.
        limits.seconds = 0.5;
        limits.symmetry = WheelSymmetry(symmetry);
        limits.cycleLength = cycleLength;
        limits.cycles = cycles;
        // Starts at the size of the given wheel. If no smaller one is found, the callback does not
        // run and the final comparison still has to hold.
        size_t reported = start.size();
        bool eachReportSmaller = true;
        limits.onSmaller = [&](const std::vector<uint64_t> &tickets) {
            // Joined with the earlier value, so one report that is not strictly smaller keeps the
            // flag false to the end.
            eachReportSmaller = eachReportSmaller && tickets.size() < reported;
            reported = tickets.size();
        };
        const std::vector<uint64_t> improved = WheelGenerator::improve(problem, start, limits);
        QVERIFY(improved.size() <= start.size());
        QVERIFY(eachReportSmaller);
        // The wheel returned has to be as small as the last one reported, so a caller that saves
        // each report ends up with the same size.
        QCOMPARE(improved.size(), reported);
        QVERIFY(improved.size() >= WheelBounds::lower(problem.n, problem.k, problem.x, problem.y));
        WheelTableSpec spec;
        spec.family = WheelFamily::Super;
        spec.name = "improved";
        spec.n = problem.n;
        spec.k = problem.k;
        spec.x = problem.x;
        spec.y = problem.y;
        const QString wrong = WheelChecker::check(spec, improved);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void wheelTextRoundTrips()
    {
        WheelTable table;
        table.spec.family = WheelFamily::BankerDrag;
        table.spec.name = "16844";
        table.spec.n = 8;
        table.spec.k = 6;
        table.spec.x = 4;
        table.spec.y = 4;
        table.spec.bankers = 1;
        // Written from bit 0 upwards these are 1 2 3 4 5 8 and 1 4 5 6 7 8; the banker, position
        // 8, is in both.
        table.tickets = {0b10011111, 0b11111001};
        const QByteArray text = WheelText::write({table}, "comment line");
        // Compared byte by byte, so a change to the spacing, the field order or the final line
        // break shows up here. The row count is taken from the tickets.
        QCOMPARE(text, QByteArray("# comment line\ntable 16844 n=8 k=6 x=4 y=4 bankers=1 rows=2\n"
                                  "1 2 3 4 5 8\n1 4 5 6 7 8\n"));
        QList<WheelTable> read;
        QString error;
        QVERIFY(WheelText::read(text, WheelFamily::BankerDrag, read, &error));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].spec.name, table.spec.name);
        QCOMPARE(read[0].spec.bankers, 1);
        QVERIFY(read[0].tickets == table.tickets);

        // The header announces 2 rows and only 1 follows, so a text that was cut off is refused
        // rather than read as a smaller wheel.
        QVERIFY(!WheelText::read("table 1 n=8 k=6 x=4 y=4 bankers=0 rows=2\n1 2 3 4 5 6\n", WheelFamily::Basic, read,
                                 &error));
        QVERIFY(error.contains("fewer rows"));
        QVERIFY(!WheelText::read("table 1 n=8 k=6 x=4 y=4 bankers=0 rows=1\n1 2 2 4 5 6\n", WheelFamily::Basic, read,
                                 &error));
        QVERIFY(error.contains("line 2"));
    }
};

// Creates a core application without a GUI, so the tests also run where there is no display.
QTEST_GUILESS_MAIN(TestWheels)
#include "TestWheels.moc"
