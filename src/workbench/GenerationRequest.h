#pragma once

#include "workbench/CombinationGeneration.h"
#include "workbench/MultiPickGenerator.h"
#include "workbench/WheelMapper.h"
#include "workbench/WorkbenchForm.h"

#include <QList>
#include <QString>

class BoardSelection;

// What a wheel menu hands to a wheel window: the wheel it chose, or none
// (the basic wheel of the ticked red count), and how positions map to numbers.
struct WheelHandOver
{
    bool wheelChosen = false;
    QList<WheelMapper::WheelRow> chosenRows;   // the chosen wheel's rows, in their stored order
    bool bankerWheelMode = false;              // positions refer to bankerWheelNumbers
    QList<int> bankerWheelNumbers;             // the drag numbers, then the bankers
};

// Everything a generating window reads of the shared selection when it loads,
// copied, so that the worker thread that builds the table touches nothing
// shared and later changes on the board leave the window's table alone.
struct GenerationRequest
{
    CombinationBallSet ballSet;
    WorkbenchSource source = WorkbenchSource::MultiPick;
    QList<int> pool;        // the reds to combine; the drag numbers in banker/drag; RedList for a wheel
    QList<int> bankers;     // in the order they were marked
    QList<int> blues;       // BlueList; not used red-only
    bool ticketListMode = false;
    QList<MultiPickGenerator::Ticket> tickets;
    WheelHandOver wheel;
    // The basic wheel database; empty means the one in the program folder.
    QString basicWheelPath;

    // Reads the board as the window's load does: the numbers of the simulation
    // when UseSimResult is set, else the ticked ones. The multi-pick windows
    // consume a pending ticket list (TicketListMode is cleared).
    static GenerationRequest fromBoard(const WorkbenchForm &form, BoardSelection &board,
                                       const WheelHandOver &wheel = {});

    // The ticked reds alone (and the bankers in banker/drag), no blue and no
    // simulation: what the seven-red compound windows combine.
    static GenerationRequest fromTickedReds(CombinationBallSet ballSet, WorkbenchSource source,
                                            const BoardSelection &board);

    // Rows the progress bar is sized for (0 where no bar is drawn).
    qint64 expectedTotal() const;
    // Builds the table; runs on any thread. The wheel is read here, on the
    // calling thread's own connection.
    CombinationGeneration run(const CombinationEnumerator::Progress &progress = {}) const;

private:
    // The basic wheel of the pool's size; *problem says why it could not be read.
    QList<WheelMapper::WheelRow> wheelRows(QString *problem) const;
};
