#pragma once

#include "analysis/AnalysisModes.h"
#include "analysis/MainWindowControls.h"
#include "analysis/OmissionRows.h"
#include "board/BallColour.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class AppSession;
class FlexGrid;
class HubChartEntries;
class HubSelection;
class MainStartControls;
class ProbabilityBar;
class QDialog;
class QLabel;
class QMenu;
struct BoardChange;
struct TrendGridDescription;

// The history analysis hub "历史分析(号码走势图及概率分布图)": a probability
// bar per red and blue number, the red and blue trend grids of every draw
// with the omissions the hits ended, the current omissions, the appearance
// counts and a selection row that mirrors the number board; its menus open
// the analysis windows and run the main window's automatic picks.
//
// The hub is a second number board: clicks on the bars and the selection
// rows change the shared board selection, and its marks follow every change
// of that selection.
class AnalysisHubWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidthTwips = 14745;
    static constexpr int DesignHeightTwips = 8310;
    static constexpr int RedLabels = 40;
    static constexpr int BlueLabels = 20;

    // `modes` outlive the hub: a later hub reads what an earlier one stored.
    AnalysisHubWindow(MainWindowControls &mainWindow, AppSession &session, AnalysisModes &modes, QWidget *parent = nullptr);
    ~AnalysisHubWindow() override;

    FlexGrid *grid(BallColour colour) const;
    // The draw count the grids were built for.
    int drawCount() const { return m_drawCount; }
    int pool(BallColour colour) const;
    AnalysisModes &modes() { return m_modes; }
    bool analysisTablesBuilt() const { return m_tablesBuilt; }

    QLabel *captionLabel(BallColour colour, int n) const;   // Label4(n), Label14(n)
    QLabel *barLabel(BallColour colour, int n) const;       // Label6(n), Label16(n)
    ProbabilityBar *bar(BallColour colour, int n) const;    // Picture2(n), Picture12(n)

    // ---- the board -----------------------------------------------------------------------
    void redReleased(int n, Qt::MouseButton button, const QPoint &globalPosition);
    void blueClicked(int n);

    // ---- the summary rows ------------------------------------------------------------------
    void queryAppearances(BallColour colour);   // double-click on "出现次数(...)"
    void queryOmissions(BallColour colour);     // double-click on "遗漏期数"

    // ---- the analysis windows, each modal over the hub -----------------------------------
    void openParameterList();
    void openCoOccurrence();
    void openFollowMatrix(int followLag);
    void openTrendGrid(const TrendGridDescription &description);
    void openOddEvenTrendGrid(int mode);

    static inline const QString BankerEntry = QStringLiteral("胆-选择/取消");
    static inline const QString BoardTip = QStringLiteral("可以用鼠标选号，鼠标反键选胆");

Q_SIGNALS:
    // A window of the hub is about to run modally.
    void windowOpened(QDialog *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        QWidget *widget;
        QRect twips;        // within its parent, at design size
        double pointSize;   // 0: the font is not scaled
    };

    void buildControls();
    void buildBars(BallColour colour);
    void buildGrid(BallColour colour);
    void buildMenus();
    QMenu *addMenu(const QString &name, const QString &caption);
    static void raiseCaption(QLabel *caption);
    void addWindowEntry(QMenu *menu, const QString &name, const QString &caption, std::function<void()> open);
    void addPickEntry(QMenu *menu, const QString &name, const QString &caption, MainWindowControls::BoardPick pick,
                      BallColour colour);
    void place(QWidget *widget, const QRect &twips, double pointSize);
    void layoutControls();

    void load();
    void readOmissionRows();
    void fillGrid(BallColour colour);
    void showAppearances(BallColour colour, int since);
    void showOmissions(BallColour colour);
    void showBars();
    void paintRedMarks();
    void paintBlueMarks(bool atLoad);
    void followBoard(const BoardChange &change);

    void runModal(QDialog *window);
    void applyStartRule(bool allowed);
    void runPick(MainWindowControls::BoardPick pick, BallColour colour);

    MainWindowControls &m_main;
    AppSession &m_session;
    std::unique_ptr<HubSelection> m_selection;
    std::unique_ptr<MainStartControls> m_startControls;
    AnalysisModes &m_modes;
    HubChartEntries *m_charts = nullptr;
    int m_drawCount = 0;
    int m_redMax = 33;
    int m_blueMax = 16;
    bool m_tablesBuilt = false;
    OmissionRows m_redRows;
    OmissionRows m_blueRows;

    QWidget *m_canvas = nullptr;
    QList<Placed> m_placed;
    FlexGrid *m_redGrid = nullptr;
    FlexGrid *m_blueGrid = nullptr;
    std::array<QLabel *, RedLabels + 1> m_redCaptions{};
    std::array<QLabel *, RedLabels + 1> m_redBarLabels{};
    std::array<ProbabilityBar *, RedLabels + 1> m_redBars{};
    std::array<QLabel *, BlueLabels + 1> m_blueCaptions{};
    std::array<QLabel *, BlueLabels + 1> m_blueBarLabels{};
    std::array<ProbabilityBar *, BlueLabels + 1> m_blueBars{};
    // Whether a blue caption shows its number as ticked: the load paints
    // them red, later ticks blue.
    std::array<bool, BlueLabels + 1> m_blueCaptionTicked{};
};
