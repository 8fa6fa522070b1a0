#pragma once

#include <QString>

// The texts of the history text import and of the two history downloads, in
// one place so that the commands, the store and their tests agree on them.
namespace HistoryImportMessages {

// The two imports ask first (question icon, OK and Cancel).
inline const QString ReadTitle = QStringLiteral("读入历史");
inline const QString WholeQuestion = QStringLiteral(
    "确实要读入历史号码吗？读入后将覆盖原来所输入/读入的历史号，以新的历史号码文件灌装进入作为本用户的历史纪录！"
    "点击'确认'读入,点击'取消'放弃该操作。确要读入请保证安装目录下存在历史号码的文本文件文件。"
    "读取时可能要花费一段时间,请耐心等候！");
inline const QString AppendQuestion = QStringLiteral(
    "确实要读入追加历史号码吗？读入时只需要检索历史号码文本中没有灌装如电脑的部分，已灌装期号之前部分将不读取，"
    "读取部分将追加到原来所输入/读入的历史号后面！点击'确认'读入,点击'取消'放弃该操作。"
    "确要读入请保证安装目录下存在历史号码的文本文件文件。读取时可能要花费一段时间,请耐心等候！");

// The open-file dialog. Names ending in "txt" in any letter case are offered:
// the downloaded text ends in ".Txt" and the profile's own in ".TXT".
inline const QString OpenTitle = QStringLiteral("打开历史号码文本");
inline const QString OpenFilter = QStringLiteral("Text(*.txt *.TXT *.Txt)");

// The working name is taken. %1 the profile name, %2 the current date and
// time written together.
inline QString renameQuestion(const QString &profile, const QString &dateAndTime)
{
    const QString working = profile + QStringLiteral(" 双色号码.TXT");
    return QStringLiteral("读取的历史号码将保存为名为: ") + profile + QStringLiteral(" 双色号码.TXT 的文本文件,")
           + working + QStringLiteral("的文本已经存在,将要") + working + QStringLiteral("改名为:") + profile
           + QStringLiteral(" 双色号码 ") + dateAndTime
           + QStringLiteral("再选择文本作为历史号码的文本,然后再次读如历史数据.确实要改名吗?") + working
           + QStringLiteral("的历史号码文本吗?");
}

// A scanned line without exactly seven numbers (OK, no icon).
inline const QString CountTitle = QStringLiteral("历史号码文本错误");
inline const QString CountMessage = QStringLiteral("请检查您的历史号码文本都是由6红+1蓝7个号码组成，中间由空格分开");
// The file cannot be read, or a line cannot be read at all (error icon). The
// text is HistoryMessages::AppendFormat under HistoryMessages::AppendTitle.

// Added under a line message: which line of the file it was. %1 the line
// number (from 1), %2 its text.
inline const QString OffendingLine = QStringLiteral("出错的是文本的第 %1 行:“%2”");
// Numbers outside the pools (error icon, title HistoryMessages::AppendTitle).
// %1 line number, %2 its text, %3 RedMax, %4 BlueMax.
inline const QString LineOutsidePools = QStringLiteral(
    "文本第 %1 行的历史号码“%2”不符合当前的选号规则:红球必须是 1~%3 之间互不相同的6个数,蓝球必须是 1~%4 之间的数,"
    "所以这次没有读入任何号码,原有的历史号码保持不变.");
// More draws than a history keeps. %1 the limit, %2 the draws stored before.
inline const QString TooManyDraws = QStringLiteral(
    "历史号码最多只能保存 %1 期,读入这个文本后将超过这个数量(原有 %2 期),所以这次没有读入任何号码,"
    "原有的历史号码保持不变.");
// A whole import of a text without a single draw would only empty the history.
inline const QString NoDrawInText = QStringLiteral(
    "历史号码文本中没有找到任何一期历史号码,所以这次没有读入任何号码,原有的历史号码保持不变.");
// The store is asked to replace the history by nothing, or by more than it
// keeps (%1 the limit, %2 the draws offered).
inline const QString NothingToReplace =
    QStringLiteral("没有可以读入的历史号码,原有的历史号码保持不变.");
inline const QString TooManyToReplace = QStringLiteral(
    "历史号码最多只能保存 %1 期,这次要读入 %2 期,所以这次没有读入任何号码,原有的历史号码保持不变.");

// The editor command.
inline const QString EditTitle = QStringLiteral("编辑历史");
inline QString editNotice(const QString &path)
{
    return QStringLiteral("您将修改该用户原来读取历史号码文件的时候所生成的默认历史号码文本，文件名为：“") + path
           + QStringLiteral("”修改之后如果需要加载到软件里面请使用“读取历史”功能！");
}
inline const QString EditMissingTitle = QStringLiteral("编辑出错！");
inline const QString EditMissing = QStringLiteral(
    "您目前还没有生成历史号码文本，只有“读取历史”找到您当地的历史开奖号码并读入软件之后才能将该历史号码作为您的默认历史号码！"
    "是否读取当地历史号码？");

// The downloads.
inline const QString UpdateTitle = QStringLiteral("历史更新");
inline const QString TextDownloadQuestion = QStringLiteral(
    "您将可以从我们网站直接下载最新的中国福利彩票双色球号码数据文件（可以用文本编辑器手工编辑），可能需要花费一段时间！");
inline const QString TextDownloaded = QStringLiteral(
    "您已经成功下载所需要的历史号码文本文件，是否将该文件读取到软件中生成相应历史号码数据库？"
    "读取后软件的历史号码将采用刚刚下载的历史号码文本。");
// What a downloaded history holds, added to the question before it is stored.
// %1 draws, %2 the first issue, %3 the newest.
inline const QString DownloadHolds = QStringLiteral("下载的历史号码共 %1 期,从第 %2 期到第 %3 期.");
// A download that would shorten the history. %1 the newest downloaded issue,
// %2 its draws, %3 the newest stored issue, %4 the stored draws.
inline const QString DownloadShorter = QStringLiteral(
    "注意:下载的历史号码只到第 %1 期,共 %2 期;现有的历史号码到第 %3 期,共 %4 期.下载可能不完整,"
    "采用后现有的部分历史号码将会丢失.建议点击'取消'保留现有的历史号码.");
inline QString textDownloadedQuestion(int draws, int firstIssue, int newestIssue)
{
    return TextDownloaded + QStringLiteral("\n\n") + DownloadHolds.arg(draws).arg(firstIssue).arg(newestIssue);
}
inline const QString DatabaseDownloadNotice =
    QStringLiteral("您将可以从我们网站直接下载最新的福彩双色球历史号码，可能需要花费一段时间！");
inline QString databaseQuestion(int firstIssue, int lastIssue)
{
    return QStringLiteral("您下载的是：中国福利彩票双色球历史号码 截至 ") + QLatin1Char(' ')
           + QString::number(firstIssue) + QStringLiteral(" 至 ") + QString::number(lastIssue)
           + QStringLiteral("期，是否确认为当前历史号码？");
}
inline const QString DownloadFailed = QStringLiteral(
    "操作失败，可能您的计算机未能连上internet或者服务站点下载繁忙，或者计算机读写出错。");
// No download server is set for the profile. %1 the settings file, %2 section, %3 key.
inline const QString NoServer = QStringLiteral(
    "还没有设置历史号码下载服务器的地址,无法下载.\n请在本用户的设置文件“%1”的 [%2] 节中用 %3= 填写服务器地址"
    "(例如 %3=http://服务器名称),然后再试.");
inline const QString BadServer = QStringLiteral(
    "历史号码下载服务器的地址“%1”不是可以使用的网址(应以 http:// 或 https:// 开头),无法下载.");

// What went wrong with one download, shown under DownloadFailed.
inline const QString MainSource = QStringLiteral("主下载源");
inline const QString FallbackSource = QStringLiteral("备用下载源");
inline const QString NetworkError = QStringLiteral("网络错误:%1");
inline const QString HttpStatus = QStringLiteral("服务器回答 HTTP %1");
inline const QString TimedOut = QStringLiteral("下载超时");
inline const QString Incomplete = QStringLiteral("下载不完整(收到 %1 字节,应为 %2 字节)");
inline const QString EmptyBody = QStringLiteral("服务器没有送来任何内容");
inline const QString TooLarge = QStringLiteral("下载的文件太大(超过 %1 字节)");
inline const QString WriteFailed = QStringLiteral("文件“%1”无法写入:%2");
inline const QString NotADatabase = QStringLiteral("下载的文件不是完整的历史号码数据库");
inline const QString DatabaseDamaged = QStringLiteral("下载的数据库已损坏:%1");
inline const QString NoDrawTable = QStringLiteral("下载的数据库中没有历史号码表 fig");
inline const QString NoDrawRows = QStringLiteral("下载的数据库中没有任何一期历史号码");
inline const QString BadDrawRow = QStringLiteral(
    "下载的数据库第 %1 行的历史号码不符合当前的选号规则(红球 1~%2 之间互不相同的6个数,蓝球 1~%3)");
inline const QString TooManyInDownload = QStringLiteral("下载的历史号码超过了 %1 期");
inline const QString TextRejected = QStringLiteral("下载的历史号码文本不完整或格式不正确:%1");
inline const QString TooSlow = QStringLiteral("下载速度太慢(%1 秒内只收到 %2 字节)");
inline const QString Utf16Download = QStringLiteral("文本是 UTF-16 编码,本程序不支持这种编码");

// A player's text in UTF-16 (error icon, title HistoryMessages::AppendTitle). %1 the file.
inline const QString Utf16Text = QStringLiteral(
    "历史号码文本“%1”是 UTF-16 编码,本程序不支持这种编码,所以这次没有读入任何号码,原有的历史号码保持不变."
    "请用文本编辑器把它另存为 UTF-8 或 ANSI(GB18030)编码后再读入.");

// The progress window of a download (title UpdateTitle). %1 what is fetched.
inline const QString DownloadingText = QStringLiteral("历史号码文本");
inline const QString DownloadingDatabase = QStringLiteral("历史号码数据库(%1)");
inline const QString Downloading = QStringLiteral("正在从服务器下载%1...");
inline const QString Received = QStringLiteral("已收到 %1 字节");
inline const QString ReceivedOf = QStringLiteral("已收到 %1 / %2 字节");
inline const QString CancelDownload = QStringLiteral("取消");

} // namespace HistoryImportMessages
