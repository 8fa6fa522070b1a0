#pragma once

#include <QDialog>

class FlexGrid;
class HistoryCache;

// "高级概率参数": the spread of every red position and of the blue ball over
// the whole history, in one grid computed when the window opens.
class PositionSpreadWindow : public QDialog
{
    Q_OBJECT

public:
    PositionSpreadWindow(const HistoryCache &history, int redMax, int blueMax, QWidget *parent = nullptr);

    FlexGrid *grid() const { return m_grid; }

private:
    // The window's size that shows the whole grid.
    QSize wholeGridSize() const;

    FlexGrid *m_grid = nullptr;
};
