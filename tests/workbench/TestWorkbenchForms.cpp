/*
 * Checks the ground the workbench windows stand on: the table of forms, the registries that tie
 * control names to parameters, the request read from the board, the suggestions for number
 * columns, and the opening of the workbench database. The forms and registries are fixed tables,
 * compared with literal names and also searched for clashes. A request goes from ticks on a
 * BoardSelection through GenerationRequest::fromBoard to an expected total or a generated table;
 * reading it can change the board, so the order of calls matters there. The database tests set up
 * a profile folder of their own and look at the status that open() returns.
 */
#include "board/BoardSelection.h"
#include "data/Database.h"
#include "data/HistoryCache.h"
#include "data/ProgramFolder.h"
#include "data/TemplateDatabases.h"
#include "support/TestHome.h"
#include "workbench/DrawNumberSummary.h"
#include "workbench/GenerationRequest.h"
#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchDatabase.h"
#include "workbench/WorkbenchForm.h"

#include <QDir>
#include <QSet>
#include <QTest>

namespace {

// The profile shared by the database tests. Its name is not ASCII, so the paths below also have to
// carry Chinese characters.
const QString Profile = QStringLiteral("工作台");

// Goes through the board's click handler instead of filling its lists directly. The numbers are
// ticked in the order given, which matters to the tests that check order.
void tickReds(BoardSelection &board, const QList<int> &reds)
{
    for (int n : reds)
        board.redClick(n);
}

void tickBlues(BoardSelection &board, const QList<int> &blues)
{
    for (int n : blues)
        board.blueClick(n);
}

} // namespace

// A slot ending in _data supplies the rows for the slot named without that ending, so the two must
// be renamed together.
class TestWorkbenchForms : public QObject
{
    Q_OBJECT

private slots:
    // ---- the fourteen forms ---------------------------------------------------------

    void forms_data()
    {
        // Enums and other values are passed as plain columns and checked field by field, so a
        // failure names the form and the field.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("generates");
        QTest::addColumn<QString>("check17");
        // GAgan is the one form with its own caption for check 17; the other thirteen share one.
        // Several forms work on the same table: zuhe, for example, belongs to GAgan, Gdanagan and
        // GAganMb.
        QTest::newRow("GAgan") << "GAgan" << true << "zuhe" << "filnum.mdb" << true << "数字复杂度";
        QTest::newRow("Gdanagan") << "Gdanagan" << true << "zuhe" << "filnum.mdb" << true << "复杂度AC值";
        QTest::newRow("GAganRote") << "GAganRote" << true << "zuheRote" << "filnum.mdb" << true << "复杂度AC值";
        QTest::newRow("GAganMb") << "GAganMb" << true << "zuhe" << "filnum.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganRead") << "GAganRead" << true << "zuheRead" << "filnum.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganZhMb") << "GAganZhMb" << true << "zuheMoban" << "filnum.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganRoteMb") << "GAganRoteMb" << true << "zuheRote" << "filnum.mdb" << false << "复杂度AC值";
        // From here on the forms are red-only: their names and tables carry an R, and they use the
        // second database file.
        QTest::newRow("GAganR") << "GAganR" << false << "zuheR" << "filnumR.mdb" << true << "复杂度AC值";
        QTest::newRow("GdanaganR") << "GdanaganR" << false << "zuheR" << "filnumR.mdb" << true << "复杂度AC值";
        QTest::newRow("GAganRoteR") << "GAganRoteR" << false << "zuheRoteR" << "filnumR.mdb" << true << "复杂度AC值";
        QTest::newRow("GAganRMb") << "GAganRMb" << false << "zuheR" << "filnumR.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganReadR") << "GAganReadR" << false << "zuheReadR" << "filnumR.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganZhMbR") << "GAganZhMbR" << false << "zuheMobanR" << "filnumR.mdb" << false << "复杂度AC值";
        QTest::newRow("GAganRoteRMb") << "GAganRoteRMb" << false << "zuheRoteR" << "filnumR.mdb" << false
                                      << "复杂度AC值";
    }

    void forms()
    {
        QFETCH(QString, name);
        QFETCH(bool, withBlue);
        QFETCH(QString, table);
        QFETCH(QString, file);
        QFETCH(bool, generates);
        QFETCH(QString, check17);
        const WorkbenchForm *form = WorkbenchForm::find(name);
        // find returns a pointer, so an unknown name has to stop the test before the fields are
        // read.
        QVERIFY(form);
        QCOMPARE(form->ballSet.hasBlue, withBlue);
        QCOMPARE(form->table, table);
        QCOMPARE(form->databaseFile(), file);
        QCOMPARE(form->has(WorkbenchForm::GeneratesOnLoad), generates);
        QCOMPARE(form->check17Caption, check17);
        // Catches a form added to the program without a row in the data above. Both must change
        // together.
        QCOMPARE(WorkbenchForm::all().size(), 14);
    }

    // The source and the ball set together pick the form, so three sources give six forms. They
    // are the same six that are marked as generating on load in the data above.
    void generatingFormsAreChosenByBallSet_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<QString>("name");
        QTest::newRow("multi") << int(WorkbenchSource::MultiPick) << true << "GAgan";
        QTest::newRow("multi red") << int(WorkbenchSource::MultiPick) << false << "GAganR";
        QTest::newRow("banker") << int(WorkbenchSource::BankerDrag) << true << "Gdanagan";
        QTest::newRow("banker red") << int(WorkbenchSource::BankerDrag) << false << "GdanaganR";
        QTest::newRow("wheel") << int(WorkbenchSource::Wheel) << true << "GAganRote";
        QTest::newRow("wheel red") << int(WorkbenchSource::Wheel) << false << "GAganRoteR";
    }

    void generatingFormsAreChosenByBallSet()
    {
        QFETCH(int, source);
        QFETCH(bool, withBlue);
        QFETCH(QString, name);
        QCOMPARE(WorkbenchForm::generating(WorkbenchSource(source), withBlue).name, name);
    }

    void captionCountsTheSurvivors()
    {
        // The 10000 is fixed wording and does not follow the count: it stands there with 14
        // tickets too.
        QCOMPARE(WorkbenchForm::countCaption(14),
                 QStringLiteral("复选组合情况排列总表（每页至多显示10000注，双击任意注可删除）   合计：14注"));
        // A large count is written as bare digits, without separators.
        QVERIFY(WorkbenchForm::countCaption(49692258).endsWith(QStringLiteral("   合计：49692258注")));
    }

    // ---- the parameter registries --------------------------------------------------

    void rows_data()
    {
        // A sample of rows from both registries, with the literal control names and defaults.
        // Uniqueness over the whole registries is checked separately further down.
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("boxes");   // low, high, count, values
        // Low, high and count, in that order. The values box has no default in this list.
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("periodList");
        // Parameters travel through the test data as int and are cast back in the test.
        const auto P = [](Parameter p) { return int(p); };
        // In the full registry this row and the red+blue sum share the control array Text2. This
        // one takes the indexes 0, 1, 4 and 5, the other 2, 3, 6 and 7, so an index does not tell
        // the role of a box by itself.
        QTest::newRow("full sum") << true << P(Parameter::WeightedSum) << "Option23" << "各码数和"
                                  << QStringList{"Text2(0)", "Text2(1)", "Text2(4)", "Text2(5)"}
                                  << QStringList{"0", "999", "20"} << "Znum" << 0;
        QTest::newRow("full red+blue sum") << true << P(Parameter::RedBlueSum) << "Option33" << "红蓝各位数和"
                                           << QStringList{"Text2(2)", "Text2(3)", "Text2(6)", "Text2(7)"}
                                           << QStringList{"0", "999", "20"} << "ZnumB" << 23;
        QTest::newRow("full zone 2") << true << P(Parameter::Zone2Count) << "Option10" << "12~22区间"
                                     << QStringList{"Text9(0)", "Text9(1)", "Text9(2)", "Text9(3)"}
                                     << QStringList{"0", "9", "3"} << "Qnum1" << 7;
        // The history field is a drawn number here, not a computed parameter column. Such fields
        // are served by DrawNumberSummary.
        QTest::newRow("full blue") << true << P(Parameter::BluePosition) << "Option19" << "蓝球"
                                   << QStringList{"Text18(0)", "Text18(1)", "Text18(2)", "Text18(3)"}
                                   << QStringList{"0", "99", "6"} << "fig7" << 16;
        QTest::newRow("full AC") << true << P(Parameter::AcValue) << "Option24" << "复杂度AC值"
                                 << QStringList{"Text22(0)", "Text22(1)", "Text22(2)", "Text22(3)"}
                                 << QStringList{"0", "99", "5"} << "Fcodp" << 21;
        QTest::newRow("full omission sum") << true << P(Parameter::OmissionSum) << "Option38" << "遗漏数和"
                                           << QStringList{"Text26(0)", "Text26(1)", "Text26(2)", "Text26(3)"}
                                           << QStringList{"0", "99", "5"} << "Zynum" << 30;
        // Without the red+blue sum, Text2 belongs to this row alone and its indexes run from 0 to
        // 3. The caption differs from the full one as well.
        QTest::newRow("red sum") << false << P(Parameter::WeightedSum) << "Option23" << "各位数和"
                                 << QStringList{"Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)"}
                                 << QStringList{"0", "999", "20"} << "Znum" << 0;
        QTest::newRow("red div 5") << false << P(Parameter::Div5Count) << "Option19" << "5整除个数"
                                   << QStringList{"Text18(0)", "Text18(1)", "Text18(2)", "Text18(3)"}
                                   << QStringList{"0", "9", "0"} << "Qnum4" << 16;
        // The same parameter as in the full registry, but with another option, period list and
        // default count, so nothing of a row can be carried from one registry to the other.
        QTest::newRow("red omission sum") << false << P(Parameter::OmissionSum) << "Option35" << "遗漏数和"
                                          << QStringList{"Text26(0)", "Text26(1)", "Text26(2)", "Text26(3)"}
                                          << QStringList{"0", "99", "3"} << "Zynum" << 22;
        QTest::newRow("red same tail") << false << P(Parameter::SameTailCount) << "Option41" << "同尾个数"
                                       << QStringList{"Text30(0)", "Text30(1)", "Text30(2)", "Text30(3)"}
                                       << QStringList{"0", "99", "5"} << "Modenum" << 29;
        QTest::newRow("red zone 3") << false << P(Parameter::Zone3Count) << "Option11" << "23~33区间"
                                    << QStringList{"Text10(0)", "Text10(1)", "Text10(2)", "Text10(3)"}
                                    << QStringList{"0", "9", "2"} << "Qnum2" << 8;
    }

    void rows()
    {
        QFETCH(bool, withBlue);
        QFETCH(int, parameter);
        QFETCH(QString, option);
        QFETCH(QString, caption);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, defaults);
        QFETCH(QString, field);
        QFETCH(int, periodList);
        const ParameterRegistry &registry = withBlue ? ParameterRegistry::fullTicket() : ParameterRegistry::redOnly();
        // Null if the ball set has no such parameter, hence the check before the fields are read.
        const ParameterRow *row = registry.row(Parameter(parameter));
        QVERIFY(row);
        QCOMPARE(row->option, option);
        QCOMPARE(row->caption, caption);
        QCOMPARE(row->boxName(BoxRole::Low), boxes[0]);
        QCOMPARE(row->boxName(BoxRole::High), boxes[1]);
        QCOMPARE(row->boxName(BoxRole::Count), boxes[2]);
        QCOMPARE(row->boxName(BoxRole::Values), boxes[3]);
        QCOMPARE((QStringList{row->lowDefault, row->highDefault, row->countDefault}), defaults);
        QCOMPARE(row->historyField, field);
        QCOMPARE(row->periodList, periodList);
        // Compares pointers: the lookups by option and by box must lead to the very row held in
        // the registry, not to an equal copy.
        QCOMPARE(registry.rowOfOption(option), row);
        for (const QString &box : boxes)
            QCOMPARE(registry.rowOfBox(box), row);
    }

    // The same name means different parameters in the two ball sets.
    void namesDependOnTheBallSet()
    {
        QCOMPARE(ParameterRegistry::fullTicket().rowOfOption("Option19")->parameter, Parameter::BluePosition);
        QCOMPARE(ParameterRegistry::redOnly().rowOfOption("Option19")->parameter, Parameter::Div5Count);
        QCOMPARE(ParameterRegistry::fullTicket().rowOfBox("Text23(0)")->parameter, Parameter::SameTailCount);
        QCOMPARE(ParameterRegistry::redOnly().rowOfBox("Text23(0)")->parameter, Parameter::OddSum);
        // Some parameters exist in one ball set only. The lookup then gives null, not a
        // neighbouring row.
        QVERIFY(!ParameterRegistry::redOnly().row(Parameter::RedBlueSum));
        QVERIFY(!ParameterRegistry::fullTicket().row(Parameter::SmallSum));
    }

    // There is one more period list than rows, for the list that stands for all parameters: 31 + 1
    // = 32 and 29 + 1 = 30. The full set has one choice that is not counted; in the red-only set
    // all 30 are counted.
    void everyControlNameStandsForOneThing_data()
    {
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("periodLists");
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("counted");
        QTest::newRow("full") << true << 31 << 32 << 32 << 31;
        QTest::newRow("red") << false << 29 << 30 << 30 << 30;
    }

    // Collects the names in sets while walking the rows and fails on the first one met twice. A
    // name used twice would make a lookup by that name ambiguous.
    void everyControlNameStandsForOneThing()
    {
        QFETCH(bool, withBlue);
        QFETCH(int, rowCount);
        QFETCH(int, periodLists);
        QFETCH(int, choices);
        QFETCH(int, counted);
        const ParameterRegistry &registry = withBlue ? ParameterRegistry::fullTicket() : ParameterRegistry::redOnly();
        QCOMPARE(registry.rows().size(), rowCount);
        QCOMPARE(registry.periodListCount(), periodLists);
        QSet<QString> boxes, options;
        // Starts with the list for all parameters, so a row that claims it fails as a duplicate.
        QSet<int> lists{ParameterRegistry::AllParametersPeriodList};
        QSet<int> parameters;
        for (const ParameterRow &row : registry.rows()) {
            // The four boxes of a row go into one set with those of the other rows, so a clash
            // between roles is found as well as one between rows.
            for (BoxRole role : {BoxRole::Low, BoxRole::High, BoxRole::Count, BoxRole::Values}) {
                QVERIFY2(!boxes.contains(row.boxName(role)), qPrintable(row.boxName(role)));
                boxes.insert(row.boxName(role));
            }
            QVERIFY2(!options.contains(row.option), qPrintable(row.option));
            options.insert(row.option);
            QVERIFY(!lists.contains(row.periodList));
            // The number is used within the count of lists. Range and uniqueness here, with the
            // total compared after the loop, leave no list without an owner.
            QVERIFY(row.periodList >= 0 && row.periodList < periodLists);
            lists.insert(row.periodList);
            QVERIFY(!parameters.contains(int(row.parameter)));
            parameters.insert(int(row.parameter));
            // A row needs a source in the history: either a drawn number or a column of the cache.
            // A misspelt field name would fail here.
            QVERIFY(DrawNumberSummary::isNumberColumn(row.historyField)
                    || HistoryCache::columnIndex(row.historyField) >= 0);
        }
        // Every period list but Combo1(20) belongs to exactly one row.
        QCOMPARE(lists.size(), periodLists);

        QCOMPARE(registry.integratedChoices().size(), choices);
        int countedChoices = 0;
        for (const IntegratedChoice &choice : registry.integratedChoices()) {
            countedChoices += choice.counted ? 1 : 0;
            // Every choice runs a filter of the panel (or the custom interval).
            QVERIFY(registry.rowOfOption(choice.option) || choice.option == QLatin1String("Option66"));
        }
        QCOMPARE(countedChoices, counted);
    }

    // ---- reading the board ---------------------------------------------------------------

    void requestReadsTheTickedNumbers()
    {
        // The reds are ticked out of order on purpose, to tell sorted from unsorted lists below.
        BoardSelection board;
        tickReds(board, {12, 3, 30, 7, 21, 5, 18});
        tickBlues(board, {9, 5});
        // Sorts the reds alone. The blues are expected in the order they were clicked, 9 before 5.
        board.sortRedList();
        const GenerationRequest request = GenerationRequest::fromBoard(*WorkbenchForm::find("GAgan"), board);
        QCOMPARE(request.pool, (QList<int>{3, 5, 7, 12, 18, 21, 30}));
        QCOMPARE(request.blues, (QList<int>{9, 5}));
        QVERIFY(!request.ticketListMode);
        // Seven reds give 7 choices of six, and two blues double them: 7 × 2 = 14.
        QCOMPARE(request.expectedTotal(), qint64(14));
    }

    // The simulated numbers replace the ticked ones and are not added to them. Eight ticked reds
    // would have given 28 combinations.
    void requestReadsTheSimulationWhenAsked()
    {
        BoardSelection board;
        tickReds(board, {1, 2, 3, 4, 5, 6, 7, 8});
        // Eight slots, of which PickSize says how many are in use. The closing 0 must not reach
        // the pool.
        board.SimResult = {4, 9, 15, 22, 27, 31, 33, 0};
        board.PickSize = 7;
        board.UseSimResult = true;
        const GenerationRequest request = GenerationRequest::fromBoard(*WorkbenchForm::find("GAganR"), board);
        QCOMPARE(request.pool, (QList<int>{4, 9, 15, 22, 27, 31, 33}));
        // Seven choices of six out of seven, with no factor for blues in a red-only form.
        QCOMPARE(request.expectedTotal(), qint64(7));
    }

    // One board serves three requests in a row, and the order matters: the last one takes the list
    // and clears the mode, so the two before it must leave the board as it was.
    void ticketListIsConsumedByTheMultiPickWindowsOnly()
    {
        BoardSelection board;
        tickBlues(board, {3});
        board.TicketListMode = true;
        board.TicketCount = 2;
        // Tickets count from 1 on the board, and so do the numbers in a ticket: slot 0 is a
        // filler.
        board.TicketList[1] = {0, 1, 2, 3, 4, 5, 6, 7};
        board.TicketList[2] = {0, 7, 8, 9, 10, 11, 12, 0};

        const GenerationRequest banker = GenerationRequest::fromBoard(*WorkbenchForm::find("Gdanagan"), board);
        // A banker request ignores the list and must not clear the mode, or the window the list is
        // meant for would miss it.
        QVERIFY(!banker.ticketListMode);
        QVERIFY(board.TicketListMode);

        // Before the simulation stored a ticket the request waits: the window
        // combines as usual, and no empty or stale list is taken.
        const GenerationRequest early = GenerationRequest::fromBoard(*WorkbenchForm::find("GAgan"), board);
        QVERIFY(!early.ticketListMode);
        QVERIFY(board.TicketListMode);

        // Says that both tickets are stored, which is what lets the next request take them.
        board.TicketsDone = 2;
        const GenerationRequest multi = GenerationRequest::fromBoard(*WorkbenchForm::find("GAgan"), board);
        QVERIFY(multi.ticketListMode);
        // Reading the request has changed the board. A second request would combine the ticked
        // numbers as usual.
        QVERIFY(!board.TicketListMode);
        QCOMPARE(multi.tickets.size(), 2);
        // In the request tickets and numbers count from 0, so this is the first number of the
        // second ticket.
        QCOMPARE(multi.tickets[1][0], 7);
        QCOMPARE(multi.tickets[1][5], 12);
        const CombinationGeneration generated = multi.run();
        QVERIFY(generated.ok());
        QCOMPARE(generated.count(), qint64(2));
        // The second row ends in the ticked blue 3 and not in the 0 from the last slot of the
        // ticket. One blue leaves two tickets as two rows.
        QCOMPARE(generated.table->fig(1, 7), 3);
    }

    void bankerRequestKeepsTheMarkingOrder()
    {
        BoardSelection board;
        tickReds(board, {21, 7});
        // Bankers are marked among reds already ticked, here 21 before 7, so the marking order
        // differs from the numeric one.
        board.toggleBanker(21);
        board.toggleBanker(7);
        tickReds(board, {28, 3, 15, 9});
        tickBlues(board, {5, 12});
        // Puts the pool in order but must leave the bankers as they were marked.
        board.sortRedList();
        const GenerationRequest request = GenerationRequest::fromBoard(*WorkbenchForm::find("Gdanagan"), board);
        QCOMPARE(request.bankers, (QList<int>{21, 7}));
        QCOMPARE(request.pool, (QList<int>{3, 9, 15, 28}));
        // Two bankers leave four places, and the pool has exactly four reds: one combination,
        // times two blues.
        QCOMPARE(request.expectedTotal(), qint64(2));
    }

    // ---- the position rows' suggestions -------------------------------------------

    void numberColumnsAreSummarised()
    {
        HistoryCache history;
        // One zero for each parameter column. The summaries tested here read drawn numbers, so the
        // parameter values do not matter.
        std::vector<int16_t> params(size_t(HistoryCache::columnCount()), 0);
        history.setDraw(1, 2013001, {3, 8, 12, 19, 25, 30}, 5, params);
        history.setDraw(2, 2013002, {1, 8, 14, 20, 22, 33}, 9, params);
        history.setDraw(3, 2013003, {3, 9, 15, 21, 28, 31}, 5, params);
        // Draws are stored from slot 1, and the count is set once they are in place.
        history.setDrawCount(3);

        const std::optional<ParameterSummary> first = DrawNumberSummary::summarize(history, "fig1", 0);
        // The result is optional: no value means that the field is not a drawn number.
        QVERIFY(first);
        QCOMPARE(first->minimum, 1);
        QCOMPARE(first->maximum, 3);
        // The first reds are 3, 1 and 3. The more frequent 3 comes first, and the text has a blank
        // at both ends.
        QCOMPARE(SuggestedRanges::frequentValuesText(*first, 2), QStringLiteral(" 3 1 "));
        // Field names are matched without regard to case. With 1 as the last argument, two of the
        // three draws are counted.
        const std::optional<ParameterSummary> blue = DrawNumberSummary::summarize(history, "FIG7", 1);
        QCOMPARE(blue->drawCount, 2);
        QCOMPARE(blue->minimum, 5);
        QCOMPARE(blue->maximum, 9);
        // Znum is a parameter and fig0 lies below the first figure, so neither is a number column.
        QVERIFY(!DrawNumberSummary::summarize(history, "Znum", 0));
        QVERIFY(!DrawNumberSummary::summarize(history, "fig0", 0));
        // With no draws left there is still a summary, with a count of 0. This differs from an
        // unknown field, which gives no value.
        QCOMPARE(DrawNumberSummary::summarize(history, "fig3", 3)->drawCount, 0);
    }

    // ---- the workbench database -----------------------------------------------------

    void missingDatabaseComesBackFromTheTemplate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("full") << int(DatabaseKind::Workbench) << "filnum.mdb";
        QTest::newRow("red") << int(DatabaseKind::WorkbenchRedOnly) << "filnumR.mdb";
    }

    // The profile folder exists but holds no database yet. open() has to put the template there
    // and say that it did.
    void missingDatabaseComesBackFromTheTemplate()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        QDir().mkpath(ProgramFolder::profileFolder(Profile));
        WorkbenchDatabase database(Profile, DatabaseKind(kind));
        QCOMPARE(database.path(), ProgramFolder::profileFile(Profile, file));
        const WorkbenchDatabase::Opened opened = database.open();
        QVERIFY(opened.ready());
        QVERIFY(opened.restoredFromTemplate);
        QVERIFY(QFileInfo::exists(database.path()));
        // A fresh copy has no template steps.
        QCOMPARE(database.templateStepCount(), 0);
    }

    // Each row of moban counts as one step. The steps are written through one database object and
    // counted through another, so the number has to come from the file.
    void templateStepsAreCounted()
    {
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        QDir().mkpath(ProgramFolder::profileFolder(Profile));
        {
            WorkbenchDatabase first(Profile, DatabaseKind::Workbench);
            QVERIFY(first.open().ready());
            for (int step = 1; step <= 12; ++step)
                first.connection().run("INSERT INTO [moban]([Idx],[intCmdnb]) VALUES (?, 0)", {step});
        }
        WorkbenchDatabase again(Profile, DatabaseKind::Workbench);
        const WorkbenchDatabase::Opened opened = again.open();
        QVERIFY(opened.ready());
        // The file is there this time, so the template must not be copied over the stored steps.
        QVERIFY(!opened.restoredFromTemplate);
        QCOMPARE(again.templateStepCount(), 12);
    }

    // Each of the two tables is needed by itself: losing either one makes the file unusable.
    void fileWithoutItsTablesCannotBeUsed_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::newRow("moban") << "moban";
        QTest::newRow("canshu") << "canshu";
    }

    // A missing file is replaced from the template, but a file that lacks a table is left alone
    // and reported, so the user's data is never silently swapped for an empty copy.
    void fileWithoutItsTablesCannotBeUsed()
    {
        QFETCH(QString, dropped);
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        QDir().mkpath(ProgramFolder::profileFolder(Profile));
        const QString path = ProgramFolder::profileFile(Profile, "filnumR.mdb");
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::WorkbenchRedOnly, path));
        {
            // In a block of its own, so that this connection is gone before the workbench opens
            // the file.
            Database db(path);
            db.exec(QStringLiteral("DROP TABLE [%1]").arg(dropped));
        }
        WorkbenchDatabase database(Profile, DatabaseKind::WorkbenchRedOnly);
        const WorkbenchDatabase::Opened opened = database.open();
        QCOMPARE(opened.status, WorkbenchDatabase::Status::Fatal);
        QCOMPARE(opened.title, QStringLiteral("数据库错误"));
        // The text tells the user that the program is about to close, which is why a passing lock
        // must not end in this status.
        QCOMPARE(opened.text, QStringLiteral("数据库读写错误,程序即将退出!"));
        QVERIFY(!database.isOpen());
        // Nothing was created in its place.
        Database check(path);
        QVERIFY(!check.tableExists(dropped));
    }

    // A lock held by someone else goes away again, so it has its own status and text, apart from
    // the fatal one.
    void aBusyFileIsNotFatal()
    {
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        QDir().mkpath(ProgramFolder::profileFolder(Profile));
        const QString path = ProgramFolder::profileFile(Profile, "filnum.mdb");
        QVERIFY(TemplateDatabases::copyIfMissing(DatabaseKind::Workbench, path));
        // Another program holds the file for itself.
        Database other(path);
        // In this SQLite mode a connection keeps its locks after a transaction ends, so the object
        // named other has to stay alive while open() runs.
        other.exec("PRAGMA locking_mode=EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        // Written inside the transaction and rolled back at the end, so the file keeps its
        // content.
        other.exec("INSERT INTO [moban]([Idx],[intCmdnb]) VALUES (1, 0)");
        WorkbenchDatabase database(Profile, DatabaseKind::Workbench);
        const WorkbenchDatabase::Opened opened = database.open();
        QCOMPARE(opened.status, WorkbenchDatabase::Status::Busy);
        QVERIFY(opened.text.contains(QStringLiteral("正被其他程序使用")));
        // After a failed open no half-open connection may remain.
        QVERIFY(!database.isOpen());
        other.exec("ROLLBACK");
    }

    // The file exists, so the template is not used, and its bytes carry no SQLite header.
    void damagedFileCannotBeUsed()
    {
        TestHome home;
        TemplateDatabases::ensureInProgramFolder();
        QDir().mkpath(ProgramFolder::profileFolder(Profile));
        QFile file(ProgramFolder::profileFile(Profile, "filnum.mdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        // Closing writes the buffered bytes out, so that open() meets the damaged content and not
        // an empty file.
        file.close();
        WorkbenchDatabase database(Profile, DatabaseKind::Workbench);
        QCOMPARE(database.open().status, WorkbenchDatabase::Status::Fatal);
    }
};

// These tests show no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWorkbenchForms)
#include "TestWorkbenchForms.moc"
