#include "workbench/CombinationFile.h"

#include "data/Database.h"
#include "workbench/ParallelWork.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <thread>
#include <type_traits>
#include <vector>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the packed layers are stored in the machine's little-endian order");

namespace {

constexpr qint64 ChunkValues = qint64(1) << 22;        // integers per chunk (16 MiB raw)
constexpr qint64 ChunkWords = qint64(1) << 16;         // bit words per chunk (4M rows)
constexpr qint64 ChunkBytes = qint64(64) << 20;        // reason log bytes per chunk

constexpr qint64 BallChunkRows = qint64(1) << 20;     // tickets per chunk of the packed numbers

enum Encoding : int { Raw = 0, Narrow8 = 1, Narrow16 = 2, Runs = 3, TicketDeltas = 4 };

const QString PackedTable = QStringLiteral("packed");
const QString StateTable = QStringLiteral("state");

struct BitPart
{
    quint32 part;
    const char *name;
    CombinationBits CombinationImage::*member;
};
const BitPart BitParts[] = {
    {CombinationTable::PartUnslt, "unslt", &CombinationImage::unslt},
    {CombinationTable::PartPreunslt, "preunslt", &CombinationImage::preunslt},
    {CombinationTable::PartTmpunslt, "tmpunslt", &CombinationImage::tmpunslt},
    {CombinationTable::PartGpslt, "Gpslt", &CombinationImage::gpslt},
};

struct IntPart
{
    quint32 part;
    const char *name;
    CombinationIntColumn CombinationImage::*member;
};
const IntPart IntParts[] = {
    {CombinationTable::PartCanshu, "canshu", &CombinationImage::canshu},
    {CombinationTable::PartErrnum, "Errnum", &CombinationImage::errnum},
    {CombinationTable::PartJSqihao, "JSqihao", &CombinationImage::jsqihao},
    {CombinationTable::PartSKnum, "SKnum", &CombinationImage::sknum},
};

// --- raw statements: blobs are bound without a copy, rows without QVariant ---

struct StatementDeleter
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using RawStatement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

[[noreturn]] void failWith(Database &db, int rc, const QString &what)
{
    throw DatabaseError(rc, QStringLiteral("%1（%2）：%3")
                                .arg(what, db.path(), QString::fromUtf8(sqlite3_errmsg(db.handle()))));
}

RawStatement prepareRaw(Database &db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        failWith(db, rc, sql);
    return RawStatement(stmt);
}

void stepDone(Database &db, sqlite3_stmt *stmt, const char *what)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        failWith(db, rc, QString::fromLatin1(what));
    sqlite3_reset(stmt);
}

void createStoreTables(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value)"));
    for (const QString &table : {PackedTable, StateTable})
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(part TEXT NOT NULL, chunk INTEGER NOT NULL, "
                               "encoding INTEGER NOT NULL, data BLOB, PRIMARY KEY(part, chunk))")
                    .arg(table));
}

class ChunkWriter
{
public:
    ChunkWriter(Database &db, const QString &table)
        : m_db(db),
          m_insert(prepareRaw(db, QStringLiteral("INSERT INTO %1(part, chunk, encoding, data) VALUES(?1, ?2, ?3, ?4)")
                                      .arg(table))),
          m_delete(prepareRaw(db, QStringLiteral("DELETE FROM %1 WHERE part = ?1").arg(table)))
    {
    }

    void remove(const char *part)
    {
        sqlite3_bind_text(m_delete.get(), 1, part, -1, SQLITE_STATIC);
        stepDone(m_db, m_delete.get(), "DELETE part");
    }

    void write(const char *part, qint64 chunk, int encoding, const void *data, qint64 bytes)
    {
        sqlite3_stmt *st = m_insert.get();
        sqlite3_bind_text(st, 1, part, -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, chunk);
        sqlite3_bind_int(st, 3, encoding);
        const int rc = sqlite3_bind_blob64(st, 4, bytes ? data : "", sqlite3_uint64(bytes), SQLITE_STATIC);
        if (rc != SQLITE_OK)
            failWith(m_db, rc, QStringLiteral("写入 %1").arg(QString::fromLatin1(part)));
        stepDone(m_db, st, "INSERT part");
    }

private:
    Database &m_db;
    RawStatement m_insert;
    RawStatement m_delete;
};

// --- integer encoding: the smallest of raw, 8- or 16-bit offsets, or runs ---

// A raw chunk comes back empty unless copyRaw: the caller writes it from the
// values themselves.
QByteArray encodeInts(const int32_t *values, qint64 count, int &encoding, bool copyRaw)
{
    constexpr int32_t Null = CombinationIntColumn::Null;
    int64_t low = std::numeric_limits<int64_t>::max(), high = std::numeric_limits<int64_t>::min();
    qint64 runs = count > 0 ? 1 : 0;
    for (qint64 i = 0; i < count; ++i) {
        const int32_t v = values[i];
        if (i > 0 && v != values[i - 1])
            ++runs;
        if (v != Null) {
            low = std::min<int64_t>(low, v);
            high = std::max<int64_t>(high, v);
        }
    }
    if (low > high)
        low = high = 0;
    const int64_t spread = high - low;
    const qint64 rawSize = 4 * count;
    const qint64 runsSize = 8 * runs;
    const qint64 narrow8Size = spread <= 254 ? 4 + count : std::numeric_limits<qint64>::max();
    const qint64 narrow16Size = spread <= 65534 ? 4 + 2 * count : std::numeric_limits<qint64>::max();
    const qint64 best = std::min({rawSize, runsSize, narrow8Size, narrow16Size});

    QByteArray bytes;
    if (best == runsSize && runsSize < rawSize) {
        encoding = Runs;
        bytes.resize(runsSize);
        char *out = bytes.data();
        qint64 i = 0;
        while (i < count) {
            qint64 j = i + 1;
            while (j < count && values[j] == values[i])
                ++j;
            const int32_t value = values[i];
            const uint32_t length = uint32_t(j - i);
            std::memcpy(out, &value, 4);
            std::memcpy(out + 4, &length, 4);
            out += 8;
            i = j;
        }
    } else if (best == narrow8Size || best == narrow16Size) {
        const bool eight = best == narrow8Size;
        encoding = eight ? Narrow8 : Narrow16;
        const int32_t base = int32_t(low);
        bytes.resize(best);
        std::memcpy(bytes.data(), &base, 4);
        if (eight) {
            auto *out = reinterpret_cast<uint8_t *>(bytes.data() + 4);
            for (qint64 i = 0; i < count; ++i)
                out[i] = values[i] == Null ? uint8_t(0xff) : uint8_t(values[i] - base);
        } else {
            auto *out = reinterpret_cast<uint16_t *>(bytes.data() + 4);
            for (qint64 i = 0; i < count; ++i)
                out[i] = values[i] == Null ? uint16_t(0xffff) : uint16_t(values[i] - base);
        }
    } else {
        encoding = Raw;
        if (copyRaw)
            bytes = QByteArray(reinterpret_cast<const char *>(values), rawSize);
    }
    return bytes;
}

void decodeInts(const char *data, qint64 bytes, int encoding, int32_t *out, qint64 count)
{
    constexpr int32_t Null = CombinationIntColumn::Null;
    auto damaged = [] { throw CombinationFileError(QStringLiteral("组合表文件中的数据列已损坏。")); };
    switch (encoding) {
    case Raw:
        if (bytes != 4 * count)
            damaged();
        std::memcpy(out, data, size_t(bytes));
        return;
    case Narrow8:
    case Narrow16: {
        const int width = encoding == Narrow8 ? 1 : 2;
        if (bytes != 4 + width * count)
            damaged();
        int32_t base = 0;
        std::memcpy(&base, data, 4);
        if (width == 1) {
            const auto *in = reinterpret_cast<const uint8_t *>(data + 4);
            for (qint64 i = 0; i < count; ++i)
                out[i] = in[i] == 0xff ? Null : base + in[i];
        } else {
            const auto *in = reinterpret_cast<const uint16_t *>(data + 4);
            for (qint64 i = 0; i < count; ++i)
                out[i] = in[i] == 0xffff ? Null : base + in[i];
        }
        return;
    }
    case Runs: {
        if (bytes % 8)
            damaged();
        qint64 filled = 0;
        for (qint64 at = 0; at < bytes; at += 8) {
            int32_t value = 0;
            uint32_t length = 0;
            std::memcpy(&value, data + at, 4);
            std::memcpy(&length, data + at + 4, 4);
            if (filled + length > count)
                damaged();
            std::fill_n(out + filled, length, value);
            filled += length;
        }
        if (filled != count)
            damaged();
        return;
    }
    }
    damaged();
}

// --- packed tickets: differences from the row before ---
//
// Neighbouring tickets of a generated table differ in a byte or two (the blue
// counts up, then the reds move on), so each row is stored as its difference
// from the row before: a code byte naming the non-zero bytes of the
// difference, then those bytes; code 0 repeats the previous difference. A
// 33 × 16 table takes about a fifth of its raw size, which is what the disk
// has to take in and give back. A chunk starts from zero and begins with its
// row count, so chunks encode and decode on separate cores.

QByteArray encodeTickets(const uint64_t *words, qint64 count)
{
    QByteArray bytes;
    bytes.resize(4 + 9 * count);
    char *out = bytes.data();
    const uint32_t rows = uint32_t(count);
    std::memcpy(out, &rows, 4);
    char *at = out + 4;
    uint64_t previous = 0, previousDelta = 0;
    for (qint64 i = 0; i < count; ++i) {
        const uint64_t delta = words[i] - previous;
        previous = words[i];
        if (delta == previousDelta) {
            *at++ = 0;
            continue;
        }
        previousDelta = delta;
        uint8_t code = 0;
        char *codeAt = at++;
        for (uint64_t rest = delta; rest; rest &= ~(uint64_t(0xff) << (8 * (std::countr_zero(rest) / 8)))) {
            const int b = std::countr_zero(rest) / 8;
            code |= uint8_t(1u << b);
            *at++ = char(uint8_t(delta >> (8 * b)));
        }
        if (code == 0) {   // a zero difference after another: one explicit zero byte
            code = 1;
            *at++ = 0;
        }
        *codeAt = char(code);
    }
    bytes.resize(at - out);
    return bytes;
}

qint64 encodedTicketCount(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return -1;
    uint32_t rows = 0;
    std::memcpy(&rows, bytes.constData(), 4);
    return rows;
}

// False when the bytes do not decode to exactly `count` tickets.
bool decodeTickets(const QByteArray &bytes, uint64_t *out, qint64 count)
{
    if (encodedTicketCount(bytes) != count)
        return false;
    const auto *at = reinterpret_cast<const uint8_t *>(bytes.constData()) + 4;
    const auto *end = reinterpret_cast<const uint8_t *>(bytes.constData()) + bytes.size();
    uint64_t previous = 0, delta = 0;
    for (qint64 i = 0; i < count; ++i) {
        if (at >= end)
            return false;
        const uint8_t code = *at++;
        if (code != 0) {
            if (end - at < std::popcount(code))
                return false;
            delta = 0;
            for (unsigned bits = code; bits; bits &= bits - 1)
                delta |= uint64_t(*at++) << (8 * std::countr_zero(bits));
        }
        previous += delta;
        out[i] = previous;
    }
    return at == end;
}

void writeTickets(ChunkWriter &writer, const uint64_t *balls, qint64 rows)
{
    const qint64 chunks = (rows + BallChunkRows - 1) / BallChunkRows;
    std::vector<QByteArray> encoded(static_cast<size_t>(chunks));
    ParallelWork::forEachIndex(chunks, [&](qint64 chunk) {
        const qint64 first = chunk * BallChunkRows;
        encoded[size_t(chunk)] = encodeTickets(balls + first, std::min(BallChunkRows, rows - first));
    });
    for (qint64 chunk = 0; chunk < chunks; ++chunk) {
        const QByteArray &bytes = encoded[size_t(chunk)];
        writer.write("balls", chunk, TicketDeltas, bytes.constData(), bytes.size());
    }
}

// Integer chunks encode on every core, a few at a time so that the encoded
// bytes waiting for the file stay small; a raw chunk is written from the
// column itself. Narrower values (16-bit reason heads) widen chunk by chunk.
template <typename Value>
void writeInts(ChunkWriter &writer, const char *part, const Value *values, qint64 count)
{
    const qint64 chunks = (count + ChunkValues - 1) / ChunkValues;
    const qint64 batch = std::max<qint64>(1, qint64(std::thread::hardware_concurrency()));
    for (qint64 start = 0; start < chunks; start += batch) {
        const qint64 end = std::min(chunks, start + batch);
        std::vector<QByteArray> encoded(size_t(end - start));
        std::vector<int> encodings(size_t(end - start), Raw);
        ParallelWork::forEachIndex(end - start, [&](qint64 i) {
            const qint64 first = (start + i) * ChunkValues;
            const qint64 n = std::min(ChunkValues, count - first);
            if constexpr (std::is_same_v<Value, int32_t>) {
                encoded[size_t(i)] = encodeInts(values + first, n, encodings[size_t(i)], false);
            } else {
                std::vector<int32_t> wide(values + first, values + first + n);
                encoded[size_t(i)] = encodeInts(wide.data(), n, encodings[size_t(i)], true);
            }
        });
        for (qint64 i = 0; i < end - start; ++i) {
            const qint64 first = (start + i) * ChunkValues;
            const qint64 n = std::min(ChunkValues, count - first);
            const QByteArray &bytes = encoded[size_t(i)];
            if (encodings[size_t(i)] == Raw && bytes.isEmpty())
                writer.write(part, start + i, Raw, values + first, 4 * n);
            else
                writer.write(part, start + i, encodings[size_t(i)], bytes.constData(), bytes.size());
        }
    }
}

void writeStateParts(Database &db, const CombinationImage &image)
{
    ChunkWriter writer(db, StateTable);
    for (const BitPart &bits : BitParts) {
        if (!(image.parts & bits.part))
            continue;
        writer.remove(bits.name);
        const CombinationBits &column = image.*bits.member;
        if (column.size() != image.rows)
            throw CombinationFileError(QStringLiteral("组合表的标记列长度不符。"));
        for (qint64 chunk = 0; chunk * ChunkWords < column.wordCount(); ++chunk) {
            const qint64 first = chunk * ChunkWords;
            const qint64 words = std::min(ChunkWords, column.wordCount() - first);
            writer.write(bits.name, chunk, Raw, column.words() + first, words * 8);
        }
    }
    for (const IntPart &ints : IntParts) {
        if (!(image.parts & ints.part))
            continue;
        writer.remove(ints.name);
        const CombinationIntColumn &column = image.*ints.member;
        if (column.constData())
            writeInts(writer, ints.name, column.constData(), image.rows);
    }
    if (image.parts & CombinationTable::PartReasons) {
        writer.remove("heads");
        writer.remove("reasonlog");
        if (image.reasons.hasHeads()) {
            // Heads are stored as 32-bit values whatever their width in memory.
            if (image.reasons.rowCount() != image.rows)
                throw CombinationFileError(QStringLiteral("组合表的过滤缘故长度不符。"));
            if (image.reasons.headsAreWide())
                writeInts(writer, "heads", reinterpret_cast<const int32_t *>(image.reasons.wideHeads()), image.rows);
            else
                writeInts(writer, "heads", image.reasons.narrowHeads(), image.rows);
        }
        const QByteArray log = image.reasons.serializeSteps();
        for (qint64 chunk = 0; chunk * ChunkBytes < log.size() || chunk == 0; ++chunk) {
            const qint64 first = chunk * ChunkBytes;
            writer.write("reasonlog", chunk, Raw, log.constData() + first, std::min<qint64>(ChunkBytes, log.size() - first));
        }
    }
}

std::atomic<int> busyTimeoutMs{10000};

void applyBusyTimeout(Database &db)
{
    sqlite3_busy_timeout(db.handle(), busyTimeoutMs.load());
}

void writeMeta(Database &db, const QString &key, const QVariant &value)
{
    db.run(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)"), {key, value});
}

QVariant readMeta(Database &db, const QString &key)
{
    return db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?1"), {key});
}

void removeFileSet(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void syncPath(const QString &path, bool directory)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0) {
        if (directory)
            return;   // some file systems refuse; the rename itself still happened
        throw CombinationFileError(QStringLiteral("无法打开文件 %1").arg(path));
    }
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0 && !directory)
        throw CombinationFileError(QStringLiteral("无法将文件 %1 写入磁盘").arg(path));
#else
    Q_UNUSED(path);
    Q_UNUSED(directory);
#endif
}

// Reads every chunk of a part in order and hands it to `take(data, bytes, encoding)`.
template <typename Take>
void readChunks(Database &db, const QString &table, const char *part, Take take)
{
    RawStatement st = prepareRaw(db, QStringLiteral("SELECT encoding, data FROM %1 WHERE part = ?1 ORDER BY chunk").arg(table));
    sqlite3_bind_text(st.get(), 1, part, -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const int encoding = sqlite3_column_int(st.get(), 0);
        const void *data = sqlite3_column_blob(st.get(), 1);
        const qint64 bytes = sqlite3_column_bytes(st.get(), 1);
        take(static_cast<const char *>(data), bytes, encoding);
    }
    if (rc != SQLITE_DONE)
        failWith(db, rc, QStringLiteral("读取 %1").arg(QString::fromLatin1(part)));
}

std::vector<int32_t> readInts(Database &db, const QString &table, const char *part, qint64 count, bool &present)
{
    // The chunks are gathered first and decoded on every core.
    struct Chunk
    {
        qint64 first;
        qint64 count;
        int encoding;
        QByteArray bytes;
    };
    std::vector<Chunk> chunks;
    qint64 filled = 0;
    readChunks(db, table, part, [&](const char *data, qint64 bytes, int encoding) {
        const qint64 n = std::min(ChunkValues, count - filled);
        if (n <= 0)
            throw CombinationFileError(QStringLiteral("组合表文件中的数据列已损坏。"));
        chunks.push_back({filled, n, encoding, QByteArray(data, bytes)});
        filled += n;
    });
    present = !chunks.empty();
    std::vector<int32_t> values;
    if (!present)
        return values;
    if (filled != count)
        throw CombinationFileError(QStringLiteral("组合表文件中的数据列不完整。"));
    values.resize(size_t(count));
    std::atomic<bool> damaged{false};
    ParallelWork::forEachIndex(qint64(chunks.size()), [&](qint64 i) {
        const Chunk &chunk = chunks[size_t(i)];
        try {
            decodeInts(chunk.bytes.constData(), chunk.bytes.size(), chunk.encoding, values.data() + chunk.first,
                       chunk.count);
        } catch (const CombinationFileError &) {
            damaged = true;
        }
    });
    if (damaged)
        throw CombinationFileError(QStringLiteral("组合表文件中的数据列已损坏。"));
    return values;
}

} // namespace

void CombinationFile::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

QString CombinationFile::fileName(const QString &table)
{
    return table + QStringLiteral(".tbl.mdb");
}

CombinationFile::Outcome CombinationFile::writeWhole(const QString &path, const CombinationImage &image)
{
    if (!image.whole || !image.balls)
        throw CombinationFileError(QStringLiteral("组合表映像不完整。"));
    const QString temporary = path + QStringLiteral(".new");
    removeFileSet(temporary);
    if (QFileInfo::exists(temporary))
        throw CombinationFileError(QStringLiteral("无法写入临时文件 %1").arg(QDir::toNativeSeparators(temporary)));
    try {
        {
            Database db(temporary, Database::Mode::ReadWriteCreate);
            applyBusyTimeout(db);
            // Large pages for large tables: their chunks are megabytes long,
            // so fewer overflow pages to chain on the way in and to follow on
            // the way out. Small tables keep small files.
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            if (image.rows >= BallChunkRows)
                db.exec(QStringLiteral("PRAGMA page_size=65536"));
            db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db.exec(QStringLiteral("PRAGMA cache_size=-65536"));
            db.exec(QStringLiteral("BEGIN"));
            createStoreTables(db);

            ChunkWriter packed(db, PackedTable);
            writeTickets(packed, image.balls->data(), image.rows);
            if (image.idxRule == CombinationTable::IdxRule::Explicit)
                writeInts(packed, "idx", image.explicitIdx.data(), image.rows);
            writeStateParts(db, image);

            writeMeta(db, QStringLiteral("format"), FormatVersion);
            writeMeta(db, QStringLiteral("name"), image.name);
            writeMeta(db, QStringLiteral("version"), qint64(image.version));
            writeMeta(db, QStringLiteral("rows"), image.rows);
            writeMeta(db, QStringLiteral("redCount"), image.ballSet.redCount);
            writeMeta(db, QStringLiteral("hasBlue"), image.ballSet.hasBlue ? 1 : 0);
            writeMeta(db, QStringLiteral("idxRule"), int(image.idxRule));
            writeMeta(db, QStringLiteral("idxGroup"), image.idxGroup);
            writeMeta(db, QStringLiteral("stepSerial"), 0);
            db.exec(QStringLiteral("PRAGMA user_version=%1").arg(FormatVersion));
            db.exec(QStringLiteral("COMMIT"));
            // Put the file in the mode every later connection uses, so that
            // merely opening it in place never rewrites its header.
            db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        syncPath(temporary, false);
        // Checking the file in place also checkpoints and closes it, so no
        // write-ahead log of the old file is left to be replayed into the new one.
        if (versionOnDisk(path) > image.version) {
            removeFileSet(temporary);
            return Outcome::Superseded;
        }
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
            throw CombinationFileError(QStringLiteral("无法用新文件替换 %1").arg(QDir::toNativeSeparators(path)));
        syncPath(QFileInfo(path).absolutePath(), true);
    } catch (...) {
        removeFileSet(temporary);
        throw;
    }
    return Outcome::Written;
}

CombinationFile::Outcome CombinationFile::writeStep(const QString &path, const CombinationImage &image)
{
    if (!QFileInfo::exists(path))
        return Outcome::Superseded;
    Database db(path, Database::Mode::ReadWrite);
    applyBusyTimeout(db);
    Transaction transaction(db);
    if (readMeta(db, QStringLiteral("version")).toULongLong() != image.version)
        return Outcome::Superseded;
    if (readMeta(db, QStringLiteral("rows")).toLongLong() != image.rows)
        throw CombinationFileError(QStringLiteral("组合表文件的行数与内存中的不符。"));
    writeStateParts(db, image);
    db.run(QStringLiteral("UPDATE meta SET value = value + 1 WHERE key = 'stepSerial'"));
    transaction.commit();
    return Outcome::Written;
}

quint64 CombinationFile::versionOnDisk(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 0;
    try {
        Database db(path, Database::Mode::ReadWrite);
        if (!db.tableExists(QStringLiteral("meta")))
            return 0;
        return readMeta(db, QStringLiteral("version")).toULongLong();
    } catch (const std::exception &) {
        return 0;
    }
}

std::shared_ptr<CombinationTable> CombinationFile::load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    auto damaged = [&](const QString &why) {
        return CombinationFileError(QStringLiteral("组合表文件 %1 已损坏：%2").arg(QDir::toNativeSeparators(path), why));
    };
    Database db(path, Database::Mode::ReadWrite);
    if (!db.tableExists(QStringLiteral("meta")) || !db.tableExists(PackedTable) || !db.tableExists(StateTable))
        throw damaged(QStringLiteral("缺少数据表"));
    const int format = readMeta(db, QStringLiteral("format")).toInt();
    if (format < OldestReadableFormat || format > FormatVersion)
        throw damaged(QStringLiteral("格式不符"));

    CombinationBallSet ballSet;
    ballSet.redCount = readMeta(db, QStringLiteral("redCount")).toInt();
    ballSet.hasBlue = readMeta(db, QStringLiteral("hasBlue")).toInt() != 0;
    const qint64 rows = readMeta(db, QStringLiteral("rows")).toLongLong();
    if (!ballSet.isValid() || rows < 0)
        throw damaged(QStringLiteral("表头无效"));

    auto table = std::make_shared<CombinationTable>(ballSet);
    table->allocateRows(rows);
    uint64_t *balls = table->ballsForWrite();
    // Raw chunks are copied as they come; encoded ones are gathered first and
    // decoded on every core.
    struct Encoded
    {
        qint64 firstRow;
        QByteArray bytes;
    };
    std::vector<Encoded> encoded;
    qint64 filledRows = 0;
    readChunks(db, PackedTable, "balls", [&](const char *data, qint64 bytes, int encoding) {
        if (encoding == TicketDeltas) {
            QByteArray chunk(data, bytes);
            const qint64 count = encodedTicketCount(chunk);
            if (count < 0 || filledRows + count > rows)
                throw damaged(QStringLiteral("号码过多"));
            encoded.push_back({filledRows, std::move(chunk)});
            filledRows += count;
            return;
        }
        if (encoding != Raw || bytes % 8 || filledRows + bytes / 8 > rows)
            throw damaged(QStringLiteral("号码过多"));
        std::memcpy(balls + filledRows, data, size_t(bytes));
        filledRows += bytes / 8;
    });
    if (filledRows != rows)
        throw damaged(QStringLiteral("号码不完整"));
    std::atomic<bool> decoded{true};
    ParallelWork::forEachIndex(qint64(encoded.size()), [&](qint64 i) {
        const Encoded &chunk = encoded[size_t(i)];
        if (!decodeTickets(chunk.bytes, balls + chunk.firstRow, encodedTicketCount(chunk.bytes)))
            decoded = false;
    });
    if (!decoded)
        throw damaged(QStringLiteral("号码无法解码"));

    const auto rule = CombinationTable::IdxRule(readMeta(db, QStringLiteral("idxRule")).toInt());
    if (rule == CombinationTable::IdxRule::Grouped) {
        table->setIdxGrouped(std::max(1, readMeta(db, QStringLiteral("idxGroup")).toInt()));
    } else if (rule == CombinationTable::IdxRule::Explicit) {
        bool present = false;
        std::vector<int32_t> idx = readInts(db, PackedTable, "idx", rows, present);
        if (!present && rows > 0)
            throw damaged(QStringLiteral("缺少号码索引"));
        idx.resize(size_t(rows));
        table->setExplicitIdx(std::move(idx));
    }

    CombinationBits *bits[] = {&table->writableUnslt(), &table->writablePreunslt(), &table->writableTmpunslt(),
                               &table->writableGpslt()};
    for (int i = 0; i < 4; ++i) {
        CombinationBits &column = *bits[i];
        qint64 filledWords = 0;
        readChunks(db, StateTable, BitParts[i].name, [&](const char *data, qint64 bytes, int) {
            if (bytes % 8 || filledWords + bytes / 8 > column.wordCount())
                throw damaged(QStringLiteral("标记列过长"));
            std::memcpy(column.words() + filledWords, data, size_t(bytes));
            filledWords += bytes / 8;
        });
        if (filledWords != 0 && filledWords != column.wordCount())
            throw damaged(QStringLiteral("标记列不完整"));
        column.fixTail();
    }
    CombinationIntColumn *ints[] = {&table->writableCanshu(), &table->writableErrnum(), &table->writableJSqihao(),
                                    &table->writableSKnum()};
    for (int i = 0; i < 4; ++i) {
        bool present = false;
        std::vector<int32_t> values = readInts(db, StateTable, IntParts[i].name, rows, present);
        if (present)
            ints[i]->adopt(std::move(values));
    }
    bool headsPresent = false;
    const std::vector<int32_t> heads = readInts(db, StateTable, "heads", rows, headsPresent);
    QByteArray log;
    readChunks(db, StateTable, "reasonlog", [&](const char *data, qint64 bytes, int) { log.append(data, bytes); });
    if (!log.isEmpty() || headsPresent) {
        const std::vector<uint32_t> headValues(heads.begin(), heads.end());
        if (!table->writableReasons().restore(log, headValues))
            throw damaged(QStringLiteral("过滤原因无法读取"));
    }

    table->setName(readMeta(db, QStringLiteral("name")).toString());
    table->setVersion(readMeta(db, QStringLiteral("version")).toULongLong());
    table->clearDirty();
    return table;
}
