/*
 * Checks how ticket lines in a text become rows of a combination table. The cases climb through
 * three entry points: scanLine picks numbers out of one line, scan turns a whole text into a
 * table, and read does the same for a file whose encoding it has to work out. Two outcomes are
 * kept apart throughout: a refusal has ok() false and a message, while a text without a ticket has
 * ok() true and an empty table. The last pair covers the start column as the user types it. The
 * tests share no state, and those that need a file write their own.
 */
#include "support/TestHome.h"
#include "workbench/TicketListImport.h"
#include "workbench/TicketListScanner.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <limits>

namespace {

using Row = QList<int>;   // idx, fig1..fig7 (fig1..fig6 red-only)

// Both ends are included, so range(2, 7) gives six numbers. A first above last gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Reads the table back as plain lists, so that one comparison covers the idx and the numbers of
// each row. Rows count from 0 but figures from 1. The ball set says how many figures there are, so
// a full ticket makes eight values and a red-only ticket seven.
QList<Row> rowsOf(const CombinationTable &table)
{
    QList<Row> rows;
    for (qint64 row = 0; row < table.rowCount(); ++row) {
        Row values{table.idx(row)};
        for (int fig = 1; fig <= table.ballSet().figCount(); ++fig)
            values << table.fig(row, fig);
        rows << values;
    }
    return rows;
}

// Replaces whatever the path held before. The file object closes on return, so the bytes are on
// disk before a test hands the path to the scanner.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name with
// _data added, once for each of its rows. The two names of a pair must be changed together.
class TestTicketListScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns count from 1. A number is a pair of neighbouring ASCII digits, and anything else
    // separates. The result may be shorter than wanted: scanLine reports what it found and leaves
    // it to scan to decide whether that makes a ticket.
    void scanLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QList<int>>("numbers");
        const QString plain = QStringLiteral("01 02 03 04 05 06 07");
        const QString issue = QStringLiteral("2003001 01 02 03 04 05 06 07");
        QTest::newRow("seven numbers from column 1") << plain << 1 << 7 << range(1, 7);
        QTest::newRow("red-only takes the first six") << plain << 1 << 6 << range(1, 6);
        // 2003001 ends in 01, which counts as the first number. The list is then full after 06,
        // and 07 is dropped.
        QTest::newRow("issue number from column 1 gives its last two digits")
            << issue << 1 << 7 << QList<int>{1, 1, 2, 3, 4, 5, 6};
        // The issue number fills columns 1 to 7 and a blank column 8, so column 9 holds the 0 of
        // 01.
        QTest::newRow("issue number skipped from column 9") << issue << 9 << 7 << range(1, 7);
        // Column 10 holds the 1 of 01. Its 0 lies before the start, so the 1 is skipped as a lone
        // digit and six numbers come back although seven were wanted.
        QTest::newRow("from column 10 the first number is a lone digit")
            << issue << 10 << 7 << range(2, 7);
        QTest::newRow("commas, tabs, plus signs and Chinese separators")
            << QStringLiteral("01,02\t03+04、05，06蓝07") << 1 << 7 << range(1, 7);
        QTest::newRow("eight numbers give the first seven") << QStringLiteral("01 02 03 04 05 06 07 08") << 1 << 7
                                                            << range(1, 7);
        QTest::newRow("one-digit numbers give nothing") << QStringLiteral("1 2 3 4 5 6 7 8 9") << 1 << 7 << QList<int>{};
        QTest::newRow("a lone digit among them is skipped")
            << QStringLiteral("01 2 03 04 05 06 07 08") << 1 << 7 << QList<int>{1, 3, 4, 5, 6, 7, 8};
        // A run of digits counts by its end: 123 gives 23, not 12.
        QTest::newRow("three digits give the last two") << QStringLiteral("123 04") << 1 << 2 << QList<int>{23, 4};
        QTest::newRow("00 is a number") << QStringLiteral("00 00 00 00 00 00 00") << 1 << 7 << QList<int>(7, 0);
        // Values such as 45 and 99 pass here. The limits on reds and blues are applied by scan,
        // not by scanLine.
        QTest::newRow("order and repeats as written")
            << QStringLiteral("33 07 07 01 45 02 99") << 1 << 7 << QList<int>{33, 7, 7, 1, 45, 2, 99};
        QTest::newRow("a Chinese prefix read from column 1")
            << QStringLiteral("第一注：01 02 03 04 05 06 07") << 1 << 7 << range(1, 7);
        // Four characters stand before 01, so column 6 is the 1 of 01 and the result starts with
        // 02. Counting UTF-8 bytes would put column 6 inside the prefix and find 01 as well.
        QTest::newRow("a Chinese character is one column")
            << QStringLiteral("第一注：01 02 03 04 05 06 07") << 6 << 7 << range(2, 7);
        // The character takes two UTF-16 units but one column, which makes column 4 the 1 of 01.
        // Counted in units, column 4 would be the 0, and 01 would be found too.
        QTest::newRow("a character outside the basic plane is one column")
            << (QString::fromUcs4(U"\U00020000") + QStringLiteral("x01 02 03 04 05 06 07")) << 4 << 7 << range(2, 7);
        // The line has 20 characters, so column 15 leaves six, fewer than the seven numbers
        // wanted. The result is empty even though 06 and 07 can still be seen there.
        QTest::newRow("fewer characters from the column than numbers wanted")
            << plain << 15 << 7 << QList<int>{};
        QTest::newRow("a column past the line") << plain << 40 << 7 << QList<int>{};
        // Full-width digits are digits to Unicode but not here. If they counted, the list would
        // start with 1, 1.
        QTest::newRow("full-width digits separate") << QStringLiteral("０１ 01 02 03 04 05 06 07") << 1 << 7
                                                    << range(1, 7);
    }
    void scanLine()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, wanted);
        QFETCH(QList<int>, numbers);
        QCOMPARE(TicketListScanner::scanLine(line, column, wanted), numbers);
    }

    // Each expected row starts with its idx, which counts the tickets kept and not the lines read.
    void scan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("redOnly");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<Row>>("rows");
        QTest::newRow("LF only, skipped lines take no idx")
            << QStringLiteral("01 02 03 04 05 06 07\nno ticket\n08 09 10 11 12 13 14\n1 2 3\n") << false << 1
            << QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 8, 9, 10, 11, 12, 13, 14}};
        // The last line has no line end and still gives a ticket.
        QTest::newRow("CR LF and a lone CR end lines")
            << QStringLiteral("01 02 03 04 05 06 07\r\n11 12 13 14 15 16 01\r21 22 23 24 25 26 02") << false << 1
            << QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 11, 12, 13, 14, 15, 16, 1}, {3, 21, 22, 23, 24, 25, 26, 2}};
        QTest::newRow("six numbers make no full ticket")
            << QStringLiteral("01 02 03 04 05 06\n01 02 03 04 05 06 16") << false << 1
            << QList<Row>{{1, 1, 2, 3, 4, 5, 6, 16}};
        // The seventh number is never asked for in red-only mode, and lines of exactly six are
        // complete.
        QTest::newRow("six numbers make a red-only ticket")
            << QStringLiteral("01 02 03 04 05 06\n07 08 09 10 11 12 45") << true << 1
            << QList<Row>{{1, 1, 2, 3, 4, 5, 6}, {2, 7, 8, 9, 10, 11, 12}};
        // Column 3 is the first character after a one-digit serial number and its blank.
        QTest::newRow("serial numbers skipped by the start column")
            << QStringLiteral("1 01 02 03 04 05 06 07\n2 33 32 31 30 29 28 18") << false << 3
            << QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 33, 32, 31, 30, 29, 28, 18}};
        // 38 is the highest red and 18 the highest blue that pass; 0 passes as well.
        QTest::newRow("the largest pools fit") << QStringLiteral("38 37 36 35 34 00 18") << false << 1
                                               << QList<Row>{{1, 38, 37, 36, 35, 34, 0, 18}};
        QTest::newRow("no ticket line") << QStringLiteral("历史\n1 2 3 4 5 6 7\n") << false << 1 << QList<Row>{};
        QTest::newRow("empty text") << QString() << true << 1 << QList<Row>{};
    }
    void scan()
    {
        QFETCH(QString, text);
        QFETCH(bool, redOnly);
        QFETCH(int, column);
        QFETCH(QList<Row>, rows);
        const CombinationGeneration list = TicketListScanner::scan(
            text, column, redOnly ? CombinationBallSet::redOnly() : CombinationBallSet::fullTicket());
        // Ends the test on a refusal, with the message in the log, before the table pointer is
        // dereferenced below.
        QVERIFY2(list.ok(), qPrintable(list.refusal));
        QCOMPARE(rowsOf(*list.table), rows);
        QCOMPARE(list.table->survivorCount(), qint64(rows.size()));
        QCOMPARE(list.table->idxRule(), CombinationTable::IdxRule::Running);
    }

    // The reds are tried just above the limit and far above it, and in the first and the last
    // place, because a check of one position would miss the others.
    void numbersTooLargeRefuseTheWholeFile_data()
    {
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<bool>("redOnly");
        QTest::newRow("a red of 39") << QStringLiteral("01 02 03 04 05 39 07") << false;
        QTest::newRow("a red of 99 first") << QStringLiteral("99 02 03 04 05 06 07") << false;
        QTest::newRow("a blue of 19") << QStringLiteral("01 02 03 04 05 06 19") << false;
        QTest::newRow("a red-only red of 45") << QStringLiteral("01 02 03 04 45 06") << true;
    }
    void numbersTooLargeRefuseTheWholeFile()
    {
        QFETCH(QString, badLine);
        QFETCH(bool, redOnly);
        // The bad line is the third: a ticket and an empty line come before it and another ticket
        // after it. The expected number 3 shows that empty lines count, and the count of 0 that
        // the good tickets are not kept.
        const QString text = QStringLiteral("01 02 03 04 05 06 07\n\n") + badLine + QStringLiteral("\n08 09 10 11 12 13 14");
        const CombinationGeneration list = TicketListScanner::scan(
            text, 1, redOnly ? CombinationBallSet::redOnly() : CombinationBallSet::fullTicket());
        QVERIFY(!list.ok());
        QCOMPARE(list.count(), qint64(0));
        QCOMPARE(list.refusal, TicketListScanner::outOfRangeMessage(3, badLine));
        QVERIFY(list.refusal.contains(QStringLiteral("第3行")));
        QVERIFY(list.refusal.contains(badLine));
    }

    // Goes with the blue of 19 refused above: the limits apply to the numbers taken, not to the
    // rest of the line.
    void aBlueAboveEighteenIsNoRedOnlyConcern()
    {
        // The red-only import reads six numbers: what follows is not read.
        const CombinationGeneration list =
            TicketListScanner::scan(QStringLiteral("01 02 03 04 05 06 99"), 1, CombinationBallSet::redOnly());
        QVERIFY(list.ok());
        QCOMPARE(rowsOf(*list.table), (QList<Row>{{1, 1, 2, 3, 4, 5, 6}}));
    }

    // 40000 lies above 32767, the largest signed 16-bit value, so an idx or a row number held in
    // such a type would wrap.
    void moreThanSixteenBitsOfTickets()
    {
        QString text;
        // The first number is padded to two digits, since a lone digit would be skipped and leave
        // the line one number short.
        for (int i = 0; i < 40000; ++i)
            text += QStringLiteral("%1 02 03 04 05 06 07\n").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
        const CombinationGeneration list = TicketListScanner::scan(text, 1, CombinationBallSet::fullTicket());
        QVERIFY(list.ok());
        QCOMPARE(list.count(), qint64(40000));
        QCOMPARE(list.table->idx(39999), 40000);
        // 39999 % 30 is 9, so the last ticket starts with 10.
        QCOMPARE(list.table->fig(39999, 1), 1 + 39999 % 30);
    }

    // The limit itself is still allowed: four tickets fit a limit of 4 and are refused whole at 3,
    // not cut down to three.
    void moreTicketsThanTheLargestTableAreRefused()
    {
        const QString text = QStringLiteral("01 02 03 04 05 06 07\n").repeated(4);
        QVERIFY(TicketListScanner::scan(text, 1, CombinationBallSet::fullTicket(), 4).ok());
        const CombinationGeneration list = TicketListScanner::scan(text, 1, CombinationBallSet::fullTicket(), 3);
        QVERIFY(!list.ok());
        QCOMPARE(list.refusal, TicketListScanner::tooManyMessage(3));
        QVERIFY(TicketListScanner::tooManyMessage().contains(QStringLiteral("49692258")));
    }

    void filesInUtf8AndGb18030()
    {
        TestHome home;
        const QString text = QStringLiteral("第1注 01 02 03 04 05 06 07\r\n第2注 08 09 10 11 12 13 14\r\n");
        const QString gbPath = home.file(QStringLiteral("gb.txt"));
        {
            QStringEncoder gb18030("GB18030");
            QVERIFY(gb18030.isValid());
            QFile file(gbPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = gb18030.encode(text);
            // Makes sure that the two files really differ in their bytes; otherwise the GB18030
            // case would prove nothing.
            QVERIFY(bytes != text.toUtf8());
            file.write(bytes);
        }
        const QString utf8Path = home.file(QStringLiteral("utf8.txt"));
        {
            QFile file(utf8Path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The three bytes in front are the UTF-8 byte-order mark.
            file.write("\xEF\xBB\xBF" + text.toUtf8());
        }
        // "第1注 " is four characters in either encoding.
        for (const QString &path : {gbPath, utf8Path}) {
            const CombinationGeneration list = TicketListScanner::read(path, 5, CombinationBallSet::fullTicket());
            QVERIFY2(list.ok(), qPrintable(list.refusal));
            QCOMPARE(rowsOf(*list.table), (QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 8, 9, 10, 11, 12, 13, 14}}));
        }
        // A file that cannot be opened is a refusal that names its path, unlike a file without
        // tickets.
        const CombinationGeneration missing =
            TicketListScanner::read(home.file(QStringLiteral("none.txt")), 1, CombinationBallSet::fullTicket());
        QVERIFY(!missing.ok());
        QCOMPARE(missing.refusal, TicketListScanner::unreadableMessage(home.file(QStringLiteral("none.txt"))));
    }

    void utf16WithAByteOrderMark_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("little-endian, as Notepad's \"Unicode\"") << int(QStringConverter::Utf16LE);
        QTest::newRow("big-endian") << int(QStringConverter::Utf16BE);
    }
    void utf16WithAByteOrderMark()
    {
        QFETCH(int, encoding);
        TestHome home;
        const QString path = home.file(QStringLiteral("unicode.txt"));
        QStringEncoder encoder(QStringConverter::Encoding(encoding), QStringConverter::Flag::WriteBom);
        // The second line has six numbers and then a character stored as a surrogate pair. The
        // pair must not be taken for a seventh number, so the line is skipped.
        writeFile(path, encoder.encode(QStringLiteral("第1注 01 02 03 04 05 06 07\r\n第2注 08 09 10 11 12 13 ")
                                       + QString::fromUcs4(U"\U00020000") + QStringLiteral("\r\n")));
        const CombinationGeneration list = TicketListScanner::read(path, 5, CombinationBallSet::fullTicket());
        QVERIFY2(list.ok(), qPrintable(list.refusal));
        QCOMPARE(rowsOf(*list.table), (QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}}));
    }

    void filesWithoutATicket_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("column");
        QByteArray binary;
        for (int i = 0; i < 3 * (1 << 20); ++i)
            binary += char((i * 7919 + i / 256) & 0xFF);
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("binary, megabytes without a line end") << binary << 1;
        // 22 characters of two bytes make the 44. Without a mark the zero byte in each character
        // keeps the digits apart, so no pair is found. fromRawData does not copy, which is fine
        // for a literal that lives as long as the program.
        QTest::newRow("UTF-16 without a byte-order mark")
            << QByteArray::fromRawData(reinterpret_cast<const char *>(u"01 02 03 04 05 06 07\r\n"), 44) << 1;
        // The lines are 20 characters long, so column 22 lies past their ends.
        QTest::newRow("a start column past every line") << QByteArray("01 02 03 04 05 06 07\n08 09 10 11 12 13 14\n")
                                                        << 22;
    }
    void filesWithoutATicket()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, column);
        TestHome home;
        const QString path = home.file(QStringLiteral("list.txt"));
        writeFile(path, bytes);
        const CombinationGeneration list = TicketListScanner::read(path, column, CombinationBallSet::fullTicket());
        QVERIFY2(list.ok(), qPrintable(list.refusal));
        QCOMPARE(list.count(), qint64(0));
    }

    // The message must stay short enough to show, however long the line it quotes.
    void aMegabyteLineIsCutInTheMessage()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("long.txt"));
        const QByteArray badLine = "01 02 03 04 05 06 19 " + QByteArray(1 << 20, 'x');
        writeFile(path, "01 02 03 04 05 06 07\r\n" + badLine + "\r\n");
        const CombinationGeneration list = TicketListScanner::read(path, 1, CombinationBallSet::fullTicket());
        QVERIFY(!list.ok());
        // The expected text is built from the whole line, so the message function has to cut it to
        // the same length as the reader does.
        QCOMPARE(list.refusal, TicketListScanner::outOfRangeMessage(2, QString::fromLatin1(badLine)));
        QVERIFY(list.refusal.contains(QStringLiteral("第2行")));
        QVERIFY(list.refusal.contains(QString::fromLatin1(badLine.left(TicketListScanner::ShownLineLength))));
        QVERIFY(list.refusal.size() < 250);
    }

    void aFileLargerThanTheLargestListIsRefusedUnread()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("huge.txt"));
        // A sparse file: as large as it says, without taking the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that must be refused.
        QVERIFY(file.resize(TicketListScanner::MaxFileBytes + 1));
        file.close();
        TicketListScanner::ReadControl control;
        const CombinationGeneration list =
            TicketListScanner::read(path, 1, CombinationBallSet::fullTicket(), &control);
        QVERIFY(!list.ok());
        QCOMPARE(list.refusal, TicketListScanner::tooLargeMessage(path, TicketListScanner::MaxFileBytes + 1));
        // Still 0, so the size alone decided, before a block was read.
        QCOMPARE(control.bytesRead.load(), qint64(0));
    }

    void aReadReportsItsProgressAndStopsWhenAsked()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("list.txt"));
        const QByteArray lines = QByteArray("01 02 03 04 05 06 07\n").repeated(150000);
        writeFile(path, lines);
        TicketListScanner::ReadControl control;
        const CombinationGeneration list = TicketListScanner::read(path, 1, CombinationBallSet::fullTicket(), &control);
        QCOMPARE(list.count(), qint64(150000));
        // 150000 lines of 21 bytes make 3150000, and the counter ends exactly at the file size.
        QCOMPARE(control.bytesRead.load(), qint64(lines.size()));

        TicketListScanner::ReadControl cancelled;
        // Set before the read starts, so the request has to be noticed ahead of the first block.
        cancelled.cancelRequested = true;
        const CombinationGeneration none = TicketListScanner::read(path, 1, CombinationBallSet::fullTicket(), &cancelled);
        // A cancelled read is no refusal. It looks the same as a file without tickets, so a caller
        // has to check its own cancel flag to tell them apart.
        QVERIFY(none.ok());
        QCOMPARE(none.count(), qint64(0));
        QCOMPARE(cancelled.bytesRead.load(), qint64(0));
    }

    void gb18030FoundPastTheFirstBlock()
    {
        // The text reads as UTF-8 for megabytes before a GB18030 character
        // shows it is not: it is read again, whole, as GB18030.
        TestHome home;
        const QString path = home.file(QStringLiteral("gb.txt"));
        QStringEncoder gb18030("GB18030");
        // 100000 lines of 15 bytes put the first GB18030 character about 1.5 million bytes into
        // the file.
        const QByteArray filler = QByteArray("no ticket here\n").repeated(100000);
        writeFile(path, "01 02 03 04 05 06 07\n" + filler + gb18030.encode(QStringLiteral("第2注 08 09 10 11 12 13 14\n")));
        const CombinationGeneration list = TicketListScanner::read(path, 1, CombinationBallSet::fullTicket());
        QVERIFY2(list.ok(), qPrintable(list.refusal));
        // The ticket on the first line was already met in the UTF-8 attempt. It must appear once
        // and the idx must run 1, 2, so nothing of that attempt may remain.
        QCOMPARE(rowsOf(*list.table), (QList<Row>{{1, 1, 2, 3, 4, 5, 6, 7}, {2, 8, 9, 10, 11, 12, 13, 14}}));
    }

    void startColumn_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("column");   // 0: refused
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("9 with blanks") << " 9 " << 9;
        QTest::newRow("a whole number written with a point") << "2.0" << 2;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("a fraction") << "1.5" << 0;
        QTest::newRow("words") << "第一" << 0;
        // The answer does not fit an int and is held at the largest one instead of wrapping. Such
        // a column then simply finds no ticket.
        QTest::newRow("past any line") << "99999999999" << std::numeric_limits<int>::max();
    }
    void startColumn()
    {
        QFETCH(QString, answer);
        QFETCH(int, column);
        // Columns start at 1, so 0 is free to stand for an answer that was refused.
        QCOMPARE(TicketListImport::startColumn(answer).value_or(0), column);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output must be included after it.
QTEST_MAIN(TestTicketListScanner)
#include "TestTicketListScanner.moc"
