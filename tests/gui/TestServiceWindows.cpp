/*
 * Drives the guide, print preview, about, splash and progress windows the way a user would,
 * finding child widgets by object name and comparing what they show. Guide and settings files are
 * written to disk first and the window is opened afterwards, so the windows go through their real
 * file reading. Answers to menus and modal dialogs are prepared before the click that opens them,
 * because that click does not return until the dialog has closed. Every test function and every
 * data row gets a fresh TestHome, and the URL launcher is cleared again after each of them.
 */
#include "app/Dialog.h"
#include "app/GuideFiles.h"
#include "app/PrintFiles.h"
#include "app/AboutWindow.h"
#include "app/PrintPreviewWindow.h"
#include "app/FortuneInstructionsWindow.h"
#include "app/UserGuideWindow.h"
#include "data/DisplayFormats.h"
#include "data/SettingsStore.h"
#include "platform/DesktopServices.h"
#include "platform/ScriptedDialogs.h"
#include "support/Screenshots.h"
#include "support/ModalWindows.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTest>

namespace {
// QVERIFY returns from this helper alone: after a failed open the test is marked failed, but the
// caller still runs on. The local QFile closes on return, so the bytes are on disk before a window
// or reader opens the path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Tips are numbered from 1 to match the position shown in the window, so tip n reads 第n条提示. The
// last line ends in CR LF too, and that must not count as a further, empty tip.
QByteArray numberedTips(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QStringLiteral("第%1条提示").arg(i).toUtf8() + "\r\n";
    return bytes;
}

QByteArray gb18030(const QString &text)
{
    // encode() returns a lazy object that does its work when converted to QByteArray, so the
    // result is stored in a named QByteArray while the encoder is still alive.
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(text);
    return bytes;
}

// A missing label yields text such as "<no Label3>", so the comparison in the test fails with the
// label's name instead of dereferencing null.
QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Press and release are delivered before this returns, so slots connected to the button have
// already run when the next check reads a label. A button that opens a modal dialog keeps this
// call waiting until the dialog ends.
void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Pictures of the windows for a person to look at, when a folder is named.
void saveShot(QWidget *window, const QString &name)
{
    if (!Screenshots::folder().isEmpty())
        Screenshots::save(*window, name + QStringLiteral(".png"));
}

// Place 0 stays empty and the tickets sit at 1 to count. Ticket 1 reads " 06 10 14 18 22 26 30":
// (1*5 + 0*4) % 33 + 1 = 6, then steps of 4. The seven steps span 24, less than 33, so no number
// repeats within a ticket and all lie in 1 to 33.
QStringList wheelTickets(int count)
{
    QStringList texts{QString()};
    for (int k = 1; k <= count; ++k) {
        QString ticket;
        for (int n = 0; n < 7; ++n)
            ticket += QLatin1Char(' ') + QString::number((k * 5 + n * 4) % 33 + 1).rightJustified(2, QLatin1Char('0'));
        texts << ticket;
    }
    return texts;
}
} // namespace

class TestServiceWindows : public QObject
{
    Q_OBJECT

private:
    // Created in init() and dropped in cleanup(), so files written by one test are reached through
    // that test's own object.
    std::unique_ptr<TestHome> m_home;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
    }
    void cleanup()
    {
        // serviceSiteLink installs a launcher that captures a local list by reference. cleanup()
        // runs after a failed check as well, so the dangling reference is gone before another test
        // can open a link.
        DesktopServices::setLauncher({});
        m_home.reset();
    }

    // ---- the guide text ----

    void guideTextLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb") << QStringList{"a", "b"};
        // Only the line end that closes the file adds no line; an empty line between two others
        // keeps its place, which emptyLineIsATip relies on in the window.
        QTest::newRow("empty lines count") << QByteArray("a\r\n\r\nc\r\n") << QStringList{"a", "", "c"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF提示\r\n") << QStringList{"提示"};
        // readLines gets a path and no encoding, so it has to tell these bytes from UTF-8 by their
        // content.
        QTest::newRow("GB18030") << gb18030(QStringLiteral("新手上路\r\n第二条\r\n"))
                                 << QStringList{"新手上路", "第二条"};
        // An empty file is a successful read with no lines, which is a different result from a
        // file that could not be read.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void guideTextLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = m_home->file(QStringLiteral("guide.txt"));
        writeBytes(path, bytes);
        // A failed read becomes the one-line list "<unread>", so it cannot pass for the empty list
        // that the "empty file" row expects.
        QCOMPARE(GuideFiles::readLines(path).value_or(QStringList{QStringLiteral("<unread>")}), lines);
    }

    // Runs in three stages: the shipped text is copied and its wording checked, the copy is
    // stepped through in a real window, and then the copy is replaced by the user's own line. The
    // second ensureInProgramFolder() must report success and still leave that line alone.
    void shippedGuideIsCopiedOnceAndKept()
    {
        QVERIFY(GuideFiles::ensureInProgramFolder());
        const auto shipped = GuideFiles::readLines(GuideFiles::tipFilePath());
        QVERIFY(shipped);
        QVERIFY(shipped->size() >= 20);
        QVERIFY(!shipped->first().isEmpty());
        // The guide tells how the newest draw is really typed: no issue, no
        // Enter, and the command the entry messages name.
        const QString guide = shipped->join(QLatin1Char('\n'));
        QVERIFY(guide.contains(QStringLiteral("不用按回车")));
        QVERIFY(guide.contains(QStringLiteral("期号自动取上一期加1")));
        QVERIFY(guide.contains(QStringLiteral("放弃输入")));
        QVERIFY(!guide.contains(QStringLiteral("按回车即可")));

        // Every shipped tip fits the tip label whole.
        {
            UserGuideWindow tips;
            tips.show();
            auto *tipText = tips.findChild<QLabel *>(QStringLiteral("lblTipText"));
            // The window opens on the first tip, so checking before clicking keeps i and the shown
            // tip in step. The click after the last tip wraps round to the first, which is why
            // cmdLastTip is pressed before the picture is taken.
            for (int i = 0; i < shipped->size(); ++i) {
                QCOMPARE(tipText->text(), shipped->at(i));
                // heightForWidth gives the height the wrapped text needs at the label's real
                // width. A tip that needs more than the label's height would be cut off on screen.
                QVERIFY2(tipText->heightForWidth(tipText->width()) <= tipText->height(), qPrintable(tipText->text()));
                click(&tips, "cmdNextTip");
            }
            click(&tips, "cmdLastTip");
            saveShot(&tips, QStringLiteral("frmTips-shipped"));
        }

        writeBytes(GuideFiles::tipFilePath(), "自己写的提示\r\n");
        QVERIFY(GuideFiles::ensureInProgramFolder());
        QCOMPARE(*GuideFiles::readLines(GuideFiles::tipFilePath()), QStringList{"自己写的提示"});
    }

    // ---- UserGuideWindow ----

    void tipsStepAround()
    {
        // The tip file must be in place before the window reads it, as the window does not read it
        // a second time.
        writeBytes(GuideFiles::tipFilePath(), numberedTips(24));
        UserGuideWindow tips;
        tips.show();
        // The caption is the total followed by the position counted from 1, so "24-1" is the first
        // of 24 tips.
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("24-1"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("第1条提示"));

        click(&tips, "cmdLastTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("24-24"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("第24条提示"));

        // Stepping on from the last tip wraps to the first instead of stopping at 24.
        click(&tips, "cmdNextTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("24-1"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("第1条提示"));
        saveShot(&tips, QStringLiteral("frmTips"));
    }

    // Two ways of leaving the window are told apart: cmdOK hides it and keeps the position, while
    // close() puts the position back to the first tip. Two steps from tip 1 give "24-3" after the
    // hide.
    void hideKeepsTheTipCloseStartsOver()
    {
        writeBytes(GuideFiles::tipFilePath(), numberedTips(24));
        UserGuideWindow tips;
        tips.show();
        click(&tips, "cmdNextTip");
        click(&tips, "cmdNextTip");
        click(&tips, "cmdOK");
        QVERIFY(!tips.isVisible());
        tips.show();
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("24-3"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("第3条提示"));

        // The file is read once per run: a changed file shows from the next run.
        writeBytes(GuideFiles::tipFilePath(), numberedTips(2));
        tips.close();
        // currentTip() counts from 0 while the caption counts from 1, so 0 here matches "24-1"
        // below. The total of 24, not 2, shows that the rewritten file was not read again.
        QCOMPARE(tips.currentTip(), 0);
        tips.show();
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("24-1"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("第1条提示"));
    }

    void oneTip()
    {
        writeBytes(GuideFiles::tipFilePath(), "唯一的提示\r\n");
        UserGuideWindow tips;
        tips.show();
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("1-1"));
        // With a single tip both the next and the last button land on the same tip, so the caption
        // stays "1-1".
        click(&tips, "cmdNextTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("1-1"));
        click(&tips, "cmdLastTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("1-1"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("唯一的提示"));
    }

    void emptyLineIsATip()
    {
        writeBytes(GuideFiles::tipFilePath(), "一\r\n\r\n三\r\n");
        UserGuideWindow tips;
        tips.show();
        click(&tips, "cmdNextTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("3-2"));
        QCOMPARE(labelText(&tips, "lblTipText"), QString());
    }

    // No tip file is written here, so the window shows its help message in place of a tip. The
    // total is 0 and the position starts at 1; the next button keeps "0-1", whereas the last
    // button makes the position equal to the total, "0-0". The message stays through both clicks.
    void missingGuideFile()
    {
        UserGuideWindow tips;
        tips.show();
        const QString message = labelText(&tips, "lblTipText");
        QVERIFY(message.startsWith(QStringLiteral("文件 Newuser.TXT 没有被找到吗? \n\n创建文本文件名为 Newuser.TXT")));
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("0-1"));
        click(&tips, "cmdNextTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("0-1"));
        click(&tips, "cmdLastTip");
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("0-0"));
        QCOMPARE(labelText(&tips, "lblTipText"), message);
    }

    void gb18030GuideFile()
    {
        writeBytes(GuideFiles::tipFilePath(), gb18030(QStringLiteral("先读入历史号码\r\n再组号\r\n")));
        UserGuideWindow tips;
        tips.show();
        QCOMPARE(labelText(&tips, "Label3"), QStringLiteral("2-1"));
        QCOMPARE(labelText(&tips, "lblTipText"), QStringLiteral("先读入历史号码"));
    }

    void userGuideIsOneWindowTitledForTheMainWindow()
    {
        writeBytes(GuideFiles::tipFilePath(), numberedTips(3));
        // A QPointer turns null if the window is destroyed, so a window that deleted itself would
        // fail the checks rather than leave a dangling pointer.
        QPointer<UserGuideWindow> guide = UserGuideWindow::openUserGuide();
        QVERIFY(guide && guide->isVisible());
        QCOMPARE(guide->windowTitle(), QStringLiteral("使用说明"));
        click(guide, "cmdNextTip");
        click(guide, "cmdOK");
        // The second call must return the same object that cmdOK has just hidden, with its
        // position kept: one step from tip 1 of 3 gives "3-2".
        QCOMPARE(UserGuideWindow::openUserGuide(), guide.data());
        QCOMPARE(labelText(guide, "Label3"), QStringLiteral("3-2"));
        guide->close();
    }

    // ---- PrintPreviewWindow ----

    void previewCopiesTheWholeText()
    {
        ScriptedDialogs dialogs;
        const QString path = m_home->file(QStringLiteral("Print.txt"));
        QVERIFY(PrintFiles::write(path, [](const PrintFiles::LineSink &sink) {
            sink(QStringLiteral("购买期数:2026146"));
            sink(QStringLiteral("03 11 17 22 28 31 09"));
            sink(QStringLiteral("打印时间:2026/12/7 9:05:30"));
        }));
        PrintPreviewWindow preview(path);
        preview.show();
        auto *viewer = preview.findChild<QPlainTextEdit *>(QStringLiteral("RichTextBox1"));
        QVERIFY(viewer);
        // The viewer joins the three lines with plain line feeds and has no break after the last
        // one, so a closing line end in the file must not appear as an empty line.
        const QString whole = QStringLiteral("购买期数:2026146\n03 11 17 22 28 31 09\n打印时间:2026/12/7 9:05:30");
        QCOMPARE(viewer->toPlainText(), whole);
        QVERIFY(viewer->isReadOnly());

        // Anchor at 0 and position 4 select the first four characters, 购买期数. Printing takes just
        // this selection, while the copy command further down still copies the whole text.
        QTextCursor cursor = viewer->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        viewer->setTextCursor(cursor);
        QCOMPARE(preview.textToPrint(), QStringLiteral("购买期数"));

        // Old clipboard text is put in first so that the final comparison can pass only if the
        // copy really replaced it. The popup answer is queued before the click because the menu
        // opens during the click.
        QApplication::clipboard()->setText(QStringLiteral("旧内容"));
        dialogs.answerPopup(0);
        // A QPlainTextEdit receives its mouse events through its viewport, so the click is sent
        // there and not to the editor itself.
        QTest::mouseClick(viewer->viewport(), Qt::RightButton, {}, QPoint(20, 10));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().items, QStringList{QStringLiteral("复制(&C)")});
        QCOMPARE(QApplication::clipboard()->text(), whole);
    }

    void previewPrintsToPdf()
    {
        const QString path = m_home->file(QStringLiteral("Print.txt"));
        const QStringList tickets = wheelTickets(30);
        QVERIFY(PrintFiles::write(path, PrintFiles::ticketListFile(tickets, 30, 3, 2026146, DisplayFormats::now())));
        PrintPreviewWindow preview(path);
        preview.show();
        saveShot(&preview, QStringLiteral("frmPrint"));

        const QString pdf = m_home->file(QStringLiteral("print.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The printer is passed in already set up for a PDF file, so this path needs no print
        // dialog.
        preview.printTo(printer);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // size() leaves the read position at 0, so read(5) then gets the file's first bytes, where
        // a PDF carries its "%PDF-" signature.
        QVERIFY(printed.size() > 1000);
        QVERIFY(printed.read(5) == "%PDF-");
    }

    void fontDialogStartsFromTheLastChoice()
    {
        // The file does not exist on purpose: the window must open with an empty viewer, and the
        // font command must work without text.
        PrintPreviewWindow preview(m_home->file(QStringLiteral("missing.txt")));
        preview.show();
        auto *viewer = preview.findChild<QPlainTextEdit *>(QStringLiteral("RichTextBox1"));
        QVERIFY(viewer->toPlainText().isEmpty());
        QCOMPARE(viewer->font().pointSizeF(), 7.5);

        QFont chosen(QStringLiteral("Noto Sans CJK SC"), 12);
        chosen.setBold(true);
        QFont offered;
        // The handler is registered before the click since the font dialog blocks inside it. The
        // first pass accepts 12 point bold; the second records the font the dialog starts with and
        // rejects it, which must leave the viewer at 12 point.
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(dialog);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        click(&preview, "Command3");
        QCOMPARE(viewer->font().pointSize(), 12);
        QVERIFY(viewer->font().bold());

        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(dialog);
            offered = dialog->currentFont();
            dialog->reject();
        });
        click(&preview, "Command3");
        QCOMPARE(offered.pointSize(), 12);
        QVERIFY(offered.bold());
        QCOMPARE(viewer->font().pointSize(), 12);
    }

    // ---- AboutWindow ----

    void aboutBoxVersionAndSystemInformation()
    {
        ScriptedDialogs dialogs;
        AboutWindow about;
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
        // The expected text is put together from the build's version macros, so raising the
        // version needs no change here.
        QCOMPARE(labelText(&about, "lblVersion"), QStringLiteral("版本 ") + QString::number(ZORVEL_VERSION_MAJOR)
                     + QLatin1Char('.') + QString::number(ZORVEL_VERSION_MINOR) + QLatin1Char('.')
                     + QString::number(ZORVEL_VERSION_PATCH));
        saveShot(&about, QStringLiteral("frmAbout"));

        click(&about, "cmdSysInfo");
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().title, Dialogs::programTitle());
        QCOMPARE(dialogs.shown().first().buttons, Dialogs::Buttons(Dialogs::Ok));
        // The expected values are asked from QSysInfo at run time, which lets the check hold on
        // whatever machine runs the test.
        QVERIFY(dialogs.lastMessage().contains(QStringLiteral("处理器架构：") + QSysInfo::currentCpuArchitecture()));
        QVERIFY(dialogs.lastMessage().contains(QStringLiteral("内核：") + QSysInfo::kernelType()));
    }

    void serviceSiteLink_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("not set") << QString() << QStringLiteral("服务站点：未设置") << QList<QUrl>{};
        QTest::newRow("set") << QStringLiteral("www.example.cn") << QStringLiteral("服务站点：www.example.cn")
                             << QList<QUrl>{QUrl(QStringLiteral("http://www.example.cn"))};
    }
    void serviceSiteLink()
    {
        QFETCH(QString, setting);
        QFETCH(QString, caption);
        QFETCH(QList<QUrl>, opened);
        // The setting is written and synced before the window is built, so the window finds it
        // there. In the "not set" row the key is not written at all, and the click must then open
        // nothing.
        if (!setting.isEmpty()) {
            SettingsStore store = SettingsStore::profileList();
            store.setValue(QStringLiteral("Option"), QStringLiteral("Website"), setting);
            store.sync();
        }
        QList<QUrl> launched;
        DesktopServices::setLauncher([&](const QUrl &url) {
            launched << url;
            return true;
        });
        AboutWindow about;
        about.show();
        QCOMPARE(labelText(&about, "Label7"), caption);
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("Label7")), Qt::LeftButton);
        QCOMPARE(launched, opened);
    }

    // ---- FortuneInstructionsWindow ----

    void splashClosesOnKeyOrClickButNotOnTheLogo()
    {
        // The window destroys itself after closing, which the QPointer shows by turning null. The
        // waits keep the event loop running until that has happened, and a new window is needed
        // for each further way of closing.
        QPointer<FortuneInstructionsWindow> splash = FortuneInstructionsWindow::showInstructions();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(labelText(splash, "lblVersion"), AboutWindow::versionLine());
        auto *warning = splash->findChild<QLabel *>(QStringLiteral("lblWarning"));
        QVERIFY(warning->heightForWidth(warning->width()) <= warning->height());
        saveShot(splash, QStringLiteral("frmSplash1"));

        QTest::mouseClick(splash->findChild<QLabel *>(QStringLiteral("imgLogo")), Qt::LeftButton);
        QVERIFY(splash->isVisible());
        QTest::keyClick(splash, Qt::Key_A);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 60000);

        splash = FortuneInstructionsWindow::showInstructions();
        QTest::mouseClick(splash->findChild<QLabel *>(QStringLiteral("lblWarning")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 60000);

        splash = FortuneInstructionsWindow::showInstructions();
        QTest::mouseClick(splash->findChild<QWidget *>(QStringLiteral("Frame1")), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 60000);
    }

    // ---- progress window ----

    void progressBarDrawsTheTopOfThePicture()
    {
        Dialog progress;
        progress.show();
        QCOMPARE(progress.windowTitle(), QStringLiteral("组合排列进度栏"));
        QCOMPARE(progress.size(), QSize(794, 33));
        // 6400 rows are announced and 3200 advanced, which is half. 32 drawn units therefore stand
        // for half of a full 64, or one unit for every 100 rows.
        progress.start(64 * 100);
        for (int row = 0; row < 32 * 100; ++row)
            progress.advance();
        QCOMPARE(progress.steps().drawnUnits(), 32);
        saveShot(&progress, QStringLiteral("Dialog"));

        QWidget *picture = progress.findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(picture);
        const QImage image = picture->grab().toImage();
        const QColor blue(0, 0, 255);
        // The bar fills the top 10 parts of 43.5 of the picture's height, rounded down to whole
        // pixels. The probes stay a pixel or two away from its right and lower edges, so rounding
        // there does not decide the result.
        const int barBottom = int(picture->height() * 10 / 43.5);
        QCOMPARE(image.pixelColor(1, 1), blue);
        QCOMPARE(image.pixelColor(picture->width() / 2 - 2, barBottom - 1), blue);
        QVERIFY(image.pixelColor(picture->width() / 2 + 2, 1) != blue);
        QVERIFY(image.pixelColor(1, barBottom + 2) != blue);

        progress.finish();
        QVERIFY(!progress.isVisible());
    }

    void progressWindowClosesWithoutRows()
    {
        Dialog progress;
        progress.show();
        // A total of 0 rows is allowed: nothing is drawn, and finish() still has to close the
        // window.
        progress.start(0);
        progress.finish();
        QVERIFY(!progress.isVisible());
        QCOMPARE(progress.steps().segmentsDrawn(), qint64(0));
    }
};

// Creates the application object and runs the slots; the .moc include is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestServiceWindows)
#include "TestServiceWindows.moc"
