#pragma once

#include "board/BallColour.h"
#include "board/FrequencyPicker.h"
#include "board/OmissionPicker.h"
#include "board/SelectionTemplates.h"

#include <QObject>
#include <QPointer>
#include <memory>

class AppSession;
class BoardSelection;
class MainWindow;
class QAction;
class QCheckBox;
class QLabel;
class QPoint;
class SavedSelections;
class SelectionTemplateWindow;
class DrawRangeDialog;
struct BoardChange;

// Connects the main window's number board, its menus of choosing numbers and
// the bet count in the status bar to the shared board selection: the clicks on
// the boxes and the banker popup, the six bulk buttons, the top menu
// "组号方式(&M)" and its pick-size and drag-count entries, the pool entries,
// the automatic picks, the saved selections and the selection template.
//
// The window shows what the selection holds: every change of the selection
// redraws the boxes, the lists, the counts and the invert buttons. The
// simulation controls follow the selection's changes in the simulation's own
// controller; what the pick-size entries ask of the simulation and of
// generation goes out through the signals below.
class BoardController : public QObject
{
    Q_OBJECT

public:
    // The generation windows a pick size or drag count hands the selection to.
    enum class Workbench
    {
        MultiPick,            // six reds and a blue
        MultiPickRedOnly,     // reds only, no blue ticked
        BankerDrag,           // bankers and drags with a blue
        BankerDragRedOnly,    // bankers and drags, no blue ticked
    };
    Q_ENUM(Workbench)

    BoardController(MainWindow &window, AppSession &session, QObject *parent = nullptr);
    ~BoardController() override;

    BoardSelection &board() const;

    // ---- the board --------------------------------------------------------------------
    // A mouse button released on red box n: the right one pops up the banker
    // menu "胆-选择/取消", any other ticks or unticks.
    void redReleased(int n, Qt::MouseButton button, const QPoint &globalPosition);
    void blueReleased(int n);

    // ---- "组号方式(&M)" --------------------------------------------------------------
    // The top menu opens: captions, enabled entries, pick sizes and drag counts.
    void refreshCombinationMenu();
    // The pick-size and drag-count refresh; in banker mode it also sets the
    // drag count. It never opens a workbench.
    void enableSinglePickEntries();
    // "6数单选(&L)".."16数复选(&X)".
    void choosePickSize(int size);
    // "1拖(&O)".."16拖(&Z)"; only a choice made in the opened banker/drag
    // sub-menu (fromMenu) may hand the selection to the banker workbench.
    void chooseDragCount(int count, bool fromMenu);
    // "多注单选摇奖设置(&M)": asks how many tickets the simulation produces in
    // one go. The pick size and the simulation are left as they are.
    void mnuMilt();

    // ---- pools --------------------------------------------------------------------------
    void chooseRedPool(int pool);    // meuS(28..38)
    void chooseBluePool(int pool);   // mnuBlue(12..18)

    // ---- automatic picks (the analysis hub runs these too) ---------------------------------
    void mnuHihg();    // reds, most frequent
    void mnuLow();     // reds, least frequent
    void mnuHihgB();   // blues, most frequent
    void mnuLowB();    // blues, least frequent
    void mnuYHigh();   // reds, omission at least
    void mnuYLow();    // reds, omission at most
    void mnuYHighB();  // blues, omission at least
    void mnuYLowB();   // blues, omission at most

    // ---- saved selections and templates ----------------------------------------------------
    void mnuSave();
    void mnuCall();
    void mnuCallAdd();
    void openSelectionTemplates();   // "选号模板设置功能(&M)"
    void runTemplate(const QList<SelectionTemplateStep> &steps);

    // The open windows, for tests and for bringing them forward.
    DrawRangeDialog *rangeDialog() const;
    SelectionTemplateWindow *templateWindow() const;
    // The profile's stored selections (opened on first use).
    SavedSelections &savedSelections();

signals:
    // The pick size, the drag count or a pool changed: the simulation starts
    // again from nothing (and its trend chart is cleared when asked).
    void simulationResetRequested(bool clearTrendChart);
    // After a pick size: the simulation can start (Ready) or has nothing to
    // choose from (the selection goes to a workbench instead).
    void simulationReady();
    void simulationUnavailable();
    // The selection is to be generated in a workbench.
    void workbenchRequested(BoardController::Workbench workbench);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectBoard();
    void connectMenus();
    void connectSimulation();
    void makeMine(QAction *action);
    void showSelection(const BoardChange &change);
    void showBetText(const QString &text);
    void showBoxes();
    void applyPickSize(int size, const QString &entryPrefix);
    void readStabilityForDrags();
    void choosePool(BallColour colour, int pool);

    void pickByFrequency(BallColour colour, FrequencyPicker::Order order);
    void pickByOmission(BallColour colour, OmissionPicker::Test test);
    DrawRange chooseRange(qint32 firstIssue, qint32 lastIssue);
    void recall(bool inPlace);
    void reportDatabaseFailure(const QString &what);

    QAction *entry(const QString &name) const;
    QLabel *label(const QString &name) const;
    QString profileFile(const QString &fileName) const;
    int redMax() const;
    int blueMax() const;

    MainWindow &m_window;
    AppSession &m_session;
    std::unique_ptr<SavedSelections> m_saved;
    QPointer<DrawRangeDialog> m_rangeDialog;
    QPointer<SelectionTemplateWindow> m_templateWindow;
};
