/*
 * Exercises the SQLite layer, the template databases, the INI settings store and the date formats
 * against real files. Templates are built from the schemas by ensureInProgramFolder, carried to a
 * profile by copyIfMissing and, when a file is older, brought forward by openUpgraded. The
 * user_version stored in a file links these steps: it decides whether an upgrade runs and is
 * compared with the schema afterwards. Tests that touch files create a TestHome before anything
 * else, so it is destroyed after the connections opened inside it.
 */
#include "data/Database.h"
#include "data/DatabaseFileWrite.h"
#include "data/DatabaseSchema.h"
#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"
#include "data/SettingsStore.h"
#include "data/TemplateDatabases.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTest>

namespace {

// Damages one template in the way the test row names. The kind matters only for "table", where it
// tells which table to drop. For "empty" no branch writes anything, so the file is left at zero
// bytes.
void spoil(const QString &path, const QString &damage, DatabaseKind kind)
{
    if (damage == "unfinished") {
        // The template itself stays intact here; only a leftover partial file is put beside it,
        // under the name path + ".new".
        QFile unfinished(path + ".new");
        QVERIFY(unfinished.open(QIODevice::WriteOnly));
        unfinished.write("cut off");
        return;
    }
    if (damage == "version" || damage == "table") {
        // These two kinds of damage leave a valid SQLite file that opens normally, so they can be
        // noticed only by looking at its version or its tables.
        Database db(path);
        if (damage == "version")
            db.setUserVersion(0);
        else
            db.exec(QStringLiteral("DROP TABLE [%1]").arg(Schemas::of(kind).tables.last().name));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Read before the file is cut, since "half" needs the old content.
    const QByteArray whole = file.readAll();
    QVERIFY(file.resize(0));
    // resize() does not bring the position back from the end reached by readAll(). Without the
    // seek, the new bytes would land at the old offset behind a gap of zeros.
    QVERIFY(file.seek(0));
    if (damage == "garbage")
        file.write(QByteArray("不是数据库 ").repeated(100));
    else if (damage == "half")
        file.write(whole.left(whole.size() / 2));
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transactionRollsBackUnlessCommitted()
    {
        TestHome home;
        Database db(home.file("t.db"), Database::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE t(v INTEGER)");
        {
            // The inner block matters: leaving it destroys the Transaction, and without a commit()
            // that must undo the insert. The count of 0 afterwards is read outside any
            // transaction.
            Transaction tx(db);
            db.run("INSERT INTO t VALUES (?1)", {1});
        }
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM t").toInt(), 0);
        {
            Transaction tx(db);
            db.run("INSERT INTO t VALUES (?1)", {2});
            tx.commit();
        }
        // Reading 2 also shows that the connection is still usable for a new transaction after the
        // rollback.
        QCOMPARE(db.scalar("SELECT v FROM t").toInt(), 2);
    }

    void boundTextNeverChangesTheStatement()
    {
        TestHome home;
        Database db(home.file("t.db"), Database::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE s(Name TEXT)");
        // Pasted into the SQL, this text would close the literal and drop the table. Bound to ?1
        // it is only a value, so the table must survive and the text must come back character for
        // character.
        const QString hostile = QStringLiteral("x'); DROP TABLE s; --张");
        db.run("INSERT INTO s(Name) VALUES (?1)", {hostile});
        QVERIFY(db.tableExists("s"));
        QCOMPARE(db.scalar("SELECT Name FROM s").toString(), hostile);
    }

    void errorsNameTheStatementAndFile()
    {
        TestHome home;
        Database db(home.file("t.db"), Database::Mode::ReadWriteCreate);
        // QFAIL leaves the test, so a statement that wrongly succeeds is reported instead of
        // slipping past the catch block.
        try {
            db.exec("SELECT * FROM missing_table");
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY(e.message().contains("missing_table"));
            QVERIFY(e.message().contains("t.db"));
        }
    }

    void errorsSayWhatFailedInOneSentence_data()
    {
        // Each row gives a statement, the opening words expected for it and a fragment of SQLite's
        // own reason. The opening follows the kind of statement: the two inserts are announced as
        // writing, the select as reading.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("engine");
        QTest::newRow("write") << "INSERT INTO [gone]([a],[b],[c]) VALUES (1, 2, 3)" << "写入数据库" << "gone";
        QTest::newRow("read") << "SELECT [a], [b], [c] FROM [gone] WHERE [a] > 0 ORDER BY [b]" << "读取数据库"
                              << "gone";
        // Here the table exists and the statement is valid; the constraint refuses the row. The
        // other two rows fail earlier, because their table is missing.
        QTest::newRow("refused by the file") << "INSERT INTO [t] VALUES (NULL)" << "写入数据库" << "NOT NULL";
    }
    void errorsSayWhatFailedInOneSentence()
    {
        QFETCH(QString, statement);
        QFETCH(QString, said);
        QFETCH(QString, engine);
        TestHome home;
        const QString path = home.file("历史.mdb");
        Database db(path, Database::Mode::ReadWriteCreate);
        // NOT NULL is what makes the third row fail.
        db.exec("CREATE TABLE [t]([v] INTEGER NOT NULL)");
        try {
            db.run(statement);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            // The path is compared in native form, so on Windows the message has to show
            // backslashes.
            QVERIFY2(e.message().startsWith(said + QStringLiteral("“") + QDir::toNativeSeparators(path)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(engine), qPrintable(e.message()));
            // The statement is kept for tracing, never shown to the player.
            QVERIFY2(!e.message().contains(statement.left(12)), qPrintable(e.message()));
            // Twelve characters are enough to recognise a leaked statement: they are "INSERT INTO
            // " for the writes and "SELECT [a], " for the read. The full text must still be
            // available from statement().
            QCOMPARE(e.statement(), statement);
            QVERIFY(e.message().endsWith(QLatin1Char('.')));
            QVERIFY(!e.message().contains(QLatin1Char('\n')));
        }
        try {
            // The default mode does not create a file, so a missing one is an error from the
            // constructor itself, with its own opening words.
            Database absent(home.file("没有.mdb"));
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("打开数据库“") + QDir::toNativeSeparators(home.file("没有.mdb"))),
                     qPrintable(e.message()));
        }
    }

    void openingANonDatabaseFails()
    {
        TestHome home;
        // SQLite looks at a file's header only when it first reads from it. The constructor
        // therefore has to read something for the exception to come this early rather than at the
        // first query.
        QFile junk(home.file("junk.mdb"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        // Closing flushes the buffered bytes, so the constructor meets the full 4096 and not an
        // empty file, which SQLite would accept as a new database.
        junk.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(home.file("junk.mdb")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(home.file("absent.mdb")));
    }

    void templatesHoldTheirTablesAndRows()
    {
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        for (DatabaseKind kind : Schemas::allKinds()) {
            // Opened without create mode, so a template that was not written throws here.
            Database db(TemplateDatabases::templatePath(kind));
            QVERIFY(TemplateDatabases::missingTables(db, kind).isEmpty());
            QCOMPARE(db.userVersion(), Schemas::of(kind).version);
        }
        Database history(ProgramFolder::path("Lishihaoma.mdb"));
        QCOMPARE(history.scalar("SELECT COUNT(*) FROM [Gailv]").toInt(), 38);
        QCOMPARE(history.scalar("SELECT COUNT(*) FROM [GailvB]").toInt(), 18);
        QCOMPARE(history.scalar("SELECT COUNT(*) FROM [Gailvtmp]").toInt(), 38);
        QCOMPARE(history.scalar("SELECT COUNT(*) FROM [GailvtmpB]").toInt(), 18);
        // Skipping 36 rows reads the 37th in rowid order, so the numbers must have been inserted
        // in ascending order.
        QCOMPARE(history.scalar("SELECT [Number] FROM [Gailv] ORDER BY rowid LIMIT 1 OFFSET 36").toInt(), 37);
        const QStringList fig = history.columnNames("fig");
        for (const char *column : {"Idx", "fig0", "fig7", "Znum", "SumjonumB", "intYljz", "Qnum4", "ModenumB"})
            QVERIFY2(fig.contains(QString::fromLatin1(column)), column);
        // The total of 46 catches a column added or lost that is not among the eight names above.
        QCOMPARE(fig.size(), 9 + 37);
        QVERIFY(history.columnNames("Ylqs").contains("ylqs38"));
        QVERIFY(history.columnNames("YlqsB").contains("ylqs18"));
        Database selections(ProgramFolder::path("numsave.mdb"));
        QVERIFY(selections.columnNames("SAVEdan").contains("f38"));
        QVERIFY(selections.columnNames("SAVEB").contains("f18"));
    }

    // Opens the same file twice through openUpgraded. The first time it is old and gets completed;
    // the second time it is current and must be left as it is, even with a table gone.
    void olderFileIsUpgradedCurrentFileIsNot()
    {
        TestHome home;
        const QString path = home.file("old.mdb");
        {
            Database db(path, Database::Mode::ReadWriteCreate);
            // No version is set, and SQLite reports 0 for such a file, which makes it older than
            // the schema.
            db.exec("CREATE TABLE [fig]([Idx] INTEGER PRIMARY KEY, [fig0] INTEGER, [Znum] INTEGER)");
            db.exec("INSERT INTO [fig] VALUES (1, 2013001, 99)");
        }
        {
            Database db = TemplateDatabases::openUpgraded(path, DatabaseKind::History);
            QVERIFY(TemplateDatabases::missingTables(db, DatabaseKind::History).isEmpty());
            QVERIFY(db.columnNames("fig").contains("Qnum4"));
            // The row was there before the upgrade, so 99 shows that columns were added without
            // rebuilding the table empty.
            QCOMPARE(db.scalar("SELECT [Znum] FROM [fig]").toInt(), 99);
            db.exec("DROP TABLE [Ylqs]");
        }
        Database db = TemplateDatabases::openUpgraded(path, DatabaseKind::History);
        // The first opening stored the current version, so the second has no reason to upgrade and
        // the dropped table stays missing.
        QCOMPARE(TemplateDatabases::missingTables(db, DatabaseKind::History), QStringList{"Ylqs"});
    }

    void templateStepsGainTheTypedValueColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("filnum.mdb") << int(DatabaseKind::Workbench);
        QTest::newRow("filnumR.mdb") << int(DatabaseKind::WorkbenchRedOnly);
    }

    // Runs for both workbench kinds, which must bring the same old table forward to their own
    // schema version.
    void templateStepsGainTheTypedValueColumns()
    {
        QFETCH(int, kind);
        TestHome home;
        const QString path = home.file("filnum-old.mdb");
        {
            // A step recorded by the version before: the count, group size and numbers were not kept.
            Database db(path, Database::Mode::ReadWriteCreate);
            db.exec("CREATE TABLE [moban]([Idx] INTEGER, [intCmdnb] INTEGER)");
            db.exec("INSERT INTO [moban] VALUES (1, 0)");
            // An explicit 3 fixes the starting point, unlike a value counted back from the current
            // version.
            db.exec("PRAGMA user_version = 3");
        }
        Database db = TemplateDatabases::openUpgraded(path, DatabaseKind(kind));
        const QStringList columns = db.columnNames("moban");
        for (const char *column : {"sknum", "skzu", "sk0", "sk9", "skdan"})
            QVERIFY2(columns.contains(QString::fromLatin1(column)), column);
        // The recorded step must keep its old values while the new columns are added around it.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM [moban] WHERE [Idx] = 1 AND [intCmdnb] = 0").toInt(), 1);
        QCOMPARE(db.scalar("PRAGMA user_version").toInt(), Schemas::of(DatabaseKind(kind)).version);
    }

    void damagedTemplatesAreRebuiltAtStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("cut in half") << "half";
        QTest::newRow("older version") << "version";
        QTest::newRow("a table missing") << "table";
        QTest::newRow("an unfinished write beside it") << "unfinished";
    }
    // Builds good templates, spoils every one in the same way and runs the start-up call again.
    // Each must then be usable, whether it was unreadable, outdated, incomplete or merely had a
    // leftover beside it.
    void damagedTemplatesAreRebuiltAtStart()
    {
        QFETCH(QString, damage);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        for (DatabaseKind kind : Schemas::allKinds())
            spoil(TemplateDatabases::templatePath(kind), damage, kind);

        TemplateDatabases::ensureInProgramFolder();
        for (DatabaseKind kind : Schemas::allKinds()) {
            const QString path = TemplateDatabases::templatePath(kind);
            QVERIFY2(TemplateDatabases::isUsableTemplate(kind, path), qPrintable(path));
            // Covers the "unfinished" row, and also shows that rebuilding leaves no partial file
            // of its own.
            QVERIFY(!QFile::exists(path + ".new"));
        }
        Database history(ProgramFolder::path("Lishihaoma.mdb"));
        // Usable tables alone are not enough: the rows that a template ships with must be back as
        // well.
        QCOMPARE(history.scalar("SELECT COUNT(*) FROM [Gailv]").toInt(), 38);
    }

    // The only source for the copy is garbage, so success means the template was rebuilt before
    // copying. That is why both the destination and the template are checked.
    void copyIfMissingNeverCopiesADamagedTemplate()
    {
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        spoil(TemplateDatabases::templatePath(DatabaseKind::History), "garbage", DatabaseKind::History);
        QVERIFY(QDir(home.path()).mkdir("profile"));
        const QString destination = home.file("profile/profile.mdb");
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::History, destination));
        QVERIFY(TemplateDatabases::isUsableTemplate(DatabaseKind::History, destination));
        QVERIFY(TemplateDatabases::isUsableTemplate(DatabaseKind::History,
                                                    TemplateDatabases::templatePath(DatabaseKind::History)));
        QVERIFY(!QFile::exists(destination + ".new"));
    }

    // A file is replaced only by a whole new one: a fill that fails leaves
    // the old file as it was and nothing beside it.
    void wholeFileWritesReplaceOnlyWhenFilled_data()
    {
        QTest::addColumn<bool>("fillFails");
        QTest::addColumn<int>("syncing");
        QTest::newRow("filled") << false << int(DatabaseFileWrite::Syncing::Normal);
        QTest::newRow("filled without syncing") << false << int(DatabaseFileWrite::Syncing::Off);
        QTest::newRow("fill fails") << true << int(DatabaseFileWrite::Syncing::Normal);
    }
    // Writes a file at version 3, then tries to replace it at version 4. Content and version must
    // move together: either "new" with 4 or still "old" with 3, never a mixture.
    void wholeFileWritesReplaceOnlyWhenFilled()
    {
        QFETCH(bool, fillFails);
        QFETCH(int, syncing);
        TestHome home;
        const QString path = home.file("whole.mdb");
        // Makes a fill function for writeWhole. The failing kind breaks only after the table and
        // the row are in, so the test covers a file that was already partly filled.
        const auto fillWith = [](const QString &value, bool fails) {
            return [value, fails](Database &db) {
                db.exec(QStringLiteral("CREATE TABLE t (v TEXT)"));
                db.run(QStringLiteral("INSERT INTO t VALUES (?)"), {value});
                if (fails)
                    db.exec(QStringLiteral("INSERT INTO missing VALUES (1)"));
            };
        };
        QVERIFY(DatabaseFileWrite::writeWhole(path, 3, fillWith(QStringLiteral("old"), false)));
        // The fill's DatabaseError must not escape: writeWhole reports it by returning false.
        QCOMPARE(DatabaseFileWrite::writeWhole(path, 4, fillWith(QStringLiteral("new"), fillFails),
                                               DatabaseFileWrite::Syncing(syncing)),
                 !fillFails);
        QVERIFY(!QFile::exists(path + ".new"));
        Database db(path, Database::Mode::ReadOnly);
        QCOMPARE(db.scalar(QStringLiteral("SELECT v FROM t")).toString(), fillFails ? QString("old") : QString("new"));
        QCOMPARE(db.userVersion(), fillFails ? 3 : 4);
        // WAL mode is recorded in the file itself and would still show on this new connection.
        // "delete" means the finished file uses the ordinary rollback journal.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }

    void copyIfMissingNeverOverwrites()
    {
        TestHome home;
        QVERIFY(QDir(home.path()).mkdir("profile"));
        const QString destination = home.file("profile/numsave.mdb");
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::Selections, destination));
        {
            Database db(destination);
            db.run("INSERT INTO [SAVE]([Name],[BitR],[Idx]) VALUES (?1, 0, 1)", {"mine"});
        }
        // The call also returns true when the file is already there. Had it copied again, the row
        // "mine" would be gone and the count below would be 0.
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::Selections, destination));
        Database db(destination);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM [SAVE]").toInt(), 1);
    }

    void settingsKeepSectionsPerApplication()
    {
        TestHome home;
        {
            SettingsStore store = SettingsStore::forProfile(QStringLiteral("张先生"));
            store.setValue("Initial", "Bitnum", "35");
        }
        // The third argument is the fallback. The first profile returns its stored 35, while the
        // other has nothing stored and gets 33.
        QCOMPARE(SettingsStore::forProfile(QStringLiteral("张先生")).value("Initial", "Bitnum", "33"), QString("35"));
        QCOMPARE(SettingsStore::forProfile(QStringLiteral("李")).value("Initial", "Bitnum", "33"), QString("33"));
        QVERIFY(SettingsStore::profileList().filePath().startsWith(home.path()));
    }

    // The values are ones the INI format treats specially: commas separate list entries,
    // semicolons start comments, blanks at the ends are trimmed and a leading @ marks a typed
    // value. Each must be escaped on writing to come back unchanged.
    void settingsValuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("profile name") << "张先生[北京体彩36选7]";
        QTest::newRow("commas and semicolons") << "a,b;c=d";
        QTest::newRow("quotes and backslashes") << "say \"hi\" \\ there";
        QTest::newRow("blanks at both ends") << "  padded  ";
        QTest::newRow("leading at sign") << "@Variant(x)";
        QTest::newRow("password hash") << "pbkdf2-sha256$60000$c2FsdA==$aGFzaA==";
        // The literal is split because C++ would otherwise read \x01F as a single escape. The INI
        // file has the same problem, as a hex escape there must not swallow the F either.
        QTest::newRow("control character before a hex digit") << "a\tb\x01" "F";
        QTest::newRow("empty") << "";
        // This character takes two UTF-16 units in a QString, so escaping unit by unit must keep
        // the pair together.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9F\x8E\xB1 球");
    }
    void settingsValuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        TestHome home;
        // Written first so that the later setValues call has an unrelated entry to preserve.
        SettingsStore::forProfile(QStringLiteral("甲")).setValue("Initial", "Bitnum", "35");
        QVERIFY(SettingsStore::forProfile(QStringLiteral("甲"))
                    .setValues({{"Username1", "Name", value}, {"键 名", "值", value}}));
        // Read by QSettings itself, as every reader of the store does.
        const QString path = SettingsStore::forProfile(QStringLiteral("甲")).filePath();
        QSettings reader(path, QSettings::IniFormat);
        QCOMPARE(reader.value("Username1/Name").toString(), value);
        QCOMPARE(reader.value(QStringLiteral("键 名/值")).toString(), value);
        QCOMPARE(reader.value("Initial/Bitnum").toString(), QStringLiteral("35"));
        QCOMPARE(SettingsStore::forProfile(QStringLiteral("甲")).value("Username1", "Name"), value);
        // Values written by QSettings itself, of any type, are kept as they were.
        const QByteArray bytes("\x00\x01geometry\xff\x7f,;=\"\\", 17);
        reader.setValue("Other/Key", "by QSettings");
        reader.setValue("Other/Bytes", bytes);
        reader.setValue("Other/Number", 42);
        reader.setValue("Other/Rect", QRect(1, 2, 30, 40));
        reader.setValue("Other/List", QStringList{"a", "b,c"});
        // QSettings may hold changes back, so sync() puts them in the file before the store writes
        // to it again.
        reader.sync();
        SettingsStore::forProfile(QStringLiteral("甲")).setValue("Initial", "BitnumB", "12");
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(again.value("Other/Key").toString(), QStringLiteral("by QSettings"));
        QCOMPARE(again.value("Other/Bytes").toByteArray(), bytes);
        QCOMPARE(again.value("Other/Number").toInt(), 42);
        QCOMPARE(again.value("Other/Rect").toRect(), QRect(1, 2, 30, 40));
        // Two entries are expected: the comma inside "b,c" must not split it into a third.
        QCOMPARE(again.value("Other/List").toStringList(), (QStringList{"a", "b,c"}));
        QCOMPARE(again.value("Initial/BitnumB").toString(), QStringLiteral("12"));
        QCOMPARE(SettingsStore::forProfile(QStringLiteral("甲")).value("Username1", "Name"), value);
    }

    void displayFormats_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("fileDate");
        QTest::addColumn<QString>("fileTime");
        QTest::addColumn<QString>("footer");
        // Single digits show where zeros are added: the file forms have none, while the footer
        // pads minutes and seconds but not month, day or hour. The second row shows that two-digit
        // parts are kept whole.
        QTest::newRow("single digits") << QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))
                                       << "26-3-7日" << "9.5.3秒" << "2026/3/7 9:05:03";
        QTest::newRow("double digits") << QDateTime(QDate(2026, 12, 17), QTime(18, 45, 30))
                                       << "26-12-17日" << "18.45.30秒" << "2026/12/17 18:45:30";
    }
    void displayFormats()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, fileDate);
        QFETCH(QString, fileTime);
        QFETCH(QString, footer);
        QCOMPARE(DisplayFormats::fileDate(moment.date()), fileDate);
        QCOMPARE(DisplayFormats::fileTime(moment.time()), fileTime);
        QCOMPARE(DisplayFormats::dateTime(moment), footer);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "TestDatabase.moc"
