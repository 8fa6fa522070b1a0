/*
 * Checks the values proposed from past draws, first through the text boxes they are written to and
 * then against a database. Small made-up histories go straight into one HistoryCache column, and
 * tables of rows state the text each box must show for a given mask, percentage and starting draw.
 * The last test writes 2054 real draws to a History database, loads them into the cache and
 * compares its summary with SQL aggregates over the same stretch. A stretch is the draws whose
 * index is greater than idxFrom.
 */
#include "app/RangeFill.h"
#include "data/Database.h"
#include "data/DrawColumns.h"
#include "data/HistoryCache.h"
#include "data/SuggestedRanges.h"
#include "data/TemplateDatabases.h"
#include "platform/MaskedEdit.h"
#include "support/TestHome.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Draws 1..n whose `column` takes the given values; every other field is 0.
void fillColumn(HistoryCache &cache, const QString &column, const QList<int> &values)
{
    // One vector serves all draws: only the slot of the chosen column is overwritten on each pass,
    // so the other fields stay 0. The index is used without a check, so the column must be one the
    // cache knows.
    std::vector<int> params(size_t(HistoryCache::columnCount()), 0);
    const int index = HistoryCache::columnIndex(column);
    for (int draw = 1; draw <= values.size(); ++draw) {
        params[size_t(index)] = values.at(draw - 1);
        cache.setDraw(draw, 2020000 + draw, {1, 2, 3, 4, 5, 6}, 1, params);
    }
    cache.setDrawCount(int(values.size()));
}

// Expands pairs of value and count into runs, in the order given: {{6, 7}, {7, 4}, {5, 2}} becomes
// seven 6s, four 7s and two 5s, 13 values in all.
QList<int> repeated(std::initializer_list<std::pair<int, int>> valueTimes)
{
    QList<int> values;
    for (const auto &[value, times] : valueTimes)
        for (int i = 0; i < times; ++i)
            values << value;
    return values;
}

// A box of the kind the row asks for: "" is a plain text box, anything else
// the mask of a masked edit box.
std::unique_ptr<QLineEdit> boxFor(const QString &mask)
{
    if (mask.isEmpty())
        return std::make_unique<QLineEdit>();
    return std::make_unique<MaskedEdit>(mask);
}

struct RealDraw
{
    int issue = 0;
    std::array<int, 6> reds{};
    int blue = 0;
};

// The history text: an optional 7-digit issue, then six reds and the blue.
QList<RealDraw> readHistoryText(const QString &path)
{
    QList<RealDraw> draws;
    QFile file(path);
    // A file that cannot be opened gives an empty list, with no error of its own; the caller's
    // check of the number of draws catches it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return draws;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).simplified().split(' ', Qt::SkipEmptyParts);
        if (fields.size() < 7)
            continue;
        // Eight or more fields mean the issue comes first and the numbers start at index 1; with
        // exactly seven the numbers start at 0 and the issue stays 0.
        const int numbersAt = fields.size() >= 8 ? 1 : 0;
        RealDraw draw;
        draw.issue = numbersAt ? fields.at(0).toInt() : 0;
        for (int k = 0; k < 6; ++k)
            draw.reds[size_t(k)] = fields.at(numbersAt + k).toInt();
        draw.blue = fields.at(numbersAt + 6).toInt();
        draws << draw;
    }
    return draws;
}

// Writes the real history into [fig] with a few simple parameter columns.
void writeRealHistory(Database &db, const QList<RealDraw> &draws)
{
    Transaction tx(db);
    Statement insert = db.prepare(
        "INSERT INTO fig(Idx, fig0, fig1, fig2, fig3, fig4, fig5, fig6, fig7, Znum, Qnum1, Onum, Sumjonum) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    for (int i = 0; i < draws.size(); ++i) {
        const RealDraw &draw = draws.at(i);
        // The parameters are worked out here, independently of the cache: for 2 12 13 22 23 30 the
        // sum is 102, zone1 is 3 (12, 13, 22), even is 4 and the last column gets 1 because the
        // sum is even.
        int sum = 0, zone1 = 0, even = 0;
        for (int red : draw.reds) {
            sum += red;
            zone1 += (red >= 12 && red <= 22) ? 1 : 0;
            even += red % 2 == 0 ? 1 : 0;
        }
        // Idx counts from 1 without gaps, which lets the tests use it as the draw number. Reds
        // take places 3 to 8, so the blue follows at 9.
        insert.bind(1, i + 1).bind(2, draw.issue);
        for (int k = 0; k < 6; ++k)
            insert.bind(3 + k, draw.reds[size_t(k)]);
        insert.bind(9, draw.blue).bind(10, sum).bind(11, zone1).bind(12, even).bind(13, sum % 2 == 0 ? 1 : 0);
        insert.execute();
        insert.reset();
    }
    tx.commit();
}

} // namespace

class TestSuggestedRanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillRange_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("useAvg");
        QTest::addColumn<QString>("lowMask");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("idxFrom");
        QTest::addColumn<bool>("lowEnabled");
        QTest::addColumn<bool>("highEnabled");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");

        const QList<int> threeToTwelve{7, 3, 12, 9};
        QTest::newRow("3-place mask pads to 000") << QList<int>{60, 5, 120} << false << "###" << 0 << 0 << true << true
                                                  << "005" << "120";
        // The high box in the test is always a plain one, so the padding of 60 to 060 can only
        // come from the low box's mask.
        QTest::newRow("low box's mask decides the high box's form")
            << QList<int>{5, 60} << false << "###" << 0 << 0 << true << true << "005" << "060";
        QTest::newRow("2-place mask pads to 00") << threeToTwelve << false << "##" << 0 << 0 << true << true << "03"
                                                 << "12";
        QTest::newRow("plain box, plain decimal") << threeToTwelve << false << "" << 0 << 0 << true << true << "3"
                                                  << "12";
        QTest::newRow("other mask length, plain decimal")
            << threeToTwelve << false << "####" << 0 << 0 << true << true << "3" << "12";
        QTest::newRow("disabled low box writes nothing")
            << threeToTwelve << false << "" << 0 << 0 << false << true << "old low" << "old high";
        QTest::newRow("disabled low box writes nothing, average mode")
            << threeToTwelve << true << "##" << 0 << 0 << false << true << "old low" << "old high";
        QTest::newRow("disabled high box is not looked at")
            << threeToTwelve << false << "" << 0 << 0 << true << false << "3" << "12";
        QTest::newRow("stretch after idxFrom") << QList<int>{1, 50, 7, 9} << false << "" << 0 << 2 << true << true
                                               << "7" << "9";
        QTest::newRow("negative idxFrom is the whole history")
            << QList<int>{1, 50, 7, 9} << false << "" << 0 << -3 << true << true << "1" << "50";
        QTest::newRow("empty stretch leaves the boxes")
            << QList<int>{1, 50, 7, 9} << false << "##" << 0 << 4 << true << true << "old low" << "old high";
        QTest::newRow("empty history leaves the boxes, average mode")
            << QList<int>{} << true << "" << 0 << 0 << true << true << "old low" << "old high";

        // Average 102.7, range 60, p = 10: k = 3.
        const QList<int> average1027 = repeated({{70, 1}, {130, 1}, {103, 7}, {106, 1}});
        // The sum is 70 + 130 + 7 * 103 + 106 = 1027 over ten draws. The k of 3 is half of 10 % of
        // 60, which gives 99.7 to 105.7; under the mask both ends are floored, not rounded, to 99
        // and 105 and then padded.
        QTest::newRow("average band, 3-place mask") << average1027 << true << "###" << 10 << 0 << true << true
                                                    << "099" << "105";
        QTest::newRow("average band, plain box unrounded")
            << average1027 << true << "" << 10 << 0 << true << true << "99.7" << "105.7";
        QTest::newRow("p = 0, masked boxes floor the average")
            << QList<int>{16, 17} << true << "##" << 0 << 0 << true << true << "16" << "16";
        QTest::newRow("p = 0, plain boxes show the exact average")
            << QList<int>{16, 17} << true << "" << 0 << 0 << true << true << "16.5" << "16.5";
        // The average of 1.5 becomes 1: this one-place mask makes it a whole number too, though it
        // pads nothing.
        QTest::newRow("p = 0, other mask length floors in decimal")
            << QList<int>{1, 2} << true << "#" << 0 << 0 << true << true << "1" << "1";
        QTest::newRow("p = 0, 3-place mask") << QList<int>{8, 9} << true << "###" << 0 << 0 << true << true << "008"
                                             << "008";
    }

    void fillRange()
    {
        QFETCH(QList<int>, values);
        QFETCH(bool, useAvg);
        QFETCH(QString, lowMask);
        QFETCH(int, p);
        QFETCH(int, idxFrom);
        QFETCH(bool, lowEnabled);
        QFETCH(bool, highEnabled);
        QFETCH(QString, low);
        QFETCH(QString, high);

        HistoryCache cache;
        fillColumn(cache, "Znum", values);
        std::unique_ptr<QLineEdit> txtLow = boxFor(lowMask);
        QLineEdit txtHigh;
        // setText is not held to the mask's digits: the rows that expect "old low" back from a ##
        // box depend on that.
        txtLow->setText("old low");
        txtHigh.setText("old high");
        txtLow->setEnabled(lowEnabled);
        txtHigh.setEnabled(highEnabled);

        ::fillRangeFromHistory(useAvg, txtLow.get(), &txtHigh, "Znum", idxFrom, cache, p);

        QCOMPARE(txtLow->text(), low);
        QCOMPARE(txtHigh.text(), high);
    }

    void fillFrequentValues_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("topN");
        QTest::addColumn<int>("idxFrom");
        QTest::addColumn<QString>("text");

        const QList<int> worked = repeated({{6, 7}, {7, 4}, {5, 2}});
        QTest::newRow("worked example") << worked << 2 << 0 << " 6 7 ";
        // The candidates are all whole numbers from the smallest to the largest drawn value, here
        // 5 to 9, so 8 is listed with a count of 0 while 4 or 10 are not.
        QTest::newRow("topN beyond the values lists all, never-drawn last")
            << repeated({{5, 2}, {6, 7}, {7, 4}, {9, 1}}) << 10 << 0 << " 6 7 5 9 8 ";
        QTest::newRow("equal counts in ascending value") << QList<int>{4, 2, 2, 4, 3} << 3 << 0 << " 2 4 3 ";
        QTest::newRow("topN 0") << worked << 0 << 0 << " ";
        QTest::newRow("topN negative") << worked << -4 << 0 << " ";
        QTest::newRow("only the stretch counts") << QList<int>{1, 1, 1, 8, 9, 9} << 5 << 3 << " 9 8 ";
        // Here an empty stretch replaces the old text by a single blank, whereas the range boxes
        // keep theirs.
        QTest::newRow("empty stretch") << worked << 3 << int(worked.size()) << " ";
        QTest::newRow("single value") << QList<int>{0, 0} << 3 << 0 << " 0 ";
    }

    // The slot has the same name as the function under test and hides it inside the class, so the
    // call needs the leading :: to reach the free function.
    void fillFrequentValues()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, topN);
        QFETCH(int, idxFrom);
        QFETCH(QString, text);

        HistoryCache cache;
        fillColumn(cache, "Lxnum", values);
        QLineEdit txtOut;
        txtOut.setText("previous list");

        ::fillFrequentValues(topN, &txtOut, "Lxnum", idxFrom, cache);

        QCOMPARE(txtOut.text(), text);
    }

    // An unknown field must be told from an empty stretch: the list box keeps its text here
    // instead of becoming a single blank. fig1 is a column of the fig table but is refused as a
    // parameter too.
    void unknownFieldChangesNothing()
    {
        HistoryCache cache;
        fillColumn(cache, "Znum", {3, 4});
        QLineEdit txtLow, txtHigh, txtOut;
        txtLow.setText("a");
        txtHigh.setText("b");
        txtOut.setText("c");

        fillRangeFromHistory(false, &txtLow, &txtHigh, "Nosuch", 0, cache);
        fillRangeFromHistory(true, &txtLow, &txtHigh, "fig1", 0, cache);
        ::fillFrequentValues(3, &txtOut, "Nosuch", 0, cache);

        QCOMPARE(txtLow.text(), "a");
        QCOMPARE(txtHigh.text(), "b");
        QCOMPARE(txtOut.text(), "c");
    }

    void maskedEditAcceptsOnlyItsDigitPlaces_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two places") << "##" << "1x23" << "12";
        QTest::newRow("three places") << "###" << "0a5-67" << "056";
        QTest::newRow("no mask") << "" << "ab1" << "ab1";
    }

    void maskedEditAcceptsOnlyItsDigitPlaces()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MaskedEdit box;
        // Set by name through the property system. For a name the class does not declare, Qt would
        // only attach a dynamic property, and the next line would show the mask unchanged.
        box.setProperty("mask", mask);
        QCOMPARE(box.mask(), mask);
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.text(), shown);
    }

    void onePassAgreesWithTheTableOverTheRealHistory()
    {
        TestHome home;
        const QList<RealDraw> draws = readHistoryText(projectDataFile("ssq-history-2013-2026.txt"));
        QCOMPARE(draws.size(), 2054);
        const QString path = home.file("history.mdb");
        QVERIFY(TemplateDatabases::create(DatabaseKind::History, path));
        Database db(path);
        writeRealHistory(db, draws);
        HistoryCache cache;
        cache.loadHistoryArrays(db);
        QCOMPARE(cache.drawCount(), 2054);
        QCOMPARE(cache.issue(2054), draws.last().issue);

        for (const QString column : {"Znum", "Qnum1", "Onum", "Sumjonum"}) {
            for (int idxFrom : {0, 1, 1000, 2030, 2053, 2054}) {
                const QString where = QStringLiteral(" FROM [fig] WHERE [Idx] > ?1");
                const QString label = QStringLiteral("%1 after %2").arg(column).arg(idxFrom);
                const QVariant minimum = db.scalar("SELECT Min([" + column + "])" + where, {idxFrom});
                const QVariant maximum = db.scalar("SELECT Max([" + column + "])" + where, {idxFrom});
                const QVariant average = db.scalar("SELECT Avg([" + column + "])" + where, {idxFrom});
                const std::optional<ParameterSummary> summary = SuggestedRanges::summarize(cache, column, idxFrom);
                QVERIFY(summary);
                // SQL gives NULL for Min over no rows. The summary must still exist then, but be
                // empty.
                if (minimum.isNull()) {
                    QVERIFY2(summary->isEmpty(), qPrintable(label));
                    continue;
                }
                QCOMPARE(summary->drawCount, db.scalar("SELECT COUNT(*)" + where, {idxFrom}).toInt());
                QVERIFY2(summary->minimum == minimum.toInt(), qPrintable(label));
                QVERIFY2(summary->maximum == maximum.toInt(), qPrintable(label));
                QVERIFY2(qAbs(summary->average - average.toDouble()) < 1e-9, qPrintable(label));

                Statement counts = db.prepare("SELECT COUNT(*)" + where + " AND [" + column + "] = ?2");
                // Goes through values that were never drawn as well, which must hold 0. Slot 0
                // belongs to the minimum: with a minimum of 40, value 43 is at index 3.
                for (int v = summary->minimum; v <= summary->maximum; ++v) {
                    counts.bind(1, idxFrom).bind(2, v);
                    QVERIFY(counts.step());
                    QVERIFY2(summary->countsFromMinimum[size_t(v - summary->minimum)] == counts.intAt(0),
                             qPrintable(label + QStringLiteral(", value %1").arg(v)));
                    counts.reset();
                }

                QString expected(QLatin1Char(' '));
                // SQL groups hold drawn values only, while frequentValuesText also lists undrawn
                // ones inside the range. The two agree as long as a stretch has three drawn values
                // or no gaps, which matters when starting points are added.
                Statement top = db.prepare("SELECT [" + column + "] AS v, COUNT(*) AS c" + where + " GROUP BY v "
                                           "ORDER BY c DESC, v ASC LIMIT 3");
                top.bind(1, idxFrom);
                while (top.step())
                    expected += QString::number(top.intAt(0)) + QLatin1Char(' ');
                QCOMPARE(SuggestedRanges::frequentValuesText(*summary, 3), expected);
            }
        }
    }
};

QTEST_MAIN(TestSuggestedRanges)
#include "TestSuggestedRanges.moc"
