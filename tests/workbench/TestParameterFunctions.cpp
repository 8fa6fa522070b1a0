/*
 * Checks the values that registered filters work out for one ticket, and that their batch forms
 * agree. Data slots feed tickets, ticked positions and pool sizes to a test slot, which finds the
 * filter entry, packs the ticket, adjusts a context and calls the entry's compute function. The
 * batch test runs the registered functions over a thousand generated rows and compares value by
 * value. Many expected numbers rest on the sample context's newest draw and omissions plus the
 * overrides in the test body, so a change to either shifts them. The interval test fills its own
 * context and runs the prepare hook before compute.
 */
#include "support/FilterTestTickets.h"
#include "workbench/filters/FilterRegistry.h"
#include "workbench/filters/ParameterFunctions.h"

#include <QTest>
#include <algorithm>
#include <vector>

using Figs = QList<int>;
// Makes the enum storable in a QVariant, which addColumn and QFETCH need to carry it from the data
// slots to the tests.
Q_DECLARE_METATYPE(Parameter)

// Every parameter of the single-parameter filters, with the examples of their
// descriptions, per ball set, with the position boxes varied.
class TestParameterFunctions : public QObject
{
    Q_OBJECT

private:
    // Streams the values in the order of the addColumn calls, which differs from the argument
    // order: expected comes before the pool sizes here but last in the row. Qt Test checks the
    // type of each streamed value, but ticked, redMax, blueMax and expected are all int, so
    // swapping two of them would go unnoticed.
    void row(const char *name, Parameter parameter, const Figs &figs, int ticked, int expected, int redMax = 33,
             int blueMax = 16)
    {
        QTest::newRow(name) << parameter << figs << ticked << redMax << blueMax << expected;
    }

private slots:
    void everyParameter_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<Figs>("figs");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("redMax");
        QTest::addColumn<int>("blueMax");
        QTest::addColumn<int>("expected");
        using P = Parameter;

        // In ticked, bit 0 is position 1, bit 5 is position 6 and bit 6 is the blue. With 0x7f the
        // blue 9 is ticked too, yet the sum stays 21 and not 30.
        row("sum 01..06, ChkBt(7) never counts", P::WeightedSum, {1, 2, 3, 4, 5, 6, 9}, 0x7f, 21);
        row("sum 28..33 red-only", P::WeightedSum, {28, 29, 30, 31, 32, 33}, 0x3f, 183);
        // 0x21 sets bits 0 and 5, so 3 and 33 are added: 36.
        row("sum positions 1 and 6", P::WeightedSum, {3, 8, 12, 20, 25, 33, 5}, 0x21, 36);
        row("sum none ticked", P::WeightedSum, {3, 8, 12, 20, 25, 33}, 0, 0);
        row("sum of an unsorted list row with 00", P::WeightedSum, {20, 0, 5, 33, 12, 7, 3}, 0x7f, 77);
        // Ticks pick by place in the row as given, not by rank: bit 1 takes the 0. Sorting the row
        // first would give 5.
        row("sum position 2 of an unsorted row", P::WeightedSum, {20, 0, 5, 33, 12, 7}, 0x02, 0);

        row("tail sum 51", P::TailSum, {9, 19, 29, 8, 18, 28}, 0x3f, 51);
        row("tail sum, blue aside", P::TailSum, {1, 2, 3, 4, 5, 16, 9}, 0x7f, 21);
        row("tail sum none ticked", P::TailSum, {9, 19, 29, 8, 18, 28, 9}, 0, 0);
        // 0x0c ticks the numbers 23 and 34, whose last digits add up to 3 + 4 = 7.
        row("tail sum positions 3 and 4", P::TailSum, {1, 12, 23, 34, 5, 16}, 0x0c, 7);

        row("even sum of odd reds", P::EvenSum, {1, 3, 5, 7, 9, 11, 12}, 0x7f, 0);
        row("even sum", P::EvenSum, {2, 4, 6, 8, 10, 12, 14}, 0x7f, 42);
        // 00 is even but adds nothing: 24 + 30 + 0 + 2 = 56.
        row("even sum of a list row with 00", P::EvenSum, {24, 7, 30, 0, 11, 2}, 0x3f, 56);
        row("even sum position 1 only", P::EvenSum, {24, 7, 30, 0, 11, 2}, 0x01, 24);
        row("odd sum 36", P::OddSum, {1, 3, 5, 7, 9, 11}, 0x3f, 36);
        row("odd sum of even reds", P::OddSum, {2, 4, 6, 8, 10, 12, 13}, 0x7f, 0);
        row("odd sum 1 ticked, odd", P::OddSum, {3, 4, 5, 6, 7, 8}, 0x01, 3);
        row("odd sum 1 ticked, even", P::OddSum, {4, 5, 6, 7, 8, 9}, 0x01, 0);

        row("small sum 33", P::SmallSum, {1, 2, 3, 31, 32, 33}, 0x3f, 6);
        row("big sum 33", P::BigSum, {1, 2, 3, 31, 32, 33}, 0x3f, 96);
        row("16 small with 33", P::SmallSum, {1, 2, 3, 16, 17, 18}, 0x3f, 22);
        row("17 big with 33", P::BigSum, {1, 2, 3, 16, 17, 18}, 0x3f, 35);
        // Small goes up to redMax / 2 in whole numbers, and big starts one above. Pools of 33 and
        // 32 both split after 16, 29 and 28 both after 14, and 34 after 17. Here 1 + 2 + 3 + 16 =
        // 22.
        row("16 small with 32", P::SmallSum, {1, 2, 3, 16, 17, 18}, 0x3f, 22, 32);
        row("14 small, 15 big with 29", P::SmallSum, {1, 2, 3, 14, 15, 16}, 0x3f, 20, 29);
        row("15 big with 29", P::BigSum, {1, 2, 3, 14, 15, 16}, 0x3f, 31, 29);
        row("14 small with 28", P::SmallSum, {1, 2, 3, 14, 15, 16}, 0x3f, 20, 28);
        row("15 big with 28", P::BigSum, {1, 2, 3, 14, 15, 16}, 0x3f, 31, 28);
        row("17 small with 34", P::SmallSum, {1, 2, 3, 17, 18, 19}, 0x3f, 23, 34);
        row("18 big with 34", P::BigSum, {1, 2, 3, 17, 18, 19}, 0x3f, 37, 34);
        row("small sum, 6位 small", P::SmallSum, {1, 2, 3, 4, 5, 14}, 0x20, 14);
        row("small sum, 6位 big", P::SmallSum, {1, 2, 3, 4, 5, 20}, 0x20, 0);
        row("big sum none ticked", P::BigSum, {1, 2, 3, 31, 32, 33}, 0, 0);

        row("repeat 3 and 7", P::RepeatCount, {1, 3, 5, 7, 9, 13, 7}, 0x7f, 2);
        row("repeat: 3 is not 13, 23 or 31's digits", P::RepeatCount, {1, 2, 13, 23, 31, 33}, 0x3f, 1);
        // Ticks do limit this count: 0x05 leaves the numbers 3 and 12, both in the newest draw,
        // although 7 is in it too.
        row("repeat, positions unticked", P::RepeatCount, {3, 7, 12, 19, 25, 31}, 0x05, 2);
        row("repeat, unsorted list row", P::RepeatCount, {31, 0, 3, 40, 12, 2}, 0x3f, 3);

        // The value is the number of distinct differences between ticked numbers, less one below
        // the ticked count. Here the differences are 1 to 5, so 5 - 5 = 0; the next row has 15
        // distinct ones, so 15 - 5 = 10.
        row("AC 01..06", P::AcValue, {1, 2, 3, 4, 5, 6, 16}, 0x7f, 0);
        row("AC 10", P::AcValue, {1, 2, 4, 8, 16, 32}, 0x3f, 10);
        row("AC 9", P::AcValue, {3, 9, 12, 20, 27, 31}, 0x3f, 9);
        // 0x15 ticks 1, 3 and 8. Their differences 2, 7 and 5 are distinct, so 3 - 2 = 1.
        row("AC positions 1 3 5", P::AcValue, {1, 2, 3, 5, 8, 13}, 0x15, 1);
        // With nothing ticked the formula still applies: 0 differences less (0 - 1) is 1, not 0. A
        // shortcut for an empty selection would have to return 1.
        row("AC none ticked", P::AcValue, {1, 2, 4, 8, 16, 32}, 0, 1);
        row("AC one ticked", P::AcValue, {1, 2, 4, 8, 16, 32}, 0x08, 0);
        row("AC two ticked", P::AcValue, {1, 2, 4, 8, 16, 32}, 0x09, 0);
        row("AC unsorted list row with 00", P::AcValue, {20, 5, 12, 0, 33, 7}, 0x3f, 8);
        // Differences are taken as later minus earlier and keep their sign, so -1 and 1 count
        // separately. This row has 12 distinct ones, 12 - 5 = 7; by absolute value there would be
        // 7, giving 2.
        row("AC signed differences", P::AcValue, {33, 1, 32, 2, 31, 3}, 0x3f, 7);
        row("AC large number", P::AcValue, {100, 1, 2, 3, 4, 5}, 0x3f, 4);
        row("AC ascending up to 63", P::AcValue, {1, 2, 4, 8, 16, 63}, 0x3f, 10);
        row("AC ascending to 64", P::AcValue, {1, 2, 4, 8, 16, 64}, 0x3f, 10);
        // The pair of fives gives difference 0, which counts as a value of its own: 0 to 4 make
        // five, less 5 is 0.
        row("AC a number twice", P::AcValue, {5, 5, 6, 7, 8, 9}, 0x3f, 0);

        row("omission range 3 12 7", P::OmissionRange, {3, 12, 7, 20, 21, 22, 5}, 0x07, 9);
        // The smallest omission is searched for from a start of 99, so larger ones never lower it:
        // 120 and 130 give 130 - 99 = 31, not 10.
        row("omission range 120 130", P::OmissionRange, {20, 30, 1, 2, 4, 5}, 0x03, 31);
        row("omission range 5 99", P::OmissionRange, {5, 9, 1, 2, 4, 6}, 0x03, 94);
        row("omission range one 130", P::OmissionRange, {30, 1, 2, 4, 5, 6}, 0x01, 31);
        row("omission range one below 99", P::OmissionRange, {3, 1, 2, 4, 5, 6}, 0x01, 0);
        // Only the blue is ticked, so no red moves the starting values: largest 0 less smallest 99
        // is -99.
        row("omission range none ticked", P::OmissionRange, {3, 12, 7, 20, 21, 22, 5}, 0x40, -99);
        // 00 takes part with omission 0, which becomes the smallest: 12 - 0 = 12.
        row("omission range 00 has omission 0", P::OmissionRange, {0, 3, 12, 40, 41, 42}, 0x07, 12);
        // Of the six numbers just 3 is looked up, so its omission is both largest and smallest.
        // Numbers above 38 must be skipped rather than read as 0, or the range would be 3.
        row("omission range skips above 38", P::OmissionRange, {45, 3, 39, 40, 41, 42}, 0x3f, 3 - 3);
        // 0x47 ticks the first three reds and the blue; the blue adds nothing, so 3 + 12 + 7 = 22.
        row("omission sum", P::OmissionSum, {3, 12, 7, 20, 21, 22, 5}, 0x47, 22);
        row("omission sum none ticked", P::OmissionSum, {3, 12, 7, 20, 21, 22}, 0, 0);
        row("omission sum: above 38 adds nothing, 00 adds 0", P::OmissionSum, {45, 3, 0, 12, 99, 7}, 0x3f, 22);

        // The count is six less the number of distinct last digits among the ticked reds: digits 1
        // and 2 give 6 - 2 = 4.
        row("same tail 4", P::SameTailCount, {1, 2, 11, 12, 21, 22}, 0x3f, 4);
        row("same tail 1", P::SameTailCount, {3, 7, 14, 20, 28, 33, 13}, 0x7f, 1);
        row("same tail 0", P::SameTailCount, {1, 2, 3, 4, 5, 6}, 0x3f, 0);
        // The six is fixed and does not follow the ticks: 5, 16 and 27 have three different last
        // digits, and 6 - 3 = 3 although no two agree. With nothing ticked the result is therefore
        // 6.
        row("same tail 3 of 1..3", P::SameTailCount, {5, 16, 27, 28, 29, 30}, 0x07, 3);
        row("same tail none ticked", P::SameTailCount, {1, 11, 21, 2, 12, 3}, 0, 6);
        row("same tail unsorted list row", P::SameTailCount, {1, 11, 21, 2, 12, 3}, 0x3f, 3);

        row("red-blue big 4", P::RedBlueBigCount, {1, 2, 3, 17, 20, 33, 9}, 0x7f, 4);
        row("red-blue big, blue 8", P::RedBlueBigCount, {1, 2, 3, 17, 20, 33, 8}, 0x7f, 3);
        row("red-blue big, 28 reds", P::RedBlueBigCount, {1, 2, 3, 14, 15, 28, 1}, 0x7f, 2, 28);
        // The blue has its own half, blueMax / 2. With 15 blues the limit is 7, so 8 is big; with
        // 16 it is 8, so 8 is not.
        row("red-blue big, 15 blues: 8", P::RedBlueBigCount, {1, 2, 3, 4, 5, 6, 8}, 0x7f, 1, 33, 15);
        row("red-blue big, 15 blues: 7", P::RedBlueBigCount, {1, 2, 3, 4, 5, 6, 7}, 0x7f, 0, 33, 15);
        row("red-blue big, 34 reds", P::RedBlueBigCount, {1, 2, 3, 17, 18, 34, 16}, 0x7f, 3, 34);
        row("red-blue big, 16 blues: 8", P::RedBlueBigCount, {1, 2, 3, 4, 5, 6, 8}, 0x7f, 0, 34, 16);
        row("red-blue big, only the blue", P::RedBlueBigCount, {20, 21, 22, 23, 24, 25, 12}, 0x40, 1);
        row("red-blue big, none ticked", P::RedBlueBigCount, {20, 21, 22, 23, 24, 25, 12}, 0, 0);
        // The ticket's blue is looked up among the newest draw's reds: 3, 7 and the blue 7 make
        // three.
        row("red-blue repeat, blue among the reds", P::RedBlueRepeatCount, {1, 3, 5, 7, 9, 13, 7}, 0x7f, 3);
        row("red-blue repeat, the newest blue aside", P::RedBlueRepeatCount, {2, 4, 6, 8, 10, 11, 5}, 0x7f, 0);
        row("red-blue repeat, 31 only", P::RedBlueRepeatCount, {1, 2, 13, 23, 31, 33, 16}, 0x7f, 1);
        row("red-blue repeat, only the blue", P::RedBlueRepeatCount, {3, 7, 12, 19, 25, 31, 12}, 0x40, 1);
        row("red-blue even 4", P::RedBlueEvenCount, {2, 5, 11, 18, 24, 30, 7}, 0x7f, 4);
        row("red-blue even, even blue only", P::RedBlueEvenCount, {2, 5, 11, 18, 24, 30, 8}, 0x40, 1);
        row("red-blue even, odd blue only", P::RedBlueEvenCount, {2, 5, 11, 18, 24, 30, 7}, 0x40, 0);
        row("red-blue sum 97", P::RedBlueSum, {2, 5, 11, 18, 24, 30, 7}, 0x7f, 97);
        row("red-blue sum, the blue only", P::RedBlueSum, {2, 5, 11, 18, 24, 30, 7}, 0x40, 7);
        row("red-blue sum, the reds only", P::RedBlueSum, {2, 5, 11, 18, 24, 30, 7}, 0x3f, 90);

        // Counts, gaps, spans and the numbers of the position filters.
        constexpr int All = 0x3f;
        constexpr int None = 0;
        // Counts neighbouring positions where the next number is exactly one higher, so a run of
        // four gives three.
        row("consecutive 3 of 4 in a run", P::ConsecutiveCount, {1, 2, 3, 4, 20, 30, 5}, All, 3);
        row("consecutive two runs", P::ConsecutiveCount, {5, 6, 12, 13, 20, 21}, All, 3);
        // 0x3e unticks position 1, which breaks the pair 5 6 and leaves 12 13 and 20 21.
        row("consecutive both ends must be ticked", P::ConsecutiveCount, {5, 6, 12, 13, 20, 21}, 0x3e, 2);
        row("consecutive one ticked", P::ConsecutiveCount, {5, 6, 7, 8, 9, 10}, 0x01, 0);
        row("consecutive none ticked", P::ConsecutiveCount, {5, 6, 7, 8, 9, 10}, None, 0);
        row("consecutive blue aside", P::ConsecutiveCount, {1, 3, 5, 7, 9, 10, 11}, 0x7f, 1);
        // Only rising steps count: 6 to 5 does not, while 0 to 1 and 9 to 10 do.
        row("consecutive list row, descending pair", P::ConsecutiveCount, {6, 5, 0, 1, 9, 10}, All, 2);

        row("units digit of 2+12+25", P::SumUnitsDigit, {2, 8, 12, 19, 25, 30}, 0x15, 9);
        row("units digit of all", P::SumUnitsDigit, {1, 2, 3, 4, 5, 6, 16}, 0x7f, 1);
        row("units digit none", P::SumUnitsDigit, {1, 2, 3, 4, 5, 6}, None, 0);
        row("units digit one", P::SumUnitsDigit, {1, 2, 3, 4, 5, 27}, 0x20, 7);

        row("even 5 of 6", P::EvenCount, {2, 4, 6, 8, 10, 11, 12}, 0x7f, 5);
        row("even one ticked odd", P::EvenCount, {3, 4, 6, 8, 10, 12}, 0x01, 0);
        row("even none", P::EvenCount, {2, 4, 6, 8, 10, 12}, None, 0);
        row("even 00 of a list", P::EvenCount, {0, 7, 3, 9, 11, 13}, All, 1);

        row("big above 16 with 33", P::BigCount, {1, 16, 17, 18, 32, 33, 16}, 0x7f, 4);
        // The limit follows the pool: 34 / 2 is 17, so 17 no longer counts and 18, 32 and 34
        // remain.
        row("big above 17 with 34", P::BigCount, {1, 16, 17, 18, 32, 34}, All, 3, 34);
        row("big above 16 with 32", P::BigCount, {1, 16, 17, 18, 30, 32}, All, 4, 32);
        row("big one ticked", P::BigCount, {1, 16, 17, 18, 32, 33}, 0x20, 1);
        row("big none", P::BigCount, {1, 16, 17, 18, 32, 33}, None, 0);

        row("big units 5..9", P::BigUnitsCount, {4, 5, 9, 10, 19, 20, 9}, 0x7f, 3);
        row("big units one", P::BigUnitsCount, {4, 5, 9, 10, 19, 25}, 0x02, 1);
        row("big units none", P::BigUnitsCount, {5, 6, 7, 8, 9, 15}, None, 0);

        row("zone 1 up to 11", P::Zone1Count, {1, 11, 12, 22, 23, 33, 2}, 0x7f, 2);
        // Unlike the big count, the zone limits do not move with redMax: zone 1 still ends at 11.
        row("zone 1 with 34 still 11", P::Zone1Count, {1, 11, 12, 22, 23, 34}, All, 2, 34);
        row("zone 1 counts 00 of a list", P::Zone1Count, {0, 30, 5, 22, 23, 33}, All, 2);
        row("zone 1 none", P::Zone1Count, {1, 2, 3, 4, 5, 6}, None, 0);
        // Zone 3 ends at 33 even with a pool of 34, so 23 and 33 count and 34 does not.
        row("zone 3 above 22 up to 33", P::Zone3Count, {1, 11, 22, 23, 33, 34, 30}, All, 2, 34);
        row("zone 3 one ticked", P::Zone3Count, {1, 11, 22, 23, 30, 33}, 0x20, 1);
        row("zone 3 none", P::Zone3Count, {23, 24, 25, 26, 27, 28}, None, 0);

        row("div 3", P::Div3Count, {3, 4, 6, 9, 10, 33, 3}, 0x7f, 4);
        row("div 3 one ticked", P::Div3Count, {3, 4, 6, 9, 10, 33}, 0x02, 0);
        row("div 3 counts 00", P::Div3Count, {0, 1, 2, 4, 5, 7}, All, 1);
        row("div 5", P::Div5Count, {5, 10, 11, 15, 30, 31}, All, 4);
        row("div 5 none", P::Div5Count, {5, 10, 11, 15, 30, 31}, None, 0);

        // 0x2d leaves 2, 11, 20 and 31. Gaps run between neighbouring ticked numbers across the
        // unticked ones: 9, 9 and 11.
        row("max gap of positions 1 3 4 6", P::MaxGap, {2, 7, 11, 20, 25, 31}, 0x2d, 11);
        row("max gap all", P::MaxGap, {1, 2, 3, 4, 5, 33, 16}, 0x7f, 28);
        row("max gap two ticked", P::MaxGap, {1, 2, 3, 4, 5, 33}, 0x03, 1);
        row("max gap one ticked", P::MaxGap, {1, 2, 3, 4, 5, 33}, 0x10, 0);
        row("max gap none", P::MaxGap, {1, 2, 3, 4, 5, 33}, None, 0);
        // Gaps keep their sign, and the largest of -10, -10, -5, -2 and -2 is -2. A search that
        // starts from 0 would wrongly give 0.
        row("max gap of a descending list row", P::MaxGap, {30, 20, 10, 5, 3, 1}, All, -2);

        row("span all", P::FirstLastSpan, {3, 8, 12, 20, 25, 31, 16}, 0x7f, 28);
        // Last ticked less first ticked by place in the row: 25 - 8 = 17. An unsorted row can thus
        // give a negative span, as below.
        row("span positions 2..5", P::FirstLastSpan, {3, 8, 12, 20, 25, 31}, 0x1e, 17);
        row("span one ticked", P::FirstLastSpan, {3, 8, 12, 20, 25, 31}, 0x04, 0);
        row("span none", P::FirstLastSpan, {3, 8, 12, 20, 25, 31}, None, 0);
        row("span of a list row", P::FirstLastSpan, {31, 8, 12, 20, 25, 3}, All, -28);

        row("position 1, ticks aside", P::Position1, {3, 8, 12, 20, 25, 31, 16}, None, 3);
        row("position 6", P::Position6, {3, 8, 12, 20, 25, 31, 16}, All, 31);
        row("blue", P::BluePosition, {3, 8, 12, 20, 25, 31, 16}, None, 16);
        row("position 3 of a list row", P::Position3, {31, 8, 0, 20, 25, 3}, All, 0);
    }

    // Seven numbers in a row mean a full ticket and six a red-only one, which selects the sample
    // context. The ticks and pool sizes then replace the sample's own.
    void everyParameter()
    {
        QFETCH(Parameter, parameter);
        QFETCH(Figs, figs);
        QFETCH(int, ticked);
        QFETCH(int, redMax);
        QFETCH(int, blueMax);
        QFETCH(int, expected);
        const FilterEntry *entry = FilterRegistry::instance().entry(parameter);
        QVERIFY(entry && entry->compute);
        // The sample context, with red 20 omitted 120 draws and red 9 99.
        FilterContext context = sampleContext(figs.size() == 7);
        context.tickedPositions = quint8(ticked);
        context.redMax = redMax;
        context.blueMax = blueMax;
        // The rows "omission range 120 130" and "omission range 5 99" rest on these two values;
        // red 30's 130 comes from the sample context.
        context.redOmission[20] = 120;
        context.redOmission[9] = 99;
        QCOMPARE(entry->compute(packedTicket(figs), context), expected);
    }

    // The batch form of every parameter gives the values of the function,
    // row by row, for generated and ticket-list rows and any ticked positions.
    void batchFormsEqualTheFunctions_data()
    {
        // The masks cover no ticks, all reds with and without the blue, alternating positions
        // (0x15 and 0x2a), the first red with the blue (0x41) and a middle block (0x0e).
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<int>("ticked");
        for (bool withBlue : {true, false})
            for (int ticked : {0x7f, 0x3f, 0x00, 0x15, 0x2a, 0x41, 0x0e})
                QTest::addRow("%s ticked %02x", withBlue ? "full" : "red-only", ticked) << withBlue << ticked;
    }

    // Takes each function that an entry holds, its compute and its pre-test value if set, and
    // compares the batch result for the whole array with one call per row.
    void batchFormsEqualTheFunctions()
    {
        QFETCH(bool, withBlue);
        QFETCH(int, ticked);
        std::vector<uint64_t> rows;
        // A fixed seed and wrapping unsigned arithmetic give the same rows in each run, so a
        // mismatch can be repeated.
        uint32_t seed = 12345;
        const auto next = [&seed](int below) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % uint32_t(below));
        };
        // Numbers are drawn independently, so a row may hold one twice. Every third row stays
        // unsorted and ranges over 0 to 39, which reaches past the omission limit of 38; the
        // others are 1 to 33.
        for (int i = 0; i < 1000; ++i) {
            QList<int> figs;
            for (int k = 0; k < 6; ++k)
                figs.append(i % 3 == 0 ? next(40) : 1 + next(33));   // every third row in a list's order, 00 too
            if (i % 3 != 0)
                std::sort(figs.begin(), figs.end());
            // Added after the sort, so the blue stays in the seventh place.
            if (withBlue)
                figs.append(1 + next(16));
            rows.push_back(packedTicket(figs));
        }
        FilterContext context = sampleContext(withBlue);
        context.tickedPositions = quint8(ticked);
        context.intervalLow = 4;
        context.intervalHigh = 19;
        int functions = 0;
        int batched = 0;
        for (const FilterEntry &entry : FilterRegistry::instance().entries()) {
            // The parameter and the value of the test before the bounds.
            for (ParameterFunction function : {entry.compute, entry.hooks.preTest.value}) {
                if (!function)
                    continue;
                ++functions;
                // A missing batch form does not stop the loop; it leaves batched behind functions,
                // and the comparison at the end fails.
                const ParameterBatch batch = ParameterFunctions::batchOf(function);
                if (!batch)
                    continue;
                ++batched;
                // The filler makes a slot the batch leaves unwritten differ from the expected
                // value.
                std::vector<int32_t> values(rows.size(), -12345);
                batch(rows.data(), values.data(), qint64(rows.size()), context);
                for (size_t r = 0; r < rows.size(); ++r)
                    QVERIFY2(values[r] == function(rows[r], context), qPrintable(entry.key));
            }
        }
        // Every registered function has its batch form.
        QCOMPARE(batched, functions);
    }

    // The context has no draw set. The ticket holds 00 as its first red and as its blue, and
    // neither may match the absent draw.
    void repeatWithoutADraw()
    {
        FilterContext context;
        for (Parameter parameter : {Parameter::RepeatCount, Parameter::RedBlueRepeatCount})
            QCOMPARE(FilterRegistry::instance().entry(parameter)->compute(packedTicket({0, 3, 7, 12, 19, 25, 0}), context),
                     0);
    }

    void omissionSumsPastSixteenBits()
    {
        // Sums are whole 32-bit numbers: no term is left out.
        FilterContext context = sampleContext(false);
        // Six reds at 20000 each make 120000, which fits neither signed nor unsigned 16 bits.
        context.redOmission.fill(20000);
        const FilterEntry &entry = *FilterRegistry::instance().entry(Parameter::OmissionSum);
        QCOMPARE(entry.compute(packedTicket({1, 2, 3, 4, 5, 6}), context), 120000);
    }

    // The low bound is excluded and the high one included, so 0~9 on this ticket counts 3 and 8.
    // In set mode the bounds and ticks play no part and the text is split at blanks.
    void intervalCount_data()
    {
        QTest::addColumn<Figs>("figs");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("setMode");
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("expected");
        const Figs ticket = {3, 8, 12, 20, 25, 33, 5};
        QTest::newRow("0~9 all") << ticket << 0x7f << 0 << 9 << false << "" << 2;
        QTest::newRow("0~9 first only") << ticket << 0x01 << 0 << 9 << false << "" << 1;
        QTest::newRow("0~9 none ticked") << ticket << 0x40 << 0 << 9 << false << "" << 0;
        // 3 equals the low bound and is left out, 8 equals the high one and counts.
        QTest::newRow("low excluded, high included") << ticket << 0x3f << 3 << 8 << false << "" << 1;
        QTest::newRow("10~20") << Figs{10, 11, 20, 21, 1, 2} << 0x3f << 10 << 20 << false << "" << 2;
        QTest::newRow("low not below high") << ticket << 0x3f << 9 << 9 << false << "" << 0;
        QTest::newRow("low above high") << ticket << 0x3f << 9 << 0 << false << "" << 0;
        // Since low is excluded, 00 needs a low bound below 0 to count.
        QTest::newRow("negative low counts 00") << Figs{0, 8, 12, 20, 25, 33} << 0x3f << -1 << 9 << false << "" << 2;
        QTest::newRow("blue in the interval never counts") << Figs{13, 18, 22, 20, 25, 33, 5} << 0x7f << 0 << 9
                                                           << false << "" << 0;
        QTest::newRow("set 3 12 33, ticks aside") << ticket << 0 << 0 << 9 << true << "3 12 33" << 3;
        // Items match a number as it is written without a leading zero: 03 misses the 3, and 12
        // counts.
        QTest::newRow("set item 03") << ticket << 0x3f << 0 << 9 << true << "03 12" << 1;
        QTest::newRow("set joined by a comma") << ticket << 0x3f << 0 << 9 << true << "3,12" << 0;
        QTest::newRow("set 1 does not count 12") << ticket << 0x3f << 0 << 9 << true << "1" << 0;
        QTest::newRow("set empty") << ticket << 0x3f << 0 << 9 << true << "" << 0;
        QTest::newRow("set number twice") << ticket << 0x3f << 0 << 9 << true << "3  3 " << 1;
        QTest::newRow("set blue aside") << ticket << 0x7f << 0 << 9 << true << "5" << 0;
        // The quote belongs to the first item, which then matches nothing; 8 still counts.
        QTest::newRow("set with a quote") << ticket << 0x3f << 0 << 9 << true << "\"3 8" << 1;
        QTest::newRow("set 00 of a list row") << Figs{0, 8, 12, 20, 25, 33} << 0x3f << 0 << 9 << true << "0 8" << 2;
    }

    void intervalCount()
    {
        QFETCH(Figs, figs);
        QFETCH(int, ticked);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, setMode);
        QFETCH(QString, set);
        QFETCH(int, expected);
        const FilterEntry &entry = *FilterRegistry::instance().entry(Parameter::IntervalCount);
        FilterContext context;
        context.ballSet = figs.size() == 7 ? CombinationBallSet::fullTicket() : CombinationBallSet::redOnly();
        context.tickedPositions = quint8(ticked);
        context.intervalLow = int16_t(low);
        context.intervalHigh = int16_t(high);
        context.intervalSetMode = setMode;
        context.intervalSet = set;
        // Runs after all the fields are set and before compute, as it does its work on the filled
        // context. Moving it up would prepare a context without the ticket's set and bounds.
        entry.hooks.prepareContext(context);
        QCOMPARE(entry.compute(packedTicket(figs), context), expected);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is there because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestParameterFunctions)
#include "TestParameterFunctions.moc"
