#include "board/BetCount.h"

qint64 BetCount::count(int n, int k, int blueCount, int bankerCount)
{
    if (bankerCount >= 6)
        return 0;
    // Multiplying before dividing keeps every step exact: after step i the
    // value is C(n, i).
    qint64 bets = 1;
    for (int i = 1; i <= k; ++i) {
        bets = bets * (n - i + 1);
        bets = bets / i;
    }
    if (blueCount != 0)
        bets *= blueCount;
    return bets;
}

QString BetCount::text(int n, int k, int blueCount, int bankerCount)
{
    const qint64 bets = count(n, k, blueCount, bankerCount);
    const QString tail = QString::number(bets) + QStringLiteral("注,合计：")
                         + QString::number(bets * YuanPerBet) + QStringLiteral("元");
    if (bankerCount != 0) {
        return QString::number(6 - k) + QStringLiteral("红胆") + QString::number(n) + QStringLiteral("红拖")
               + QString::number(blueCount) + QStringLiteral("蓝，共计胆拖：") + tail;
    }
    return QString::number(n) + QStringLiteral("红") + QString::number(blueCount)
           + QStringLiteral("蓝，共计复选：") + tail;
}
