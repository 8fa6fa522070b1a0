// Qt's own dialogs and menus as the player meets them: in Chinese where the
// desktop has Qt's translations, and input boxes that show their proposal whole.

#include "app/QtTranslations.h"
#include "board/SavedSelections.h"
#include "data/DisplayFormats.h"
#include "platform/Dialogs.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

bool hasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

class TestStandardDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardTextsAreChinese()
    {
        if (!QtTranslations::install())
            QSKIP(qPrintable(QStringLiteral("Qt's Chinese translations (qt6-translations-l10n) are not installed in %1; "
                                            "Qt's dialogs keep their English texts")
                                 .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath))));
        // A standard button.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QVERIFY(hasChinese(buttons.button(QDialogButtonBox::Open)->text()));

        // A text box's context menu: undo, redo, cut, copy, paste.
        QLineEdit box;
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        int entries = 0;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++entries;
            QVERIFY2(hasChinese(action->text()), qPrintable(action->text()));
        }
        QVERIFY(entries >= 5);

        // The file dialog's own labels.
        QFileDialog files(nullptr, QStringLiteral("读入历史"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(hasChinese(lookIn->text()), qPrintable(lookIn->text()));

        // Loading them again changes nothing.
        QVERIFY(QtTranslations::install());
    }

    // The name proposed for a saved selection, with its date and time, shows
    // from its first character to its last.
    void inputShowsItsProposalWhole()
    {
        const QString proposal = SavedSelections::stampedName(QStringLiteral("选号保存于"), DisplayFormats::now());
        QtDialogs real;
        bool shown = false;
        int textWidth = 0;
        int start = -1;
        int end = -1;
        int startAgain = -1;
        whenModalShows([&](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>();
            QVERIFY(box);
            shown = true;
            textWidth = box->fontMetrics().horizontalAdvance(proposal);
            QCOMPARE(box->text(), proposal);
            // With the caret at its end the text does not scroll: it fits. (A
            // box works out its scrolling as it paints.)
            const auto caretAt = [box](int position) {
                box->setCursorPosition(position);
                box->repaint();
                return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            start = caretAt(0);
            end = caretAt(int(proposal.size()));
            startAgain = caretAt(0);
            static_cast<QDialog *>(dialog)->reject();
        });
        const std::optional<QString> answer =
            real.input(nullptr, QStringLiteral("请输入本次选号结果的名字："), QStringLiteral("选号结果保存"), proposal, false);
        QVERIFY(!answer);
        QVERIFY(shown);
        QCOMPARE(startAgain, start);
        QVERIFY2(end - start >= textWidth - 1,
                 qPrintable(QStringLiteral("%1 of %2 pixels in view").arg(end - start).arg(textWidth)));
    }
};

QTEST_MAIN(TestStandardDialogs)
#include "TestStandardDialogs.moc"
