#include "workbench/CombinationFile.h"

#include "data/Database.h"
#include "platform/ParallelWork.h"
#include "workbench/LargeBlocks.h"

#include <sqlite3.h>
#include <xxhash.h>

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
constexpr qint64 IntPieces = 4;                        // a chunk of integers decodes on this many cores

enum Encoding : int { Raw = 0, Narrow8 = 1, Narrow16 = 2, Runs = 3, TicketDeltas = 4, Codes4 = 5, Codes8 = 6 };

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

// The player reads what failed on which file; the statement stays with the error.
[[noreturn]] void failWith(Database &db, int rc, const QString &what)
{
    throw DatabaseError::of(rc, what, db.path(), QString::fromUtf8(sqlite3_errmsg(db.handle())));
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

// Every chunk of a file of the current format carries a 64-bit XXH3 of its
// bytes, seeded with where the chunk belongs (part, chunk number, encoding),
// so that a flipped bit, a chunk moved or an encoding changed is found before
// the table is handed out. Files of older formats have no checksums.
quint64 chunkChecksum(const char *part, qint64 chunk, int encoding, const void *data, qint64 bytes)
{
    const quint64 seed = XXH3_64bits(part, std::strlen(part)) ^ (quint64(chunk) << 32) ^ quint64(uint32_t(encoding));
    return XXH3_64bits_withSeed(bytes ? data : "", size_t(bytes), seed);
}

void createStoreTables(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value)"));
    for (const QString &table : {PackedTable, StateTable})
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(part TEXT NOT NULL, chunk INTEGER NOT NULL, "
                               "encoding INTEGER NOT NULL, data BLOB, checksum INTEGER, PRIMARY KEY(part, chunk))")
                    .arg(table));
}

class ChunkWriter
{
public:
    // Without checksums for a file of an older format, whose tables have no
    // place for them.
    ChunkWriter(Database &db, const QString &table, bool checksums = true)
        : m_db(db),
          m_checksums(checksums),
          m_insert(prepareRaw(db, checksums ? QStringLiteral("INSERT INTO %1(part, chunk, encoding, data, checksum) "
                                                             "VALUES(?1, ?2, ?3, ?4, ?5)")
                                                  .arg(table)
                                            : QStringLiteral("INSERT INTO %1(part, chunk, encoding, data) "
                                                             "VALUES(?1, ?2, ?3, ?4)")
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
        if (m_checksums)
            sqlite3_bind_int64(st, 5, sqlite3_int64(chunkChecksum(part, chunk, encoding, data, bytes)));
        stepDone(m_db, st, "INSERT part");
    }

private:
    Database &m_db;
    bool m_checksums;
    RawStatement m_insert;
    RawStatement m_delete;
};

// --- integer encoding: the smallest of raw, 8- or 16-bit offsets, runs, or
// 4- or 8-bit codes into a table of the values ---

// The distinct values of a chunk whose values (other than empty) lie within
// 65,535 of `low`, in order of appearance, with each one's code; none when
// there are more than 256. Most step columns hold a few: a parameter, a
// count, the period of a matching draw.
struct ValueCodes
{
    std::vector<int32_t> values;
    std::vector<uint8_t> codes;   // one per row, found in the same pass
};

ValueCodes valueCodes(const int32_t *values, qint64 count, int64_t low, int64_t spread)
{
    constexpr uint16_t None = 0xffff;
    ValueCodes found;
    std::vector<uint16_t> codeOf(size_t(spread) + 2, None);   // by value - low; the last slot: empty
    found.codes.resize(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        const int32_t v = values[i];
        uint16_t &code = v == CombinationIntColumn::Null ? codeOf.back() : codeOf[size_t(v - low)];
        if (code == None) {
            if (found.values.size() == 256)
                return {};
            code = uint16_t(found.values.size());
            found.values.push_back(v);
        }
        found.codes[size_t(i)] = uint8_t(code);
    }
    return found;
}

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
    const ValueCodes codes = spread <= 65534 && runsSize > count / 2 ? valueCodes(values, count, low, spread) : ValueCodes();
    const qint64 entries = qint64(codes.values.size());
    const qint64 codes4Size = entries > 0 && entries <= 16 ? 4 + 4 * entries + (count + 1) / 2 : std::numeric_limits<qint64>::max();
    const qint64 codes8Size = entries > 0 ? 4 + 4 * entries + count : std::numeric_limits<qint64>::max();
    const qint64 best = std::min({rawSize, runsSize, narrow8Size, narrow16Size, codes4Size, codes8Size});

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
    } else if (best == codes4Size || best == codes8Size) {
        const bool four = best == codes4Size;
        encoding = four ? Codes4 : Codes8;
        bytes.resize(best);
        char *out = bytes.data();
        const uint32_t count32 = uint32_t(entries);
        std::memcpy(out, &count32, 4);
        std::memcpy(out + 4, codes.values.data(), size_t(4 * entries));
        auto *code = reinterpret_cast<uint8_t *>(out + 4 + 4 * entries);
        const uint8_t *found = codes.codes.data();
        if (four) {
            for (qint64 i = 0; i + 1 < count; i += 2)
                code[i / 2] = uint8_t(found[i] | (found[i + 1] << 4));
            if (count % 2)
                code[count / 2] = found[count - 1];
        } else {
            std::memcpy(code, found, size_t(count));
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

// Decodes the values [from, to) of a chunk of `count` values into out[from, to)
// (to < 0: to the end), so that a chunk decodes in pieces on several cores.
// Reason heads decode straight into 16 bits where the log keeps them so.
template <typename Out>
void decodeInts(const char *data, qint64 bytes, int encoding, Out *out, qint64 count, qint64 from = 0,
                qint64 to = -1)
{
    static_assert(sizeof(Out) == 4 || sizeof(Out) == 2);
    if (to < 0)
        to = count;
    constexpr int32_t Null = CombinationIntColumn::Null;
    auto damaged = [] { throw CombinationFileError(QStringLiteral("组合表文件中的数据列已损坏。")); };
    switch (encoding) {
    case Raw:
        if (bytes != 4 * count)
            damaged();
        if constexpr (sizeof(Out) == 4) {
            std::memcpy(out + from, data + 4 * from, size_t(4 * (to - from)));
        } else {
            const auto *in = reinterpret_cast<const uint32_t *>(data);
            for (qint64 i = from; i < to; ++i)
                out[i] = Out(in[i]);
        }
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
            for (qint64 i = from; i < to; ++i)
                out[i] = Out(in[i] == 0xff ? Null : base + in[i]);
        } else {
            const auto *in = reinterpret_cast<const uint16_t *>(data + 4);
            for (qint64 i = from; i < to; ++i)
                out[i] = Out(in[i] == 0xffff ? Null : base + in[i]);
        }
        return;
    }
    case Codes4:
    case Codes8: {
        const bool four = encoding == Codes4;
        uint32_t entries = 0;
        if (bytes >= 4)
            std::memcpy(&entries, data, 4);
        if (bytes < 4 || entries == 0 || entries > (four ? 16u : 256u)
            || bytes != 4 + 4 * qint64(entries) + (four ? (count + 1) / 2 : count))
            damaged();
        int32_t table[256] = {};
        std::memcpy(table, data + 4, 4 * size_t(entries));
        const auto *code = reinterpret_cast<const uint8_t *>(data + 4 + 4 * qint64(entries));
        unsigned highest = 0;
        if (four) {
            for (qint64 i = from; i < to; ++i) {
                const unsigned c = (code[i / 2] >> (4 * (i & 1))) & 15u;
                highest = std::max(highest, c);
                out[i] = Out(table[c & 15u]);
            }
        } else {
            for (qint64 i = from; i < to; ++i) {
                highest = std::max<unsigned>(highest, code[i]);
                out[i] = Out(table[code[i]]);
            }
        }
        if (highest >= entries)
            damaged();
        return;
    }
    case Runs: {
        if (bytes % 8)
            damaged();
        // Runs before `from` are only counted; the piece that reaches the
        // end checks that the runs add up.
        qint64 filled = 0;
        for (qint64 at = 0; at < bytes && filled < to; at += 8) {
            int32_t value = 0;
            uint32_t length = 0;
            std::memcpy(&value, data + at, 4);
            std::memcpy(&length, data + at + 4, 4);
            if (filled + length > count)
                damaged();
            const qint64 begin = std::max(filled, from), end = std::min(filled + qint64(length), to);
            if (begin < end)
                std::fill(out + begin, out + end, Out(value));
            filled += length;
        }
        if (to == count && filled != count)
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

void writeStateParts(Database &db, const CombinationImage &image, bool checksums)
{
    ChunkWriter writer(db, StateTable, checksums);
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

std::atomic<int> busyTimeoutMs{Database::DefaultBusyTimeoutMs};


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

// What the player is told a damaged part holds.
QString partCaption(const char *part)
{
    const QByteArray name(part);
    if (name == "balls")
        return QStringLiteral("号码");
    if (name == "heads" || name == "reasonlog")
        return QStringLiteral("过滤原因");
    return QStringLiteral("%1列").arg(QString::fromLatin1(part));
}

// A chunk as SQLite hands it over; `data` lives until the next row.
struct StoredChunk
{
    int encoding = Raw;
    const char *data = nullptr;
    qint64 bytes = 0;
    quint64 checksum = 0;
};

// Reads the parts of one open table file. In a file of the current format
// every chunk must carry its checksum and the chunks of a part are numbered
// 0, 1, …; a chunk that breaks either, or whose bytes do not match their
// checksum, makes the whole table refused as damaged.
class PartReader
{
public:
    PartReader(Database &db, const QString &path, bool checksums) : m_db(db), m_path(path), m_checksums(checksums) {}

    bool checksums() const { return m_checksums; }

    CombinationFileError damaged(const QString &why) const
    {
        return CombinationFileError(
            QStringLiteral("组合表文件 %1 已损坏：%2").arg(QDir::toNativeSeparators(m_path), why));
    }
    CombinationFileError checksumMismatch(const char *part) const
    {
        return damaged(QStringLiteral("%1数据与校验和不符，文件保持原样").arg(partCaption(part)));
    }

    // Whether the chunk's bytes are what was written (always true for files
    // without checksums). Safe to call from any thread.
    bool intact(const char *part, qint64 index, const StoredChunk &chunk) const
    {
        return !m_checksums
            || chunkChecksum(part, index, chunk.encoding, chunk.data, chunk.bytes) == chunk.checksum;
    }

    // Hands every chunk of a part, in order, to take(index, chunk).
    template <typename Take>
    void readChunks(const QString &table, const char *part, Take take)
    {
        RawStatement st = prepareRaw(
            m_db, QStringLiteral("SELECT encoding, data, chunk%2 FROM %1 WHERE part = ?1 ORDER BY chunk")
                      .arg(table, m_checksums ? QStringLiteral(", checksum") : QString()));
        sqlite3_bind_text(st.get(), 1, part, -1, SQLITE_STATIC);
        int rc;
        qint64 index = 0;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            StoredChunk chunk;
            chunk.encoding = sqlite3_column_int(st.get(), 0);
            chunk.data = static_cast<const char *>(sqlite3_column_blob(st.get(), 1));
            chunk.bytes = sqlite3_column_bytes(st.get(), 1);
            if (m_checksums) {
                if (sqlite3_column_int64(st.get(), 2) != index || sqlite3_column_type(st.get(), 3) != SQLITE_INTEGER)
                    throw checksumMismatch(part);
                chunk.checksum = quint64(sqlite3_column_int64(st.get(), 3));
            }
            take(index, chunk);
            ++index;
        }
        if (rc != SQLITE_DONE)
            failWith(m_db, rc, QStringLiteral("读取 %1").arg(QString::fromLatin1(part)));
    }

    // A part read whole in order, each chunk checked as it comes: for the
    // small parts (bit columns, reason log).
    template <typename Take>
    void readCheckedChunks(const QString &table, const char *part, Take take)
    {
        readChunks(table, part, [&](qint64 index, const StoredChunk &chunk) {
            if (!intact(part, index, chunk))
                throw checksumMismatch(part);
            take(chunk);
        });
    }

    // A chunk copied out of SQLite's buffer, to be checked and decoded later;
    // it holds the values [first, first + count) of its part.
    struct Gathered
    {
        qint64 index;
        qint64 first;
        qint64 count;
        StoredChunk stored;
        QByteArray bytes;
    };

    // Every chunk of a part; countOf(stored) says how many values a chunk
    // holds (negative: it cannot hold any). More than `total` is damage.
    template <typename CountOf>
    std::vector<Gathered> gather(const QString &table, const char *part, qint64 total, CountOf countOf)
    {
        std::vector<Gathered> chunks;
        qint64 filled = 0;
        readChunks(table, part, [&](qint64 index, const StoredChunk &stored) {
            Gathered chunk{index, filled, 0, stored, QByteArray(stored.data, stored.bytes)};
            chunk.count = countOf(chunk.bytes, stored.encoding, total - filled);
            if (chunk.count < 0 || filled + chunk.count > total)
                throw damaged(QStringLiteral("%1过长").arg(partCaption(part)));
            filled += chunk.count;
            chunks.push_back(std::move(chunk));
        });
        if (!chunks.empty() && filled != total)
            throw damaged(QStringLiteral("%1不完整").arg(partCaption(part)));
        return chunks;
    }

    // Checks and decodes gathered chunks on every core, so that the pages
    // they fill are first touched there; decode(chunk) is false for a chunk
    // whose bytes do not decode (`undecodable` then says why).
    // A chunk whose values can be found by position decodes in `pieces`
    // parts, decode(chunk, from, to) each; the first one also checks it.
    template <typename Decode>
    void decodeEverywhere(const char *part, std::vector<Gathered> &chunks, const QString &undecodable, qint64 pieces,
                          Decode decode)
    {
        struct Piece
        {
            size_t chunk;
            qint64 from;
            qint64 to;
        };
        std::vector<Piece> work;
        for (size_t c = 0; c < chunks.size(); ++c) {
            chunks[c].stored.data = chunks[c].bytes.constData();
            const qint64 count = chunks[c].count;
            const qint64 per = std::max<qint64>(1, (count + pieces - 1) / pieces);
            for (qint64 from = 0; from < count || from == 0; from += per)
                work.push_back({c, from, std::min(count, from + per)});
        }
        std::atomic<bool> intactAll{true}, decodedAll{true};
        ParallelWork::forEachIndex(qint64(work.size()), [&](qint64 i) {
            const Piece &piece = work[size_t(i)];
            const Gathered &chunk = chunks[piece.chunk];
            if (piece.from == 0 && !intact(part, chunk.index, chunk.stored))
                intactAll = false;
            else if (!decode(chunk, piece.from, piece.to))
                decodedAll = false;
        });
        if (!intactAll)
            throw checksumMismatch(part);
        if (!decodedAll)
            throw damaged(undecodable);
    }

    // Reads an integer part of `count` values into the block allocate()
    // returns (called once, only when the part is present); false when the
    // file has no such part.
    template <typename Allocate>
    bool readInts(const QString &table, const char *part, qint64 count, Allocate allocate)
    {
        std::vector<Gathered> chunks =
            gather(table, part, count, [](const QByteArray &, int, qint64 left) { return std::min(ChunkValues, left); });
        if (chunks.empty())
            return false;
        auto *values = allocate();
        const QString undecodable = QStringLiteral("%1无法解码").arg(partCaption(part));
        decodeEverywhere(part, chunks, undecodable, IntPieces, [&](const Gathered &chunk, qint64 from, qint64 to) {
            try {
                decodeInts(chunk.bytes.constData(), chunk.bytes.size(), chunk.stored.encoding, values + chunk.first,
                           chunk.count, from, to);
                return true;
            } catch (const CombinationFileError &) {
                return false;
            }
        });
        return true;
    }

private:
    Database &m_db;
    QString m_path;
    bool m_checksums;
};

// Whether every ticket holds numbers the filters can take: reds up to 38, a
// blue up to 18, nothing in the bytes the ball set does not use. Order,
// repeats and 00 are what an imported list may hold, so they pass. Files
// without checksums are checked this way as they are read.
bool ticketsInRange(const uint64_t *words, qint64 count, const CombinationBallSet &ballSet)
{
    constexpr int MaxRed = 38, MaxBlue = 18;
    const int figs = ballSet.figCount();
    const uint64_t unused = figs >= CombinationBallSet::MaxFigs ? 0 : ~uint64_t(0) >> (8 * figs);
    for (qint64 i = 0; i < count; ++i) {
        const uint64_t word = words[i];
        if (word & unused)
            return false;
        for (int fig = 1; fig <= ballSet.redCount; ++fig)
            if (PackedTicket::ball(word, fig) > MaxRed)
                return false;
        if (ballSet.hasBlue && PackedTicket::ball(word, ballSet.blueFig()) > MaxBlue)
            return false;
    }
    return true;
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
            Database db(temporary, Database::Mode::ReadWriteCreate, busyTimeoutMs);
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
            writeStateParts(db, image, true);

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
        const std::optional<quint64> onDisk = versionOnDisk(path);
        if (!onDisk)
            throw CombinationFileError(lockedMessage(path));
        if (*onDisk > image.version) {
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
    Database db(path, Database::Mode::ReadWrite, busyTimeoutMs);
    // The step is durable once its write-ahead log is synced at the commit;
    // copying the log into the file is left to checkpoint(), after the step
    // counts as written, instead of doubling the write the next step waits for.
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    Transaction transaction(db);
    if (readMeta(db, QStringLiteral("version")).toULongLong() != image.version)
        return Outcome::Superseded;
    if (readMeta(db, QStringLiteral("rows")).toLongLong() != image.rows)
        throw CombinationFileError(QStringLiteral("组合表文件的行数与内存中的不符。"));
    writeStateParts(db, image, readMeta(db, QStringLiteral("format")).toInt() >= FirstChecksummedFormat);
    db.run(QStringLiteral("UPDATE meta SET value = value + 1 WHERE key = 'stepSerial'"));
    transaction.commit();
    return Outcome::Written;
}

void CombinationFile::checkpoint(const QString &path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-wal")))
        return;
    try {
        Database db(path, Database::Mode::ReadWrite, busyTimeoutMs);
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const std::exception &) {
        // Nothing is lost: the log stays, and the next connection to close
        // the file copies it in.
    }
}

QString CombinationFile::lockedMessage(const QString &path)
{
    return QStringLiteral("组合表文件 %1 正被另一个程序占用，稍后会再试。").arg(QDir::toNativeSeparators(path));
}

std::optional<quint64> CombinationFile::versionOnDisk(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 0;
    try {
        Database db(path, Database::Mode::ReadAnywhere, busyTimeoutMs);
        if (!db.tableExists(QStringLiteral("meta")))
            return 0;
        return readMeta(db, QStringLiteral("version")).toULongLong();
    } catch (const DatabaseError &error) {
        // A lock says nothing about the version: not known yet. Any other
        // failure means the file holds no table a new one must yield to.
        if (error.isBusy())
            return std::nullopt;
        return 0;
    } catch (const std::exception &) {
        return 0;
    }
}

std::shared_ptr<CombinationTable> CombinationFile::load(const QString &path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    Database db(path, Database::Mode::ReadAnywhere, busyTimeoutMs);
    const int format = db.tableExists(QStringLiteral("meta")) ? readMeta(db, QStringLiteral("format")).toInt() : 0;
    PartReader reader(db, path, format >= FirstChecksummedFormat);
    if (!db.tableExists(QStringLiteral("meta")) || !db.tableExists(PackedTable) || !db.tableExists(StateTable))
        throw reader.damaged(QStringLiteral("缺少数据表"));
    if (format < OldestReadableFormat || format > FormatVersion)
        throw reader.damaged(QStringLiteral("格式不符"));

    CombinationBallSet ballSet;
    ballSet.redCount = readMeta(db, QStringLiteral("redCount")).toInt();
    ballSet.hasBlue = readMeta(db, QStringLiteral("hasBlue")).toInt() != 0;
    bool rowsRead = false;
    const qint64 rows = readMeta(db, QStringLiteral("rows")).toLongLong(&rowsRead);
    if (!rowsRead)
        throw reader.damaged(QStringLiteral("表头中的行数不是数字"));
    if (!ballSet.isValid() || rows < 0)
        throw reader.damaged(QStringLiteral("表头无效"));

    auto table = std::make_shared<CombinationTable>(ballSet);
    table->allocateRows(rows);
    uint64_t *balls = table->ballsForWrite();
    std::vector<PartReader::Gathered> chunks =
        reader.gather(PackedTable, "balls", rows, [](const QByteArray &bytes, int encoding, qint64) -> qint64 {
            if (encoding == TicketDeltas)
                return encodedTicketCount(bytes);
            return encoding == Raw && bytes.size() % 8 == 0 ? bytes.size() / 8 : -1;
        });
    if (chunks.empty() && rows > 0)
        throw reader.damaged(QStringLiteral("号码不完整"));
    // Tickets are differences from the row before: a chunk decodes in one piece.
    reader.decodeEverywhere("balls", chunks, QStringLiteral("号码无法解码或超出范围"), 1,
                            [&](const PartReader::Gathered &chunk, qint64, qint64) {
        uint64_t *out = balls + chunk.first;
        if (chunk.stored.encoding == Raw)
            std::memcpy(out, chunk.bytes.constData(), size_t(chunk.bytes.size()));
        else if (!decodeTickets(chunk.bytes, out, chunk.count))
            return false;
        return reader.checksums() || ticketsInRange(out, chunk.count, ballSet);
    });

    const auto rule = CombinationTable::IdxRule(readMeta(db, QStringLiteral("idxRule")).toInt());
    if (rule == CombinationTable::IdxRule::Grouped) {
        table->setIdxGrouped(std::max(1, readMeta(db, QStringLiteral("idxGroup")).toInt()));
    } else if (rule == CombinationTable::IdxRule::Explicit) {
        std::vector<int32_t> idx(static_cast<size_t>(rows));
        if (!reader.readInts(PackedTable, "idx", rows, [&] { return idx.data(); }) && rows > 0)
            throw reader.damaged(QStringLiteral("缺少号码索引"));
        table->setExplicitIdx(std::move(idx));
    }

    CombinationBits *bits[] = {&table->writableUnslt(), &table->writablePreunslt(), &table->writableTmpunslt(),
                               &table->writableGpslt()};
    for (int i = 0; i < 4; ++i) {
        CombinationBits &column = *bits[i];
        qint64 filledWords = 0;
        reader.readCheckedChunks(StateTable, BitParts[i].name, [&](const StoredChunk &chunk) {
            if (chunk.bytes % 8 || filledWords + chunk.bytes / 8 > column.wordCount())
                throw reader.damaged(QStringLiteral("标记列过长"));
            std::memcpy(column.words() + filledWords, chunk.data, size_t(chunk.bytes));
            filledWords += chunk.bytes / 8;
        });
        if (filledWords != 0 && filledWords != column.wordCount())
            throw reader.damaged(QStringLiteral("标记列不完整"));
        column.fixTail();
    }
    // The integer columns go straight into blocks of their own (large pages
    // for large tables), filled on every core, and are adopted as they are.
    CombinationIntColumn *ints[] = {&table->writableCanshu(), &table->writableErrnum(), &table->writableJSqihao(),
                                    &table->writableSKnum()};
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<int32_t[]> values;
        if (reader.readInts(StateTable, IntParts[i].name, rows, [&] {
                values = LargeBlocks::array<int32_t>(size_t(rows));
                return values.get();
            }))
            ints[i]->adopt(std::move(values));
    }
    // The log first: it says how wide the heads are kept. Heads of a file
    // without checksums are read at full width, so that every one is
    // checked against the log as it was stored.
    QByteArray log;
    reader.readCheckedChunks(StateTable, "reasonlog", [&](const StoredChunk &chunk) { log.append(chunk.data, chunk.bytes); });
    bool restored = true;
    if (ReasonLog::wideHeadsFor(log) || !reader.checksums()) {
        std::shared_ptr<int32_t[]> heads;
        const bool present = reader.readInts(StateTable, "heads", rows, [&] {
            heads = LargeBlocks::array<int32_t>(size_t(rows));
            return heads.get();
        });
        if (!log.isEmpty() || present)
            restored = table->writableReasons().restore(log, std::move(heads));
    } else {
        std::shared_ptr<uint16_t[]> heads;
        const bool present = reader.readInts(StateTable, "heads", rows, [&] {
            heads = LargeBlocks::array<uint16_t>(size_t(rows));
            return heads.get();
        });
        if (!log.isEmpty() || present)
            restored = table->writableReasons().restore(log, std::move(heads));
    }
    if (!restored)
        throw reader.damaged(QStringLiteral("过滤原因无法读取"));

    table->setName(readMeta(db, QStringLiteral("name")).toString());
    table->setVersion(readMeta(db, QStringLiteral("version")).toULongLong());
    table->clearDirty();
    return table;
}
