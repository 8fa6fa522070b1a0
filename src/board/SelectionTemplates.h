#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

class BoardSelection;
class SavedSelections;

// One step of the selection template, a row of [Xhmb].
struct SelectionTemplateStep
{
    int IDX = 0;   // place in the template, 1, 2, ... without gaps
    int cmd = 0;   // step code 0..8
    int nmb = 0;   // count, omission bound, or the Idx of a stored selection (code 4)

    bool operator==(const SelectionTemplateStep &) const = default;
};

// The selection template in [Xhmb] of the profile's filnum.mdb: an ordered list
// of automatic picks replayed on the board. This object owns its own connection.
class SelectionTemplates
{
public:
    enum Code
    {
        FrequentReds = 0,
        RareReds = 1,
        LongAbsentReds = 2,
        RecentReds = 3,
        StoredSelectionReds = 4,
        FrequentBlues = 5,
        RareBlues = 6,
        LongAbsentBlues = 7,
        RecentBlues = 8,
    };
    static constexpr int CodeCount = 9;

    // What the input box of a step kind asks.
    struct Question
    {
        QString prompt;
        QString title;
        QString proposal;
    };

    enum class Opening
    {
        Opened,
        Restored,   // the file was missing and came back from the template
        Failed,
    };

    explicit SelectionTemplates(const QString &path);

    Opening open(QString *problem = nullptr);
    bool isOpen() const { return m_db.isOpen(); }
    void close() { m_db.close(); }

    // The steps in stored (IDX) order. Throws DatabaseError.
    QList<SelectionTemplateStep> steps();
    // Appends a step after the last one. Throws DatabaseError.
    void add(int cmd, int nmb);
    // Deletes the step at place `row` (1-based) and numbers the rest 1, 2, ...
    // A row that names no step deletes nothing. Throws DatabaseError.
    void removeAt(int row);

    // The grid caption of a code ("红球多个高频号码"); empty outside 0..8.
    static QString caption(int cmd);
    // The entry of the step list: "选择" + caption, but "添加历史选号号码" itself.
    static QString listEntry(int cmd);
    static Question question(int cmd);

    // What a run reads besides the board.
    struct Sources
    {
        Database *history = nullptr;        // [Gailv], [GailvB], [Ylqs], [YlqsB]
        SavedSelections *saved = nullptr;   // the stored selections of code 4
        int redMax = 33;
        int blueMax = 16;
    };

    // Runs every step in order on the board; a step whose data is missing or
    // cannot be read ticks nothing and the run goes on. An omission step
    // without an omission row is skipped.
    static void run(const QList<SelectionTemplateStep> &steps, BoardSelection &board, const Sources &sources);
    static void runStep(const SelectionTemplateStep &step, BoardSelection &board, const Sources &sources);

private:
    QString m_path;
    Database m_db;
};
