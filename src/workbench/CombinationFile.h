#pragma once

#include "workbench/CombinationImage.h"

#include <QString>
#include <memory>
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
// Files of the first format also hold the tickets as a per-row SQL table;
// loading never read it, so they still load as they are, and the next whole
// write leaves it out.
//
// A whole write builds "<file>.new" with the journal off (the file is not in
// place yet, so there is nothing to protect), syncs it and renames it over
// the old file; a failure anywhere leaves the old file as it was. A step
// write is one transaction on the file in place.
class CombinationFile
{
public:
    static constexpr int FormatVersion = 2;
    static constexpr int OldestReadableFormat = 1;

    enum class Outcome { Written, Superseded };

    static QString fileName(const QString &table);

    // Superseded (and nothing written) when the file on disk holds a newer
    // version. Throws CombinationFileError or DatabaseError otherwise.
    static Outcome writeWhole(const QString &path, const CombinationImage &image);
    // Superseded when the file holds another version than the image's (a
    // newer table replaced it, or the whole write of this one never landed).
    static Outcome writeStep(const QString &path, const CombinationImage &image);

    // 0 when there is no readable file.
    static quint64 versionOnDisk(const QString &path);
    // nullptr when there is no file; throws CombinationFileError when the file
    // is damaged or of another format.
    static std::shared_ptr<CombinationTable> load(const QString &path);

    // How long a write waits for a file another connection holds locked
    // (10 s unless changed); the writer thread waits, never the window.
    static void setBusyTimeout(int milliseconds);
};
