/*
 * Round-trip and failure tests for the store that keeps lottery combination tables in SQLite
 * files. The usual path is: generate a table, hand it to a CombinationStore with replace, work on
 * it through the returned lease, commit steps, then flush, which returns the list of write
 * failures. A new store on the same folder, or CombinationFile directly, then reads the result
 * back for comparison. The failure tests get in the way of a write or alter the stored bytes, and
 * check both the message and what is left on disk. Files are closed by ending a scope before
 * another reader or a raw SQL edit touches them.
 */
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include "data/Database.h"
#include "workbench/BankerGenerator.h"
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationFile.h"
#include "workbench/CombinationStore.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/WheelMapper.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Key that ties the steps built here to the callbacks registered in initTestCase. A step carries
// only this name, so both places must use the same string.
const QString ZoneRenderer = QStringLiteral("test-zone2");

// Counts the reds of a ticket that lie in 12 to 22, both ends included. Position 7, the blue, is
// left out. A ticket 4 8 16 20 25 33 gives 2, for 16 and 20.
int zone2Count(const CombinationTable &table, qint64 row)
{
    int count = 0;
    for (int fig = 1; fig <= 6; ++fig)
        count += table.fig(row, fig) > 11 && table.fig(row, fig) <= 22;
    return count;
}

// Tells whether the step strikes out the row. In keep mode the rows outside low..high are struck,
// otherwise those inside. With bounds 1~3 and a count of 2, a keep step spares the row and an
// exclude step strikes it.
bool zone2Misses(const ReasonStep &step, const CombinationTable &table, qint64 row)
{
    const int value = zone2Count(table, row);
    // Both bounds are inclusive and come from the step itself, so a step read back from a file
    // gives the same verdict only if its extra values were stored too.
    const bool inside = value >= step.extra.value(QStringLiteral("low")).toInt()
        && value <= step.extra.value(QStringLiteral("high")).toInt();
    return step.keepMode ? !inside : inside;
}

// Builds a step whose bounds exist twice: as text for display and as numbers in extra, which
// zone2Misses reads. The two must agree, or the reason shown would not match the rows struck out.
ReasonStep zone2Step(ReasonStep::Kind kind, int low, int high)
{
    ReasonStep step;
    step.kind = kind;
    step.renderer = ZoneRenderer;
    step.caption = QStringLiteral("12~22区间");
    step.boundsText = QStringLiteral("%1~%2").arg(low).arg(high);
    step.extra = {{QStringLiteral("low"), low}, {QStringLiteral("high"), high}};
    return step;
}

// Builds the full multi-pick of consecutive reds from firstRed and blues from 1. The row count is
// C(reds, 6) times blues, which the tests use as a fingerprint: 8 reds and 2 blues give 28 * 2 =
// 56 rows, 9 and 2 give 168, 12 and 3 give 2772.
std::shared_ptr<CombinationTable> multiPick(int reds, int blues, int firstRed = 1)
{
    QList<int> pool, blueList;
    for (int r = 0; r < reds; ++r)
        pool << firstRed + r;
    for (int b = 1; b <= blues; ++b)
        blueList << b;
    return MultiPickGenerator::generate(CombinationBallSet::fullTicket(), pool, blueList).table;
}

// A working session's worth of steps, each committed like a window does.
void takeSteps(CombinationLease &lease)
{
    // A failing QVERIFY here returns from this helper only. The calling test runs on with the
    // failure recorded.
    CombinationTable &table = lease.table();
    // The same step object decides the misses and is logged by markOut, so the logged reason fits
    // the marks.
    const ReasonStep filter = zone2Step(ReasonStep::Kind::Replace, 1, 3);
    CombinationBits misses(table.rowCount());
    int32_t *canshu = table.writableCanshu().data();
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        canshu[row] = zone2Count(table, row);
        misses.set(row, zone2Misses(filter, table, row));
    }
    // The undo point has to come before markOut, while the marks still show the state before this
    // step.
    CombinationCommands::saveUndoPoint(table);
    CombinationCommands::markOut(table, misses, filter);
    QVERIFY(lease.commitStep());

    // The second step fills the other integer columns without touching the marks, so their storage
    // is covered as well. Only every fifth row gets values: row 5 has Errnum 2, JSqihao 2013006
    // and SKnum 4.
    table.writableErrnum().fill(0);
    table.writableReasons().modifyDerived(zone2Step(ReasonStep::Kind::Append, 0, 1));
    for (qint64 row = 0; row < table.rowCount(); row += 5) {
        table.writableErrnum().set(row, 2);
        table.writableJSqihao().set(row, 2013001 + int(row));
        table.writableSKnum().set(row, 4);
    }
    QVERIFY(lease.commitStep());

    // The remaining steps are committed one at a time, so the stored version and reason log must
    // reflect a chain of small writes and not one final state. The manual delete hits the middle
    // row, 4504 of 9009 in the largest multi-pick used with this helper.
    CombinationCommands::invertAll(table);
    QVERIFY(lease.commitStep());
    CombinationCommands::invertLastStep(table);
    QVERIFY(lease.commitStep());
    CombinationCommands::toggleManualDelete(table, table.rowCount() / 2);
    QVERIFY(lease.commitStep());
    table.writableGpslt().set(1);
    QVERIFY(lease.commitStep());
}

// Compares content, version and the rendered reason of each row. The texts are compared apart from
// the content because they are produced from the log, the table and the registered renderer. The
// loop fails at the first row that differs and shows both texts.
void compareTables(const CombinationTable &expected, const CombinationTable &actual)
{
    QVERIFY(actual.sameContent(expected));
    QCOMPARE(actual.version(), expected.version());
    for (qint64 row = 0; row < expected.rowCount(); ++row)
        if (actual.fliter(row) != expected.fliter(row))
            QFAIL(qPrintable(QStringLiteral("reason of row %1: %2 / %3").arg(row).arg(actual.fliter(row), expected.fliter(row))));
}

// A list read from a file: tickets in no order, idx of its own.
std::shared_ptr<CombinationTable> importedList(int tickets)
{
    // Builds tickets that are neither sorted nor unique. The pattern repeats after 5 * 7 * 16 =
    // 560 tickets, so a list of 700 holds duplicates. The idx runs downwards and is shared by
    // pairs: tickets 0 and 1 get 1000, tickets 2 and 3 get 999.
    auto imported = std::make_shared<CombinationTable>(CombinationBallSet::fullTicket());
    for (int i = 0; i < tickets; ++i) {
        const int figs[] = {1 + i % 5, 8, 12 + i % 7, 20, 25, 33, 1 + i % 16};
        imported->appendRow(PackedTicket::pack(figs, 7), 1000 - i / 2);
    }
    return imported;
}

// Returns the whole file, or an empty array when it cannot be opened. A missing file and an empty
// one look the same to the caller.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One chunk of a stored part, as the file holds it.
struct StoredChunk
{
    // Name of the SQL table the chunk lives in. Together with rowid it addresses the chunk for
    // flipBit, while part says which column of the combination table it belongs to.
    QString table;
    QString part;
    qint64 rowid = 0;
    qint64 bytes = 0;
};

// Lists the chunks of both chunk tables. The ORDER BY matters: the damage test picks chunks by
// index from a seeded generator, and a fixed order keeps its trials repeatable.
QList<StoredChunk> storedChunks(const QString &path)
{
    QList<StoredChunk> chunks;
    Database db(path, Database::Mode::ReadOnly);
    for (const QString &table : {QStringLiteral("packed"), QStringLiteral("state")}) {
        Statement st = db.prepare(QStringLiteral("SELECT part, rowid, length(data) FROM %1 ORDER BY part, chunk").arg(table));
        while (st.step())
            chunks.append({table, st.textAt(0), st.int64At(1), st.int64At(2)});
    }
    return chunks;
}

// Flips one bit of a chunk's stored column, as a failing disk would, and
// lets the change reach the file itself.
void flipBit(const QString &path, const StoredChunk &chunk, const QString &column, qint64 byte, int bit)
{
    // For the data column, byte and bit pick the place. For checksum and encoding the bit counts
    // within the integer and byte is ignored.
    Database db(path);
    if (column == QLatin1String("data")) {
        sqlite3_blob *blob = nullptr;
        // Incremental blob access changes a single byte in place and leaves the row's other
        // columns alone. The 1 after the rowid asks for write access.
        QCOMPARE(sqlite3_blob_open(db.handle(), "main", chunk.table.toUtf8().constData(), "data", chunk.rowid, 1, &blob),
                 SQLITE_OK);
        char value = 0;
        QCOMPARE(sqlite3_blob_read(blob, &value, 1, int(byte)), SQLITE_OK);
        value = char(value ^ (1 << bit));
        QCOMPARE(sqlite3_blob_write(blob, &value, 1, int(byte)), SQLITE_OK);
        sqlite3_blob_close(blob);
    } else {
        const QString where = QStringLiteral(" FROM %1 WHERE rowid = ?1").arg(chunk.table);
        const qint64 value = db.scalar(QStringLiteral("SELECT ") + column + where, {chunk.rowid}).toLongLong();
        // The flip is done on unsigned values because a checksum uses all 64 bits, and bit 63 is
        // the sign of a qint64. Table and column names cannot be bound as parameters, so they are
        // put into the text.
        db.run(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(chunk.table, column),
               {qint64(quint64(value) ^ (quint64(1) << bit)), chunk.rowid});
    }
    // Without the checkpoint the change could still sit in the write-ahead log, and a reader of
    // the plain file bytes would not see it.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Turns a file of the current format into one written before chunks carried
// checksums.
void dropChecksums(const QString &path)
{
    // The format number is kept in two places, the meta table and user_version, and both are set
    // to 2 so that they agree with the columns just dropped.
    Database db(path);
    db.exec(QStringLiteral("ALTER TABLE packed DROP COLUMN checksum"));
    db.exec(QStringLiteral("ALTER TABLE state DROP COLUMN checksum"));
    db.run(QStringLiteral("UPDATE meta SET value = 2 WHERE key = 'format'"));
    db.exec(QStringLiteral("PRAGMA user_version=2"));
}

} // namespace

// Every test makes its own TestHome, so no table file passes from one test to the next. What they
// share is the renderer registered at the start.
class TestCombinationStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the tests. The registration must be in place before a reason
    // is rendered, since the steps from zone2Step name this renderer.
    void initTestCase()
    {
        ReasonLog::registerRenderer(
            ZoneRenderer,
            [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
                // The count is taken from the ticket at rendering time and is not stored in the
                // step. A count of 2 under a keep step of 1 to 3 reads "12~22区间大小:2 保留1~3".
                return step.caption + QStringLiteral("大小:") + QString::number(zone2Count(table, row))
                    + (step.keepMode ? QStringLiteral(" 保留") : QStringLiteral(" 排除")) + step.boundsText;
            },
            zone2Misses);
    }

    // The four tables differ in how idx comes about and in whether there is a blue. The red-only
    // one comes from the banker generator with an empty blue list, and the multi-pick has 3003 * 3
    // = 9009 rows.
    void persistedImageRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::shared_ptr<CombinationTable>>("table");
        QTest::newRow("multi-pick, running idx") << QStringLiteral("zuhe") << multiPick(14, 3, 8);
        QTest::newRow("red-only banker") << QStringLiteral("zuheR")
                                         << BankerGenerator::generate(CombinationBallSet::redOnly(),
                                                                      {1, 3, 5, 8, 13, 16, 20, 24, 27, 29, 33}, {12, 21}, {})
                                                .table;
        // The wheel rows use the numbers 1 to 10 and the selection holds ten reds. Within a row
        // the sixth number is smaller than the fifth and never equals the first, so the rows are
        // distinct sets but not in ascending order.
        WheelMapper::Selection selection;
        selection.redList = {2, 5, 7, 11, 13, 18, 21, 25, 28, 31};
        selection.blues = {4, 9, 16};
        QList<WheelMapper::WheelRow> wheel;
        for (int r = 0; r < 40; ++r)
            wheel << WheelMapper::WheelRow{1 + r % 4, 5, 6 + r % 3, 9, 10, 2 + r % 2, 0};
        QTest::newRow("wheel, idx per ticket") << QStringLiteral("zuheRote")
                                               << WheelMapper::map(CombinationBallSet::fullTicket(), wheel, selection).table;
        QTest::newRow("imported, idx of its own") << QStringLiteral("zuheRead") << importedList(300);
    }
    // Saves a table after a series of steps, then reads it through a second store and compares
    // content, version and reasons.
    void persistedImageRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(std::shared_ptr<CombinationTable>, table);
        TestHome home;
        std::shared_ptr<CombinationTable> kept;
        {
            CombinationStore store(home.path());
            CombinationLease lease = store.replace(name, table);
            QVERIFY(!lease.isNull());
            takeSteps(lease);
            // Sharing the table keeps it alive after the lease and the store are gone, so it can
            // serve as the expected value below.
            kept = lease.shared();
            lease.release();
            QCOMPARE(store.flush(), QStringList());
        }
        QVERIFY(QFile::exists(home.file(name + QStringLiteral(".tbl.mdb"))));
        // A whole write goes through a file with the suffix .new. None may remain once the write
        // has succeeded.
        QVERIFY(!QFile::exists(home.file(name + QStringLiteral(".tbl.mdb.new"))));

        // A new store has not been handed this table, so what it reads has to come from the file.
        CombinationStore again(home.path());
        const auto read = again.read(name);
        QVERIFY2(read, qPrintable(again.errorString()));
        compareTables(*kept, *read);

        // The file holds the packed layers only: no SQL row per ticket.
        Database db(again.filePath(name), Database::Mode::ReadOnly);
        QVERIFY(!db.tableExists(name));
        QCOMPARE(db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'format'")).toInt(),
                 CombinationFile::FormatVersion);
    }

    // The numbers are stored as differences from the row before: rows that
    // repeat, go down, jump or wrap come back exactly.
    void ticketsOfAnyOrderComeBackExactly()
    {
        auto table = std::make_shared<CombinationTable>(CombinationBallSet::fullTicket());
        // The fixed seed makes a failure repeatable.
        QRandomGenerator random(7);
        // Covers equal neighbours, a step down from 5 to 3, and jumps between 0 and a word with
        // its low 56 bits set. The last word also has something in its eighth byte, which an
        // ordinary ticket of seven numbers leaves at 0.
        const QList<uint64_t> awkward = {0, 0, 5, 5, 5, 3, 0, ~uint64_t(0) >> 8, 1, ~uint64_t(0) >> 8, 0, 0x0101010101010101};
        for (uint64_t word : awkward)
            table->appendRow(word, 1);
        // The shift runs through 0, 8, ... 56 bits, so the random words are between eight bytes
        // and one byte wide, and the differences between neighbours vary in size and sign. Most of
        // these words are no valid tickets, so the test relies on a file with checksums being
        // loaded without a check of the number ranges.
        for (int i = 0; i < 5000; ++i)
            table->appendRow(random.generate64() >> (8 * (i % 8)), i);
        TestHome home;
        {
            CombinationStore store(home.path());
            store.replace(QStringLiteral("zuheRead"), table).release();
            QCOMPARE(store.flush(), QStringList());
        }
        CombinationStore again(home.path());
        const auto read = again.read(QStringLiteral("zuheRead"));
        QVERIFY2(read, qPrintable(again.errorString()));
        QCOMPARE(read->rowCount(), table->rowCount());
        for (qint64 row = 0; row < table->rowCount(); ++row)
            QCOMPARE(read->packed(row), table->packed(row));
    }

    // Step columns of few distinct values are stored as 4- or 8-bit codes
    // into a table of the values; they come back exactly, empty cells too.
    void integerColumnsOfFewValuesComeBackExactly_data()
    {
        // One value more than distinct occurs in the column, because empty cells count too. 9 + 1
        // = 10 fit the 16 codes of 4 bits, 200 + 1 = 201 fit the 256 codes of 8 bits, and 5001 fit
        // neither. The last number of each row is the encoding expected in the file.
        QTest::addColumn<int>("distinct");
        // The distance between neighbouring values. With 301 the 200 values spread over about
        // 60000, so 8 bits can only hold a code into a table, not an offset from the smallest
        // value.
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("encoding");
        QTest::newRow("a count: 4-bit codes") << 9 << 1 << 5;
        QTest::newRow("periods of matching draws: 8-bit codes") << 200 << 301 << 6;
        QTest::newRow("too many values: as they are") << 5000 << 20 << 0;
    }
    void integerColumnsOfFewValuesComeBackExactly()
    {
        QFETCH(int, distinct);
        QFETCH(int, stride);
        QFETCH(int, encoding);
        auto table = multiPick(14, 3, 8);
        table->writableCanshu().fill(0);
        int32_t *values = table->writableCanshu().data();
        // Stepping by 7 visits all remainders in mixed order, and remainder 0 becomes an empty
        // cell. With distinct 9 and stride 1, row 0 is empty, row 1 gets 2013001 + 7 = 2013008,
        // and row 2 has 14 % 10 = 4 and gets 2013005.
        for (qint64 row = 0; row < table->rowCount(); ++row)
            values[row] = (row * 7) % (distinct + 1) == 0 ? CombinationIntColumn::Null
                                                          : 2013001 + int((row * 7) % (distinct + 1)) * stride;
        TestHome home;
        {
            CombinationStore store(home.path());
            store.replace(QStringLiteral("zuhe"), table).release();
            QCOMPARE(store.flush(), QStringList());
        }
        const QString path = home.file(CombinationFile::fileName(QStringLiteral("zuhe")));
        {
            Database db(path, Database::Mode::ReadOnly);
            // The column may be stored in more than one chunk, so min reduces their encodings to
            // one number to compare.
            QCOMPARE(db.scalar(QStringLiteral("SELECT min(encoding) FROM state WHERE part = 'canshu'")).toInt(), encoding);
        }
        // An odd count matters for the 4-bit codes: two share a byte, so the last byte is only
        // half used. This line guards that edge case against a change of the table size above.
        QCOMPARE(table->rowCount() % 2, qint64(1));
        QVERIFY(CombinationFile::load(path)->canshu() == table->canshu());
    }

    // A file of the first format: the numbers as raw words and a per-row SQL
    // table beside them. It still opens, and the next whole write drops the
    // SQL table.
    void fileOfTheFirstFormatStillOpens()
    {
        TestHome home;
        std::shared_ptr<CombinationTable> kept;
        {
            CombinationStore store(home.path());
            CombinationLease lease = store.replace(QStringLiteral("zuhe"), multiPick(9, 3));
            takeSteps(lease);
            kept = lease.shared();
            lease.release();
            QCOMPARE(store.flush(), QStringList());
        }
        const QString path = home.file(QStringLiteral("zuhe.tbl.mdb"));
        {
            Database db(path);
            // The swap of the numbers, the extra SQL table and the format number go in together,
            // so the file is not left half converted if one statement throws.
            Transaction transaction(db);
            db.run(QStringLiteral("DELETE FROM packed WHERE part = 'balls'"));
            QByteArray raw(int(kept->rowCount() * 8), Qt::Uninitialized);
            // Encoding 0 holds the tickets as plain 8-byte words one after another: 9 reds and 3
            // blues are 84 * 3 = 252 rows, or 2016 bytes. The insert names no checksum, as files
            // of this format had none.
            std::memcpy(raw.data(), kept->packedData(), size_t(raw.size()));
            db.run(QStringLiteral("INSERT INTO packed(part, chunk, encoding, data) VALUES('balls', 0, 0, ?1)"), {raw});
            db.exec(QStringLiteral("CREATE TABLE zuhe(idx INTEGER, fig1 INTEGER)"));
            db.run(QStringLiteral("UPDATE meta SET value = 1 WHERE key = 'format'"));
            transaction.commit();
        }
        CombinationStore store(home.path());
        CombinationLease lease = store.open(QStringLiteral("zuhe"));
        QVERIFY2(!lease.isNull(), qPrintable(store.errorString()));
        compareTables(*kept, lease.table());
        // The new table is put in place while the lease on the old one is still held. Being a
        // whole write it builds the file anew, which is why the old SQL table is gone afterwards.
        store.replace(QStringLiteral("zuhe"), multiPick(7, 1)).release();
        QCOMPARE(store.flush(), QStringList());
        Database db(path, Database::Mode::ReadOnly);
        QVERIFY(!db.tableExists(QStringLiteral("zuhe")));
    }

    // Reading must work without creating or changing anything beside the table's file. The test
    // needs the right to switch to another user; without it the child ends with 9 and the test
    // fails.
    void aTableInAReadOnlyFolderIsRead()
    {
#if defined(__SANITIZE_THREAD__)
        // ThreadSanitizer cannot follow a child forked from a process whose
        // executor threads run; the other builds run this.
        QSKIP("a forked child under ThreadSanitizer");
#endif
        TestHome home;
        const QString folder = home.file(QStringLiteral("只读用户"));
        QVERIFY(QDir().mkpath(folder));
        {
            CombinationStore store(folder);
            store.replace(QStringLiteral("zuhe"), multiPick(8, 2)).release();
            QCOMPARE(store.flush(), QStringList());
        }
        // The profile folder as a player who may read but not write it finds it.
        const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther;
        // A folder needs the execute bit to be entered. With read permission alone its files could
        // be listed but not opened.
        const QFileDevice::Permissions enterable = readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                   | QFileDevice::ExeOther;
        // The parent folder must be enterable for others as well, or the child would fail before
        // it reaches the profile folder.
        QVERIFY(QFile::setPermissions(home.path(), enterable | QFileDevice::WriteOwner));
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(QDir(folder).filePath(name), readable));
        QVERIFY(QFile::setPermissions(folder, enterable));
        // The change of user cannot be taken back, so it happens in a child process. The exit code
        // says how far it got: 9 for no change of user, 1 for a failed read, 2 for a wrong row
        // count, 0 for success. The group is changed first, since after setuid the right to do so
        // is gone.
        const int outcome = ChildProcess::run([&folder] {
            // Another user than the files' owner (the tests may run as root).
            if (setgid(65534) != 0 || setuid(65534) != 0)
                return 9;
            CombinationStore store(folder);
            const auto table = store.read(QStringLiteral("zuhe"));
            if (!table) {
                qWarning("%s", qPrintable(store.errorString()));
                return 1;
            }
            return table->rowCount() == 56 ? 0 : 2;
        });
        // Write permission is given back before the outcome is checked, because a failing QCOMPARE
        // returns at once and the files could then not be removed from the folder.
        QVERIFY(QFile::setPermissions(folder, enterable | QFileDevice::WriteOwner));
        QCOMPARE(outcome, 0);
    }

    // A reader from the same store sees a committed step without a flush in between. 84 * 2 = 168
    // tickets all survive at first, so one inversion leaves 0.
    void readersSeeEveryStep()
    {
        TestHome home;
        CombinationStore store(home.path());
        CombinationLease lease = store.replace(QStringLiteral("zuhe"), multiPick(9, 2));
        CombinationCommands::invertAll(lease.table());
        QVERIFY(lease.commitStep());
        lease.release();
        const auto reader = store.read(QStringLiteral("zuhe"));
        QVERIFY(reader);
        QCOMPARE(reader->survivorCount(), qint64(0));
        QCOMPARE(reader->fliter(0), QStringLiteral("全部反选-"));
        QCOMPARE(store.flush(), QStringList());
        // Uncommitted work is committed when the window gives the table back.
        {
            CombinationLease again = store.open(QStringLiteral("zuhe"));
            QVERIFY(again);
            // There is deliberately no commitStep here. The lease going out of scope has to commit
            // the reset, which the fresh store confirms with all 168 tickets alive again.
            CombinationCommands::resetAll(again.table());
        }
        QCOMPARE(store.flush(), QStringList());
        CombinationStore fresh(home.path());
        QCOMPARE(fresh.read(QStringLiteral("zuhe"))->survivorCount(), qint64(168));
    }

    // Covers the two ways open returns a null lease, each with its own message: there is no such
    // table, or another lease holds it.
    void oneWindowAtATime()
    {
        TestHome home;
        CombinationStore store(home.path());
        QVERIFY(store.open(QStringLiteral("zuhe")).isNull());
        QVERIFY(store.errorString().contains(QStringLiteral("不存在")));
        CombinationLease first = store.replace(QStringLiteral("zuhe"), multiPick(7, 1));
        CombinationLease second = store.open(QStringLiteral("zuhe"));
        QVERIFY(second.isNull());
        QVERIFY(store.errorString().contains(QStringLiteral("正由另一个窗口使用")));
        first.release();
        // The second lease can be had only after the first is released. Its 7 rows show that it is
        // the table made by replace.
        second = store.open(QStringLiteral("zuhe"));
        QVERIFY(!second.isNull());
        QCOMPARE(second->rowCount(), qint64(7));
    }

    // Works on CombinationFile without a store, so name and version are set by hand. A write whose
    // version is below the one in the file must answer Superseded and leave the file alone,
    // whether it is a whole write or a step.
    void olderVersionNeverOverwritesNewer()
    {
        TestHome home;
        const QString path = QDir(home.path()).filePath(CombinationFile::fileName(QStringLiteral("zuhe")));
        auto older = multiPick(8, 1);
        older->setName(QStringLiteral("zuhe"));
        older->setVersion(1);
        auto newer = multiPick(9, 1);
        newer->setName(QStringLiteral("zuhe"));
        newer->setVersion(2);
        QCOMPARE(CombinationFile::writeWhole(path, CombinationImage::captureWhole(*newer)), CombinationFile::Outcome::Written);
        QCOMPARE(CombinationFile::writeWhole(path, CombinationImage::captureWhole(*older)),
                 CombinationFile::Outcome::Superseded);
        QCOMPARE(CombinationFile::writeStep(path, CombinationImage::captureStep(*older, CombinationTable::AllStepParts)),
                 CombinationFile::Outcome::Superseded);
        // 84 rows belong to the newer table made from 9 reds. The older one has 28.
        QCOMPARE(CombinationFile::load(path)->rowCount(), qint64(84));
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
    }

    // Replacing a table takes effect even while a lease on the old one is open. That lease stays
    // usable in memory, but its commits are refused and its release must not affect the lease on
    // the new table.
    void regenerationSupersedesTheOpenTable()
    {
        TestHome home;
        CombinationStore store(home.path());
        CombinationLease old = store.replace(QStringLiteral("zuhe"), multiPick(10, 2));
        CombinationLease current = store.replace(QStringLiteral("zuhe"), multiPick(8, 1));
        QCOMPARE(current.version(), old.version() + 1);
        QVERIFY(!old.isCurrent());
        CombinationCommands::invertAll(old.table());
        QVERIFY(!old.commitStep());
        old.release();   // must not free the newer table for another window
        // Still null because current holds the table. If releasing the old lease had freed the
        // name, this open would succeed.
        QVERIFY(store.open(QStringLiteral("zuhe")).isNull());
        QCOMPARE(store.flush(), QStringList());
        CombinationStore fresh(home.path());
        const auto read = fresh.read(QStringLiteral("zuhe"));
        QCOMPARE(read->rowCount(), qint64(28));
        // 28 survivors show that the inversion made on the old table reached neither the new table
        // nor its file.
        QCOMPARE(read->survivorCount(), qint64(28));
        QCOMPARE(read->version(), current.version());
    }

    // Two stores on one folder do not know of each other's leases. The newer file is noticed only
    // through the version stored in it, when the first store writes.
    void anotherStoresNewerFileIsKept()
    {
        TestHome home;
        CombinationStore first(home.path());
        CombinationLease stale = first.replace(QStringLiteral("zuheR"), MultiPickGenerator::generate(
                                                                            CombinationBallSet::redOnly(), {1, 2, 3, 4, 5, 6, 7}, {})
                                                                            .table);
        QCOMPARE(first.flush(), QStringList());
        {
            CombinationStore second(home.path());
            CombinationLease newer = second.replace(QStringLiteral("zuheR"), MultiPickGenerator::generate(
                                                                                 CombinationBallSet::redOnly(), {1, 2, 3, 4, 5, 6, 7, 8}, {})
                                                                                 .table);
            QCOMPARE(newer.version(), stale.version() + 1);
            QCOMPARE(second.flush(), QStringList());
        }
        CombinationCommands::invertAll(stale.table());
        // The commit succeeds because within the first store this lease is still current. The
        // refusal comes later, in the background write, and shows up in flush.
        QVERIFY(stale.commitStep());
        const QStringList failures = first.flush();
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.first().contains(QStringLiteral("更新的组合表")));
        stale.release();
        // This store now hands out the newer file, not its old table.
        const auto read = first.read(QStringLiteral("zuheR"));
        QVERIFY(read);
        QCOMPARE(read->rowCount(), qint64(28));
        QCOMPARE(read->survivorCount(), qint64(28));
        // And regenerating here goes past the newer version.
        CombinationLease next = first.replace(QStringLiteral("zuheR"), MultiPickGenerator::generate(
                                                                           CombinationBallSet::redOnly(), {1, 2, 3, 4, 5, 6}, {})
                                                                           .table);
        // The version continues from the one just read from the other store's file. Counting on
        // from the stale table would give the same number as that file holds.
        QCOMPARE(next.version(), read->version() + 1);
        QCOMPARE(first.flush(), QStringList());
        QCOMPARE(CombinationFile::load(first.filePath(QStringLiteral("zuheR")))->rowCount(), qint64(1));
    }

    void failedWriteLeavesThePreviousFileAndSaysSo()
    {
        TestHome home;
        CombinationStore store(home.path());
        // The spy must exist before the failing write, or the signal could be missed.
        QSignalSpy failed(&store, &CombinationStore::writeFailed);
        store.replace(QStringLiteral("zuhe"), multiPick(8, 2)).release();
        QCOMPARE(store.flush(), QStringList());
        const QString path = store.filePath(QStringLiteral("zuhe"));
        // Something in the way of the new file: it cannot be written.
        QVERIFY(QDir().mkpath(path + QStringLiteral(".new")));
        CombinationLease lease = store.replace(QStringLiteral("zuhe"), multiPick(12, 3));
        CombinationCommands::invertAll(lease.table());
        QVERIFY(lease.commitStep());
        // Both the replacement and the step may have been tried and failed, so the test asks for
        // at least one failure and not for an exact number.
        const QStringList failures = store.flush();
        QVERIFY(!failures.isEmpty());
        QVERIFY(failures.first().contains(QStringLiteral("组合表zuhe保存失败")));
        // The signal may reach this thread only through the event loop, after flush has returned,
        // hence the wait of up to a minute.
        QVERIFY(failed.count() > 0 || failed.wait(60000));
        {
            CombinationStore other(home.path());
            const auto previous = other.read(QStringLiteral("zuhe"));
            QVERIFY(previous);
            // 56 rows are the first table, so the failed replacement with 2772 rows has not
            // touched it.
            QCOMPARE(previous->rowCount(), qint64(56));
        }
        // Once the way is clear, the next step writes the whole table again.
        QVERIFY(QDir(path + QStringLiteral(".new")).removeRecursively());
        // The file still holds the 56-row table, so saving just this step's parts would not fit
        // it. The second inversion brings all 2772 tickets back, and the reason text must name
        // both inversions, including the one whose write failed.
        CombinationCommands::invertAll(lease.table());
        QVERIFY(lease.commitStep());
        QCOMPARE(store.flush(), QStringList());
        CombinationStore other(home.path());
        const auto now = other.read(QStringLiteral("zuhe"));
        QCOMPARE(now->rowCount(), qint64(2772));
        QCOMPARE(now->survivorCount(), qint64(2772));
        QCOMPARE(now->fliter(0), QStringLiteral("全部反选-全部反选-"));
    }

    void failuresSayWhatFailedOnWhichFile()
    {
        TestHome home;
        CombinationStore store(home.path());
        // 26 reds and 8 blues make 230230 * 8 = 1841840 tickets, enough for a single step to run
        // into the small size limit set below.
        CombinationLease lease = store.replace(QStringLiteral("zuhe"), multiPick(26, 8));
        QCOMPARE(store.flush(), QStringList());
        const QString path = store.filePath(QStringLiteral("zuhe"));
        const QString shownPath = QDir::toNativeSeparators(path);
        // A message passes if it names the file in native notation and holds no SQL words or
        // internal names. The search is case-sensitive and covers the whole message, so the path
        // of the test folder must not contain these words either.
        const auto saysWhatAndWhere = [&shownPath](const QString &message) {
            for (const char *internal : {"DELETE", "INSERT", "UPDATE", "SELECT", "part", "chunk", "std::"})
                if (message.contains(QLatin1String(internal)))
                    return false;
            return message.contains(shownPath);
        };
        {
            // A step's write cut short, as on a full disk.
            FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.isSet());
            CombinationCommands::invertAll(lease.table());
            QVERIFY(lease.commitStep());
            // The flush has to happen while the limit is in force, that is inside this scope.
            // Outside it the write would go through.
            const QStringList failures = store.flush();
            QCOMPARE(failures.size(), 1);
            QVERIFY2(saysWhatAndWhere(failures.first()), qPrintable(failures.first()));
        }
        lease.release();
        // An empty list here means that the failure already reported is not reported a second
        // time.
        QCOMPARE(store.flush(), QStringList());

        // A row count that is no number is a damaged header, not "too many numbers".
        {
            Database db(path);
            db.run(QStringLiteral("UPDATE meta SET value = 'abc' WHERE key = 'rows'"));
        }
        // CombinationFile throws, while the store turns a failed read into a null result and an
        // errorString. The test checks the wording on both paths.
        try {
            CombinationFile::load(path);
            QFAIL("a damaged file loaded");
        } catch (const CombinationFileError &error) {
            QVERIFY2(saysWhatAndWhere(error.message()), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("行数")), qPrintable(error.message()));
        }

        // A row count no memory holds: said in words, for the table by its name.
        {
            Database db(path);
            // This count is a proper number, so it gets past the check for a malformed header. At
            // 8 bytes a ticket 2^52 rows would need 2^55 bytes, and the failure must come out as a
            // readable message and not as the text of a C++ exception.
            db.run(QStringLiteral("UPDATE meta SET value = ?1 WHERE key = 'rows'"), {qint64(1) << 52});
        }
        CombinationStore other(home.path());
        QVERIFY(!other.read(QStringLiteral("zuhe")));
        const QString said = other.errorString();
        QVERIFY2(!said.contains(QLatin1String("std::")) && !said.contains(QLatin1String("alloc")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("zuhe")), qPrintable(said));
    }

    void diskFullMidWriteLeavesThePreviousFile()
    {
        TestHome home;
        CombinationStore store(home.path());
        store.replace(QStringLiteral("zuhe"), multiPick(8, 1)).release();
        QCOMPARE(store.flush(), QStringList());
        const QString path = store.filePath(QStringLiteral("zuhe"));
        // The exact bytes are kept because the test demands an untouched file, not just one that
        // still loads.
        const QByteArray before = [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();

        // A file size limit stands in for a full disk: writes past it fail.
        std::signal(SIGXFSZ, SIG_IGN);
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored the write fails with an error instead, as it would on a full disk.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again. 512 KiB is far too little for the 1841840 tickets written next.
        limited.rlim_cur = 512 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        store.replace(QStringLiteral("zuhe"), multiPick(26, 8)).release();
        const QStringList failures = store.flush();
        // The limit is lifted before the checks, since a failing check returns at once and would
        // leave later tests with it.
        setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(failures.size(), 1);
        // A write that breaks off must also clear away its unfinished file.
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(CombinationFile::load(path)->rowCount(), qint64(28));
    }

    // One bit flipped in any stored column of a table's file (the numbers,
    // idx, the marks, the integer columns, the reasons, or the encoding and
    // checksum kept beside them): the table is refused with a message that
    // names the file, and the file is left exactly as it was.
    void aFlippedBitIsRefusedAndTheFileKept()
    {
        TestHome home;
        {
            CombinationStore store(home.path());
            CombinationLease lease = store.replace(QStringLiteral("zuheRead"), importedList(700));
            takeSteps(lease);
            lease.release();
            QCOMPARE(store.flush(), QStringList());
        }
        const QString path = home.file(CombinationFile::fileName(QStringLiteral("zuheRead")));
        // Each trial starts again from these bytes, so just one bit is wrong at a time.
        const QByteArray pristine = fileBytes(path);
        const QList<StoredChunk> chunks = storedChunks(path);
        QMap<QString, QList<StoredChunk>> byPart;
        // Chunks without data are left out, as they have no byte to flip and the random byte
        // position needs an upper bound above 0.
        for (const StoredChunk &chunk : chunks)
            if (chunk.bytes > 0)
                byPart[chunk.part] << chunk;
        const QStringList parts = byPart.keys();
        // Makes sure that the trials really reach these eleven parts. If one were missing or empty
        // in the file, the loop below would silently not test it.
        for (const char *part : {"balls", "idx", "unslt", "preunslt", "Gpslt", "canshu", "Errnum", "JSqihao", "SKnum",
                                 "heads", "reasonlog"})
            QVERIFY2(parts.contains(QLatin1String(part)), part);

        QRandomGenerator random(3001);
        // The part follows the trial number, and the column its last digit: eight trials in ten
        // hit data, one the checksum, one the encoding. With eleven parts, which share no factor
        // with ten, each part meets each of these choices within 110 trials.
        for (int trial = 0; trial < 200; ++trial) {
            const QList<StoredChunk> &ofPart = byPart[parts.at(trial % parts.size())];
            const StoredChunk &chunk = ofPart.at(int(random.bounded(qint64(ofPart.size()))));
            const QString column = trial % 10 == 8 ? QStringLiteral("checksum")
                                 : trial % 10 == 9 ? QStringLiteral("encoding")
                                                   : QStringLiteral("data");
            const qint64 byte = random.bounded(chunk.bytes);
            // A checksum is a 64-bit integer, while a data byte has 8 bits. For the encoding only
            // its low 8 bits are tried.
            const int bit = int(random.bounded(column == QLatin1String("checksum") ? 64 : 8));
            QFile::remove(path);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(pristine) == pristine.size());
            // Closed before SQLite opens the file, so that no bytes are left in the QFile buffer.
            out.close();
            flipBit(path, chunk, column, byte, bit);
            const QByteArray damaged = fileBytes(path);
            // Proves that the flip arrived in the main file. Otherwise the load below would be
            // tested on an intact one.
            QVERIFY(damaged != pristine);
            const QString where = QStringLiteral("trial %1: %2 %3 byte %4 bit %5")
                                      .arg(trial).arg(chunk.part, column).arg(byte).arg(bit);
            try {
                CombinationFile::load(path);
                QFAIL(qPrintable(where + QStringLiteral(" loaded")));
            } catch (const CombinationFileError &error) {
                QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(where));
                QVERIFY2(error.message().contains(QStringLiteral("已损坏")), qPrintable(where));
            }
            // Loading must neither repair nor rewrite a damaged file.
            QVERIFY2(fileBytes(path) == damaged, qPrintable(where));
        }

        // The player is told which table.
        CombinationStore store(home.path());
        // The file still carries the damage of the last trial, so the store meets a refused table
        // here.
        QVERIFY(!store.read(QStringLiteral("zuheRead")));
        QVERIFY(store.errorString().contains(QStringLiteral("zuheRead")));
        QVERIFY(store.errorString().contains(QStringLiteral("已损坏")));
    }

    // A file written before chunks carried checksums opens as it is and
    // takes steps; every ticket read from it is checked, so one holding a
    // number the filters cannot take refuses the table.
    void aFileWithoutChecksumsOpensAndItsTicketsAreChecked_data()
    {
        // Each row names a position in the ticket, the number put there and whether the load must
        // accept it. The pairs 38 and 39 for a red mark the edge of the accepted range. Position 8
        // lies behind the blue and may not hold 1.
        QTest::addColumn<int>("fig");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("every number as written") << 1 << 1 << true;
        QTest::newRow("red 00, as a list may hold") << 2 << 0 << true;
        QTest::newRow("red 38") << 3 << 38 << true;
        QTest::newRow("red 39") << 3 << 39 << false;
        QTest::newRow("blue 18") << 7 << 18 << true;
        QTest::newRow("blue 242") << 7 << 242 << false;
        QTest::newRow("a number past the blue") << 8 << 1 << false;
    }
    void aFileWithoutChecksumsOpensAndItsTicketsAreChecked()
    {
        QFETCH(int, fig);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        TestHome home;
        std::shared_ptr<CombinationTable> kept;
        {
            CombinationStore store(home.path());
            CombinationLease lease = store.replace(QStringLiteral("zuheRead"), importedList(400));
            takeSteps(lease);
            kept = lease.shared();
            lease.release();
            QCOMPARE(store.flush(), QStringList());
        }
        const QString path = home.file(CombinationFile::fileName(QStringLiteral("zuheRead")));
        dropChecksums(path);
        {
            // The step is written into the file that lacks the checksum columns, so this covers
            // saving to the older layout as well as reading it.
            CombinationStore store(home.path());
            CombinationLease lease = store.open(QStringLiteral("zuheRead"));
            QVERIFY2(!lease.isNull(), qPrintable(store.errorString()));
            compareTables(*kept, lease.table());
            CombinationCommands::invertAll(lease.table());
            QVERIFY(lease.commitStep());
            // Waits for this lease's writes before kept is compared with the file, which is loaded
            // without going through the store.
            QCOMPARE(lease.waitForWrites(), QStringList());
            kept = lease.shared();
        }
        compareTables(*kept, *CombinationFile::load(path));

        // One ticket changed in place, as raw words.
        QByteArray raw(int(kept->rowCount() * 8), Qt::Uninitialized);
        std::memcpy(raw.data(), kept->packedData(), size_t(raw.size()));
        // importedList builds ticket 123 as 4 8 16 20 25 33 with blue 12. The case with position 3
        // and 39 thus turns the 16 into 39 and leaves the other numbers alone.
        const qint64 row = 123;
        const uint64_t changed = PackedTicket::withBall(kept->packed(row), fig, value);
        std::memcpy(raw.data() + row * 8, &changed, 8);
        {
            Database db(path);
            // Encoding 0 marks the data as raw words. The statement gives every chunk of the part
            // the same bytes, so it relies on the 400 tickets, 3200 bytes, being stored as one
            // chunk. No checksum has to be adjusted, as the column is gone.
            db.run(QStringLiteral("UPDATE packed SET encoding = 0, data = ?1 WHERE part = 'balls'"), {raw});
        }
        if (accepted) {
            // An accepted number must come back unchanged, not corrected to a usual one.
            QCOMPARE(CombinationFile::load(path)->packed(row), changed);
            return;
        }
        // Taken after the change, so the last check shows that refusing the ticket did not alter
        // the file.
        const QByteArray before = fileBytes(path);
        try {
            CombinationFile::load(path);
            QFAIL("a ticket out of range was loaded");
        } catch (const CombinationFileError &error) {
            QVERIFY(error.message().contains(QDir::toNativeSeparators(path)));
        }
        QCOMPARE(fileBytes(path), before);
    }

    // A file that is no database at all must give an error message and not block the name: replace
    // has to succeed although no version can be read from what is there. The 1 row at the end is
    // the only ticket that 6 reds and 1 blue allow.
    void damagedFileIsReported()
    {
        TestHome home;
        QFile file(QDir(home.path()).filePath(CombinationFile::fileName(QStringLiteral("zuhe"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database at all, just some text that fills a page or so.");
        file.close();
        CombinationStore store(home.path());
        QVERIFY(!store.read(QStringLiteral("zuhe")));
        QVERIFY(!store.errorString().isEmpty());
        // Regenerating replaces it.
        store.replace(QStringLiteral("zuhe"), multiPick(6, 1)).release();
        QCOMPARE(store.flush(), QStringList());
        CombinationStore fresh(home.path());
        QCOMPARE(fresh.read(QStringLiteral("zuhe"))->rowCount(), qint64(1));
    }
};

// Makes a main with a QCoreApplication, so the event loop needed for waiting on signals is there
// without a display. The moc file is included because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestCombinationStore)
#include "TestCombinationStore.moc"
