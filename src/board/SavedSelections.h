#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "data/Database.h"

class BoardSelection;

// The board selections the player stored under a name, in the profile's
// numsave.mdb: one row each in [SAVE] (ticked reds), [SAVEdan] (bankers) and
// [SAVEB] (ticked blues), written together with the same [Idx]. This object
// owns its own connection to the file.
//
// A selection is found by its [Idx]. Saving gives the new selection one more
// than the largest [Idx] of the three tables, so that after a deletion a new
// selection never takes the number of an existing one and the three rows of a
// selection keep sharing theirs. Names are not unique.
class SavedSelections
{
public:
    enum class Table
    {
        Reds,      // SAVE
        Blues,     // SAVEB
        Bankers,   // SAVEdan
    };

    // One stored row as the browser lists it.
    struct Row
    {
        QString name;
        int count = 0;          // BitR
        QList<int> numbers;     // f1..f<count>
        int idx = 0;
    };

    explicit SavedSelections(const QString &path);

    // Opens the file, bringing it back from the template when it is missing.
    // False (with the reason) when it cannot be used.
    bool open(QString *problem = nullptr);
    bool isOpen() const { return m_db.isOpen(); }
    QString path() const { return m_path; }

    // Stores the board's reds, bankers and blues under `name` in one transaction
    // and returns the selection's Idx. Throws DatabaseError; nothing is stored then.
    int save(const QString &name, const BoardSelection &board);

    // Every row of a table in stored order. Throws DatabaseError.
    QList<Row> rows(Table table);
    // Deletes / renames every row of that one table that carries `name`;
    // returns the rows changed. Throws DatabaseError.
    int remove(Table table, const QString &name);
    int rename(Table table, const QString &name, const QString &newName);

    // The numbers of the first row with this Idx; none when there is no such
    // row or it cannot be read.
    std::optional<QList<int>> numbers(Table table, int idx);

    // Puts selection `idx` on the board in place of the current one: the red
    // board and the bankers are cleared and the saved reds ticked, the saved
    // bankers marked, then the blue board cleared and the saved blues ticked.
    void recallInPlace(BoardSelection &board, int idx);
    // Adds selection `idx` to the board: reds and blues not ticked yet are
    // ticked, bankers not marked yet are marked.
    void recallAdding(BoardSelection &board, int idx);

    static QString tableName(Table table);
    // The proposed name of a save or a rename: the prefix, then "yy-m-d日h.m.s秒".
    static QString stampedName(const QString &prefix, const QDateTime &moment);

private:
    static int capacity(Table table);
    void insertRow(Table table, const QString &name, int idx, const std::vector<int> &numbers);

    QString m_path;
    Database m_db;
};
