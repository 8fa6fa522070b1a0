#include "analysis/ChartReplay.h"

#include "analysis/ChartSurface.h"

#include <cmath>

namespace {

std::chrono::milliseconds &replayDuration()
{
    static std::chrono::milliseconds duration = ChartReplay::DefaultDuration;
    return duration;
}

// About the screen's refresh rate; frames due between two ticks are drawn
// together and the screen shows the last of them.
constexpr int TickMilliseconds = 15;

} // namespace

ChartReplay::ChartReplay(ChartSurface *surface, std::function<void(const ChartStroke &)> labels, QObject *parent)
    : QObject(parent), m_surface(surface), m_labels(std::move(labels))
{
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ChartReplay::advance);
}

void ChartReplay::setDuration(std::chrono::milliseconds duration)
{
    replayDuration() = duration;
}

std::chrono::milliseconds ChartReplay::duration()
{
    return replayDuration();
}

void ChartReplay::start(ChartStrokes strokes)
{
    m_strokes = std::move(strokes);
    m_next = 0;
    m_frames = 0;
    m_totalFrames = frameCount(m_strokes);
    m_running = true;
    m_clock.start();
    advance();
    if (m_running)
        m_timer.start();
}

int ChartReplay::framesDue() const
{
    const auto total = replayDuration().count();
    if (total <= 0)
        return m_totalFrames;
    const double share = double(m_clock.elapsed()) / double(total);
    return std::min(m_totalFrames, std::max(1, int(std::ceil(share * m_totalFrames))));
}

void ChartReplay::advance()
{
    const int due = framesDue();
    bool drew = false;
    // Nothing of a frame is drawn before it is due; what follows the last
    // frame is drawn with it.
    while (m_next < m_strokes.size() && (m_frames < due || m_frames >= m_totalFrames)) {
        const ChartStroke &stroke = m_strokes.at(m_next++);
        switch (stroke.kind) {
        case ChartStroke::Kind::Refresh:
            ++m_frames;
            drew = true;
            break;
        case ChartStroke::Kind::HideLabels:
        case ChartStroke::Kind::ShowLabels:
            m_labels(stroke);
            break;
        default:
            m_surface->draw(stroke);
            break;
        }
        // Stop behind the last frame that is due, so the screen shows it.
        if (stroke.kind == ChartStroke::Kind::Refresh && m_frames >= due && m_frames < m_totalFrames)
            break;
    }
    if (drew)
        m_surface->refresh();
    if (m_next >= m_strokes.size()) {
        m_timer.stop();
        m_running = false;
        m_strokes.clear();
        emit finished();
    }
}
