#include "workbench/WheelMapper.h"

#include "wheels/WheelTickets.h"

namespace {

// The banker-wheel mapping goes through a table indexed by position.
constexpr int PositionSlots = 50;

} // namespace

WheelMapper::Reds WheelMapper::mapBankerRow(const WheelRow &row, const QList<int> &numbers)
{
    std::array<int, PositionSlots> positionNumbers{};
    for (int k = 0; k < 6; ++k) {
        const int p = row[size_t(k)];
        positionNumbers[size_t(p)] = numbers[p - 1];
    }
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            int &left = positionNumbers[size_t(row[size_t(a)])];
            int &right = positionNumbers[size_t(row[size_t(b)])];
            if (left > right)
                std::swap(left, right);
        }
    Reds reds{};
    for (int k = 0; k < 6; ++k)
        reds[size_t(k)] = positionNumbers[size_t(row[size_t(k)])];
    return reds;
}

CombinationGeneration WheelMapper::map(CombinationBallSet ballSet, const QList<WheelRow> &wheel,
                                       const Selection &selection)
{
    if (ballSet.redCount != 6)
        return CombinationGeneration::refused(ballSet, QStringLiteral("旋转矩阵只能生成6个红球的组合。"));
    const QList<int> &numbers = selection.bankerWheelMode ? selection.bankerWheelNumbers : selection.redList;
    QString problem = CombinationGeneration::checkNumbers(numbers, QStringLiteral("所选号码"));
    if (problem.isEmpty() && ballSet.hasBlue) {
        if (selection.blues.size() > CombinationGeneration::MaxBlues)
            problem = QStringLiteral("最多只能选择%1个蓝球，当前为%2个。")
                          .arg(CombinationGeneration::MaxBlues)
                          .arg(selection.blues.size());
        else
            problem = CombinationGeneration::checkNumbers(selection.blues, QStringLiteral("蓝球"));
    }
    if (problem.isEmpty())
        problem = WheelTickets::positionProblem(
            wheel.size(), 6, int(numbers.size()), [&wheel](qsizetype r, int k) { return wheel[r][size_t(k)]; },
            PositionSlots);
    if (!problem.isEmpty())
        return CombinationGeneration::refused(ballSet, problem);

    const qint64 perRow = ballSet.hasBlue ? selection.blues.size() : 1;
    CombinationGeneration result;
    result.table = std::make_shared<CombinationTable>(ballSet);
    result.table->allocateRows(qint64(wheel.size()) * perRow);
    result.table->setIdxGrouped(int(std::max<qint64>(1, perRow)));
    uint64_t *out = result.table->ballsForWrite();
    for (const WheelRow &row : wheel) {
        Reds reds{};
        if (selection.bankerWheelMode) {
            reds = mapBankerRow(row, numbers);
        } else {
            for (int k = 0; k < 6; ++k)
                reds[size_t(k)] = numbers[row[size_t(k)] - 1];
        }
        const uint64_t word = PackedTicket::pack(reds.data(), 6);
        if (ballSet.hasBlue) {
            for (int blue : selection.blues)
                *out++ = PackedTicket::withBall(word, ballSet.blueFig(), blue);
        } else {
            *out++ = word;
        }
    }
    return result;
}
