/*
 * Stores an ordered list of pick steps in a database table and replays such a list on the board.
 * open() has to succeed before steps(), add() or removeAt() can use the connection, and the two
 * writers work in transactions that keep IDX running from 1 without gaps. The static functions
 * need no open table: they turn a step code into texts, or run steps passed in by the caller. The
 * numeric order of the codes matters, since everything from FrequentBlues (5) upwards is treated
 * as blue.
 */
#include "board/SelectionTemplates.h"

#include "board/BoardSelection.h"
#include "board/FrequencyPicker.h"
#include "board/OmissionPicker.h"
#include "board/SavedSelections.h"
#include "data/TemplateDatabases.h"

#include <QFileInfo>

SelectionTemplates::SelectionTemplates(const QString &path) : m_path(path)
{
}

SelectionTemplates::Opening SelectionTemplates::open(QString *problem)
{
    // Must be noted before the copy below creates the file, or Restored could no longer be told
    // from Opened.
    const bool missing = !QFileInfo::exists(m_path);
    try {
        if (missing && !TemplateDatabases::copyIfMissing(DatabaseKind::Workbench, m_path)) {
            if (problem)
                *problem = QStringLiteral("无法创建 %1").arg(QFileInfo(m_path).fileName());
            return Opening::Failed;
        }
        m_db.open(m_path);
        // A file without the table gets one attempt at an upgrade. The second check turns an
        // upgrade that did not bring the table into a failure here, not at the first query.
        if (!m_db.tableExists(QStringLiteral("Xhmb")))
            TemplateDatabases::upgrade(m_db, DatabaseKind::Workbench);
        if (!m_db.tableExists(QStringLiteral("Xhmb")))
            throw DatabaseError(1, QStringLiteral("no table Xhmb in %1").arg(m_path));
        return missing ? Opening::Restored : Opening::Opened;
    } catch (const DatabaseError &error) {
        // Leaves no half-opened connection behind, so isOpen() does not report a database that
        // failed the table check.
        m_db.close();
        if (problem)
            *problem = error.message();
        return Opening::Failed;
    }
}

QList<SelectionTemplateStep> SelectionTemplates::steps()
{
    // The rowid settles the order of rows with equal IDX; removeAt() sorts the same way, so both
    // see the same sequence.
    Statement query = m_db.prepare(QStringLiteral("SELECT [IDX], [cmd], [nmb] FROM [Xhmb] ORDER BY [IDX], rowid"));
    QList<SelectionTemplateStep> steps;
    while (query.step())
        steps.append({query.intAt(0), query.intAt(1), query.intAt(2)});
    return steps;
}

void SelectionTemplates::add(int cmd, int nmb)
{
    Transaction transaction(m_db);
    // MAX over an empty table is NULL, which counts as 0 here, so the first step gets IDX 1.
    // Reading and inserting share one transaction, so no other writer's step can take the same
    // number in between.
    const int last = m_db.scalar(QStringLiteral("SELECT MAX([IDX]) FROM [Xhmb]")).toInt();
    m_db.run(QStringLiteral("INSERT INTO [Xhmb] ([IDX], [cmd], [nmb]) VALUES (?1, ?2, ?3)"), {last + 1, cmd, nmb});
    transaction.commit();
}

// Deletes by IDX, then writes consecutive numbers over the remaining rows. With steps 1, 2, 3, 4
// and row 2, the rows left hold 1, 3, 4 and become 1, 2, 3. An exception before commit() leaves
// the change uncommitted.
void SelectionTemplates::removeAt(int row)
{
    Transaction transaction(m_db);
    m_db.run(QStringLiteral("DELETE FROM [Xhmb] WHERE [IDX] = ?1"), {row});
    // All rowids are collected before the first update, because changing IDX while the query
    // sorted by it is still running could disturb the read.
    QList<qint64> rowids;
    Statement rest = m_db.prepare(QStringLiteral("SELECT rowid FROM [Xhmb] ORDER BY [IDX], rowid"));
    while (rest.step())
        rowids.append(rest.int64At(0));
    Statement renumber = m_db.prepare(QStringLiteral("UPDATE [Xhmb] SET [IDX] = ?1 WHERE rowid = ?2"));
    for (int place = 1; place <= rowids.size(); ++place) {
        renumber.bind(1, place);
        renumber.bind(2, int64_t(rowids.at(place - 1)));
        renumber.execute();
        // The statement is used again for each row and has to be reset before new values are
        // bound.
        renumber.reset();
    }
    transaction.commit();
}

QString SelectionTemplates::caption(int cmd)
{
    static const char *const captions[CodeCount] = {"红球多个高频号码", "红球多个低频号码", "红球遗漏高次号码",
                                                     "红球遗漏低次号码", "添加历史选号号码", "蓝球多个高频号码",
                                                     "蓝球多个低频号码", "蓝球遗漏高次号码", "蓝球遗漏低次号码"};
    // Codes can come from stored rows, so the range is checked before the array is indexed.
    return cmd >= 0 && cmd < CodeCount ? QString::fromUtf8(captions[cmd]) : QString();
}

QString SelectionTemplates::listEntry(int cmd)
{
    return cmd == StoredSelectionReds ? caption(cmd) : QStringLiteral("选择") + caption(cmd);
}

SelectionTemplates::Question SelectionTemplates::question(int cmd)
{
    const QString colour = cmd >= FrequentBlues ? QStringLiteral("蓝球") : QStringLiteral("红球");
    switch (cmd) {
    case FrequentReds:
    case FrequentBlues:
        return {QStringLiteral("请在下面填写需要选择的%1历史号码中高频（出现概率比较大）的号码的个数，软件将从高到底自动检索相应个数的号码并选号")
                    .arg(colour),
                QStringLiteral("高频选号"), QStringLiteral("10")};
    case RareReds:
    case RareBlues:
        return {QStringLiteral("请在下面填写需要选择的%1历史号码中低频（出现概率比较小）的号码的个数，软件将从高到底自动检索相应个数的号码并选号")
                    .arg(colour),
                QStringLiteral("低频选号"), QStringLiteral("10")};
    case LongAbsentReds:
    case LongAbsentBlues:
        return {QStringLiteral("请在下面填写需要选择的%1遗漏次数高于的条件（比如填“6”将选择遗漏次数大于或等于“6”的号码），软件将自动检索相应号码并选号")
                    .arg(colour),
                QStringLiteral("高次遗漏选号"), QStringLiteral("6")};
    case RecentReds:
    case RecentBlues:
        return {QStringLiteral("请在下面填写需要选择的%1遗漏次数低于的条件（比如填“3”将选择遗漏次数小于或等于“3”的号码），软件将自动检索相应号码并选号")
                    .arg(colour),
                QStringLiteral("低次遗漏选号"), QStringLiteral("3")};
    // StoredSelectionReds lands here too: its value comes from the browser, so it has no question.
    default:
        return {};
    }
}

void SelectionTemplates::run(const QList<SelectionTemplateStep> &steps, BoardSelection &board, const Sources &sources)
{
    for (const SelectionTemplateStep &step : steps)
        runStep(step, board, sources);
}

void SelectionTemplates::runStep(const SelectionTemplateStep &step, BoardSelection &board, const Sources &sources)
{
    const bool blue = step.cmd >= FrequentBlues;
    const BallColour colour = blue ? BallColour::Blue : BallColour::Red;
    const int pool = blue ? sources.blueMax : sources.redMax;
    // The try block encloses a single step, so a failed read ends this step only and run()
    // continues with the next.
    try {
        switch (step.cmd) {
        case FrequentReds:
        case RareReds:
        case FrequentBlues:
        case RareBlues: {
            if (!sources.history)
                return;
            // Within this case the code is one of four, so whatever is not a "frequent" code is a
            // "rare" one. The colour was settled separately above.
            const auto order = (step.cmd == FrequentReds || step.cmd == FrequentBlues)
                                   ? FrequencyPicker::Order::MostFrequent
                                   : FrequencyPicker::Order::LeastFrequent;
            FrequencyPicker picker(*sources.history);
            FrequencyPicker::tick(board, colour, picker.ranking(colour, order, DrawRange{}, pool), step.nmb, pool);
            return;
        }
        case LongAbsentReds:
        case RecentReds:
        case LongAbsentBlues:
        case RecentBlues: {
            if (!sources.history)
                return;
            const auto test = (step.cmd == LongAbsentReds || step.cmd == LongAbsentBlues)
                                  ? OmissionPicker::Test::AtLeast
                                  : OmissionPicker::Test::AtMost;
            OmissionPicker::tick(board, colour, OmissionPicker::newestOmissions(*sources.history, colour), test,
                                 step.nmb, pool);
            return;
        }
        case StoredSelectionReds:
            if (step.nmb == 0 || !sources.saved)
                return;
            // A selection that yields no list is treated as an empty one and ticks nothing.
            for (int n : sources.saved->numbers(SavedSelections::Table::Reds, step.nmb).value_or(QList<int>()))
                board.ensureRedTicked(n);
            return;
        default:
            return;
        }
    } catch (const DatabaseError &) {
        // A step whose data cannot be read ticks nothing; the run goes on.
    }
}
