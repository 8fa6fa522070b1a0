/*
 * Checks the parameters that DrawParameters::compute derives from a draw, the draw before it, the
 * omissions of the reds and the sizes of both pools. Small parsers turn compact text into the
 * arrays compute takes, so that the cases can be written as readable rows. One draw is checked in
 * all its columns, then single rules at their borders, and finally a long history is replayed. In
 * the replay, OmissionState carries the omissions from draw to draw, and relations between the
 * columns are checked instead of fixed values.
 */
#include "data/DrawColumns.h"
#include "data/DrawParameters.h"
#include "data/OmissionState.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

using Reds = DrawParameters::Reds;
using Omissions = DrawParameters::RedOmissions;

// "03 08 09 10 21 33" -> the six reds; an empty text is the missing draw (zeros).
Reds redsFrom(const QString &text)
{
    // Value initialisation fills the array with zeros, so a short text leaves the remaining places
    // at 0. Numbers after the sixth are ignored.
    Reds reds{};
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size() && i < 6; ++i)
        reds[i] = parts.at(i).toInt();
    return reds;
}

// "3:4 9:12" -> omission 4 for red 3 and 12 for red 9, every other red 0.
Omissions omissionsFrom(const QString &text)
{
    Omissions omissions{};
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList numberAndOmission = pair.split(QLatin1Char(':'));
        // The red's own number is the index, so no offset is applied. Each pair needs its colon,
        // since at(1) asserts when the second part is absent.
        omissions[numberAndOmission.at(0).toInt()] = numberAndOmission.at(1).toInt();
    }
    return omissions;
}

struct HistoryDraw
{
    Reds reds{};
    int blue = 0;
};

// One draw a line: an optional 7-digit issue, then six reds and a blue.
QList<HistoryDraw> readHistory(const QString &path)
{
    // A file that cannot be opened gives an empty list rather than an error; the caller notices
    // through the number of draws it expects.
    QList<HistoryDraw> draws;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return draws;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    while (!file.atEnd()) {
        QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(blanks, Qt::SkipEmptyParts);
        // Eight fields with a 7-character first one lose that issue number and become the usual
        // seven. A line with any other count, such as a blank one, is skipped below.
        if (fields.size() == 8 && fields.first().size() == 7)
            fields.removeFirst();
        if (fields.size() != 7)
            continue;
        HistoryDraw draw;
        for (int i = 0; i < 6; ++i)
            draw.reds[i] = fields.at(i).toInt();
        draw.blue = fields.at(6).toInt();
        draws.append(draw);
    }
    return draws;
}

} // namespace

class TestDrawParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ties three views of a column together: its place in DrawColumns, its lookup by name and its
    // position in values().
    void namesFollowTheColumnList()
    {
        const QStringList columns = DrawColumns::parameterColumns();
        QCOMPARE(columns.size(), DrawParameters::ColumnCount);
        DrawParameters p;
        // Every column gets a number of its own, from 1000 upwards, so two names pointing at the
        // same or at swapped fields cannot pass.
        for (int column = 0; column < DrawParameters::ColumnCount; ++column)
            p.setValue(column, 1000 + column);
        for (int column = 0; column < DrawParameters::ColumnCount; ++column) {
            QCOMPARE(DrawParameters::columnIndex(columns.at(column)), column);
            QCOMPARE(p.value(columns.at(column)), std::optional<int>(1000 + column));
            QCOMPARE(p.values()[column], 1000 + column);
        }
        // Lookup ignores case, as SQLite does with column names. An unknown name gives -1 as an
        // index and an empty optional as a value, which differs from a stored 0.
        QCOMPARE(DrawParameters::columnIndex(QStringLiteral("INTYLJZ")), columns.indexOf(QStringLiteral("intYljz")));
        QCOMPARE(DrawParameters::columnIndex(QStringLiteral("Qnum5")), -1);
        QVERIFY(!p.value(QStringLiteral("fig1")).has_value());
    }

    // 03 08 09 10 21 33 + 05 after 02 08 15 21 27 30 + 05, pools 33 and 16.
    void workedExample_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("expected");
        // Some of these traced by hand: the largest gap is 33 - 21 = 12 (Mxzounum) and the span 33
        // - 3 = 30 (Apzounum). The units digits 3, 8, 9, 0, 1, 3 add up to 24 (Zgnum) and hold
        // five different ones, so Modenum is 6 - 5 = 1. The 15 differences between reds have 13
        // distinct values, and 13 - 5 gives Fcodp 8.
        const QList<QPair<const char *, int>> values = {
            {"Qnum0", 4},    {"Qnum1", 1},     {"Qnum2", 1},     {"Qnum3", 4},     {"Znum", 84},
            {"ZnumB", 89},   {"Jnum", 4},      {"JnumB", 5},     {"Onum", 2},      {"OnumB", 2},
            {"Ltlnum", 4},   {"LtlnumB", 5},   {"Mornum", 2},    {"MornumB", 2},   {"Smlnum", 4},
            {"Bignum", 2},   {"Cnum", 2},      {"CnumB", 3},     {"Lnum", 2},      {"Lxnum", 2},
            {"Modenum", 1},  {"ModenumB", 1},  {"Fcodp", 8},     {"Sumgwnum", 4},  {"SumgwnumB", 9},
            {"Sumjonum", 1}, {"SumjonumB", 0}, {"Mxzounum", 12}, {"Apzounum", 30}, {"Zjnum", 66},
            {"Zonum", 18},   {"XZnumB", 30},   {"DZnumB", 54},   {"Zgnum", 24},    {"Zynum", 25},
            {"intYljz", 12}, {"Qnum4", 1}};
        // Guards the table itself: a parameter added to the class without an expected value here
        // makes this fail.
        QCOMPARE(values.size(), DrawParameters::ColumnCount);
        for (const auto &[column, expected] : values)
            QTest::newRow(column) << QString::fromLatin1(column) << expected;
    }
    void workedExample()
    {
        QFETCH(QString, column);
        QFETCH(int, expected);
        // 8 and 21 also occur in the previous draw, so Cnum is 2, and the equal blue raises CnumB
        // to 3. The omissions add up to 25 for Zynum, and the largest less the smallest, 12 - 0,
        // gives intYljz.
        const DrawParameters p = DrawParameters::compute(redsFrom("03 08 09 10 21 33"), 5,
                                                         redsFrom("02 08 15 21 27 30"), 5,
                                                         omissionsFrom("3:4 8:0 9:12 10:2 21:0 33:7"), 33, 16);
        QCOMPARE(p.value(column), std::optional<int>(expected));
    }

    // A row names only the columns its rule concerns. Empty previous reds with a previous blue of
    // 0 stand for a first draw, and empty omissions mean 0 for every red.
    void rules_data()
    {
        QTest::addColumn<QString>("reds");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("previousReds");
        QTest::addColumn<int>("previousBlue");
        QTest::addColumn<QString>("omissions");
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("blueMax");
        QTest::addColumn<QString>("expected");

        // Five neighbouring pairs form one run, so both counts are 5. The differences take only
        // the values 1 to 5, and 5 - 5 puts Fcodp at its lowest.
        QTest::newRow("six in a row") << "01 02 03 04 05 06" << 9 << "" << 0 << "" << 33 << 16
                                      << "Lnum=5 Lxnum=5 Mxzounum=1 Apzounum=5 Fcodp=0";
        // Lnum counts neighbouring pairs over the whole draw, Lxnum those in the longest run.
        // Three separate pairs therefore give 3 and 1.
        QTest::newRow("three separate pairs") << "01 02 05 06 10 11" << 9 << "" << 0 << "" << 33 << 16
                                              << "Lnum=3 Lxnum=1";
        // The run of three holds two pairs and the other run one, hence 3 and 2. The widest gap is
        // 20 - 11 = 9.
        QTest::newRow("a run of three and a pair") << "01 02 03 10 11 20" << 9 << "" << 0 << "" << 33 << 16
                                                   << "Lnum=3 Lxnum=2 Mxzounum=9";
        QTest::newRow("no neighbours") << "01 03 05 07 09 11" << 9 << "" << 0 << "" << 33 << 16
                                       << "Lnum=0 Lxnum=0 Mxzounum=2";
        // With each red close to double the one before, all 15 differences are distinct, and 15 -
        // 5 is the highest Fcodp.
        QTest::newRow("all differences distinct") << "01 02 04 08 16 32" << 9 << "" << 0 << "" << 33 << 16
                                                  << "Fcodp=10";

        // The zeros of the missing draw must not count as repeated numbers.
        QTest::newRow("first draw repeats nothing") << "03 08 09 10 21 33" << 5 << "" << 0 << "" << 33 << 16
                                                    << "Cnum=0 CnumB=0";
        QTest::newRow("blue equals previous blue") << "01 02 03 04 05 06" << 7 << "01 02 20 21 22 23" << 7 << ""
                                                   << 33 << 16 << "Cnum=2 CnumB=3";
        // Reds and blue are compared separately. Blue 7 was a red before, and red 3 equals the
        // previous blue, yet neither counts.
        QTest::newRow("blue among previous reds only") << "01 02 03 04 05 06" << 7 << "07 08 09 10 11 12" << 3
                                                       << "" << 33 << 16 << "Cnum=0 CnumB=0";

        // The border is half the pool, rounded down: 33 / 2 = 16. Reds 12 to 16 are small and add
        // up to 70 (XZnumB), leaving 17 alone for DZnumB.
        QTest::newRow("red pool 33: 16 small, 17 big") << "12 13 14 15 16 17" << 1 << "" << 0 << "" << 33 << 16
                                                       << "Ltlnum=5 Mornum=1 XZnumB=70 DZnumB=17";
        // 35 / 2 = 17, so the border moves by one and 17 now belongs to the small sum of 75.
        QTest::newRow("red pool 35: 17 small, 18 big") << "13 14 15 16 17 18" << 1 << "" << 0 << "" << 35 << 16
                                                       << "Ltlnum=5 Mornum=1 XZnumB=75 DZnumB=18";
        QTest::newRow("red pool 32: 16 small, 17 big") << "12 13 14 15 16 17" << 1 << "" << 0 << "" << 32 << 16
                                                       << "Ltlnum=5 Mornum=1";
        QTest::newRow("blue pool 16: 8 small") << "01 02 03 20 21 22" << 8 << "" << 0 << "" << 33 << 16
                                               << "Ltlnum=3 LtlnumB=4 Mornum=3 MornumB=3";
        // The red border of 16 would make 9 small; against the blue border of 8 it is big.
        QTest::newRow("blue pool 16: 9 big, not judged by the red pool")
            << "01 02 03 20 21 22" << 9 << "" << 0 << "" << 33 << 16 << "LtlnumB=3 MornumB=4";
        // 13 / 2 = 6, so an odd blue pool is rounded down as the red one is.
        QTest::newRow("blue pool 13: 6 small") << "01 02 03 20 21 22" << 6 << "" << 0 << "" << 33 << 13
                                               << "LtlnumB=4 MornumB=3";
        QTest::newRow("blue pool 13: 7 big") << "01 02 03 20 21 22" << 7 << "" << 0 << "" << 33 << 13
                                             << "LtlnumB=3 MornumB=4";

        // 01 02 04 05 07 are neither multiples of 3 nor in the fourth zone.
        QTest::newRow("red 32 adds nothing to Qnum3") << "01 02 04 05 07 32" << 1 << "" << 0 << "" << 38 << 16
                                                      << "Qnum3=0 Qnum2=1";
        QTest::newRow("red 33 adds 1 to Qnum3") << "01 02 04 05 07 33" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=1 Qnum2=1";
        QTest::newRow("red 34 adds 1 to Qnum3") << "01 02 04 05 07 34" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=1 Qnum2=0";
        QTest::newRow("red 35 adds 1 to Qnum3") << "01 02 04 05 07 35" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=1";
        // 36 is both a multiple of 3 and above 33, so it counts twice.
        QTest::newRow("red 36 adds 2 to Qnum3") << "01 02 04 05 07 36" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=2";
        QTest::newRow("red 37 adds 1 to Qnum3") << "01 02 04 05 07 37" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=1";
        QTest::newRow("red 38 adds 1 to Qnum3") << "01 02 04 05 07 38" << 1 << "" << 0 << "" << 38 << 16
                                                << "Qnum3=1 Qnum0=5";
        // Each pair sits on a border: 11 closes the first zone, 12 and 22 bound the second, 23 and
        // 33 the third. Qnum3 gets 12 and 33 as multiples of 3 and 34 for its zone.
        QTest::newRow("zone borders 11 wide") << "11 12 22 23 33 34" << 1 << "" << 0 << "" << 38 << 18
                                              << "Qnum0=1 Qnum1=2 Qnum2=2 Qnum3=3";

        // The smallest omission is 100, so the spread is 300 - 100 = 200. A search for the minimum
        // that started from a lower fixed number would miss it.
        QTest::newRow("all omissions 100 or more")
            << "05 10 15 20 25 30" << 1 << "" << 0 << "5:120 10:150 15:100 20:300 25:101 30:200" << 33 << 16
            << "intYljz=200 Zynum=971";
        // Only red 15 changes, from 100 to 40. The spread grows to 300 - 40 = 260 and the total
        // falls by 60.
        QTest::newRow("one short omission") << "05 10 15 20 25 30" << 1 << "" << 0
                                            << "5:120 10:150 15:40 20:300 25:101 30:200" << 33 << 16
                                            << "intYljz=260 Zynum=911";
        QTest::newRow("all omissions 0") << "05 10 15 20 25 30" << 1 << "" << 0 << "" << 33 << 16
                                         << "intYljz=0 Zynum=0";

        QTest::newRow("six units digits") << "01 02 03 04 05 06" << 9 << "" << 0 << "" << 33 << 16
                                          << "Modenum=0 ModenumB=0";
        // The digits are 1, 2 and four times 3, three different ones, so Modenum is 6 - 3 = 3.
        // Blue 9 adds a fourth digit, and 7 - 4 is again 3.
        QTest::newRow("four reds ending in 3") << "01 02 03 13 23 33" << 9 << "" << 0 << "" << 33 << 16
                                               << "Modenum=3 ModenumB=3";
        // Blue 13 brings no new digit, so ModenumB is 7 - 3 = 4: one more than without it, not one
        // for each red it matches.
        QTest::newRow("blue shares a digit with four reds, counted once")
            << "01 02 03 13 23 33" << 13 << "" << 0 << "" << 33 << 16 << "Modenum=3 ModenumB=4";

        // Sumjonum is 1 for an even sum and 0 for an odd one: 23 gives 0, and with the blue 24
        // gives 1.
        QTest::newRow("odd sum, even with the blue") << "01 02 03 04 05 08" << 1 << "" << 0 << "" << 33 << 16
                                                     << "Znum=23 Sumjonum=0 ZnumB=24 SumjonumB=1";
        QTest::newRow("even blue") << "01 02 03 04 05 08" << 2 << "" << 0 << "" << 33 << 16
                                   << "Jnum=3 JnumB=3 Onum=3 OnumB=4";
        // Units digits from 5 up count for Bignum, lower ones for Smlnum. The digits 5, 0, 5, 0,
        // 5, 0 split three to three and add up to 15.
        QTest::newRow("multiples of 5") << "05 10 15 20 25 30" << 1 << "" << 0 << "" << 33 << 16
                                        << "Qnum4=6 Bignum=3 Smlnum=3 Zgnum=15";
        // 33 and 36 are multiples of 3, and 34 to 38 are five reds of the fourth zone, so Qnum3
        // reaches 7, more than the number of reds.
        QTest::newRow("largest pools") << "33 34 35 36 37 38" << 18 << "" << 0 << "" << 38 << 18
                                       << "Znum=213 ZnumB=231 Mornum=6 MornumB=7 Qnum3=7";
    }
    void rules()
    {
        QFETCH(QString, reds);
        QFETCH(int, blue);
        QFETCH(QString, previousReds);
        QFETCH(int, previousBlue);
        QFETCH(QString, omissions);
        QFETCH(int, redMax);
        QFETCH(int, blueMax);
        QFETCH(QString, expected);

        const DrawParameters p = DrawParameters::compute(redsFrom(reds), blue, redsFrom(previousReds), previousBlue,
                                                         omissionsFrom(omissions), redMax, blueMax);
        // Splits the "name=value" list and fails with the name and both numbers, since one row may
        // check several columns. A misspelt name stops the test instead of being skipped.
        for (const QString &pair : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList columnAndValue = pair.split(QLatin1Char('='));
            const std::optional<int> actual = p.value(columnAndValue.at(0));
            QVERIFY2(actual.has_value(), qPrintable(columnAndValue.at(0)));
            if (*actual != columnAndValue.at(1).toInt())
                QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")
                                     .arg(columnAndValue.at(0))
                                     .arg(*actual)
                                     .arg(columnAndValue.at(1))));
        }
    }

    // Replays the draws in order, with the state before each one as its input. The omissions are
    // counted a second time here, independently of OmissionState, so the two can be compared.
    void wholeHistoryHoldsTogether()
    {
        const QList<HistoryDraw> draws = readHistory(projectDataFile(QStringLiteral("ssq-history-2013-2026.txt")));
        // An unreadable file or a skipped line shows up here, before the loop could pass on too
        // few draws.
        QCOMPARE(draws.size(), 2054);

        OmissionState state;
        std::array<int, DrawColumns::MaxRed + 1> lastSeen{}; // draw index, 0 = never
        Reds previousReds{};
        int previousBlue = 0;
        // Counted from 1, so that 0 in lastSeen can mean never; the list itself starts at 0, hence
        // the d - 1 below.
        for (int d = 1; d <= draws.size(); ++d) {
            const HistoryDraw &draw = draws.at(d - 1);
            QVERIFY(std::is_sorted(draw.reds.begin(), draw.reds.end()));

            // Has to come before the state advances: the omissions wanted are those the reds had
            // going into this draw.
            const DrawParameters p = DrawParameters::compute(draw.reds, draw.blue, previousReds, previousBlue,
                                                             state.redOmission(), 33, 16);
            int sum = 0;
            int omissionSum = 0;
            for (int red : draw.reds) {
                sum += red;
                // Counts the draws missed in between: a red last seen in draw 3 and drawn again in
                // draw 7 missed 7 - 1 - 3 = 3. One never seen before has missed all d - 1 earlier
                // draws.
                omissionSum += d - 1 - lastSeen[red];
            }
            const QByteArray where = QByteArray::number(d);
            QVERIFY2(p.Znum == sum, where);
            // Holds because the pool ends at 33, so three zones of 11 take in every red. With a
            // larger pool, reds above 33 would fall outside these three columns.
            QVERIFY2(p.Qnum0 + p.Qnum1 + p.Qnum2 == 6, where);
            QVERIFY2(p.Jnum + p.Onum == 6, where);
            QVERIFY2(p.Ltlnum + p.Mornum == 6, where);
            QVERIFY2(p.Bignum + p.Smlnum == 6, where);
            QVERIFY2(p.XZnumB + p.DZnumB == p.Znum, where);
            QVERIFY2(p.Zjnum + p.Zonum == p.Znum, where);
            QVERIFY2(p.Lnum >= p.Lxnum, where);
            // Six distinct reds have 15 differences, of which at least 5 are distinct, so
            // subtracting 5 leaves 0 to 10.
            QVERIFY2(p.Fcodp >= 0 && p.Fcodp <= 10, where);
            // The blue can add at most one repeated number to those of the reds.
            QVERIFY2(p.Cnum <= p.CnumB && p.CnumB <= p.Cnum + 1, where);
            QVERIFY2(p.Zynum == omissionSum, where);
            QVERIFY2(p.ZnumB == sum + draw.blue, where);

            // Only now does the draw enter the history. The state, lastSeen and the previous draw
            // must all move on together, or the next round would compare values from different
            // draws.
            state.advanceWithinPools(draw.reds, draw.blue, 33, 16);
            for (int red : draw.reds)
                lastSeen[red] = d;
            previousReds = draw.reds;
            previousBlue = draw.blue;
        }
    }
};

// Runs the slots without a GUI application. The moc output is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDrawParameters)
#include "TestDrawParameters.moc"
