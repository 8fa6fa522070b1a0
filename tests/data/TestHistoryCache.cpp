#include "data/Database.h"
#include "data/DrawColumns.h"
#include "data/DrawParameters.h"
#include "data/HistoryCache.h"
#include "data/TemplateDatabases.h"
#include "support/CpuTimer.h"
#include "support/TestHome.h"

#include <QTest>

#include <memory>
#include <sqlite3.h>

namespace {

// Distinct, recognisable values for every field of every draw, so that a row
// landing at the wrong index or a column read into the wrong array shows.
int issueOf(int draw, int generation) { return 2000000 + generation * 10000 + draw; }
int numberOf(int draw, int k, int generation) { return (draw * 3 + k * 5 + generation) % 33 + 1; }
int parameterOf(int draw, int column, int generation)
{
    if (DrawColumns::isFlagColumn(DrawColumns::parameterColumns().at(column)))
        return (draw + column + generation) % 2;
    return (draw * 7 + column * 11 + generation * 13) % 240 + 1;
}

std::unique_ptr<Database> createHistory(const TestHome &home)
{
    const QString path = home.file(QStringLiteral("history.mdb"));
    if (!TemplateDatabases::create(DatabaseKind::History, path))
        return nullptr;
    return std::make_unique<Database>(path);
}

QString insertStatement()
{
    QStringList columns = DrawColumns::numberColumns() + DrawColumns::parameterColumns();
    QStringList places;
    for (int i = 1; i <= columns.size(); ++i)
        places << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO [fig](%1) VALUES (%2)").arg(columns.join(','), places.join(','));
}

void writeDraws(Database &db, int count, int generation)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM [fig]"));
    Statement insert = db.prepare(insertStatement());
    const int parameters = int(DrawColumns::parameterColumns().size());
    for (int draw = 1; draw <= count; ++draw) {
        int position = 1;
        insert.bind(position++, draw);
        insert.bind(position++, issueOf(draw, generation));
        for (int k = 1; k <= 7; ++k)
            insert.bind(position++, numberOf(draw, k, generation));
        for (int c = 0; c < parameters; ++c)
            insert.bind(position++, parameterOf(draw, c, generation));
        insert.execute();
        insert.reset();
    }
    tx.commit();
}

void addBareRows(Database &db, int firstIdx, int lastIdx)
{
    db.run(QStringLiteral("INSERT INTO [fig](Idx, fig0) WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL "
                          "SELECT i + 1 FROM n WHERE i < ?2) SELECT i, i FROM n"),
           {firstIdx, lastIdx});
}

// Every field of draws 1..count holds what writeDraws() stored.
bool holdsGeneration(const HistoryCache &cache, int count, int generation, QString *mismatch)
{
    for (int draw = 1; draw <= count; ++draw) {
        if (cache.issue(draw) != issueOf(draw, generation)) {
            *mismatch = QStringLiteral("issue of draw %1").arg(draw);
            return false;
        }
        for (int k = 1; k <= 6; ++k) {
            if (cache.red(draw, k) != numberOf(draw, k, generation)) {
                *mismatch = QStringLiteral("red %1 of draw %2").arg(k).arg(draw);
                return false;
            }
        }
        if (cache.blue(draw) != numberOf(draw, 7, generation)) {
            *mismatch = QStringLiteral("blue of draw %1").arg(draw);
            return false;
        }
        for (int c = 0; c < HistoryCache::columnCount(); ++c) {
            if (cache.value(c, draw) != parameterOf(draw, c, generation)) {
                *mismatch = QStringLiteral("%1 of draw %2").arg(HistoryCache::columnName(c)).arg(draw);
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestHistoryCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsEveryRowAtItsPositionWithEveryColumn()
    {
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        writeDraws(*db, 25, 1);

        HistoryCache cache;
        QVERIFY(!cache.paramsLoaded());
        cache.loadHistoryArrays(*db);

        QVERIFY(cache.paramsLoaded());
        QCOMPARE(cache.drawCount(), 25);
        QString mismatch;
        QVERIFY2(holdsGeneration(cache, 25, 1, &mismatch), qPrintable(mismatch));
        QCOMPARE(cache.numbers(0), HistoryCache::DrawNumbers{});
        for (int c = 0; c < HistoryCache::columnCount(); ++c)
            QCOMPARE(cache.value(c, 0), 0);
        // The two columns that are easy to forget.
        QCOMPARE(cache.value(QStringLiteral("ModenumB"), 9), parameterOf(9, HistoryCache::columnIndex("ModenumB"), 1));
        QCOMPARE(cache.value(QStringLiteral("Qnum4"), 9), parameterOf(9, HistoryCache::columnIndex("Qnum4"), 1));
    }

    void columnsAreFoundWithoutRegardToCase()
    {
        QCOMPARE(HistoryCache::columnIndex("znumb"), HistoryCache::columnIndex("ZnumB"));
        QCOMPARE(HistoryCache::columnIndex("INTYLJZ"), HistoryCache::columnIndex("intYljz"));
        QCOMPARE(HistoryCache::columnIndex("fig1"), -1);
        QCOMPARE(HistoryCache::columnIndex("Nosuch"), -1);
        QCOMPARE(HistoryCache::columnCount(), int(DrawColumns::parameterColumns().size()));
    }

    void reloadOfAShorterHistoryHoldsTheNewDraws()
    {
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        writeDraws(*db, 40, 1);
        HistoryCache cache;
        cache.loadHistoryArrays(*db);

        writeDraws(*db, 12, 2);
        cache.loadHistoryArrays(*db);

        QCOMPARE(cache.drawCount(), 12);
        QCOMPARE(cache.values("Znum").size(), size_t(13));
        QString mismatch;
        QVERIFY2(holdsGeneration(cache, 12, 2, &mismatch), qPrintable(mismatch));
    }

    void emptyTableLoadsNoDraw()
    {
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        HistoryCache cache;
        cache.setDrawCount(5);
        cache.loadHistoryArrays(*db);
        QCOMPARE(cache.drawCount(), 0);
        QVERIFY(cache.paramsLoaded());
    }

    void fieldWithoutANumberKeepsTheEarlierValue_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");

        QTest::newRow("NULL parameter") << "Znum" << QVariant();
        QTest::newRow("NULL issue") << "fig0" << QVariant();
        QTest::newRow("NULL red") << "fig3" << QVariant();
        QTest::newRow("NULL blue") << "fig7" << QVariant();
        QTest::newRow("text parameter") << "Zynum" << QVariant("abc");
        QTest::newRow("parameter beyond 16 bits") << "Cnum" << QVariant(70000);
        QTest::newRow("NULL last column") << "Qnum4" << QVariant();
        QTest::newRow("NULL ModenumB") << "ModenumB" << QVariant();
    }

    void fieldWithoutANumberKeepsTheEarlierValue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        writeDraws(*db, 6, 1);
        HistoryCache cache;
        cache.loadHistoryArrays(*db);
        const HistoryCache::DrawNumbers numbersBefore = cache.numbers(4);
        const int parameterBefore = cache.value(column, 4);

        writeDraws(*db, 6, 2);
        db->run(QStringLiteral("UPDATE [fig] SET [%1] = ?1 WHERE Idx = 4").arg(column), {stored});
        cache.loadHistoryArrays(*db);

        const bool isNumberColumn = column.startsWith("fig");
        if (isNumberColumn) {
            const int k = column.mid(3).toInt();
            QCOMPARE(cache.numbers(4)[size_t(k)], numbersBefore[size_t(k)]);
        } else {
            QCOMPARE(cache.value(column, 4), parameterBefore);
        }
        // The rest of that row and the other rows are the new ones.
        QCOMPARE(cache.value("Onum", 4), parameterOf(4, HistoryCache::columnIndex("Onum"), 2));
        QCOMPARE(cache.red(4, 1), numberOf(4, 1, 2));
        QCOMPARE(cache.value(column == "Znum" ? "Zynum" : "Znum", 5),
                 parameterOf(5, HistoryCache::columnIndex(column == "Znum" ? "Zynum" : "Znum"), 2));
    }

    void columnMissingFromAnOlderTableKeepsItsValue()
    {
        TestHome home;
        Database db(home.file("old.mdb"), Database::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE fig(Idx INTEGER PRIMARY KEY, fig0 INTEGER, fig1 INTEGER, fig7 INTEGER, ZNUM INTEGER)");
        db.run("INSERT INTO fig VALUES (1, 2013001, 6, 9, 112)");
        HistoryCache cache;
        cache.setDraw(1, 0, {0, 2, 0, 0, 0, 0}, 0, std::vector<int>(size_t(HistoryCache::columnCount()), 3));

        cache.loadHistoryArrays(db);

        QCOMPARE(cache.drawCount(), 1);
        QCOMPARE(cache.issue(1), 2013001);
        QCOMPARE(cache.red(1, 1), 6);
        QCOMPARE(cache.red(1, 2), 2);
        QCOMPARE(cache.blue(1), 9);
        QCOMPARE(cache.value("Znum", 1), 112);
        QCOMPARE(cache.value("Qnum4", 1), 3);
    }

    void historyAtCapacityLoadsAndBeyondIsRefusedWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("loads");
        QTest::newRow("exactly 32767") << 32767 << true;
        QTest::newRow("32768") << 32768 << false;
    }

    void historyAtCapacityLoadsAndBeyondIsRefusedWhole()
    {
        QFETCH(int, rows);
        QFETCH(bool, loads);
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        writeDraws(*db, 3, 1);
        HistoryCache cache;
        cache.loadHistoryArrays(*db);
        writeDraws(*db, 3, 2);
        addBareRows(*db, 4, rows);

        if (loads) {
            cache.loadHistoryArrays(*db);
            QCOMPARE(cache.drawCount(), 32767);
            QCOMPARE(cache.issue(32767), 32767);
            return;
        }
        try {
            cache.loadHistoryArrays(*db);
            QFAIL("a history beyond capacity was loaded");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.code(), SQLITE_TOOBIG);
            QVERIFY(e.message().contains("32768"));
        }
        QCOMPARE(cache.drawCount(), 3);
        QString mismatch;
        QVERIFY2(holdsGeneration(cache, 3, 1, &mismatch), qPrintable(mismatch));
    }

    void missingTableReachesTheCallerAndChangesNothing()
    {
        TestHome home;
        Database db(home.file("empty.mdb"), Database::Mode::ReadWriteCreate);
        HistoryCache cache;
        cache.setDrawCount(2);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, cache.loadHistoryArrays(db));
        QCOMPARE(cache.drawCount(), 2);
        QVERIFY(!cache.paramsLoaded());
    }

    void writersKeepTheCacheCurrent()
    {
        HistoryCache cache;
        std::vector<int16_t> params(size_t(HistoryCache::columnCount()), 0);
        params[size_t(HistoryCache::columnIndex("Znum"))] = 84;
        params[size_t(HistoryCache::columnIndex("SumjonumB"))] = -1;   // old-style true
        cache.setDraw(1, 2013001, {3, 8, 9, 10, 21, 33}, 5, params);
        cache.setDrawCount(1);

        QCOMPARE(cache.drawCount(), 1);
        QCOMPARE(cache.issue(1), 2013001);
        QCOMPARE(cache.red(1, 6), 33);
        QCOMPARE(cache.blue(1), 5);
        QCOMPARE(cache.value("znum", 1), 84);
        QCOMPARE(cache.value("SumjonumB", 1), 1);
        QCOMPARE(cache.values("Znum")[1], int16_t(84));
        QVERIFY(cache.values("Nosuch").empty());
        QCOMPARE(cache.value("Nosuch", 1), 0);

        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cache.setDraw(0, 1, {}, 1, params));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cache.setDraw(32768, 1, {}, 1, params));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cache.setDrawCount(32768));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cache.setDrawCount(-1));
        params.pop_back();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cache.setDraw(2, 1, {}, 1, params));
    }

    void writersStoreComputedParametersAsTheyCome()
    {
        HistoryCache cache;
        DrawParameters::RedOmissions omissions{};
        const DrawParameters computed =
            DrawParameters::compute({3, 8, 9, 10, 21, 33}, 5, {2, 8, 15, 21, 27, 30}, 5, omissions, 33, 16);
        cache.setDraw(2, 2013002, {3, 8, 9, 10, 21, 33}, 5, computed.values());
        for (int c = 0; c < HistoryCache::columnCount(); ++c)
            QCOMPARE(cache.value(c, 2), computed.value(c));
    }

    void loadingTheLengthOfTheRealHistoryIsFast()
    {
        TestHome home;
        auto db = createHistory(home);
        QVERIFY(db);
        writeDraws(*db, 2054, 1);
        HistoryCache cache;
        cache.loadHistoryArrays(*db);   // warm the page cache

        CpuTimer timer;
        cache.loadHistoryArrays(*db);
        const qint64 elapsedMs = timer.elapsedMs();
        qInfo("loading 2054 draws took %lld ms", elapsedMs);
        QCOMPARE(cache.drawCount(), 2054);
        QVERIFY2(elapsedMs < 50, qPrintable(QStringLiteral("%1 ms").arg(elapsedMs)));
    }
};

QTEST_MAIN(TestHistoryCache)
#include "TestHistoryCache.moc"
