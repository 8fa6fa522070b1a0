/*
 * Turns the shared board selection into a self-contained request and builds the combination table
 * from it. fromBoard or fromTickedReds copies the numbers first; expectedTotal and run then work
 * from the copy, each choosing its generator by source. For a wheel, run first obtains the rows,
 * either those handed over or the basic wheel of the pool's size, and maps the numbers onto them.
 * A wheel that cannot be read, or a source with no generator, comes back as a refused generation
 * with a reason.
 */
#include "workbench/GenerationRequest.h"

#include "board/BoardSelection.h"
#include "wheels/WheelCatalogue.h"
#include "wheels/WheelDatabase.h"
#include "workbench/BankerGenerator.h"

#include <algorithm>

namespace {

// The board's arrays count from 1: place 0 is skipped, and a count of 3 reads list[1] to list[3].
QList<int> listed(const int *list, int count)
{
    QList<int> numbers;
    for (int place = 1; place <= count; ++place)
        numbers.append(list[place]);
    return numbers;
}

// The numbers a multi-pick or banker/drag window combines.
QList<int> poolOf(const BoardSelection &board)
{
    if (!board.UseSimResult)
        return listed(board.redList().data(), board.redCount());
    // SimResult is read from its first element, unlike the ticked lists. The clamp keeps the end
    // iterator inside the container: if it held 33 numbers, a PickSize of 40 would take 33 and a
    // negative one none.
    const int size = std::clamp(board.PickSize, 0, int(board.SimResult.size()));
    return QList<int>(board.SimResult.begin(), board.SimResult.begin() + size);
}

QList<MultiPickGenerator::Ticket> ticketsOf(const BoardSelection &board)
{
    QList<MultiPickGenerator::Ticket> tickets;
    // Only what the simulation stored for this request: places it has not
    // reached yet hold nothing, or an older request's tickets.
    const int count = board.storedTickets();
    // Rows and columns are both read from 1, so TicketList[1][1] to TicketList[1][6] become the
    // first ticket. The size test ends the loop if the count exceeds the rows held.
    for (int i = 1; i <= count && i < int(board.TicketList.size()); ++i) {
        MultiPickGenerator::Ticket ticket{};
        for (int k = 0; k < 6; ++k)
            ticket[size_t(k)] = board.TicketList[size_t(i)][size_t(k + 1)];
        tickets.append(ticket);
    }
    return tickets;
}

} // namespace

GenerationRequest GenerationRequest::fromBoard(const WorkbenchForm &form, BoardSelection &board,
                                               const WheelHandOver &wheel)
{
    GenerationRequest request;
    request.ballSet = form.ballSet;
    request.source = form.source;
    request.blues = listed(board.blueList().data(), board.blueCount());
    switch (form.source) {
    case WorkbenchSource::MultiPick:
        request.pool = poolOf(board);
        // The tickets are copied before the flag is cleared below. With no ticket stored the
        // request keeps ticketListMode false and run combines the pool instead.
        if (form.has(WorkbenchForm::TakesTicketList) && board.TicketListMode && board.storedTickets() > 0) {
            request.ticketListMode = true;
            request.tickets = ticketsOf(board);
        }
        // A pending ticket list is a one-shot request, whichever way it ended;
        // a request that has stored no ticket yet waits for its runs and
        // leaves this window the combinations.
        if (board.storedTickets() > 0)
            board.TicketListMode = false;
        break;
    case WorkbenchSource::BankerDrag:
        request.pool = poolOf(board);
        request.bankers = listed(board.bankerList().data(), board.bankerCount());
        break;
    case WorkbenchSource::Wheel:
        request.pool = listed(board.redList().data(), board.redCount());
        request.wheel = wheel;
        break;
    default:
        break;
    }
    return request;
}

GenerationRequest GenerationRequest::fromTickedReds(CombinationBallSet ballSet, WorkbenchSource source,
                                                   const BoardSelection &board)
{
    GenerationRequest request;
    request.ballSet = ballSet;
    request.source = source;
    // blues stays empty and ticketListMode false, so run combines this pool even while the board
    // has a ticket list pending.
    request.pool = listed(board.redList().data(), board.redCount());
    if (source == WorkbenchSource::BankerDrag)
        request.bankers = listed(board.bankerList().data(), board.bankerCount());
    return request;
}

qint64 GenerationRequest::expectedTotal() const
{
    switch (source) {
    case WorkbenchSource::MultiPick:
        // A ticket list gives 0 although run still builds rows from it, so 0 does not mean an
        // empty table.
        return ticketListMode ? 0 : MultiPickGenerator::expectedTotal(ballSet, int(pool.size()), int(blues.size()));
    case WorkbenchSource::BankerDrag:
        return BankerGenerator::expectedTotal(ballSet, int(pool.size()), int(bankers.size()), int(blues.size()));
    default:
        return 0;
    }
}

CombinationGeneration GenerationRequest::run(const CombinationEnumerator::Progress &progress) const
{
    switch (source) {
    case WorkbenchSource::MultiPick:
        if (ticketListMode)
            return MultiPickGenerator::fromTicketList(ballSet, tickets, blues);
        return MultiPickGenerator::generate(ballSet, pool, blues, progress);
    case WorkbenchSource::BankerDrag:
        return BankerGenerator::generate(ballSet, pool, bankers, blues, progress);
    case WorkbenchSource::Wheel: {
        WheelMapper::Selection selection;
        selection.redList = pool;
        selection.bankerWheelMode = wheel.bankerWheelMode;
        selection.bankerWheelNumbers = wheel.bankerWheelNumbers;
        selection.blues = blues;
        QString problem;
        const QList<WheelMapper::WheelRow> rows = wheelRows(&problem);
        // Only a reported problem refuses the request; an empty row list without one still goes to
        // the mapper.
        if (!problem.isEmpty())
            return CombinationGeneration::refused(ballSet, problem);
        return WheelMapper::map(ballSet, rows, selection);
    }
    default:
        return CombinationGeneration::refused(ballSet, QStringLiteral("该窗口不生成组合。"));
    }
}

QList<WheelMapper::WheelRow> GenerationRequest::wheelRows(QString *problem) const
{
    // A chosen wheel is used as handed over, even if it has no rows, and no database is opened for
    // it.
    if (wheel.wheelChosen)
        return wheel.chosenRows;
    // No wheel database, or none for this red count: an empty wheel, as the
    // window has always treated it.
    WheelDatabase database = basicWheelPath.isEmpty() ? WheelDatabase(WheelFamily::Basic)
                                                      : WheelDatabase(WheelFamily::Basic, basicWheelPath);
    QList<WheelMapper::WheelRow> rows;
    for (const QList<int> &stored : database.rows(WheelCatalogue::basicTableName(int(pool.size())))) {
        // Zero-filled first, so a stored row shorter than WheelRow leaves zeros at its end; a
        // longer one is cut at the size of WheelRow.
        WheelMapper::WheelRow row{};
        for (int k = 0; k < std::min<int>(int(stored.size()), int(row.size())); ++k)
            row[size_t(k)] = stored[k];
        rows.append(row);
    }
    // A wheel that could not be read is not an empty wheel.
    if (!database.error().isEmpty())
        *problem = QStringLiteral("无法读取旋转矩阵数据库：%1").arg(database.error());
    return rows;
}
