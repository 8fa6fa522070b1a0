#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One stored field of a filter panel: which column of a record holds which
// control, as which kind of value, and in which statistics mode it is written.
// The records are the saved filter settings (`canshu`) and the integrated
// filter's template steps (`moban`); both store the panel under the same
// column names from the same controls.
struct PanelField
{
    // The statistics mode that writes the field: the value lists while
    // "最值查询" (Option36) is selected, the ranges otherwise, or both.
    enum class Group { List, Range, Both };
    enum class Kind {
        Text,           // the box text as typed
        Boolean,        // an option button: 1 selected, 0 not
        Check,          // a tick box: 0 clear, 1 ticked, 2 greyed
        NegatedCheck,   // the odd/even boxes: 0 clear, -1 ticked, -2 greyed
    };
    // The records that carry the field.
    enum Record : quint8 { Setting = 1, TemplateStep = 2, BothRecords = Setting | TemplateStep };

    QString column;    // "11to20_1"
    QString control;   // "Text9(0)"
    Group group = Group::Both;
    Kind kind = Kind::Text;
    quint8 records = BothRecords;

    bool writtenIn(bool listMode) const
    {
        return group == Group::Both || group == (listMode ? Group::List : Group::Range);
    }
    bool isIn(Record record) const { return (records & record) != 0; }
    // The value a check box of this field stores.
    int stored(int boxValue) const { return kind == Kind::NegatedCheck ? -boxValue : boxValue; }
    // The box value a stored value gives back. An odd/even box reads any
    // value but 0 as ticked: rows stored with plain ticks read back alike.
    int boxValue(int storedValue) const
    {
        if (kind == Kind::NegatedCheck)
            return storedValue != 0 ? 1 : 0;
        return storedValue;
    }
    // The SQL type of the column in a template step (`moban`).
    QString columnType() const;
    // The SQL type of the column in the saved settings (`canshu`): an option
    // may hold no value there (a row of a panel without statistics modes).
    QString settingColumnType() const;
};

// The stored fields of one filter panel, as data: the panel's only map
// between controls and columns. The save, the load, the template recorder,
// the step browser and the replay all go through it, so a column is named
// in one place.
//
//     const PanelFields &map = PanelFields::of(form.redOnly());
//     for (const PanelField &field : map.setting(panel.listMode()))
//         … field.column, panel.text(field.control) …
//
// The maps of the six-red panels are built in; another panel (the seven-red
// compound workbench) builds its own map with the public constructor and
// hands it to the same readers and writers.
class PanelFields
{
public:
    // Which rows of a table shared with other panels belong to this map:
    // those whose `column` holds a value (present) or holds none.
    struct RowMark
    {
        QString column;
        bool present = true;
    };

    PanelFields(QString name, QList<PanelField> fields, RowMark ownRows);

    // The full-ticket panel of filnum.mdb and the red-only panel of filnumR.mdb.
    static const PanelFields &fullTicket();
    static const PanelFields &redOnly();
    static const PanelFields &of(bool redOnly) { return redOnly ? PanelFields::redOnly() : fullTicket(); }

    QString name() const { return m_name; }
    // Every field, in the order the records write them.
    const QList<PanelField> &fields() const { return m_fields; }
    // The fields of one record; of one record written in one statistics mode.
    QList<PanelField> of(PanelField::Record record) const;
    QList<PanelField> of(PanelField::Record record, bool listMode) const;
    QList<PanelField> setting() const { return of(PanelField::Setting); }
    QList<PanelField> setting(bool listMode) const { return of(PanelField::Setting, listMode); }
    QList<PanelField> templateStep() const { return of(PanelField::TemplateStep); }
    QList<PanelField> templateStep(bool listMode) const { return of(PanelField::TemplateStep, listMode); }

    // The option that selects the statistics mode (opt36 ↔ Option36);
    // nullptr for a panel without modes, whose fields are all written always.
    const PanelField *modeField() const;
    // By column, any case; nullptr when the map has no such column.
    const PanelField *field(const QString &column) const;
    RowMark ownRows() const { return m_ownRows; }

    // The distinct columns of a record, first spelling kept.
    QStringList columns(PanelField::Record record) const;

private:
    QString m_name;
    QList<PanelField> m_fields;
    RowMark m_ownRows;
};
