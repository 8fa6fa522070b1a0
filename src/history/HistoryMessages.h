#pragma once

#include "data/ProgramFolder.h"
#include "platform/InputMessages.h"

#include <QString>

// The texts the history writers show or hand to the main window, in one place
// so that the window and the writers cannot drift apart.
namespace HistoryMessages {

// What the empty history grid says to a newcomer.
inline const QString EmptyHistoryHint = QStringLiteral(
    "还没有历史号码。\n请点“读取历史”导入历史号码文本，或点“历史更新”从网上下载；"
    "也可以在输入框中逐期输入开奖号码。");

// Input errors of the entry boxes and of grid editing (error icon).
inline const QString EntryTitle = QStringLiteral("输入错误!!!");
inline const QString EntryPlaceholder = QStringLiteral(
    "若需输入个位数,请在前面加0(例如:欲输入'4',结果成为'_4'或'4_'错误,应为'04').请点'放弃输入'按钮重新进行输入!");
inline const QString EntryRange = QStringLiteral(
    "输入历史号的大小务必在当地的选号范围之内,请点'放弃输入'按钮重新进行输入!若需输入个位数,请在前面加0(例如:欲输入'4',"
    "结果成为'_4'或'4_'错误,应为'04').");
inline const QString EntryRepeat = QStringLiteral(
    "输入历史号务必不能重复,请点'放弃输入'按钮重新进行输入!若需输入个位数,请在前面加0(例如:欲输入'4',结果成为'_4'或'4_'错误,"
    "应为'04').");
inline const QString GridRangeOrder =
    QStringLiteral("输入历史号的大小务必在当地的选号范围之内,并且按照由小到大的顺序排列.");
// %1: the issue of the row above, or nothing when it is the first row.
inline const QString GridIssue = QStringLiteral("期号必须是大于0的整数%1,请重新输入.");
inline const QString GridIssueAbove = QStringLiteral(",并且要大于上一期的期号 %1");
inline const QString GridIssueTooLarge = QStringLiteral("期号太大,以后各期的期号将超出范围,请重新输入.");
inline const QString IssueExhausted = QStringLiteral("最新一期的期号已经太大,无法为新的一期编号.");
// %1 row, %2 column: a cell the history grid does not have.
inline const QString NoSuchCell = QStringLiteral("历史号码表格中没有第 %1 行第 %2 列.");
inline const QString NoSuchDraw = QStringLiteral("历史号码中没有第 %1 期.");

// Appending parsed draws (critical icon).
inline const QString &AppendTitle = InputMessages::Title;
inline const QString AppendFormat = QStringLiteral(
    "文件不存在,名字有冲突或格式不正确,请在本软件目录下察看是否存在历史号码的文本文件(前面顶格[可以有7位的历史期号{如2003001}]"
    "按顺序每行一期历史号码共计7红+1蓝=7个数，中间用空格符分离).然后稍后再次读入.");
// %1: position of the draw in what was read, %2: its issue or "无期号", %3 RedMax, %4 BlueMax.
inline const QString AppendBadDraw = QStringLiteral(
    "第 %1 组历史号码(%2)不符合当前的选号规则:红球必须是 1~%3 之间互不相同的6个数,蓝球必须是 1~%4 之间的数,"
    "所以这次没有保存任何号码.");
inline const QString NoIssue = QStringLiteral("无期号");
// %1 the limit, %2 the stored draws, %3 the draws that would be added.
inline const QString Capacity = QStringLiteral(
    "历史号码最多只能保存 %1 期,现在已有 %2 期,不能再追加 %3 期,所以这次没有保存任何号码.");

// A database statement failed; nothing of the change was stored.
inline const QString DatabaseTitle = QStringLiteral("数据库错误");
inline const QString DatabaseFailed = QStringLiteral("历史号码数据库写入失败,这次的修改没有保存,原有的历史号码保持不变.\n%1");
inline const QString DatabaseBusy =
    QStringLiteral("历史号码数据库正被其他程序使用,这次的修改没有保存,请稍后再试.");
inline const QString NotOpen = QStringLiteral("历史号码数据库没有打开,这次的修改没有保存.");
inline const QString TextFileFailed = QStringLiteral("历史号码文本文件“%1”未能写入:%2");
// Why a file was not written: a link there would have its target replaced.
inline const QString NotAPlainFile = ProgramFolder::notAPlainFileMessage();

// Start-up of the main window.
inline const QString OpenFailed =
    QStringLiteral("数据库读写错误,程序即将退出!请您删除该用户名,然后新建用户进入.");
inline const QString OpenBusy = QStringLiteral("该用户的数据库正被其他程序使用,请关闭其他程序后再进入.");
inline const QString RepairTitle = QStringLiteral("历史数据库已修复");
// %1 the database file, %2 what was wrong with it, %3 where it lies now.
inline const QString HistoryMovedAside = QStringLiteral(
    "历史号码数据库“%1”%2,无法使用.\n原文件已改名保存为:\n%3\n程序已用空白模板重建了历史号码数据库,请重新读入历史号码.");
inline const QString HistoryNotADatabase = QStringLiteral("不是可以读取的数据库");
inline const QString HistoryLacksTables = QStringLiteral("缺少数据表 %1");
inline const QString DatabaseHoldsNoTable = QStringLiteral("是空文件,没有任何数据表");
// The same for the workbench database; its copy of the history is built again.
inline const QString WorkbenchRepairTitle = QStringLiteral("组合工作台数据库已修复");
inline const QString WorkbenchMovedAside = QStringLiteral(
    "组合工作台数据库“%1”%2,无法使用.\n原文件已改名保存为:\n%3\n程序已用空白模板重建了该数据库,"
    "其中的历史号码副本已按历史号码数据库重新生成.");

// Clearing the history asks first (question icon, OK and Cancel).
inline const QString ClearTitle = QStringLiteral("清空确认");
inline const QString ClearQuestion = QStringLiteral("确实要清空吗,确认后将清空该种彩票的历史数据");

// The prompt beside the entry boxes, naming the issue the next typed draw gets.
inline QString entryPrompt(long long nextIssue)
{
    return QStringLiteral("在右输入 ") + QString::number(nextIssue) + QStringLiteral(" 历史号码:");
}

} // namespace HistoryMessages
