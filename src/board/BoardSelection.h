#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

// What the simulation's start controls (ComSta, meuSta, toolbar "sta") do
// after a board operation.
enum class StartControls
{
    Untouched,
    Enabled,
    Disabled,
};

// One finished board operation, as told to the windows that show the board.
struct BoardChange
{
    enum class Operation
    {
        RedClick,          // a left (or middle) button released on a red box
        ProgrammaticRed,   // cmdClk
        BankerToggle,      // "胆-选择/取消"
        BlueClick,         // a button released on a blue box
        ProgrammaticBlue,  // cmdClkB
        RedSelectAll,
        RedInvert,
        RedClear,
        BlueSelectAll,
        BlueInvert,
        BlueClear,
        RedSort,           // sortRedList: places changed, the labels wait for the next change
    };

    Operation operation = Operation::RedClick;
    StartControls start = StartControls::Untouched;
    // The red invert and the red clear stop a running simulation first.
    bool stopTimer = false;
    // The red clear brings the pick size back to 6 ("6数单选(&L)" ticked alone).
    bool pickSizeReset = false;
    // The number the operation acted on (0 for the bulk operations).
    int number = 0;
};

// The player's choice on the number board, shared by the main window and every
// window that reads or changes the board (the analysis hub, the automatic picks,
// the saved selections, the selection templates, the simulation and the
// generation windows).
//
// Each list holds its numbers at places 1..count in the order they were
// ticked, and every listed number knows its place so that unticking it closes
// the gap. No red is ticked and a banker at the same time; while bankers are
// marked the ticked reds are the drag numbers. Entries beyond a count are left
// over and never read. The board's check marks are kept here too, because they
// do not always follow the ticked flags: a ticked red that becomes a banker
// keeps its mark, and the red invert unchecks the bankers.
//
// Every operation keeps those rules, refreshes the bet count when the board
// would, and then emits changed(); the windows redraw from the state.
class BoardSelection : public QObject
{
    Q_OBJECT

public:
    static constexpr int RedNumbers = 38;
    static constexpr int BlueNumbers = 18;
    static constexpr int SimResultSize = 17;       // SimResult(0..16)
    static constexpr int TicketCapacity = 11520;   // TicketList(0..11520)

    using RedArray = std::array<int, RedNumbers + 1>;
    using BlueArray = std::array<int, BlueNumbers + 1>;
    using Ticket = std::array<int, 8>;             // positions 0..7, reds at 1..6

    explicit BoardSelection(QObject *parent = nullptr);

    // ---- reading the selection --------------------------------------------------
    int redCount() const { return m_redCount; }
    int bankerCount() const { return m_bankerCount; }
    int blueCount() const { return m_blueCount; }
    // Places 1..count hold the numbers; place 0 and places beyond count are not read.
    const RedArray &redList() const { return m_redList; }
    const RedArray &bankerList() const { return m_bankerList; }
    const BlueArray &blueList() const { return m_blueList; }
    // The listed numbers in list order.
    std::vector<int> reds() const;
    std::vector<int> bankers() const;
    std::vector<int> blues() const;

    bool redTicked(int n) const { return m_redTicked.at(std::size_t(n)) != 0; }
    bool bankerMarked(int n) const { return m_bankerMarked.at(std::size_t(n)) != 0; }
    bool blueTicked(int n) const { return m_blueTicked.at(std::size_t(n)) != 0; }
    // Place of a listed number; 0 once it left its list.
    int redPosition(int n) const { return m_redPosition.at(std::size_t(n)); }
    int bankerPosition(int n) const { return m_bankerPosition.at(std::size_t(n)); }
    int bluePosition(int n) const { return m_bluePosition.at(std::size_t(n)); }

    // What the boxes Command1(n) and Command2(n) show.
    bool redBoxChecked(int n) const { return m_redBox.at(std::size_t(n)); }
    bool blueBoxChecked(int n) const { return m_blueBox.at(std::size_t(n)); }

    // The list texts of Label100, Label8 and Label3: " 5 12 30".
    QString redListText() const;
    QString bankerListText() const;
    QString blueListText() const;
    static QString listText(const int *list, int count);

    // ---- the board's operations -----------------------------------------------------
    // A button other than the right one released on red box n.
    void redClick(int n);
    // The right button on red box n: records it for the banker menu, ticks nothing.
    void redRightClick(int n) { LastClickedNumber = n; }
    // The programmatic click on red n. It toggles: a caller that wants n ticked
    // calls it only when n is not ticked (a banker counts as not ticked and moves
    // to the ticked reds).
    void cmdClk(int n);
    // Marks or unmarks LastClickedNumber as a banker. A ticked red leaves the
    // ticked list but keeps its check mark.
    void toggleBanker();
    // Marks or unmarks n as a banker (LastClickedNumber := n first).
    void toggleBanker(int n);
    void blueClick(int n);
    void cmdClkB(int n);

    // The bulk buttons work on the numbers of the pool; a ticked number above
    // the pool (left from a larger pool) is unticked by select all and invert.
    void selectAllRed(int redMax);   // Command41
    void invertRed(int redMax);      // Command42
    void clearRed();                 // Command45
    void selectAllBlue(int blueMax); // Command141
    void invertBlue(int blueMax);    // Command142
    void clearBlue();                // Command145

    // Ticks n when it is not ticked yet (the picks only add to the selection).
    void ensureRedTicked(int n);
    void ensureBlueTicked(int n);

    // Ascending sort of RedList(1..RedCount) keeping the places in step.
    void sortRedList();
    // Ascending exchange sort of a 0-based array whose zero entries keep their
    // places: (0, 5, 3, 0, 1) becomes (0, 1, 3, 0, 5).
    template <typename Range>
    static void sortKeepingZeros(Range &arr)
    {
        const std::size_t size = std::size(arr);
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = i + 1; j < size; ++j) {
                if (arr[j] != 0 && arr[j] < arr[i]) {
                    auto kept = arr[i];
                    arr[i] = arr[j];
                    arr[j] = kept;
                }
            }
        }
    }

    // Whether the red and blue invert buttons are enabled.
    bool redInvertEnabled() const { return m_redInvertEnabled; }
    bool blueInvertEnabled() const { return m_blueInvertEnabled; }

    // ---- bet count --------------------------------------------------------------------
    // computeBetCount(n, k): C(n, k) times the ticked blues (when any), 2 yuan a bet, and
    // the text of status panel 3. Six bankers or more make no ticket: 0 bets.
    void computeBetCount(int n, int k);
    // computeBetCount(RedCount, 6 - BankerCount).
    void refreshBetCount();
    void clearBetText();
    qint64 betCount() const { return m_betCount; }
    const QString &betText() const { return m_betText; }

    // ---- hand-over to the simulation and generation ---------------------------------
    bool BankerMode = false;          // follows BankerCount > 0
    int LastClickedNumber = 0;        // the number the banker menu acts on
    int PickSize = 6;                 // pick size, or the drag count in banker mode
    bool UseSimResult = false;        // generation takes SimResult instead of RedList
    // The draw simulation's ranking; elements 0..6 are saved when the program ends.
    std::array<int, SimResultSize> SimResult{};
    bool TicketListMode = false;      // generation writes the stored tickets
    std::vector<Ticket> TicketList = std::vector<Ticket>(TicketCapacity + 1, Ticket{});
    int TicketCount = 0;              // tickets a multi-ticket request asks for
    int TicketsDone = 0;              // finished runs stored since the request
    // The multi-ticket request "多注单选摇奖设置": the simulation runs until
    // `count` results are stored, from the first place of TicketList on, and
    // the next multi-pick generation takes them.
    void requestTickets(int count);
    // The tickets of the request stored so far, at most the count asked for.
    int storedTickets() const;
    // Set when the banker/drag sub-menu opened since the top menu "组号方式(&M)" opened.
    bool DragMenuOpened = false;

signals:
    void changed(const BoardChange &change);
    // Status bar panel 3.
    void betTextChanged(const QString &text);

private:
    static void append(int *list, int &count, int *position, int n);
    static void remove(int *list, int &count, int *position, int n);

    // One colour's ticked flags, list, places, count and boxes: the red and the
    // blue board keep their lists by the same rules.
    template <std::size_t Size>
    struct Side;
    Side<RedNumbers + 1> redSide();
    Side<BlueNumbers + 1> blueSide();
    // Takes n off the bankers when it is one.
    void unmarkBanker(int n);
    // The red toggle shared by the mouse and the programmatic click.
    void flipRed(int n);
    // The blue toggle shared by the mouse and the programmatic click.
    void flipBlue(int n);

    void finish(BoardChange::Operation operation, StartControls start, int number = 0);
    void followBankerCount() { BankerMode = m_bankerCount > 0; }
    // The red-side refresh rule: R + B > 6 and at least one blue.
    void refreshBetCountWithBlue();
    // The blue-side refresh rule: R + B > 6, with or without blue.
    void refreshBetCountAnyBlue();
    StartControls startWhen(bool condition) const;

    RedArray m_redTicked{};
    RedArray m_redList{};
    RedArray m_redPosition{};
    int m_redCount = 0;
    RedArray m_bankerMarked{};
    RedArray m_bankerList{};
    RedArray m_bankerPosition{};
    int m_bankerCount = 0;
    BlueArray m_blueTicked{};
    BlueArray m_blueList{};
    BlueArray m_bluePosition{};
    int m_blueCount = 0;
    std::array<bool, RedNumbers + 1> m_redBox{};
    std::array<bool, BlueNumbers + 1> m_blueBox{};
    bool m_redInvertEnabled = false;
    bool m_blueInvertEnabled = false;
    qint64 m_betCount = 0;
    QString m_betText;
};
