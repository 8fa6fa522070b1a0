#pragma once

#include <QString>

// The bet count and cost of a selection, as the status bar shows it. One bet
// costs 2 yuan.
class BetCount
{
public:
    static constexpr int YuanPerBet = 2;

    // C(n, k) red combinations, times the ticked blues when any are ticked.
    // With six bankers or more no ticket can be made: 0 bets.
    static qint64 count(int n, int k, int blueCount, int bankerCount);

    // "7红2蓝，共计复选：14注,合计：28元", or with bankers
    // "2红胆10红拖3蓝，共计胆拖：630注,合计：1260元".
    static QString text(int n, int k, int blueCount, int bankerCount);
};
