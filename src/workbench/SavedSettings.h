#pragma once

#include "data/PanelFields.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;
class PanelValues;

// One saved setting as read back: its row, its name and the value of every
// column of the panel's map that holds one (a column the row leaves empty,
// or the table lacks, has no entry).
struct StoredSetting
{
    qint64 rowId = 0;
    QString name;
    QHash<QString, QVariant> values;   // by the map's spelling of the column

    bool holds(const QString &column) const { return values.contains(column); }
};

// What loading a saved setting does to a panel: the statistics mode first
// (nothing: the mode stays as it is), then each control's new value, in the
// map's order. Texts are the stored text; tick boxes take a box value
// (0 clear, 1 ticked).
struct SettingLoad
{
    struct Assignment
    {
        QString control;
        PanelField::Kind kind;
        QVariant value;
    };

    std::optional<bool> listMode;
    QList<Assignment> assignments;
};

// The saved filter settings of one panel, `canshu` of the workbench database,
// on a connection its owner holds open (the window's). No widgets: the panel
// arrives as PanelValues and leaves as a SettingLoad. Columns come only from
// the panel's map, names only as bound values.
//
// A row is found by its rowid: the browser lists rows, so the line chosen is
// the row loaded, whatever other rows share its name. Names are not unique;
// renaming and removing act on every row of the name. Only the map's own
// rows are listed and changed (see PanelFields::RowMark): rows another panel
// stored in the same table stay out of sight.
//
// Every method throws DatabaseError when the database refuses; each change is
// one statement, so a refused change leaves the table as it was.
class SavedSettings
{
public:
    struct Entry
    {
        qint64 rowId = 0;
        QString name;
    };

    SavedSettings(Database &db, const PanelFields &fields);

    const PanelFields &fields() const { return m_fields; }

    // Appends one row: the name, the statistics mode, the fields that mode
    // writes and the tolerance, as the panel holds them (texts as typed, an
    // empty box as the empty text, the odd/even boxes negated). A column the
    // table lacks is left out. Returns the new row's rowid.
    qint64 save(const QString &name, const PanelValues &panel);

    // The map's rows in stored order.
    QList<Entry> list();
    // How many of the map's rows bear `name`.
    int count(const QString &name);
    // Gives every row of `name` the name `newName`; returns the rows changed.
    int rename(const QString &name, const QString &newName);
    // Removes every row of `name`; returns the rows removed.
    int remove(const QString &name);

    // The row `rowId`; nothing when there is no such row of this map.
    std::optional<StoredSetting> read(qint64 rowId);

    // Loading `row` into a panel whose list mode is now `panelListMode`: the
    // mode the row stored (a row without one keeps the panel's), then the
    // fields of the mode the panel is in afterwards. A field the row does not
    // hold leaves its control.
    SettingLoad loadOf(const StoredSetting &row, bool panelListMode) const;

    // What the player reads when `what` ("保存过滤设置") failed.
    static QString failureText(const QString &what, const QString &message);

private:
    QString ownRowsCondition() const;

    Database &m_db;
    const PanelFields &m_fields;
};
