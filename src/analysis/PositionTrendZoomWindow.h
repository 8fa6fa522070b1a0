#pragma once

#include "analysis/ChartSeries.h"
#include "analysis/ChartWindow.h"

#include <QSet>
#include <array>

class ChartReplay;
class ChartSurface;
class HistoryCache;
class QLabel;
class QPushButton;
struct ChartStroke;

// "历史号码各位走势观察放大图…": the newest 41 draws in large, every position at
// once or one position with its ideal mean, sample mean and weighted K line;
// a click on the picture replays the chart on show. The position shown is the
// program's `BigChartPosition`, kept across openings.
class PositionTrendZoomWindow : public ChartWindow
{
    Q_OBJECT

public:
    static constexpr int LabelCount = 41;

    PositionTrendZoomWindow(const HistoryCache &history, int redMax, int blueMax, int &bigChartPosition, QWidget *parent = nullptr);
    ~PositionTrendZoomWindow() override;

    ChartSurface *picture() const { return m_picture; }
    // Label1..Label7 (position 1..7), index 0..40.
    QLabel *valueLabel(int position, int index) const;
    QPushButton *positionButton(int k) const;   // Command1(1..7)
    ChartReplay *replay() const { return m_replay; }
    int position() const { return m_position; }

    double sampleMean(int position) const { return m_sampleMean[std::size_t(position)]; }
    float idealMean(int element) const { return m_idealMean[std::size_t(element)]; }

    // The drawing of every activation: the frame, then the chart of the position.
    void drawChart();
    // A position button.
    void showPosition(int k);
    // The picture's click: the replay of the chart on show.
    void replayChart();

    static QString positionCaption(int position);
    static inline const QString Caption = QStringLiteral(
        "历史号码各位走势观察放大图(单独位观察时,黄线为理想均值,红线为样本均值,绿线为加权平均K线走势):（鼠标右键可以选择打印）");
    static inline const QString AllPositionsCaption = QStringLiteral("历史号码各位走势观察放大图");

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();
    void drawAllPositions();
    void drawSinglePosition(int position);
    void placeLabels(int position, const DrawSeries &series);
    void hideLabels(int position);
    void replayLabels(const ChartStroke &stroke);

    const HistoryCache &m_history;
    int &m_position;
    std::array<double, 9> m_sampleMean{};
    std::array<float, 8> m_idealMean{};
    ChartSurface *m_picture = nullptr;
    std::array<std::array<QLabel *, LabelCount>, 8> m_labels{};
    std::array<QSet<int>, 8> m_placed;
    std::array<QPushButton *, 8> m_buttons{};
    ChartReplay *m_replay = nullptr;
};
