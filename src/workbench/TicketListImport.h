#pragma once

#include <QString>
#include <functional>
#include <optional>

class CombinationStore;
class QProgressDialog;
class QWidget;
struct WorkbenchForm;

// The main window's 读取6红+1蓝组号文本过滤 / 读取6红球组号文本过滤 up to the
// window they open: the file, the start column, reading the list on a worker
// thread while the main window waits, and making it the newest version of the
// form's table (`zuheRead` / `zuheReadR`). The old list stays until the file
// was read whole and found sound; a file without a ticket line leaves it too,
// and the player is told so. A long file shows its progress, with "取消".
//     if (TicketListImport::run(mainWindow, store, form) == TicketListImport::Outcome::Ready)
//         open the form's window on its table
class TicketListImport
{
public:
    enum class Outcome {
        Cancelled,   // no file, no start column, or the read cancelled: nothing changed, no window
        Refused,     // the player was told why (a file without a ticket too); nothing changed, no window
        Ready,       // the table holds the new list
    };

    static Outcome run(QWidget *parent, CombinationStore &store, const WorkbenchForm &form);

    // The start column the player typed: a whole number of at least 1. No
    // value for anything else (the caller tells the player).
    static std::optional<int> startColumn(const QString &answer);

    static inline const QString OpenTitle = QStringLiteral("打开组号文本");
    static inline const QString OpenFilter = QStringLiteral("Text(*.txt *.TXT *.Txt)");
    static inline const QString PromptTitle = QStringLiteral("读取设置");
    static inline const QString Prompt = QStringLiteral(
        "该功能每行读取一注，该文本文件每行从第几个字符开始读取。（如果每注前面有序号，应该避免将序号作为号码读入，"
        "如果没有序号可以从第一个字符也就是顶格读取）");
    static inline const QString ColumnMessage = QStringLiteral("读取的起始位置必须是不小于1的整数。");
    static inline const QString MessageTitle = QStringLiteral("读取组号文本");
    static inline const QString ProgressLabel = QStringLiteral("正在读取组号文本……");
    static inline const QString CancelCaption = QStringLiteral("取消");

    // A file of this size or more shows the progress of its read.
    static constexpr qint64 ProgressFromBytes = 8 << 20;
    // Called once the progress window shows, before the read begins (tests
    // answer it there).
    static inline std::function<void(QProgressDialog &)> progressShown;
};
