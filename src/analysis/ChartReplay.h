#pragma once

#include "analysis/ChartStroke.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class ChartSurface;

// Plays the frames of a replay on a chart surface, paced so that the whole
// replay lasts about the same time on any machine; every refresh of the
// replay is one frame, counted whether or not the screen caught it.
class ChartReplay : public QObject
{
    Q_OBJECT

public:
    // `labels` receives the strokes that hide and show the window's labels.
    ChartReplay(ChartSurface *surface, std::function<void(const ChartStroke &)> labels, QObject *parent = nullptr);

    // Starts a replay; the frames due at once are drawn before it returns
    // (all of them when the duration is 0).
    void start(ChartStrokes strokes);
    bool isRunning() const { return m_running; }
    // Frames shown by the replay running or last run.
    int frames() const { return m_frames; }

    // How long a whole replay takes; 0 plays it at once (tests).
    static void setDuration(std::chrono::milliseconds duration);
    static std::chrono::milliseconds duration();
    static constexpr std::chrono::milliseconds DefaultDuration{3000};

Q_SIGNALS:
    void finished();

private:
    void advance();
    int framesDue() const;

    ChartSurface *m_surface;
    std::function<void(const ChartStroke &)> m_labels;
    QTimer m_timer;
    QElapsedTimer m_clock;
    ChartStrokes m_strokes;
    qsizetype m_next = 0;
    int m_frames = 0;
    int m_totalFrames = 0;
    bool m_running = false;
};
