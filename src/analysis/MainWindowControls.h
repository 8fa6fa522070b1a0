#pragma once

class QAction;
class QPushButton;

// What the analysis windows reach of the main window that opened them: the
// simulation's start controls, which they switch by their own rules, and the
// main board's automatic picks, which their menus run. The main window hands
// one over, so that the analysis windows need not know it.
class MainWindowControls
{
public:
    enum class BoardPick {
        RedHighFrequency,
        RedLowFrequency,
        RedLongOmission,
        RedShortOmission,
        BlueHighFrequency,
        BlueLowFrequency,
        BlueLongOmission,
        BlueShortOmission,
    };

    virtual ~MainWindowControls() = default;

    virtual QPushButton *startButton() const = 0;
    virtual QAction *startMenuEntry() const = 0;
    virtual QAction *startKey() const = 0;

    virtual void runBoardPick(BoardPick pick) = 0;
};
