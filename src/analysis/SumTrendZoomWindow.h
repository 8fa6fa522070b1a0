#pragma once

#include "analysis/ChartWindow.h"

#include <array>

class ChartSurface;
class HistoryCache;
class QLabel;

// "历史总和图放大分析…": the sum of the reds, or of all seven balls, of the
// newest 41 draws with its weighted K line, drawn once when it opens.
class SumTrendZoomWindow : public ChartWindow
{
    Q_OBJECT

public:
    static constexpr int LabelCount = 41;

    SumTrendZoomWindow(const HistoryCache &history, int redMax, bool allBalls, QWidget *parent = nullptr);

    ChartSurface *picture() const { return m_picture; }
    QLabel *valueLabel(int index) const;   // Label14(0..40)
    int scaleHeight() const { return m_height; }
    bool allBalls() const { return m_allBalls; }

    static inline const QString Caption = QStringLiteral(
        "历史总和图放大分析(横坐标表示开奖轮次,纵坐标表示和数的大小,绿线表示加权平均K线走势)（鼠标右键可以选择打印）");

private:
    void drawChart(const HistoryCache &history);

    int m_height = 0;
    bool m_allBalls = false;
    ChartSurface *m_picture = nullptr;
    std::array<QLabel *, LabelCount> m_labels{};
};
