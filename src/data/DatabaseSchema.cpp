/*
 * Describes the tables of five database files as data. Small builders turn lists of column names
 * into TableSpec values, the schema functions group these with a file name and a version number,
 * and Schemas::of() hands out one shared description per kind. No file is opened here:
 * createTableSql() returns text, and the functions that fill in first rows work on whatever
 * Database they are later called with, once their table exists.
 */
#include "data/DatabaseSchema.h"

#include "data/Database.h"
#include "data/DrawColumns.h"
#include "data/PanelFields.h"
#include "data/TemplateStepFields.h"

namespace {

QList<ColumnSpec> integerColumns(const QStringList &names)
{
    QList<ColumnSpec> columns;
    for (const QString &name : names)
        columns.append({name, Schemas::Integer});
    return columns;
}

// Both ends are included: prefix ylqs from 1 to 3 gives ylqs1, ylqs2, ylqs3. When to is below
// from, the list is empty.
QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << prefix + QString::number(n);
    return names;
}

// One row per ball number, stored in number order: the k-th stored row is k.
std::function<void(Database &)> numberRows(const QString &table, int count, const QString &extraColumns = {})
{
    // The lambda runs long after this call has returned, so it captures copies. With table Gailv
    // and extra column Glnum the text becomes INSERT INTO [Gailv]([Number], [gailv], [Glnum])
    // VALUES (?1, 0, 0); without an extra column the third name and value drop out.
    return [table, count, extraColumns](Database &db) {
        Statement insert = db.prepare(QStringLiteral("INSERT INTO [%1]([Number], [gailv]%2) VALUES (?1, 0%3)")
                                          .arg(table, extraColumns.isEmpty() ? QString() : QStringLiteral(", [%1]").arg(extraColumns),
                                               extraColumns.isEmpty() ? QString() : QStringLiteral(", 0")));
        for (int k = 1; k <= count; ++k) {
            // Bound anew in each round, because Statement::reset() also clears the bindings.
            insert.bind(1, k);
            insert.execute();
            insert.reset();
        }
    };
}

TableSpec drawTable()
{
    TableSpec fig{QStringLiteral("fig"), {}, {}, {}};
    // INTEGER PRIMARY KEY makes Idx SQLite's own row id, so it is unique and lookups by it need no
    // further index.
    fig.columns.append({QStringLiteral("Idx"), QStringLiteral("INTEGER PRIMARY KEY")});
    // Idx was added above with its own type, so the first name of the list is skipped.
    for (const QString &name : DrawColumns::numberColumns().mid(1))
        fig.columns.append({name, Schemas::Integer});
    for (const QString &name : DrawColumns::parameterColumns())
        fig.columns.append({name, DrawColumns::isFlagColumn(name) ? Schemas::Bit : Schemas::Integer});
    return fig;
}

// The index serves lookups by Qihao. It is not UNIQUE, so the table itself accepts several rows
// with the same value.
TableSpec omissionTable(const QString &name, int count)
{
    TableSpec table{name, {}, {}, {}};
    table.columns.append({QStringLiteral("Qihao"), Schemas::Integer});
    table.columns.append(integerColumns(numbered(QStringLiteral("ylqs"), 1, count)));
    table.indexes << QStringLiteral("CREATE INDEX [%1_Qihao] ON [%1]([Qihao])").arg(name);
    return table;
}

// The last member fills a new table with the rows 1 to count, gailv and Glnum both starting at 0.
TableSpec probabilityTable(const QString &name, int count)
{
    return {name,
            {{QStringLiteral("Number"), Schemas::Integer},
             {QStringLiteral("gailv"), Schemas::Real},
             {QStringLiteral("Glnum"), Schemas::Integer}},
            {},
            numberRows(name, count, QStringLiteral("Glnum"))};
}

TableSpec scratchProbabilityTable(const QString &name, int count)
{
    return {name,
            {{QStringLiteral("Number"), Schemas::Integer}, {QStringLiteral("gailv"), Schemas::Real}},
            {},
            numberRows(name, count)};
}

TableSpec workbenchDrawCopy()
{
    // Gives nine plain integer columns, idx and fig0 to fig7. Unlike drawTable(), idx is no
    // primary key here, so the table does not keep it unique.
    QStringList names{QStringLiteral("idx")};
    names << numbered(QStringLiteral("fig"), 0, 7);
    return {QStringLiteral("fig"), integerColumns(names), {}, {}};
}

// Saved filter panels, one named row each: the name, then the columns of
// every panel whose settings the file keeps (version 3). A column that two
// panels share is one column.
TableSpec savedSettingsTable(const QList<const PanelFields *> &panels)
{
    TableSpec table{QStringLiteral("canshu"), {{QStringLiteral("Name"), Schemas::Text}}, {}, {}};
    // Starts with the column already in the table, so that a panel field of that name is not added
    // twice.
    QStringList names{QStringLiteral("Name")};
    for (const PanelFields *panel : panels)
        for (const PanelField &field : panel->setting()) {
            // SQLite ignores case in column names and rejects a CREATE TABLE that repeats one. The
            // first field met sets the type of a shared column.
            if (names.contains(field.column, Qt::CaseInsensitive))
                continue;
            names << field.column;
            table.columns.append({field.column, field.settingColumnType()});
        }
    return table;
}

// Filter template steps in replay order: the step's place and code, then the
// panel columns of the integrated-filter step of the ball set (version 2).
TableSpec templateStepsTable(bool redOnly)
{
    TableSpec table{QStringLiteral("moban"),
                    {{QStringLiteral("Idx"), Schemas::Integer}, {QStringLiteral("intCmdnb"), Schemas::Integer}},
                    {},
                    {}};
    QStringList names;
    for (const TemplateStepField &field : TemplateStepFields::integratedStep(redOnly)) {
        // Fields of the step may share a column too; the first one decides its type and place.
        if (names.contains(field.column, Qt::CaseInsensitive))
            continue;
        names << field.column;
        table.columns.append({field.column, field.columnType()});
    }
    // The typed values of the number filters' steps (version 4): the count as
    // typed, the group size, the ten number slots and the bankers.
    table.columns.append({QStringLiteral("sknum"), Schemas::Text});
    table.columns.append({QStringLiteral("skzu"), Schemas::Integer});
    // Ten columns, sk0 to sk9.
    table.columns.append(integerColumns(numbered(QStringLiteral("sk"), 0, 9)));
    table.columns.append({QStringLiteral("skdan"), Schemas::Text});
    return table;
}

// The number columns f1 to the given count stand between BitR and Idx, so their count shifts the
// position of Idx; read it by name.
TableSpec selectionTable(const QString &name, int numbers)
{
    TableSpec table{name, {}, {}, {}};
    table.columns.append({QStringLiteral("Name"), Schemas::Text});
    table.columns.append({QStringLiteral("BitR"), Schemas::Integer});
    table.columns.append(integerColumns(numbered(QStringLiteral("f"), 1, numbers)));
    table.columns.append({QStringLiteral("Idx"), Schemas::Integer});
    return table;
}

DatabaseSchema historySchema()
{
    return {DatabaseKind::History,
            QStringLiteral("Lishihaoma.mdb"),
            1,
            {drawTable(), omissionTable(QStringLiteral("Ylqs"), DrawColumns::MaxRed),
             omissionTable(QStringLiteral("YlqsB"), DrawColumns::MaxBlue),
             probabilityTable(QStringLiteral("Gailv"), DrawColumns::MaxRed),
             probabilityTable(QStringLiteral("GailvB"), DrawColumns::MaxBlue),
             scratchProbabilityTable(QStringLiteral("Gailvtmp"), DrawColumns::MaxRed),
             scratchProbabilityTable(QStringLiteral("GailvtmpB"), DrawColumns::MaxBlue)}};
}

// This schema and the red-only one take canshu and moban from the same two builders, so a change
// in either builder alters the layout of both files.
DatabaseSchema workbenchSchema()
{
    return {DatabaseKind::Workbench,
            QStringLiteral("filnum.mdb"),
            4,
            {workbenchDrawCopy(), savedSettingsTable({&PanelFields::fullTicket()}), templateStepsTable(false),
             {QStringLiteral("Xhmb"), integerColumns({QStringLiteral("IDX"), QStringLiteral("cmd"), QStringLiteral("nmb")}), {}, {}}}};
}

DatabaseSchema redOnlyWorkbenchSchema()
{
    return {DatabaseKind::WorkbenchRedOnly, QStringLiteral("filnumR.mdb"), 4,
            {savedSettingsTable({&PanelFields::redOnly()}), templateStepsTable(true)}};
}

DatabaseSchema selectionsSchema()
{
    // SAVEdan is as wide as SAVE, both having one column per red number.
    return {DatabaseKind::Selections,
            QStringLiteral("numsave.mdb"),
            1,
            {selectionTable(QStringLiteral("SAVE"), DrawColumns::MaxRed),
             selectionTable(QStringLiteral("SAVEB"), DrawColumns::MaxBlue),
             selectionTable(QStringLiteral("SAVEdan"), DrawColumns::MaxRed)}};
}

DatabaseSchema probabilitySchema()
{
    return {DatabaseKind::Probability,
            QStringLiteral("Gailv.mdb"),
            1,
            {probabilityTable(QStringLiteral("Gailv"), DrawColumns::MaxRed),
             probabilityTable(QStringLiteral("GailvB"), DrawColumns::MaxBlue)}};
}

} // namespace

// Names match without regard to case, as in SQLite. The pointer leads into this schema's own list,
// so it is valid only as long as the schema lives and its list is unchanged; nullptr means there
// is no such table.
const TableSpec *DatabaseSchema::table(const QString &name) const
{
    for (const TableSpec &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace Schemas {

const DatabaseSchema &of(DatabaseKind kind)
{
    // The first call builds all five, whichever kind is asked for. They live until the program
    // ends, so callers may keep the reference.
    static const DatabaseSchema history = historySchema();
    static const DatabaseSchema workbench = workbenchSchema();
    static const DatabaseSchema redOnly = redOnlyWorkbenchSchema();
    static const DatabaseSchema selections = selectionsSchema();
    static const DatabaseSchema probability = probabilitySchema();
    // Without a default case the compiler can warn when a new kind is not handled. The return
    // below the switch serves values outside the enumeration.
    switch (kind) {
    case DatabaseKind::History: return history;
    case DatabaseKind::Workbench: return workbench;
    case DatabaseKind::WorkbenchRedOnly: return redOnly;
    case DatabaseKind::Selections: return selections;
    case DatabaseKind::Probability: return probability;
    }
    return history;
}

// Kept by hand: a new kind has to be added here as well as in of().
QList<DatabaseKind> allKinds()
{
    return {DatabaseKind::History, DatabaseKind::Workbench, DatabaseKind::WorkbenchRedOnly,
            DatabaseKind::Selections, DatabaseKind::Probability};
}

// Covers the columns alone; the table's indexes and first rows are separate members that the
// caller has to run afterwards. The brackets allow names that start with a digit, such as
// [1to10_1]. A table without columns would give an empty list, which SQLite rejects.
QString createTableSql(const TableSpec &table)
{
    QStringList columns;
    for (const ColumnSpec &c : table.columns)
        columns << QStringLiteral("[%1] %2").arg(c.name, c.type);
    return QStringLiteral("CREATE TABLE [%1](%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

} // namespace Schemas
