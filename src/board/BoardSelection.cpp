#include "board/BoardSelection.h"

#include "board/BetCount.h"

#include <algorithm>

BoardSelection::BoardSelection(QObject *parent)
    : QObject(parent)
{
}

// ---- reading -------------------------------------------------------------------------------

namespace {

template <typename Array>
std::vector<int> listed(const Array &list, int count)
{
    return std::vector<int>(list.begin() + 1, list.begin() + 1 + count);
}

// Clears the places of the numbers 1..N; place 0 is never read.
template <typename Array>
void clearNumbers(Array &array)
{
    std::fill(array.begin() + 1, array.end(), typename Array::value_type{});
}

} // namespace

std::vector<int> BoardSelection::reds() const { return listed(m_redList, m_redCount); }
std::vector<int> BoardSelection::bankers() const { return listed(m_bankerList, m_bankerCount); }
std::vector<int> BoardSelection::blues() const { return listed(m_blueList, m_blueCount); }

QString BoardSelection::listText(const int *list, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QLatin1Char(' ') + QString::number(list[i]);
    return text;
}

QString BoardSelection::redListText() const { return listText(m_redList.data(), m_redCount); }
QString BoardSelection::bankerListText() const { return listText(m_bankerList.data(), m_bankerCount); }
QString BoardSelection::blueListText() const { return listText(m_blueList.data(), m_blueCount); }

// ---- list upkeep ---------------------------------------------------------------------------

void BoardSelection::append(int *list, int &count, int *position, int n)
{
    ++count;
    position[n] = count;
    list[count] = n;
}

void BoardSelection::remove(int *list, int &count, int *position, int n)
{
    --count;
    // The numbers behind n move one place forward and keep their order.
    for (int i = position[n]; i <= count; ++i) {
        list[i] = list[i + 1];
        position[list[i]] = i;
    }
    position[n] = 0;
}

template <std::size_t Size>
struct BoardSelection::Side
{
    std::array<int, Size> &ticked;
    std::array<int, Size> &list;
    std::array<int, Size> &position;
    int &count;
    std::array<bool, Size> &box;

    static constexpr int Numbers = int(Size) - 1;

    // Ticks or unticks n; true when n is ticked now.
    bool flip(int n)
    {
        ticked[n] = ticked[n] ? 0 : -1;
        box[n] = ticked[n] != 0;
        if (ticked[n])
            append(list.data(), count, position.data(), n);
        else
            remove(list.data(), count, position.data(), n);
        return ticked[n] != 0;
    }

    void tickPool(int max)
    {
        for (int n = 1; n <= Numbers; ++n) {
            const bool inPool = n <= max;
            ticked[n] = inPool ? -1 : 0;
            position[n] = inPool ? n : 0;
            box[n] = inPool;
            list[n] = n;
        }
        count = max;
    }

    // Ticks, in number order, the numbers of the pool that `taken` does not
    // hold and unticks the others.
    template <typename Taken>
    void invertPool(int max, Taken taken)
    {
        untickAbovePool(max);
        int inverted = 0;
        for (int n = 1; n <= max; ++n) {
            if (taken(n)) {
                box[n] = false;
                ticked[n] = 0;
                position[n] = 0;
            } else {
                box[n] = true;
                ticked[n] = -1;
                ++inverted;
                list[inverted] = n;
                position[n] = inverted;
            }
        }
        count = inverted;
    }

    void untickAll()
    {
        clearNumbers(ticked);
        clearNumbers(position);
        clearNumbers(box);
        count = 0;
    }

    void untickAbovePool(int max)
    {
        for (int n = Numbers; n > max; --n) {
            if (ticked[n]) {
                ticked[n] = 0;
                remove(list.data(), count, position.data(), n);
                box[n] = false;
            }
        }
    }
};

BoardSelection::Side<BoardSelection::RedNumbers + 1> BoardSelection::redSide()
{
    return {m_redTicked, m_redList, m_redPosition, m_redCount, m_redBox};
}

BoardSelection::Side<BoardSelection::BlueNumbers + 1> BoardSelection::blueSide()
{
    return {m_blueTicked, m_blueList, m_bluePosition, m_blueCount, m_blueBox};
}

// ---- red board -----------------------------------------------------------------------------

void BoardSelection::unmarkBanker(int n)
{
    if (m_bankerMarked[n]) {
        m_bankerMarked[n] = 0;
        remove(m_bankerList.data(), m_bankerCount, m_bankerPosition.data(), n);
    }
}

void BoardSelection::flipRed(int n)
{
    unmarkBanker(n);
    if (redSide().flip(n))
        m_redInvertEnabled = true;
}

void BoardSelection::redClick(int n)
{
    LastClickedNumber = n;
    flipRed(n);
    const StartControls start = startWhen(m_redCount + m_bankerCount >= 7 && m_bankerCount <= 5);
    followBankerCount();
    refreshBetCountWithBlue();
    finish(BoardChange::Operation::RedClick, start, n);
}

void BoardSelection::cmdClk(int n)
{
    flipRed(n);
    LastClickedNumber = n;
    // The programmatic click asks one red more than the mouse before the
    // simulation may start; six bankers never leave anything to draw.
    const StartControls start = startWhen(m_redCount + m_bankerCount >= 8 && m_bankerCount <= 5);
    followBankerCount();
    refreshBetCountWithBlue();
    finish(BoardChange::Operation::ProgrammaticRed, start, n);
}

void BoardSelection::ensureRedTicked(int n)
{
    if (!m_redTicked.at(std::size_t(n)))
        cmdClk(n);
}

void BoardSelection::toggleBanker(int n)
{
    LastClickedNumber = n;
    toggleBanker();
}

void BoardSelection::toggleBanker()
{
    const int n = LastClickedNumber;
    if (n < 1 || n > RedNumbers)
        return;
    // The box keeps what it showed: a ticked red that becomes a banker stays checked.
    if (m_redTicked[n]) {
        m_redTicked[n] = 0;
        remove(m_redList.data(), m_redCount, m_redPosition.data(), n);
    }
    m_bankerMarked[n] = m_bankerMarked[n] ? 0 : -1;
    if (m_bankerMarked[n])
        append(m_bankerList.data(), m_bankerCount, m_bankerPosition.data(), n);
    else
        remove(m_bankerList.data(), m_bankerCount, m_bankerPosition.data(), n);
    const StartControls start =
        startWhen(m_redCount + m_bankerCount >= 7 && m_bankerCount <= 5 && m_blueCount >= 1);
    followBankerCount();
    refreshBetCountWithBlue();
    finish(BoardChange::Operation::BankerToggle, start, n);
}

void BoardSelection::selectAllRed(int redMax)
{
    redSide().tickPool(redMax);
    // Former bankers are now ticked reds.
    clearNumbers(m_bankerMarked);
    clearNumbers(m_bankerPosition);
    m_redInvertEnabled = true;
    m_bankerCount = 0;
    const StartControls start = startWhen(m_redCount >= 7);
    BankerMode = false;
    refreshBetCountWithBlue();
    finish(BoardChange::Operation::RedSelectAll, start);
}

void BoardSelection::invertRed(int redMax)
{
    // A banker counts as ticked: the invert leaves it unchecked and not ticked.
    redSide().invertPool(redMax, [this](int n) { return m_redTicked[n] || m_bankerMarked[n]; });
    const StartControls start = startWhen(m_redCount + m_bankerCount >= 7 && m_bankerCount <= 5);
    followBankerCount();
    refreshBetCountWithBlue();
    BoardChange change;
    change.operation = BoardChange::Operation::RedInvert;
    change.start = start;
    change.stopTimer = true;
    emit changed(change);
}

void BoardSelection::clearRed()
{
    clearNumbers(m_bankerMarked);
    clearNumbers(m_bankerPosition);
    redSide().untickAll();
    m_bankerCount = 0;
    BankerMode = false;
    PickSize = 6;
    clearBetText();
    BoardChange change;
    change.operation = BoardChange::Operation::RedClear;
    change.start = StartControls::Disabled;
    change.stopTimer = true;
    change.pickSizeReset = true;
    emit changed(change);
}

void BoardSelection::sortRedList()
{
    for (int i = 1; i <= m_redCount; ++i) {
        for (int j = i + 1; j <= m_redCount; ++j) {
            if (m_redList[j] < m_redList[i])
                std::swap(m_redList[i], m_redList[j]);
        }
    }
    for (int i = 1; i <= m_redCount; ++i)
        m_redPosition[m_redList[i]] = i;
    finish(BoardChange::Operation::RedSort, StartControls::Untouched);
}

// ---- blue board ----------------------------------------------------------------------------

void BoardSelection::flipBlue(int n)
{
    if (blueSide().flip(n))
        m_blueInvertEnabled = true;
    else if (m_blueCount == 0)
        m_blueInvertEnabled = false;
}

void BoardSelection::blueClick(int n)
{
    flipBlue(n);
    const StartControls start =
        startWhen(m_redCount + m_bankerCount >= 7 && m_bankerCount <= 5 && m_blueCount >= 1);
    LastClickedNumber = n;
    refreshBetCountAnyBlue();
    finish(BoardChange::Operation::BlueClick, start, n);
}

void BoardSelection::cmdClkB(int n)
{
    flipBlue(n);
    LastClickedNumber = n;
    refreshBetCountAnyBlue();
    finish(BoardChange::Operation::ProgrammaticBlue, StartControls::Untouched, n);
}

void BoardSelection::ensureBlueTicked(int n)
{
    if (!m_blueTicked.at(std::size_t(n)))
        cmdClkB(n);
}

void BoardSelection::selectAllBlue(int blueMax)
{
    blueSide().tickPool(blueMax);
    m_blueInvertEnabled = true;
    refreshBetCountAnyBlue();
    finish(BoardChange::Operation::BlueSelectAll, StartControls::Untouched);
}

void BoardSelection::invertBlue(int blueMax)
{
    blueSide().invertPool(blueMax, [this](int n) { return m_blueTicked[n] != 0; });
    refreshBetCountAnyBlue();
    finish(BoardChange::Operation::BlueInvert, StartControls::Untouched);
}

void BoardSelection::clearBlue()
{
    blueSide().untickAll();
    clearBetText();
    finish(BoardChange::Operation::BlueClear, StartControls::Untouched);
}

// ---- bet count -----------------------------------------------------------------------------

void BoardSelection::computeBetCount(int n, int k)
{
    m_betCount = BetCount::count(n, k, m_blueCount, m_bankerCount);
    m_betText = BetCount::text(n, k, m_blueCount, m_bankerCount);
    emit betTextChanged(m_betText);
}

void BoardSelection::refreshBetCount()
{
    computeBetCount(m_redCount, 6 - m_bankerCount);
}

void BoardSelection::clearBetText()
{
    m_betText.clear();
    emit betTextChanged(m_betText);
}

void BoardSelection::refreshBetCountWithBlue()
{
    if (m_redCount + m_bankerCount > 6 && m_blueCount > 0)
        refreshBetCount();
}

void BoardSelection::refreshBetCountAnyBlue()
{
    if (m_redCount + m_bankerCount > 6)
        refreshBetCount();
}

// ---- the multi-ticket request ---------------------------------------------------------------

void BoardSelection::requestTickets(int count)
{
    TicketCount = count;
    TicketListMode = true;
    TicketsDone = 0;
}

int BoardSelection::storedTickets() const
{
    return std::clamp(std::min(TicketCount, TicketsDone), 0, TicketCapacity);
}

// ---- telling the windows ---------------------------------------------------------------------

StartControls BoardSelection::startWhen(bool condition) const
{
    return condition ? StartControls::Enabled : StartControls::Disabled;
}

void BoardSelection::finish(BoardChange::Operation operation, StartControls start, int number)
{
    BoardChange change;
    change.operation = operation;
    change.start = start;
    change.number = number;
    emit changed(change);
}
