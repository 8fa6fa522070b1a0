/*
 * Exercises printing from the outside: the tests print combinations or wheel tickets into a
 * profile folder, then compare the file's bytes, the URL handed to the desktop launcher and the
 * preview windows left open. Before each test a fresh TestHome, a recording launcher and a pinned
 * clock are set up, so the time line can be compared literally. Expected texts rest on two rules:
 * the issue printed is the newest one plus one, and each line in the file ends with CR LF. The
 * later tests cover refused writes, links that lead outside, and an editor that does not start.
 */
#include "app/PrintFiles.h"
#include "app/PrintPreviewWindow.h"
#include "data/DisplayFormats.h"
#include "data/ProgramFolder.h"
#include "platform/DesktopServices.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Opens without the Text flag so that CR LF pairs survive for the comparison. A file that cannot
// be opened gives the same empty array as an empty one, so a test about absence has to use
// QFile::exists.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Texts as the wheel listings build them: seven two-digit numbers, each after a blank.
QStringList wheelTickets(int count)
{
    // The null entry at index 0 makes the index equal the ticket number: tickets.at(1) is ticket
    // 1, and a list for 12 tickets holds 13 entries.
    QStringList texts{QString()};
    for (int k = 1; k <= count; ++k) {
        QString ticket;
        // Steps of 4 wrapped into 1 to 33 make each ticket predictable. Ticket 7 becomes 08 12 16
        // 20 24 28 32; ticket 12 wraps at its last number and ends in 33 04, so the numbers need
        // not ascend.
        for (int n = 0; n < 7; ++n)
            ticket += QLatin1Char(' ') + QString::number((k + n * 4) % 33 + 1).rightJustified(2, QLatin1Char('0'));
        texts << ticket;
    }
    return texts;
}

// Hidden previews are left out, so an empty result means that nothing is on screen, not that no
// window object exists.
QList<PrintPreviewWindow *> openPreviews()
{
    QList<PrintPreviewWindow *> previews;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<PrintPreviewWindow *>(widget); preview && preview->isVisible())
            previews << preview;
    return previews;
}
} // namespace

class TestPrintFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    // URLs in the order the launcher received them; a failed launch is recorded too.
    QList<QUrl> m_launched;
    // What the launcher reports back. It is read at the moment of the launch, so a test may change
    // it after init has run.
    bool m_editorStarts = true;

    // Creates the profile folder as well, because printing into a missing folder is a failure case
    // of its own. newestIssue is the last known issue: 2026145 here leads to 2026146 in the file.
    PrintTarget profileTarget(qint64 newestIssue)
    {
        const QString folder = m_home->file(QStringLiteral("张三"));
        QDir().mkpath(folder);
        return PrintTarget{folder, newestIssue};
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_launched.clear();
        m_editorStarts = true;
        DesktopServices::setLauncher([this](const QUrl &url) {
            m_launched << url;
            return m_editorStarts;
        });
        // Month, day and hour of this moment have one digit, which shows that they are printed
        // unpadded while minutes keep two: 2026/12/7 9:05:30.
        DisplayFormats::pinNow(QDateTime(QDate(2026, 12, 7), QTime(9, 5, 30)));
    }
    void cleanup()
    {
        // The preview test leaves its window open; without this the next test that expects no
        // previews would find it. openPreviews returns a list of its own, so deleting while
        // looping over it does not disturb the loop.
        for (PrintPreviewWindow *preview : openPreviews())
            delete preview;
        // The launcher captured this object, so it is taken out before the fixture goes away.
        DesktopServices::setLauncher({});
        DisplayFormats::pinNow(QDateTime());
        m_home.reset();
    }

    void combinationPrint_data()
    {
        QTest::addColumn<bool>("withBlue");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("full tickets") << true
            << QByteArray("购买期数:2026146\r\n"
                          "03 11 17 22 28 31 09\r\n"
                          "01 02 05 06 07 33 16\r\n"
                          "打印时间:2026/12/7 9:05:30\r\n");
        // The same rows as above with the seventh number dropped: 09 and 16 are gone, the six
        // others are unchanged.
        QTest::newRow("red-only tickets") << false
            << QByteArray("购买期数:2026146\r\n"
                          "03 11 17 22 28 31\r\n"
                          "01 02 05 06 07 33\r\n"
                          "打印时间:2026/12/7 9:05:30\r\n");
    }
    void combinationPrint()
    {
        QFETCH(bool, withBlue);
        QFETCH(QByteArray, expected);
        const PrintTarget target = profileTarget(2026145);
        const CombinationRowList rows({{3, 11, 17, 22, 28, 31, 9}, {1, 2, 5, 6, 7, 33, 16}});

        // The per-line setting does not apply to combinations: one a line.
        const auto outcome = printCombinationRows(5, withBlue, rows, target);

        QCOMPARE(outcome, PrintFiles::Outcome::OpenedInEditor);
        QCOMPARE(readBytes(target.printFilePath()), expected);
        // Comparing the whole list also proves that the file was launched exactly once.
        QCOMPARE(m_launched, QList<QUrl>{QUrl::fromLocalFile(target.printFilePath())});
        QVERIFY(openPreviews().isEmpty());
    }

    void emptyHistoryAndEmptyTable()
    {
        // With no history the newest issue is 0, so the file names issue 1. An empty table leaves
        // the first and last line directly next to each other, with no blank line between.
        const PrintTarget target = profileTarget(0);
        printCombinationRows(1, true, CombinationRowList(), target);
        QCOMPARE(readBytes(target.printFilePath()),
                 QByteArray("购买期数:1\r\n打印时间:2026/12/7 9:05:30\r\n"));
    }

    void newPrintReplacesTheWholeFile()
    {
        // The long listing goes first on purpose: if the second print did not truncate the file,
        // the tail of the hundred tickets would still follow the short text.
        const PrintTarget target = profileTarget(2026001);
        printWheelTicketList(1, 100, wheelTickets(100), target);
        printCombinationRows(1, false, CombinationRowList({{1, 2, 3, 4, 5, 6, 7}}), target);
        QCOMPARE(readBytes(target.printFilePath()),
                 QByteArray("购买期数:2026002\r\n01 02 03 04 05 06\r\n打印时间:2026/12/7 9:05:30\r\n"));
    }

    void ticketList_data()
    {
        // The line count is the ticket count divided by perLine, rounded up: 12 by 5 gives 3
        // lines, the last starting at 11 with 2 items. The number in brackets is padded to the
        // digits of the count, hence <1> for 7 tickets, <01> for 12 and <001> for 100.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("firstItem");
        QTest::addColumn<QString>("lastLineStart");
        QTest::addColumn<int>("itemsOnLastLine");
        QTest::newRow("7 one a line") << 7 << 1 << 7 << "<1>" << "<7>" << 1;
        QTest::newRow("7 five a line") << 7 << 5 << 2 << "<1>" << "<6>" << 2;
        QTest::newRow("12 one a line") << 12 << 1 << 12 << "<01>" << "<12>" << 1;
        QTest::newRow("12 five a line") << 12 << 5 << 3 << "<01>" << "<11>" << 2;
        QTest::newRow("45 one a line") << 45 << 1 << 45 << "<01>" << "<45>" << 1;
        QTest::newRow("45 five a line") << 45 << 5 << 9 << "<01>" << "<41>" << 5;
        QTest::newRow("100 one a line") << 100 << 1 << 100 << "<001>" << "<100>" << 1;
        QTest::newRow("100 five a line") << 100 << 5 << 20 << "<001>" << "<096>" << 5;
        QTest::newRow("zero a line is one a line") << 12 << 0 << 12 << "<01>" << "<12>" << 1;
        QTest::newRow("negative a line is one a line") << 12 << -3 << 12 << "<01>" << "<12>" << 1;
        // No tickets must give an empty list, not a list with one empty line.
        QTest::newRow("no tickets") << 0 << 5 << 0 << "" << "" << 0;
    }
    void ticketList()
    {
        QFETCH(int, count);
        QFETCH(int, perLine);
        QFETCH(int, lineCount);
        QFETCH(QString, firstItem);
        QFETCH(QString, lastLineStart);
        QFETCH(int, itemsOnLastLine);
        const QStringList tickets = wheelTickets(count);

        const QStringList lines = PrintFiles::ticketLines(tickets, count, qint16(perLine));

        QCOMPARE(lines.size(), lineCount);
        // first() and last() below need a line to look at, so the empty case ends here.
        if (lineCount == 0)
            return;
        // An item is the bracketed number, the ticket with its own leading blank, and two blanks:
        // "<1> 02 06 10 14 18 22 26  ".
        QVERIFY(lines.first().startsWith(firstItem + tickets.at(1) + QStringLiteral("  ")));
        QVERIFY(lines.last().startsWith(lastLineStart));
        QVERIFY(lines.last().endsWith(tickets.at(count) + QStringLiteral("  ")));
        // Tickets hold just digits and blanks, so counting the opening brackets counts the items.
        QCOMPARE(lines.last().count(QLatin1Char('<')), itemsOnLastLine);
        for (const QString &line : lines)
            QVERIFY(line.endsWith(QStringLiteral("  ")));
    }

    void ticketListFileWhole()
    {
        const PrintTarget target = profileTarget(2026145);
        const QStringList tickets = wheelTickets(12);

        const auto outcome = printWheelTicketList(5, 12, tickets, target);

        QCOMPARE(outcome, PrintFiles::Outcome::OpenedInEditor);
        // Builds the expected lines apart from ticketLines, so a mistake there is not repeated
        // here. Width 2 fits the count of 12.
        auto items = [&](int from, int to) {
            QString line;
            for (int i = from; i <= to; ++i)
                line += QStringLiteral("<%1>").arg(i, 2, 10, QLatin1Char('0')) + tickets.at(i) + QStringLiteral("  ");
            return line;
        };
        const QString expected = QStringLiteral("购买期数:2026146\r\n") + items(1, 5) + QStringLiteral("\r\n")
            + items(6, 10) + QStringLiteral("\r\n") + items(11, 12) + QStringLiteral("\r\n")
            + QStringLiteral("打印时间:2026/12/7 9:05:30\r\n");
        QCOMPARE(readBytes(target.printFilePath()), expected.toUtf8());
        // A literal check of ticket 7 that depends on neither the items helper nor wheelTickets.
        QVERIFY(readBytes(target.printFilePath()).contains("<07> 08 12 16 20 24 28 32  "));
    }

    void unwritableFileIsReported()
    {
        ScriptedDialogs dialogs;
        // Built without profileTarget, so the folder does not exist; printing has to report that
        // rather than create it.
        const QString missingFolder = m_home->file(QStringLiteral("不存在的用户"));
        const PrintTarget target{missingFolder, 2026145};

        const auto outcome = printWheelTicketList(5, 12, wheelTickets(12), target);

        QCOMPARE(outcome, PrintFiles::Outcome::NotWritten);
        QCOMPARE(dialogs.lastMessage(), QStringLiteral("无法写入打印文件：") + target.printFilePath());
        QVERIFY(m_launched.isEmpty());
        QVERIFY(openPreviews().isEmpty());
        QVERIFY(!QFile::exists(target.printFilePath()));
    }

    void linksOutOfTheProgramFolderAreNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("folderIsLink");
        QTest::newRow("Print.txt a link to an outside file") << false;
        QTest::newRow("the profile folder a link to an outside folder") << true;
    }
    void linksOutOfTheProgramFolderAreNotWrittenThrough()
    {
        QFETCH(bool, folderIsLink);
        ScriptedDialogs dialogs;
        QTemporaryDir outside;
        // The outside file bears the print file's own name, so when the folder is the link, the
        // target path leads straight to it.
        const QString outsideFile = outside.filePath(PrintFiles::fileName());
        {
            // The inner block closes the file, so its content is on disk before printing starts.
            QFile file(outsideFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        PrintTarget target{m_home->file(QStringLiteral("张三")), 2026145};
        if (folderIsLink) {
            QVERIFY(QFile::link(outside.path(), target.profileFolder));
        } else {
            QVERIFY(QDir().mkpath(target.profileFolder));
            QVERIFY(QFile::link(outsideFile, target.printFilePath()));
        }

        const auto outcome = printWheelTicketList(5, 12, wheelTickets(12), target);

        QCOMPARE(outcome, PrintFiles::Outcome::NotWritten);
        QCOMPARE(dialogs.lastMessage(), QStringLiteral("无法写入打印文件：") + target.printFilePath()
                                            + QLatin1Char('\n') + ProgramFolder::notAPlainFileMessage());
        QCOMPARE(readBytes(outsideFile), QByteArray("kept"));
        // Listing hidden files too shows that no temporary file was left in the outside folder.
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PrintFiles::fileName()});
        QVERIFY(m_launched.isEmpty());
    }

    void editorFailingShowsThePreview()
    {
        m_editorStarts = false;
        const PrintTarget target = profileTarget(2026145);

        const auto outcome = printCombinationRows(5, true, CombinationRowList({{3, 11, 17, 22, 28, 31, 9}}),
                                                       target);

        QCOMPARE(outcome, PrintFiles::Outcome::ShownInPreview);
        // The launch is tried once before the preview takes over.
        QCOMPARE(m_launched.size(), 1);
        const QList<PrintPreviewWindow *> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        auto *viewer = previews.first()->findChild<QPlainTextEdit *>(QStringLiteral("RichTextBox1"));
        QVERIFY(viewer);
        // The viewer holds plain line feeds and no break at the end, unlike the file with its CR
        // LF after the last line.
        QCOMPARE(viewer->toPlainText(),
                 QStringLiteral("购买期数:2026146\n03 11 17 22 28 31 09\n打印时间:2026/12/7 9:05:30"));
        // The window frees itself when closed, so nobody else needs to own it.
        QVERIFY(previews.first()->testAttribute(Qt::WA_DeleteOnClose));
    }
};

// The previews are widgets and need the full QApplication that this macro creates.
QTEST_MAIN(TestPrintFiles)
#include "TestPrintFiles.moc"
