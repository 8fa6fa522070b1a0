#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QLabel;

// The percentage bars of the draw simulation: for every red number a small
// picture box Picture2(n) beside the caption "01的概率:".."38的概率:", covered
// by the label Label6(n) that shows the percentage as text. The boxes and
// labels above the profile's red pool are disabled at window start.
class ProbabilityPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Numbers = 38;
    // Picture2's user scale.
    static constexpr int BarWidthUnits = 6;
    static constexpr int BarHeightUnits = 135;

    explicit ProbabilityPanel(QWidget *parent = nullptr);

    QFrame *bar(int number) const { return m_bars.at(std::size_t(number)); }
    QLabel *barLabel(int number) const { return m_labels.at(std::size_t(number)); }
    QLabel *caption(int number) const { return m_captions.at(std::size_t(number)); }

    // Disables the captions, boxes and labels of the numbers above redMax,
    // which then look unused.
    void enableUpTo(int redMax);

private:
    std::array<QLabel *, Numbers + 1> m_captions{};
    std::array<QFrame *, Numbers + 1> m_bars{};
    std::array<QLabel *, Numbers + 1> m_labels{};
};
