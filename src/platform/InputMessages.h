#pragma once

#include <QString>

// The words with which the program refuses what a player typed into a box.
namespace InputMessages {

// The title of every such refusal.
inline const QString Title = QStringLiteral("输入错误");
inline const QString NotANumber = QStringLiteral("请输入数字");
inline const QString NotPositive = QStringLiteral("请输入一个正数");
inline const QString NotAWholeNumber = QStringLiteral("请输入整数数字");

// "请输入1~33之间的数字": a number outside low..high (as typed or counted).
inline QString outside(const QString &low, const QString &high)
{
    return QStringLiteral("请输入%1~%2之间的数字").arg(low, high);
}
inline QString outside(int low, int high)
{
    return outside(QString::number(low), QString::number(high));
}

} // namespace InputMessages
