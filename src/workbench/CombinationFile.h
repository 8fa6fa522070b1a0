#pragma once

#include "workbench/CombinationImage.h"

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class Database;

// A failed read or write of a combination table file, with a message fit to
// show the player.
class CombinationFileError : public std::runtime_error
{
public:
    explicit CombinationFileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The file of one combination table, "<table>.tbl.mdb" in the profile folder:
// an SQLite database holding what the program reads back and nothing else
//  - [packed]: the numbers as little-endian 64-bit words, in chunks, and the
//    `idx` column when it follows no rule (layer 1, written once per
//    generation or import);
//  - [state]: the step state, one entry per part: the four flags as bit
//    words, the integer columns (empty columns are absent), the reason heads
//    and the reason log (layer 2, rewritten part by part after every step);
//  - [meta]: name, version, ball set, row count, idx rule.
// Every chunk carries a checksum of its bytes (format 3 on); a table whose
// chunk does not match is refused as damaged and its file left as it is.
// Files of the first format also hold the tickets as a per-row SQL table;
// loading never read it, so they still load as they are, and the next whole
// write leaves it out. Files of the first two formats have no checksums: their
// steps are written without them, and every ticket read from them is checked
// to hold numbers the filters can take.
//
// A whole write builds "<file>.new" with the journal off (the file is not in
// place yet, so there is nothing to protect), syncs it and renames it over
// the old file; a failure anywhere leaves the old file as it was. A step
// write is one transaction on the file in place, durable in the file's
// write-ahead log, copied into the file by a later checkpoint.
class CombinationFile
{
public:
    static constexpr int FormatVersion = 3;
    static constexpr int FirstChecksummedFormat = 3;
    static constexpr int OldestReadableFormat = 1;

    enum class Outcome { Written, Superseded };

    static QString fileName(const QString &table);

    // Superseded (and nothing written) when the file on disk holds a newer
    // version. Throws CombinationFileError or DatabaseError otherwise, also
    // when the file's version cannot be read now (locked): a failure to retry.
    static Outcome writeWhole(const QString &path, const CombinationImage &image);
    // Superseded when the file holds another version than the image's (a
    // newer table replaced it, or the whole write of this one never landed).
    // The step is on disk (in the file's write-ahead log) when this returns;
    // checkpoint() copies it into the file proper later.
    static Outcome writeStep(const QString &path, const CombinationImage &image);
    // Copies what step writes left in the write-ahead log into the file and
    // empties the log; a failure (a reader or a lock in the way) loses nothing.
    static void checkpoint(const QString &path);

    // 0 when there is no file, or it holds no table version; nothing (not
    // known) when the file cannot be read now, another connection holding
    // it locked past the busy timeout: the caller tries again later and
    // takes no decision on the file's version meanwhile.
    static std::optional<quint64> versionOnDisk(const QString &path);
    // What the player is told while the file is locked.
    static QString lockedMessage(const QString &path);
    // nullptr when there is no file; throws CombinationFileError when the file
    // is damaged or of another format.
    static std::shared_ptr<CombinationTable> load(const QString &path);

    // How long a write waits for a file another connection holds locked
    // (10 s unless changed); the writer thread waits, never the window.
    static void setBusyTimeout(int milliseconds);
};
