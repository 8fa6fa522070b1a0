/*
 * Checks the panel field maps, which tie database columns to form controls, and the settings
 * stored through them in the SQLite table canshu. The map tests compare counts, names and order
 * with fixed data, then hold the maps against the real forms and the table schemas. The storage
 * tests build a temporary home, open a workbench database in it, save made-up panel values, and
 * read them back both through SavedSettings and as raw SQL. The mode column opt36 runs through all
 * of this: it decides which group of fields a row holds, and a row without it is no setting of
 * these panels. The database must be opened before its connection is used, and the temporary home
 * must outlive it.
 */
#include "data/CompoundPanelFields.h"
#include "data/Database.h"
#include "data/DatabaseSchema.h"
#include "data/PanelFields.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "support/TestHome.h"
#include "workbench/FilterPanel.h"
#include "workbench/SavedSettings.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/WorkbenchForm.h"
#include "workbench/filters/PanelValues.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

// Box texts as players leave them: lists with their blanks, an empty box,
// words, full-width digits and quotes.
const QStringList OddTexts = {QStringLiteral(" 5 6 4 "), QString(),       QStringLiteral("abc"),
                              QStringLiteral("a'b\"[c];--"), QStringLiteral("07"), QStringLiteral("１２"),
                              QStringLiteral("3.5e1")};
// Same text as the fourth entry of OddTexts, used as a setting name: its quotes, brackets,
// semicolon and dashes would break a statement that spliced the name into its SQL.
const QString Quoted = QStringLiteral("a'b\"[c];--");

const PanelFields &mapOf(bool redOnly)
{
    return PanelFields::of(redOnly);
}

// Takes the same flag as mapOf, so a test that passes one redOnly to both gets a map and a
// database that belong together.
DatabaseKind kindOf(bool redOnly)
{
    return redOnly ? DatabaseKind::WorkbenchRedOnly : DatabaseKind::Workbench;
}

// Every setting field of the map with a value of its kind, the texts cycling
// over OddTexts and the ticks alternating; `seed` shifts both.
PanelValues panelOf(const PanelFields &map, bool listMode, int seed)
{
    // Both groups are filled whatever the mode, so a save has values at hand for the group it must
    // leave out.
    PanelValues panel;
    int k = seed;
    for (const PanelField &field : map.setting()) {
        switch (field.kind) {
        // With seed 2 the first field has k = 2 and, if it is a text, gets "abc"; at k = 7 the
        // list starts over with " 5 6 4 ".
        case PanelField::Kind::Text: panel.setText(field.control, OddTexts.at(k % OddTexts.size())); break;
        case PanelField::Kind::NegatedCheck:
        // Odd k ticks the box, even k clears it, so raising the seed by one flips each tick.
        case PanelField::Kind::Check: panel.setCheck(field.control, k % 2); break;
        case PanelField::Kind::Boolean: break;
        }
        // Counts fields of every kind, the skipped Boolean ones too, so a value depends only on
        // the seed and the field's place in the map.
        ++k;
    }
    // The mode is set here and not in the loop, because it comes from the caller and not from the
    // seed.
    panel.setOption(QStringLiteral("Option36"), listMode);
    return panel;
}

// The program folder's templates and a profile folder; returns the profile.
QString preparedProfile()
{
    // Needs a TestHome to exist already, since both the templates and the profile folder are
    // written below the program folder.
    TemplateDatabases::ensureInProgramFolder();
    const QString profile = QStringLiteral("p");
    QDir().mkpath(ProgramFolder::profileFolder(profile));
    return profile;
}

// The profile's workbench database, a copy of the program folder's template.
struct Workbench
{
    TestHome home;   // first: the folder the database lives in
    WorkbenchDatabase database;

    // Members are built in the order they are declared, so home is in place when preparedProfile()
    // writes its files. They are destroyed in reverse, so the database goes before its folder
    // does. Opening is left to the test, which checks ready() itself.
    explicit Workbench(bool redOnly) : database(preparedProfile(), kindOf(redOnly)) {}
    Database &db() { return database.connection(); }
};

int rowCount(Database &db)
{
    // Counts all rows, also those without a mode that SavedSettings::list() leaves out.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM [canshu]")).toInt();
}

} // namespace

// The field maps of the two six-red panels, and the saved settings written
// and read through them.
class TestPanelFields : public QObject
{
    Q_OBJECT

private slots:
    void mapsHoldTheirGroups_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<int>("lists");
        QTest::addColumn<int>("ranges");
        QTest::addColumn<int>("parityBoxes");
        QTest::addColumn<QString>("lastParity");
        // The value lists of the full tickets are 33 and "奇数之和" (tx27).
        QTest::newRow("full") << false << 34 << 80 << 14 << "Check2(17)";
        // Check2(4) to Check2(15) makes 12 parity boxes, as Check2(4) to Check2(17) makes 14 for
        // the full tickets.
        QTest::newRow("red") << true << 32 << 74 << 12 << "Check2(15)";
    }

    void mapsHoldTheirGroups()
    {
        QFETCH(bool, redOnly);
        QFETCH(int, lists);
        QFETCH(int, ranges);
        QFETCH(int, parityBoxes);
        QFETCH(QString, lastParity);
        const PanelFields &map = mapOf(redOnly);
        // Name aside: the mode, the group's fields, the two tolerance boxes.
        const auto groupSize = [&](bool listMode) { return int(map.setting(listMode).size()) - 3; };
        // For the full tickets, setting(true) must hold 37 fields: 34 lists and the three that
        // groupSize takes off.
        QCOMPARE(groupSize(true), lists);
        QCOMPARE(groupSize(false), ranges);
        // Collected in map order, so the checks on first and last below pin the order of the boxes
        // as well as their number.
        QStringList parity;
        for (const PanelField &field : map.setting(false))
            if (field.kind == PanelField::Kind::NegatedCheck)
                parity << field.control;
        QCOMPARE(parity.size(), parityBoxes);
        QCOMPARE(parity.first(), QStringLiteral("Check2(4)"));
        QCOMPARE(parity.last(), lastParity);
        // QVERIFY leaves the test function on failure, so the pointer is not followed when the map
        // has no mode field.
        QVERIFY(map.modeField());
        QCOMPARE(map.modeField()->column, QStringLiteral("opt36"));
        // The order of setting() counts here: the tolerance box RCcount has to close the list
        // group.
        QCOMPARE(map.setting(true).last().column, QStringLiteral("RCcount"));
        QCOMPARE(map.setting(true).last().control, QStringLiteral("TxtRc(0)"));
    }

    void namesAreWrittenAsTheSystemWritesThem_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("control");
        // The group travels as an int, a type QtTest can store and print without a declaration for
        // the enum.
        QTest::addColumn<int>("group");
        QTest::newRow("Tx2") << false << "Tx2" << "Text2(5)" << int(PanelField::Group::List);
        QTest::newRow("tx3") << false << "tx3" << "Text3(3)" << int(PanelField::Group::List);
        QTest::newRow("31up is 3整除") << false << "31up_1" << "Text11(0)" << int(PanelField::Group::Range);
        QTest::newRow("Zdqj_1 upper end") << false << "Zdqj_1" << "Text66(2)" << int(PanelField::Group::Range);
        QTest::newRow("Zdqj_2 lower end") << false << "Zdqj_2" << "Text66(3)" << int(PanelField::Group::Range);
        // ylc and Ylc_1 are two columns of one row of boxes, a list and a range end. Only the
        // spelling and the suffix keep them apart, which is why the exact case is tested.
        QTest::newRow("ylc list") << false << "ylc" << "Text28(3)" << int(PanelField::Group::List);
        QTest::newRow("Ylc_1 range") << false << "Ylc_1" << "Text28(0)" << int(PanelField::Group::Range);
        QTest::newRow("Geweitong_0") << false << "Geweitong_0" << "Text23(0)" << int(PanelField::Group::Range);
        QTest::newRow("tx27 奇数之和") << false << "tx27" << "Text27(3)" << int(PanelField::Group::List);
        QTest::newRow("tx2p twin") << false << "tx2p" << "Text2(7)" << int(PanelField::Group::List);
        QTest::newRow("7o") << false << "7o" << "Check2(17)" << int(PanelField::Group::Range);
        QTest::newRow("ZdqjNum_1 both") << false << "ZdqjNum_1" << "Text66(0)" << int(PanelField::Group::Both);
        QTest::newRow("RCperct") << false << "RCperct" << "TxtRc(1)" << int(PanelField::Group::Both);
        QTest::newRow("red qj4") << true << "qj4" << "Text11(3)" << int(PanelField::Group::List);
        QTest::newRow("red 41up") << true << "41up_2" << "Text18(1)" << int(PanelField::Group::Range);
        QTest::newRow("red shg") << true << "shg" << "Text3(3)" << int(PanelField::Group::List);
        QTest::newRow("red Hgw") << true << "Hgw_1" << "Text3(0)" << int(PanelField::Group::Range);
        // The same column name can stand for another control in the other map: ylc is Text27(3)
        // here and Text28(3) for the full tickets.
        QTest::newRow("red ylc") << true << "ylc" << "Text27(3)" << int(PanelField::Group::List);
        QTest::newRow("red Jsh") << true << "Jsh" << "Text23(3)" << int(PanelField::Group::List);
        QTest::newRow("red 6o") << true << "6o" << "Check2(15)" << int(PanelField::Group::Range);
    }

    void namesAreWrittenAsTheSystemWritesThem()
    {
        QFETCH(bool, redOnly);
        QFETCH(QString, column);
        QFETCH(QString, control);
        QFETCH(int, group);
        const PanelField *field = mapOf(redOnly).field(column);
        QVERIFY(field);
        // Comparing the name with itself is not idle: a lookup that ignored case would find a
        // field, but this line would still fail if the map spelled it differently.
        QCOMPARE(field->column, column);   // case as written
        QCOMPARE(field->control, control);
        QCOMPARE(int(field->group), group);
        // A map also describes template steps, so finding the column does not yet prove that a
        // saved setting contains it.
        QVERIFY(field->isIn(PanelField::Setting));
    }

    void everyColumnNamesAControlOfEveryForm()
    {
        for (const WorkbenchForm &form : WorkbenchForm::all()) {
            const FilterPanel panel(form);
            // Compares addresses, not contents: the form must hand out the very map that
            // PanelFields::of returns, so of() has to return a reference to one lasting object.
            QCOMPARE(&form.panelFields(), &mapOf(form.redOnly()));
            for (const PanelField &field : form.panelFields().fields()) {
                QWidget *control = panel.control(field.control);
                // Names the form and the column in the failure message, as the loops would
                // otherwise not tell which pair failed. The byte array keeps the text alive while
                // QVERIFY2 uses it.
                const QByteArray where = (form.name + QLatin1Char(' ') + field.column).toUtf8();
                QVERIFY2(control, where.constData());
                switch (field.kind) {
                // qobject_cast gives null for a widget of another class, so a text column that
                // points at a check box fails here though the control exists.
                case PanelField::Kind::Text: QVERIFY2(qobject_cast<QLineEdit *>(control), where.constData()); break;
                case PanelField::Kind::Boolean:
                    QVERIFY2(qobject_cast<QRadioButton *>(control), where.constData());
                    break;
                case PanelField::Kind::Check:
                case PanelField::Kind::NegatedCheck:
                    QVERIFY2(qobject_cast<QCheckBox *>(control), where.constData());
                    break;
                }
            }
        }
    }

    // SQLite ignores ASCII case in column names, so two names that differ only in case could not
    // stand in one table.
    void noTwoColumnsDifferOnlyInCase()
    {
        for (bool redOnly : {false, true}) {
            // Each record is checked by itself, because one column may belong to both: tx27 of the
            // full tickets is in the setting and in the template step.
            for (PanelField::Record record : {PanelField::Setting, PanelField::TemplateStep}) {
                QSet<QString> seen;
                QSet<QString> folded;
                for (const PanelField &field : mapOf(redOnly).of(record)) {
                    // An exact repeat has to be caught before the insert, since a set would
                    // swallow it and both sizes would still agree.
                    QVERIFY2(!seen.contains(field.column), qPrintable(field.column));
                    seen.insert(field.column);
                    folded.insert(field.column.toLower());
                }
                // With "Ylc_1" and "ylc_1" in one record, seen would hold 2 names and folded only
                // 1.
                QCOMPARE(folded.size(), seen.size());
            }
        }
    }

    void settingsTableHoldsEveryColumn_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::newRow("filnum.mdb") << false;
        QTest::newRow("filnumR.mdb") << true;
    }

    void settingsTableHoldsEveryColumn()
    {
        QFETCH(bool, redOnly);
        const TableSpec *canshu = Schemas::of(kindOf(redOnly)).table(QStringLiteral("canshu"));
        QVERIFY(canshu);
        QCOMPARE(canshu->columns.first().name, QStringLiteral("Name"));
        QStringList columns = mapOf(redOnly).columns(PanelField::Setting);
        // The seven-red compound panel shares canshu of filnum.mdb.
        if (!redOnly)
            for (const QString &column : CompoundPanelFields::map().columns(PanelField::Setting))
                if (!columns.contains(column, Qt::CaseInsensitive))
                    columns << column;
        // The one extra column is Name. Equal counts, together with the loop below that finds a
        // field for each column, leave no room for a missing or a surplus column.
        QCOMPARE(canshu->columns.size(), columns.size() + 1);
        for (const ColumnSpec &column : canshu->columns.mid(1)) {
            // The panel's own map is asked first; the compound map answers only for full-ticket
            // columns that the first does not know.
            const PanelField *field = mapOf(redOnly).field(column.name);
            if (!field && !redOnly)
                field = CompoundPanelFields::map().field(column.name);
            QVERIFY2(field, qPrintable(column.name));
            // Boxes are text, the mode and the flags integers that may hold nothing.
            QCOMPARE(column.type, field->kind == PanelField::Kind::Text ? Schemas::Text : Schemas::Integer);
        }
        // 108 distinct columns in the red-only table, Name included.
        if (redOnly)
            QCOMPARE(canshu->columns.size(), 108);
        // The full-ticket template step keeps the list of "奇数之和" (tx27) too.
        const QStringList moban = mapOf(redOnly).columns(PanelField::TemplateStep);
        QCOMPARE(moban.contains(QStringLiteral("tx27")), !redOnly);
        QVERIFY(moban.contains(QStringLiteral("chk0")));
        // chk0 belongs to the template step alone, so it must not turn up among the columns of
        // canshu.
        QVERIFY(!columns.contains(QStringLiteral("chk0")));
    }

    void olderFilesGainTheColumns_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::newRow("filnum.mdb") << false;
        QTest::newRow("filnumR.mdb") << true;
    }

    void olderFilesGainTheColumns()
    {
        QFETCH(bool, redOnly);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        const QString profile = QStringLiteral("旧版");
        QDir().mkpath(ProgramFolder::profileFolder(profile));
        // The file name has to match the kind opened below; otherwise the workbench database would
        // not find this old file.
        const QString file = ProgramFolder::profileFile(profile, redOnly ? "filnumR.mdb" : "filnum.mdb");
        {
            // A file of the version before: the name column only, one row.
            Database old(file, Database::Mode::ReadWriteCreate);
            old.exec("CREATE TABLE [canshu]([Name] TEXT)");
            old.exec("CREATE TABLE [moban]([Idx] INTEGER, [intCmdnb] INTEGER)");
            // Only the full-ticket file gets these two further tables, so the old red-only file is
            // made without them.
            if (!redOnly) {
                old.exec("CREATE TABLE [fig]([idx] INTEGER)");
                old.exec("CREATE TABLE [Xhmb]([IDX] INTEGER)");
            }
            old.exec("INSERT INTO [canshu] VALUES ('旧的')");
            // Marks the file as version 2, so that opening it has to bring it up to the schema's
            // version. The block ends here to close this connection before the workbench database
            // opens the same file.
            old.setUserVersion(2);
        }
        WorkbenchDatabase database(profile, kindOf(redOnly));
        QVERIFY(database.open().ready());
        Database &db = database.connection();
        QCOMPARE(db.userVersion(), Schemas::of(kindOf(redOnly)).version);
        // The search in this list respects case, so the added columns must be spelled exactly as
        // in the map.
        const QStringList columns = db.columnNames("canshu");
        for (const QString &column : mapOf(redOnly).columns(PanelField::Setting))
            QVERIFY2(columns.contains(column), qPrintable(column));
        // The upgrade has to keep the rows already there and not put a fresh table in their place.
        QCOMPARE(db.scalar("SELECT [Name] FROM [canshu]").toString(), QStringLiteral("旧的"));
        // The old row holds no mode: it is no setting of the six-red panel.
        SavedSettings settings(db, mapOf(redOnly));
        QVERIFY(settings.list().isEmpty());
    }

    void saveThenLoadReturnsEachGroup_data()
    {
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<bool>("listMode");
        QTest::newRow("full, lists") << false << true;
        QTest::newRow("full, ranges") << false << false;
        QTest::newRow("red, lists") << true << true;
        QTest::newRow("red, ranges") << true << false;
    }

    void saveThenLoadReturnsEachGroup()
    {
        QFETCH(bool, redOnly);
        QFETCH(bool, listMode);
        Workbench workbench(redOnly);
        QVERIFY(workbench.database.open().ready());
        const PanelFields &map = mapOf(redOnly);
        SavedSettings settings(workbench.db(), map);
        // Three seeds shift the texts and flip the ticks, so a field is tried with different
        // values and a value read from the wrong row shows up.
        for (int seed = 0; seed < 3; ++seed) {
            const PanelValues panel = panelOf(map, listMode, seed);
            const qint64 rowId = settings.save(QStringLiteral("设置%1").arg(seed), panel);
            const std::optional<StoredSetting> stored = settings.read(rowId);
            QVERIFY(stored);
            QCOMPARE(stored->name, QStringLiteral("设置%1").arg(seed));
            // Loaded into a panel in the other mode: the row's mode comes first.
            const SettingLoad load = settings.loadOf(*stored, !listMode);
            QCOMPARE(load.listMode, std::optional<bool>(listMode));
            // The mode is left out of the expected controls because it comes back in load.listMode
            // and not as an assignment.
            QStringList expected;
            for (const PanelField &field : map.setting(listMode))
                if (field.kind != PanelField::Kind::Boolean)
                    expected << field.control;
            // Compared as ordered lists, so a missing, extra or misplaced control fails. A box
            // left empty must be assigned too, which means it may not be stored as NULL.
            QStringList loaded;
            for (const SettingLoad::Assignment &assignment : load.assignments) {
                loaded << assignment.control;
                if (assignment.kind == PanelField::Kind::Text)
                    QCOMPARE(assignment.value.toString(), panel.text(assignment.control));
                else
                    QCOMPARE(assignment.value.toInt(), panel.check(assignment.control));
            }
            QCOMPARE(loaded, expected);
        }
        // The fields of the other group stay empty in the row.
        Statement raw = workbench.db().prepare("SELECT * FROM [canshu] ORDER BY rowid LIMIT 1");
        QVERIFY(raw.step());
        for (int column = 0; column < raw.columnCount(); ++column) {
            // Columns this map does not know, such as Name or those only the seven-red panel uses,
            // are passed over.
            const PanelField *field = map.field(raw.columnName(column));
            if (!field)
                continue;
            // An empty box of the written group must be stored as empty text: NULL is kept for the
            // fields of the other group.
            QCOMPARE(raw.isNull(column), !field->writtenIn(listMode));
        }
    }

    void flagsAndModeAreStoredAsWritten()
    {
        Workbench workbench(false);
        QVERIFY(workbench.database.open().ready());
        SavedSettings settings(workbench.db(), mapOf(false));
        PanelValues panel = panelOf(mapOf(false), false, 0);
        panel.setCheck(QStringLiteral("Check2(4)"), 1);
        panel.setCheck(QStringLiteral("Check2(5)"), 0);
        const qint64 ranges = settings.save(QStringLiteral("范围"), panel);
        // A column name cannot be bound as a parameter, so it is put into the SQL text, while the
        // row id is bound.
        const auto value = [&](qint64 rowId, const char *column) {
            return workbench.db().scalar(QStringLiteral("SELECT [%1] FROM [canshu] WHERE rowid = ?").arg(column), {rowId});
        };
        // Check2(4) is stored in 1j. As a negated check, a tick of 1 becomes -1, and a cleared box
        // stays 0.
        QCOMPARE(value(ranges, "1j").toInt(), -1);
        QCOMPARE(value(ranges, "1o").toInt(), 0);
        QCOMPARE(value(ranges, "opt36").toInt(), 0);
        // Needed beside the line above, because toInt() turns NULL into 0 as well, and a row with
        // NULL here would count as having no mode.
        QVERIFY(!value(ranges, "opt36").isNull());
        panel.setOption(QStringLiteral("Option36"), true);
        const qint64 lists = settings.save(QStringLiteral("列表"), panel);
        QCOMPARE(value(lists, "opt36").toInt(), 1);
        // The parity flags belong to the ranges, so the list row leaves 1j empty although the box
        // is still ticked in the panel.
        QVERIFY(value(lists, "1j").isNull());

        // A flag read back: 0 clears, any other value ticks.
        for (const auto &[stored, box] : {std::pair{-1, 1}, {0, 0}, {1, 1}, {-2, 1}}) {
            workbench.db().run("UPDATE [canshu] SET [1j] = ? WHERE rowid = ?", {stored, ranges});
            // The panel is said to be in list mode, yet the row's own opt36 of 0 has to win.
            const SettingLoad load = settings.loadOf(*settings.read(ranges), true);
            QCOMPARE(load.listMode, std::optional<bool>(false));
            const auto tick = std::find_if(load.assignments.begin(), load.assignments.end(),
                                           [](const auto &a) { return a.control == QLatin1String("Check2(4)"); });
            QVERIFY(tick != load.assignments.end());
            QCOMPARE(tick->value.toInt(), box);
        }
    }

    void aFieldTheRowLacksLeavesItsControl()
    {
        Workbench workbench(false);
        QVERIFY(workbench.database.open().ready());
        SavedSettings settings(workbench.db(), mapOf(false));
        // A list row stored before "奇数之和" had its column; another with no mode.
        workbench.db().run("INSERT INTO [canshu]([Name], [opt36], [tx9], [RCcount]) VALUES ('旧', 1, ' 1 2 ', '3')");
        const qint64 old = workbench.db().lastInsertRowId();
        const SettingLoad load = settings.loadOf(*settings.read(old), false);
        QCOMPARE(load.listMode, std::optional<bool>(true));
        // Three columns besides the name hold something, but opt36 becomes the load's mode, so two
        // assignments remain.
        QCOMPARE(load.assignments.size(), 2);
        QCOMPARE(load.assignments.at(0).control, QStringLiteral("Text9(3)"));
        QCOMPARE(load.assignments.at(1).control, QStringLiteral("TxtRc(0)"));
        // An empty text empties its box; a missing one leaves it.
        workbench.db().run("UPDATE [canshu] SET [tx9] = '' WHERE rowid = ?", {old});
        // The assignment is still there at place 0, now with an empty text. Had the empty text
        // been treated like NULL, RCcount would have moved up and its "3" would fail this check.
        QCOMPARE(settings.loadOf(*settings.read(old), false).assignments.at(0).value.toString(), QString());
    }

    void rowsOfAnotherPanelStayOutOfSight()
    {
        Workbench workbench(false);
        QVERIFY(workbench.database.open().ready());
        SavedSettings settings(workbench.db(), mapOf(false));
        // A seven-red row holds no mode; its 7z_* would land in the blue's boxes.
        workbench.db().run("INSERT INTO [canshu]([Name], [7z_1], [7z_2]) VALUES ('七红', '20', '33')");
        const qint64 sevenRed = workbench.db().lastInsertRowId();
        // Saved under the same name as the seven-red row, so only the mode can tell the two apart
        // in the calls that follow.
        settings.save(QStringLiteral("七红"), panelOf(mapOf(false), false, 1));
        QCOMPARE(settings.list().size(), 1);
        QVERIFY(!settings.read(sevenRed));
        QCOMPARE(settings.count(QStringLiteral("七红")), 1);
        // One and not two: a rename by name alone would also have caught the seven-red row.
        QCOMPARE(settings.rename(QStringLiteral("七红"), QStringLiteral("改")), 1);
        QCOMPARE(settings.remove(QStringLiteral("改")), 1);
        // Just one row is left, so this reads the seven-red row and shows that neither the rename
        // nor the removal touched it.
        QCOMPARE(workbench.db().scalar("SELECT [Name] FROM [canshu]").toString(), QStringLiteral("七红"));
        QCOMPARE(rowCount(workbench.db()), 1);
    }

    void namesAreBoundValues()
    {
        Workbench workbench(true);
        QVERIFY(workbench.database.open().ready());
        SavedSettings settings(workbench.db(), mapOf(true));
        // The two rows of one name are saved in different modes, list first and ranges second, so
        // that reading by row id can be told from reading by name.
        const qint64 first = settings.save(Quoted, panelOf(mapOf(true), true, 0));
        const qint64 second = settings.save(Quoted, panelOf(mapOf(true), false, 2));
        settings.save(QStringLiteral("别的"), panelOf(mapOf(true), false, 1));
        const QList<SavedSettings::Entry> entries = settings.list();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).name, Quoted);
        QCOMPARE(entries.at(0).rowId, first);
        QCOMPARE(entries.at(1).rowId, second);
        // Each line is its own row: the second of one name reads its own values.
        QCOMPARE(settings.loadOf(*settings.read(second), true).listMode, std::optional<bool>(false));
        QCOMPARE(settings.count(Quoted), 2);
        // Renaming and removing go by name and so take both rows at once, while read() takes a
        // single row by its id.
        QCOMPARE(settings.rename(Quoted, Quoted + Quoted), 2);
        QCOMPARE(settings.count(Quoted + Quoted), 2);
        QCOMPARE(settings.remove(Quoted + Quoted), 2);
        QCOMPARE(settings.list().size(), 1);
        // Had a name been run as SQL, a table could be damaged or gone; both must still be there
        // after all the calls.
        QVERIFY(workbench.db().tableExists("canshu"));
        QVERIFY(workbench.db().tableExists("moban"));
    }

    void aTableWithoutSomeColumnsStillTakesTheRow()
    {
        TestHome home;
        // Opened directly and not through WorkbenchDatabase, so no upgrade adds the columns that
        // are absent here.
        Database db(home.file("alt.mdb"), Database::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE [canshu]([Name] TEXT, [opt36] INTEGER, [tx9] TEXT, [RCcount] TEXT)");
        SavedSettings settings(db, mapOf(false));
        PanelValues panel = panelOf(mapOf(false), true, 0);
        // Text9(3) is the control behind tx9; a known text replaces the one panelOf gave it,
        // blanks included.
        panel.setText(QStringLiteral("Text9(3)"), QStringLiteral(" 8 "));
        const qint64 row = settings.save(QStringLiteral("少列"), panel);
        QCOMPARE(db.scalar("SELECT [tx9] FROM [canshu] WHERE rowid = ?", {row}).toString(), QStringLiteral(" 8 "));
        // The save wrote only the columns the table has, so the load finds tx9 and RCcount, with
        // opt36 again taken as the mode.
        QCOMPARE(settings.loadOf(*settings.read(row), false).assignments.size(), 2);
    }

    void aRefusedChangeLeavesTheTable_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("save") << "INSERT";
        QTest::newRow("rename") << "UPDATE";
        QTest::newRow("remove") << "DELETE";
    }

    void aRefusedChangeLeavesTheTable()
    {
        QFETCH(QString, refused);
        Workbench workbench(false);
        QVERIFY(workbench.database.open().ready());
        SavedSettings settings(workbench.db(), mapOf(false));
        // Saved before the trigger exists, since the INSERT trigger would refuse these rows too.
        // The modes alternate, and each row has one, so rename and remove reach all three.
        for (int k = 0; k < 3; ++k)
            settings.save(QStringLiteral("同名"), panelOf(mapOf(false), k % 2 == 0, k));
        // The third row refuses, after the first two were taken in hand.
        workbench.db().exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE %1 ON [canshu] "
                                           "WHEN (SELECT COUNT(*) FROM [canshu]) >= 0 "
                                           "BEGIN SELECT CASE WHEN %2 THEN RAISE(ABORT, 'refused') END; END")
                                .arg(refused, refused == "INSERT" ? "1" : "OLD.rowid = 3"));
        // For three rows this reads like 1:同名,2:同名,3:同名. A rename that kept its first two changes,
        // or a removal that kept its first two deletions, would alter the text.
        const QString before = workbench.db().scalar("SELECT group_concat(rowid || ':' || [Name], ',') FROM [canshu]").toString();
        if (refused == "INSERT")
            QVERIFY_THROWS_EXCEPTION(DatabaseError, settings.save(QStringLiteral("新"), panelOf(mapOf(false), true, 0)));
        else if (refused == "UPDATE")
            QVERIFY_THROWS_EXCEPTION(DatabaseError, settings.rename(QStringLiteral("同名"), QStringLiteral("改")));
        else
            QVERIFY_THROWS_EXCEPTION(DatabaseError, settings.remove(QStringLiteral("同名")));
        // The exception alone is not enough: what was done to rows 1 and 2 before row 3 refused
        // must be undone as well.
        QCOMPARE(workbench.db().scalar("SELECT group_concat(rowid || ':' || [Name], ',') FROM [canshu]").toString(),
                 before);
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the panels built in these tests
// need. The moc file is included below because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TestPanelFields)
#include "TestPanelFields.moc"
