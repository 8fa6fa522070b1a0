#pragma once

#include "data/Database.h"
#include "wheels/WheelCatalogue.h"

#include <QList>
#include <QString>

// One wheel database opened for reading, as a wheel menu holds it while it
// looks up which of its tables exist and how many tickets each one has. A
// database that is missing or unreadable leaves the object closed, and then
// every table reads as missing. The program folder's database is checked in
// full and rebuilt when a read of it fails, and the read is tried once more.
class WheelDatabase
{
public:
    explicit WheelDatabase(WheelFamily family);
    // Opens a wheel database file elsewhere (tests, checks), read as it lies.
    WheelDatabase(WheelFamily family, const QString &path);

    WheelFamily family() const { return m_family; }
    bool isOpen() const { return m_db.isOpen(); }

    bool hasTable(const QString &table);
    // The number of tickets, or -1 when the table does not exist.
    int rowCount(const QString &table);
    // Every ticket as its positions fig1..fig6 (..fig7), in stored order;
    // empty when the table does not exist, and empty with error() set when
    // the table could not be read whole.
    QList<QList<int>> rows(const QString &table);

    // Why the file or the last table could not be read; empty when it could.
    QString error() const { return m_error; }

private:
    void open();
    bool recoverOnce();

    WheelFamily m_family;
    QString m_path;
    Database m_db;
    QString m_error;
    bool m_repairable = false;
    bool m_recovered = false;
};
