/*
 * Checks how a combination table remembers which tickets are out and why, by running the real
 * commands beside a plain model that keeps its marks and text row by row. Marks are bit sets: the
 * current one, the undo point and a working copy. A reason is a step id per row, turned into text
 * on demand by a renderer registered under a key, so that registration has to come before the
 * first text is asked for. Further tests cover the log's storage: copies, narrow and wide heads,
 * restoring, and compact row sets.
 */
#include "workbench/CombinationCommands.h"
#include "workbench/CombinationTable.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/ReasonLog.h"

#include <QTest>
#include <random>

namespace {

// A filter whose value is the sum of the reds: its reason carries the row's
// own value, rebuilt from the ticket when the text is shown.
const QString SumRenderer = QStringLiteral("test-red-sum");

// Adds positions 1 to 6, counted from 1, so a ticket's blue stays out of the sum. The reds 3 12 15
// 22 23 30 give 105.
int redSum(const CombinationTable &table, qint64 row)
{
    int sum = 0;
    for (int fig = 1; fig <= 6; ++fig)
        sum += table.fig(row, fig);
    return sum;
}

// True when the step would put the row out. Both bounds are inclusive and are read from the step's
// extra values, not from its display text. With bounds 0 and 100, a sum of 105 misses in keep mode
// and passes in exclude mode; a sum of 100 does the reverse.
bool sumMisses(const ReasonStep &step, const CombinationTable &table, qint64 row)
{
    const int sum = redSum(table, row);
    const bool inside = sum >= step.extra.value(QStringLiteral("low")).toInt()
        && sum <= step.extra.value(QStringLiteral("high")).toInt();
    return step.keepMode ? !inside : inside;
}

void registerSumRenderer()
{
    // Two functions go in under one key: the first makes the text, the second tells which rows a
    // step hits. The second lets the log find the rows of a derived step without being given them.
    ReasonLog::registerRenderer(
        SumRenderer,
        [](const ReasonStep &step, const CombinationTable &table, qint64 row) {
            // The step holds the parts its rows share, and the sum is worked out here for the row
            // asked about. One stored step can so give a different text on each row.
            return step.caption + QStringLiteral("大小:") + QString::number(redSum(table, row))
                + (step.keepMode ? QStringLiteral(" 保留") : QStringLiteral(" 排除")) + step.boundsText;
        },
        sumMisses);
}

// The bounds are stored twice, as text for the reader and as numbers for sumMisses. Both must come
// from the same low and high, or the reason shown would disagree with the rows marked.
ReasonStep sumStep(ReasonStep::Kind kind, int low, int high, bool keep)
{
    ReasonStep step;
    step.kind = kind;
    step.renderer = SumRenderer;
    step.caption = QStringLiteral("各位数和");
    step.boundsText = QStringLiteral("%1~%2").arg(low).arg(high);
    step.keepMode = keep;
    step.extra = {{QStringLiteral("low"), low}, {QStringLiteral("high"), high}};
    return step;
}

// Builds the same tickets on each run, since the seed is fixed and the generator's sequence is set
// by the C++ standard. A red is the one before it plus 1 to 5, so the numbers rise strictly and
// stay within 1 to 30: the draws 2 5 1 1 3 4 give 2 7 8 9 12 16. The rows of one ticket, one per
// blue, stand together.
std::shared_ptr<CombinationTable> ticketTable(int tickets, int blues)
{
    QList<MultiPickGenerator::Ticket> list;
    std::mt19937 random(7);
    for (int i = 0; i < tickets; ++i) {
        MultiPickGenerator::Ticket ticket{};
        int red = 0;
        for (int k = 0; k < 6; ++k) {
            red += 1 + int(random() % 5);
            ticket[size_t(k)] = red;
        }
        list << ticket;
    }
    QList<int> blueList;
    for (int b = 1; b <= blues; ++b)
        blueList << b;
    return MultiPickGenerator::fromTicketList(CombinationBallSet::fullTicket(), list, blueList).table;
}

// The marks and reasons as the statements of the commands define them, one
// value per row, for comparison.
struct Reference
{
    // A set mark means the row is out. pre is the undo point; tmp holds the undo point before it
    // while invertLast works. The texts start as null, which means that no command has written to
    // the row yet.
    std::vector<bool> unslt, pre, tmp;
    std::vector<QString> fliter;

    explicit Reference(qint64 rows) : unslt(rows), pre(rows), tmp(rows), fliter(rows) {}

    // Takes the undo point first, then tests the rows that are still in. A row already out keeps
    // the reason of the step that put it out.
    void filter(const CombinationTable &table, const ReasonStep &step)
    {
        pre = unslt;
        for (size_t r = 0; r < unslt.size(); ++r)
            if (!unslt[r] && sumMisses(step, table, qint64(r))) {
                unslt[r] = true;
                fliter[r] = ReasonLog::render(step, table, qint64(r));
            }
    }
    // Adds to the text of the rows that miss, in or out alike, and touches neither the marks nor
    // the undo point. Two counts one after the other leave both texts on a row that misses both.
    void counting(const CombinationTable &table, const ReasonStep &step)
    {
        for (size_t r = 0; r < unslt.size(); ++r)
            if (sumMisses(step, table, qint64(r)))
                fliter[r] = fliter[r] + ReasonLog::render(step, table, qint64(r));
    }
    // The prefix also goes onto rows without a reason, so a null text becomes the bare prefix.
    void invertAll()
    {
        pre = unslt;
        for (size_t r = 0; r < unslt.size(); ++r) {
            unslt[r] = !unslt[r];
            fliter[r] = QStringLiteral("全部反选-") + fliter[r];
        }
    }
    // Flips the rows that were in at the undo point; rows that were out then keep their mark and
    // their text. The old undo point has to be copied to tmp before pre is overwritten, or the
    // test in the loop would read the present marks instead.
    void invertLast()
    {
        tmp = pre;
        pre = unslt;
        for (size_t r = 0; r < unslt.size(); ++r)
            if (!tmp[r]) {
                unslt[r] = !unslt[r];
                fliter[r] = QStringLiteral("上次反选-") + fliter[r];
            }
    }
    // Leaves pre and tmp as they are. An undo straight afterwards changes nothing, because no row
    // is out any more. The texts become empty, not null.
    void reset()
    {
        for (size_t r = 0; r < unslt.size(); ++r) {
            unslt[r] = false;
            fliter[r] = QStringLiteral("");
        }
    }
    // Works in one direction: rows put out since the undo point come back, but rows that came in
    // since then are not put out again. The undo point itself stays, so a second call in a row has
    // nothing left to do.
    void undo()
    {
        for (size_t r = 0; r < unslt.size(); ++r)
            if (!pre[r] && unslt[r]) {
                unslt[r] = false;
                fliter[r] = QStringLiteral("");
            }
    }
    // The undo point moves before the range check, so a click past the table still changes pre. A
    // row that is out comes back with an empty text whichever step had put it out.
    void manual(qint64 row)
    {
        pre = unslt;
        if (row < 0 || row >= qint64(unslt.size()))
            return;
        const bool back = unslt[size_t(row)];
        unslt[size_t(row)] = !back;
        fliter[size_t(row)] = back ? QStringLiteral("") : QStringLiteral("手工删除");
    }
};

// Stops at the first row that differs and describes it in difference. Nullness is compared apart
// from the text because QString's == takes a null and an empty string as equal, while here they
// tell an untouched row from an emptied one.
bool matches(const CombinationTable &table, const Reference &reference, QString &difference)
{
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        const QString text = table.fliter(row);
        const QString &expected = reference.fliter[size_t(row)];
        if (table.unslt().test(row) != reference.unslt[size_t(row)] || table.preunslt().test(row) != reference.pre[size_t(row)]
            || table.tmpunslt().test(row) != reference.tmp[size_t(row)] || text != expected
            || text.isNull() != expected.isNull()) {
            difference = QStringLiteral("row %1: marks %2%3%4 / %5%6%7, text \"%8\" / \"%9\"")
                             .arg(row)
                             .arg(table.unslt().test(row))
                             .arg(table.preunslt().test(row))
                             .arg(table.tmpunslt().test(row))
                             .arg(reference.unslt[size_t(row)])
                             .arg(reference.pre[size_t(row)])
                             .arg(reference.tmp[size_t(row)])
                             .arg(text, expected);
            return false;
        }
    }
    return true;
}

} // namespace

class TestReasonLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerSumRenderer(); }

    // A copy taken for the file writer keeps the heads it saw, whatever the
    // window's log does afterwards (the two share storage until one writes).
    void snapshotKeepsItsHeadsAfterLaterWrites_data()
    {
        // 63 rows stay just under one 64-bit word, 130 reach two bits into a third, and 200003 end
        // in the middle of a word.
        QTest::addColumn<qint64>("rows");
        QTest::newRow("one word") << qint64(63);
        QTest::newRow("word border") << qint64(130);
        QTest::newRow("many words") << qint64(200003);
    }
    void snapshotKeepsItsHeadsAfterLaterWrites()
    {
        QFETCH(qint64, rows);
        ReasonLog log(rows);
        CombinationBits first(rows);
        for (qint64 r = 0; r < rows; r += 3)
            first.set(r);
        // Step a takes rows 0, 3, 6 and so on. Id 0 stands for a row without a step.
        const ReasonLog::StepId a = log.replace(ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("甲")), first);
        for (qint64 r = 0; r < rows; ++r)
            QCOMPARE(log.head(r), r % 3 == 0 ? a : ReasonLog::StepId(0));

        const ReasonLog snapshot = log;
        // Taken as a separate vector before the log is written to again, so the comparison at the
        // end does not depend on storage the two logs may share.
        const std::vector<uint32_t> seen = snapshot.headsImage();

        CombinationBits second(rows);
        for (qint64 r = 0; r < rows; r += 2)
            second.set(r);
        // Where both sets meet, b replaces a. Rows 0 to 5 now read b, none, b, a, b, none.
        const ReasonLog::StepId b = log.replace(ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("乙")), second);
        // Built afresh beside the snapshot's: every row's head, set or kept.
        for (qint64 r = 0; r < rows; ++r)
            QCOMPARE(log.head(r), r % 2 == 0 ? b : (r % 3 == 0 ? a : ReasonLog::StepId(0)));
        QCOMPARE(snapshot.head(0), a);
        log.clearRow(rows - 1);
        log.clearAll();

        QCOMPARE(snapshot.headsImage(), seen);
        QCOMPARE(snapshot.head(0), a);
        QCOMPARE(snapshot.head(1), ReasonLog::StepId(0));
    }

    void reasonTextCarriesTheRowsOwnValue()
    {
        // Seven reds give seven tickets, and the lowest sum is 136 less 31, that is 105, so each
        // of them misses 0~100. Six still survive below, because markOut goes by the bits it is
        // given and not by the step's own test.
        const auto table = MultiPickGenerator::generate(CombinationBallSet::fullTicket(), {3, 12, 15, 22, 23, 30, 31}, {5})
                               .table;
        // Row 0 holds 3 12 15 22 23 30 (sum 105).
        CombinationBits marked(table->rowCount());
        marked.set(0);
        CombinationCommands::markOut(*table, marked, sumStep(ReasonStep::Kind::Replace, 0, 100, true));
        QCOMPARE(table->fliter(0), QStringLiteral("各位数和大小:105 保留0~100"));
        QVERIFY(table->fliter(1).isNull());
        QCOMPARE(table->survivorCount(), qint64(6));
    }

    // Plays 400 random commands on the table and on the reference and compares the two after each,
    // so a difference is reported at the step where it arises. The fixed seed repeats the same
    // sequence.
    void commandsFollowTheStatements()
    {
        const auto table = ticketTable(60, 3);
        Reference reference(table->rowCount());
        std::mt19937 random(2024);
        QString difference;
        for (int step = 0; step < 400; ++step) {
            const int what = int(random() % 9);
            // The sums of these tickets lie between 21 and 105. A low bound of 40 to 79 with a
            // width of up to 39 can therefore split the rows in both modes.
            const int low = 40 + int(random() % 40);
            const int high = low + int(random() % 40);
            const bool keep = random() % 2;
            switch (what) {
            case 0:
            case 1: {
                const ReasonStep reason = sumStep(ReasonStep::Kind::Replace, low, high, keep);
                // The undo point is a call of its own and has to come before markOut; the
                // reference does both in filter.
                CombinationCommands::saveUndoPoint(*table);
                CombinationBits misses(table->rowCount());
                // The bits include rows that are already out. The comparison holds only if markOut
                // leaves the older reasons of those rows alone.
                for (qint64 row = 0; row < table->rowCount(); ++row)
                    misses.set(row, sumMisses(reason, *table, row));
                CombinationCommands::markOut(*table, misses, reason);
                reference.filter(*table, reason);
                break;
            }
            case 2: {
                const ReasonStep reason = sumStep(ReasonStep::Kind::Append, low, high, keep);
                // No rows are passed, so the log has to find them through the test registered with
                // the renderer. The marks are not touched.
                table->writableReasons().modifyDerived(reason);
                reference.counting(*table, reason);
                break;
            }
            case 3: {
                // The same, with the rows remembered instead of derived.
                const ReasonStep reason = sumStep(ReasonStep::Kind::Append, low, high, keep);
                CombinationBits misses(table->rowCount());
                for (qint64 row = 0; row < table->rowCount(); ++row)
                    misses.set(row, sumMisses(reason, *table, row));
                table->writableReasons().modifyRows(reason, misses);
                reference.counting(*table, reason);
                break;
            }
            case 4:
                CombinationCommands::invertAll(*table);
                reference.invertAll();
                break;
            case 5:
                CombinationCommands::invertLastStep(*table);
                reference.invertLast();
                break;
            case 6:
                if (random() % 4 == 0) {
                    CombinationCommands::resetAll(*table);
                    reference.reset();
                }
                break;
            case 7:
                CombinationCommands::undoLastStep(*table);
                reference.undo();
                break;
            case 8: {
                const qint64 row = qint64(random() % (table->rowCount() + 1));   // the last is past the table
                CombinationCommands::toggleManualDelete(*table, row);
                reference.manual(row);
                break;
            }
            }
            if (!matches(*table, reference, difference))
                QFAIL(qPrintable(QStringLiteral("after step %1 (%2): %3").arg(step).arg(what).arg(difference)));
        }
    }

    // Follows three kinds of rows through the inverts. Rows out before S stay out. A row S put out
    // then reads in, in, out, and a row S kept reads out, in, in. The second invert so gives the
    // marks before S and the third those after S.
    void invertLastCyclesWithPeriodThree()
    {
        const auto table = ticketTable(40, 1);
        const ReasonStep reason = sumStep(ReasonStep::Kind::Replace, 0, 60, true);
        CombinationBits misses(table->rowCount());
        for (qint64 row = 0; row < table->rowCount(); ++row)
            misses.set(row, sumMisses(reason, *table, row));
        // Some rows out before S, so the cycle has rows that stay out.
        CombinationBits early(table->rowCount());
        for (qint64 row = 0; row < table->rowCount(); row += 7)
            early.set(row);
        CombinationCommands::saveUndoPoint(*table);
        CombinationCommands::markOut(*table, early, ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("手工删除")));
        const CombinationBits beforeS = table->unslt();
        // This second undo point, between the early rows and S, is the one the first invert starts
        // from.
        CombinationCommands::saveUndoPoint(*table);
        CombinationCommands::markOut(*table, misses, reason);
        const CombinationBits afterS = table->unslt();
        // If S had changed nothing, the later checks could not tell the marks before it from those
        // after it.
        QVERIFY(!(beforeS == afterS));

        CombinationCommands::invertLastStep(*table);
        CombinationBits firstInvert = beforeS;
        CombinationBits flipped = CombinationBits::andNot(afterS, beforeS);
        CombinationBits keptByS = afterS;
        keptByS.invert();
        firstInvert.setWhere(keptByS);   // the rows S kept go out
        firstInvert.clearWhere(flipped); // the rows S put out come back
        QCOMPARE(table->unslt(), firstInvert);
        CombinationCommands::invertLastStep(*table);
        QCOMPARE(table->unslt(), beforeS);
        CombinationCommands::invertLastStep(*table);
        QCOMPARE(table->unslt(), afterS);
    }

    // At the undo point taken by the invert, rows 3 and 9 are out and the others in. The invert
    // turns this round, and the undo brings back just the rows that were in at that point. Rows 3
    // and 9 are in already, so no row is left out.
    void undoAfterInvertAllLeavesEveryRowIn()
    {
        const auto table = ticketTable(20, 2);
        CombinationBits some(table->rowCount());
        some.set(3);
        some.set(9);
        CombinationCommands::saveUndoPoint(*table);
        CombinationCommands::markOut(*table, some, ReasonStep::fixed(ReasonStep::Kind::Replace, QStringLiteral("x")));
        CombinationCommands::invertAll(*table);
        CombinationCommands::undoLastStep(*table);
        QCOMPARE(table->survivorCount(), table->rowCount());
        QCOMPARE(table->fliter(3), QStringLiteral("全部反选-x"));   // it stayed in: its reason stays
        QCOMPARE(table->fliter(0), QStringLiteral(""));           // brought back: emptied
    }

    void manualDeleteActsOnTheClickedRowOnly()
    {
        // Five tickets with three blues each: the rows of one ticket share an idx.
        const auto table = ticketTable(5, 3);
        QCOMPARE(table->idx(3), table->idx(4));
        QCOMPARE(CombinationCommands::toggleManualDelete(*table, 4), CombinationCommands::ManualToggle::TookOut);
        QCOMPARE(table->survivorCount(), qint64(14));
        QCOMPARE(table->fliter(4), QStringLiteral("手工删除"));
        for (qint64 row : {3, 5})
            QVERIFY(!table->unslt().test(row) && table->fliter(row).isNull());
        // No row was out at the undo point the click saved, so all 15 rows are flipped: row 4
        // comes in and the other 14 go out.
        CombinationCommands::invertLastStep(*table);
        // The clicked row comes back with the prefix, every other row goes out.
        QCOMPARE(table->fliter(4), QStringLiteral("上次反选-手工删除"));
        QCOMPARE(table->survivorCount(), qint64(1));
        QCOMPARE(CombinationCommands::toggleManualDelete(*table, 3), CombinationCommands::ManualToggle::PutBack);
        QCOMPARE(table->fliter(3), QStringLiteral(""));
        QVERIFY(table->unslt().test(5));
        // Past the table: only the undo point moves.
        const CombinationBits marks = table->unslt();
        QCOMPARE(CombinationCommands::toggleManualDelete(*table, table->rowCount()),
                 CombinationCommands::ManualToggle::NoRow);
        QCOMPARE(table->unslt(), marks);
        QCOMPARE(table->preunslt(), marks);
    }

    // Writes 70000 steps, of which no more than ten are in use at a time, since each write
    // replaces the former reason of its row. The ids must be reused to stay within 65535, the
    // largest a 16-bit head can hold. Row r was last written in round 69990 + r.
    void headsStayNarrowWhileFewStepsAreLive()
    {
        ReasonLog log(10);
        CombinationTable table(CombinationBallSet::redOnly());
        table.allocateRows(10);
        for (int i = 0; i < 70000; ++i)
            log.replaceRow(ReasonStep::fixed(ReasonStep::Kind::Replace, QString::number(i)), i % 10);
        QVERIFY(!log.headsAreWide());
        QVERIFY(log.stepCount() <= 65535);
        for (int row = 0; row < 10; ++row)
            QCOMPARE(log.text(table, row), QString::number(69990 + row));
    }

    // Gives 70000 rows a step each, more than 16 bits can number, so the heads have to widen. The
    // prefix step joins onto the row's own text instead of replacing it.
    void headsWidenWhenManyStepsAreLive()
    {
        const qint64 rows = 70000;
        CombinationTable table(CombinationBallSet::redOnly());
        table.allocateRows(rows);
        // A reference, so what is written here is what table.fliter reads below.
        ReasonLog &log = table.writableReasons();
        for (qint64 row = 0; row < rows; ++row)
            log.replaceRow(ReasonStep::fixed(ReasonStep::Kind::Replace, QString::number(row)), row);
        log.modifyAll(ReasonStep::fixed(ReasonStep::Kind::Prefix, QStringLiteral("全部反选-")));
        QVERIFY(log.headsAreWide());
        QCOMPARE(table.fliter(0), QStringLiteral("全部反选-0"));
        QCOMPARE(table.fliter(rows - 1), QStringLiteral("全部反选-69999"));

        // Restoring the image gives the same texts.
        CombinationTable copy(CombinationBallSet::redOnly());
        copy.allocateRows(rows);
        // The steps and the heads travel separately and must fit each other. Row 65536 lies past
        // the count that 16 bits can hold.
        QVERIFY(copy.writableReasons().restore(log.serializeSteps(), log.headsImage()));
        QCOMPARE(copy.fliter(65536), QStringLiteral("全部反选-65536"));

        // After this one step with an empty text serves the whole table, so the heads can be
        // narrow again.
        log.clearAll();
        QVERIFY(!log.headsAreWide());
        QCOMPARE(log.stepCount(), 1);
        QCOMPARE(table.fliter(12345), QStringLiteral(""));
    }

    void storedRowsCostLittleWhenSparse()
    {
        // As plain bits this many rows take about 6.2 MB. Two rows set and all rows set are the
        // two extremes, and both have to fit into 16 KB.
        CombinationBits bits(49692258);
        bits.set(5);
        bits.set(49692257);
        const CombinationRowSet sparse = CombinationRowSet::fromBits(bits);
        QVERIFY(sparse.contains(5) && sparse.contains(49692257) && !sparse.contains(6));
        QVERIFY(sparse.memoryBytes() < 16 * 1024);
        bits.fill(true);
        QVERIFY(CombinationRowSet::fromBits(bits).memoryBytes() < 16 * 1024);
        CombinationRowSet back;
        QVERIFY(CombinationRowSet::deserialize(sparse.serialize(), back));
        QCOMPARE(back.count(), qint64(2));
        QVERIFY(back.contains(49692257));
    }
};

// No test opens a window, so a core application is enough. The moc include that follows is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestReasonLog)
#include "TestReasonLog.moc"
