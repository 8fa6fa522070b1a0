/*
 * Checks that the boxes of the compound panel survive a trip through the [canshu] table, and that
 * a workbench file without their columns gains them when it is opened. CompoundPanelFields::map()
 * supplies the pairs of box and column, both for the checks and for SavedSettings, which saves,
 * lists and reads the rows. The tests that need a file put the profile folder in place first, open
 * a WorkbenchDatabase on it and then work through its one connection.
 */
#include "data/CompoundPanelFields.h"
#include "data/Database.h"
#include "data/DatabaseSchema.h"
#include "data/PanelFields.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "support/TestHome.h"
#include "workbench/SavedSettings.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/filters/PanelValues.h"

#include <QDir>
#include <QTest>

namespace {

// Hands the name back so that the call can stand where the constructor expects a profile. The
// folder must exist before a database is opened in it, because SQLite creates a missing file but
// not a missing directory.
QString preparedProfile(const QString &profile)
{
    TemplateDatabases::ensureInProgramFolder();
    QDir().mkpath(ProgramFolder::profileFolder(profile));
    return profile;
}

// Every box of the compound map with a text of its own, empty ones and quotes included.
PanelValues boxesOf(int seed)
{
    const QStringList texts = {QStringLiteral("0"), QString(), QStringLiteral("1. 5"), QStringLiteral("a'b\"[c]"),
                               QStringLiteral("99")};
    PanelValues values;
    // The seed shifts the cycle of five texts: with 3 the first box gets the quoted text, the
    // second 99, the third 0 and the fourth nothing. Neighbouring boxes never share a text, so two
    // swapped columns show up.
    int k = seed;
    for (const PanelField &field : CompoundPanelFields::map().setting())
        values.setText(field.control, texts.at(k++ % texts.size()));
    return values;
}

} // namespace

class TestCompoundSettings : public QObject
{
    Q_OBJECT

private slots:
    void theMapHoldsFortyTwoBoxes()
    {
        // Pins the length and the pairs at index 0, 7 and 41, which is enough to notice a shift in
        // the order of the map.
        const QList<PanelField> fields = CompoundPanelFields::map().setting();
        QCOMPARE(fields.size(), 42);
        QCOMPARE(fields.first().column, QStringLiteral("1to10_1"));
        QCOMPARE(fields.first().control, QStringLiteral("Text8(0)"));
        QCOMPARE(fields.at(7).column, QStringLiteral("31to40_2"));
        QCOMPARE(fields.at(7).control, QStringLiteral("Text11(1)"));
        QCOMPARE(fields.last().column, QStringLiteral("Gwd_2"));
        QCOMPARE(fields.last().control, QStringLiteral("Text7(1)"));
        // The "41以上" boxes are not stored.
        for (const PanelField &field : fields)
            QVERIFY(!field.control.startsWith(QLatin1String("Text11(2)")) && field.control != QLatin1String("Text11(3)"));
    }

    void fortyTwoColumnsRoundTripInCanshu()
    {
        TestHome home;
        WorkbenchDatabase database(preparedProfile(QStringLiteral("复式")), DatabaseKind::Workbench);
        QVERIFY(database.open().ready());
        Database &db = database.connection();
        SavedSettings compound(db, CompoundPanelFields::map());
        // Shares the connection with the compound settings and differs only in its field map, so
        // an empty list here means rows are told apart by panel.
        SavedSettings full(db, PanelFields::fullTicket());
        const PanelValues stored = boxesOf(3);
        // The returned rowid is what tells this row from the second one of the same name.
        const qint64 row = compound.save(QStringLiteral("七红设置"), stored);
        // A second row of the same name is added beside it.
        compound.save(QStringLiteral("七红设置"), boxesOf(4));
        QCOMPARE(compound.list().size(), 2);
        // Each panel lists its own rows only.
        QVERIFY(full.list().isEmpty());
        const std::optional<StoredSetting> read = compound.read(row);
        QVERIFY(read);
        QCOMPARE(read->name, QStringLiteral("七红设置"));
        const SettingLoad load = compound.loadOf(*read, false);
        // Empty boxes count too: a load that skipped them would give fewer than 42.
        QCOMPARE(load.assignments.size(), 42);
        for (const SettingLoad::Assignment &assignment : load.assignments)
            QCOMPARE(assignment.value.toString(), stored.text(assignment.control));
        // A column outside the compound map stays NULL in a compound row.
        QVERIFY(db.scalar(QStringLiteral("SELECT [opt36] FROM [canshu] WHERE rowid = ?"), {row}).isNull());
    }

    void olderFilesGainTheCompoundColumns()
    {
        TestHome home;
        const QString profile = preparedProfile(QStringLiteral("旧版"));
        const QString file = ProgramFolder::profileFile(profile, "filnum.mdb");
        // Taken from the schema, so the file built below stays one step behind even after the
        // version is raised.
        const int version = Schemas::of(DatabaseKind::Workbench).version;
        {
            // The version before: the full-ticket columns without the compound ones.
            Database old(file, Database::Mode::ReadWriteCreate);
            QStringList columns{QStringLiteral("[Name] TEXT")};
            for (const QString &column : PanelFields::fullTicket().columns(PanelField::Setting))
                columns << QStringLiteral("[%1] TEXT").arg(column);
            old.exec(QStringLiteral("CREATE TABLE [canshu](%1)").arg(columns.join(QStringLiteral(", "))));
            old.exec("CREATE TABLE [moban]([Idx] INTEGER, [intCmdnb] INTEGER)");
            old.exec("CREATE TABLE [fig]([idx] INTEGER)");
            old.exec("CREATE TABLE [Xhmb]([IDX] INTEGER)");
            old.setUserVersion(version - 1);
        }
        // The old connection closed with the block above, so its work is on disk before the
        // upgrade begins.
        WorkbenchDatabase database(profile, DatabaseKind::Workbench);
        QVERIFY(database.open().ready());
        const QStringList columns = database.connection().columnNames("canshu");
        for (const QString &column : CompoundPanelFields::map().columns(PanelField::Setting))
            QVERIFY2(columns.contains(column, Qt::CaseInsensitive), qPrintable(column));
    }
};

QTEST_GUILESS_MAIN(TestCompoundSettings)
#include "TestCompoundSettings.moc"
