#pragma once

#include "app/PrintFiles.h"
#include "prize/PrizeCheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The prize report of one check of a full-ticket table: a text file in the
// profile's folder "duijiang", named by the date and time of the check and
// "兑奖.txt", UTF-8 with CR LF. Lines: date, time, the mode line of the table,
// issue, result, one line per shown rank, bought, cost, income, profit, and
// the tickets bought, two to a line. A report is written once and never
// changed; the report browser lists, shows and deletes them.
class PrizeReport
{
public:
    static QString folderName();   // "duijiang"
    static QString folder(const QString &profile);
    static QString fileSuffix();   // "兑奖.txt"
    // "26-2-5日9.5.7秒兑奖.txt"; a second report in the same second gets
    // "(2)", "(3)", … before "兑奖.txt".
    static QString fileName(const QDateTime &moment, int counter = 1);

    // Line 3 for the table checked, empty for a table without one.
    static QString modeLine(const QString &tableName);
    // Four blanks, the seven numbers as two digits, five blanks.
    static QString ticketText(const CombinationRowSource::Row &row);

    // What the check left for its report.
    struct Content
    {
        QDateTime moment;
        QString tableName;
        PrizeDraw draw;
        PrizeFigures figures;
        // The survivors in the order of the checker's lists: table order, or
        // the hits order once "中奖排序(&A)" was used.
        std::shared_ptr<const PrizeCheck> check;
        bool byHits = false;
    };

    // Lines 1 to 11, then the ticket lines, without line ends.
    static PrintFiles::FileProducer lines(const Content &content);

    // Writes a new report into `folder` (made when missing) under a name no
    // report has; never replaces one. The path written, or empty with `error`
    // saying why.
    static QString write(const QString &folder, const Content &content, QString *error = nullptr);
};
