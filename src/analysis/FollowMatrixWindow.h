#pragma once

#include "analysis/FollowMatrix.h"

#include <QDialog>
#include <memory>

class AppSession;
class FlexGrid;
class HubSelection;
class MainStartControls;
class MainWindowControls;
struct BoardChange;

// The follow matrix "历史变换统计": how often each red followed each red at a
// lag of one draw (follow) or two (jump), the rows of the reference draw and
// their totals, and a selection row that ticks reds and marks bankers on the
// shared number board, as the main window's board and the hub's do.
class FollowMatrixWindow : public QDialog
{
    Q_OBJECT

public:
    // followLag as the hub stores it: 0 follow, 1 jump. Without a main
    // window the start controls are left alone (there are none).
    FollowMatrixWindow(AppSession &session, MainWindowControls *mainWindow, int followLag, QWidget *parent = nullptr);
    ~FollowMatrixWindow() override;

    FlexGrid *grid() const { return m_grid; }
    const FollowMatrix &matrix() const { return m_matrix; }
    int selectionRow() const;

    // A button released with the grid's current cell in `column`.
    void releasedInColumn(int column, Qt::MouseButton button, const QPoint &globalPosition);
    // The red list renumbered in ascending order and the marks repainted.
    void refreshFollowMarks();

    static inline const QString BankerEntry = QStringLiteral("胆-选择/取消");

protected:
    bool event(QEvent *event) override;

private:
    void paintMarks();

    AppSession &m_session;
    int m_redMax;
    FollowMatrix m_matrix;
    std::unique_ptr<HubSelection> m_selection;
    std::unique_ptr<MainStartControls> m_startControls;
    FlexGrid *m_grid = nullptr;
};
