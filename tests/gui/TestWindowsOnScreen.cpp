// Every window opens within the work area of its opener's screen, centred on
// its opener, every grid shows its text whole, and no two controls of a window
// share an Alt letter: the program's windows are
// opened one after another on a 1366×768 and on a 1024×768 screen, with the
// real history loaded.

#include "analysis/AnalysisHubWindow.h"
#include "app/AppSession.h"
#include "app/Dialog.h"
#include "app/ProfileStartWindow.h"
#include "app/QtTranslations.h"
#include "app/PasswordWindow.h"
#include "app/FortuneInstructionsWindow.h"
#include "board/BoardSelection.h"
#include "board/SelectionTemplateWindow.h"
#include "compound/CompoundLauncher.h"
#include "compound/CompoundWorkbenchWindow.h"
#include "main/AnalysisLauncher.h"
#include "main/BoardController.h"
#include "main/MainWindow.h"
#include "main/SessionMainWindowLauncher.h"
#include "main/MainMenus.h"
#include "main/WheelMenus.h"
#include "platform/Dialogs.h"
#include "platform/HugeTableView.h"
#include "platform/LaterFeature.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowPlacement.h"
#include "support/MainWindowFixture.h"
#include "support/Mnemonics.h"
#include "support/ModalWindows.h"
#include "support/Screenshots.h"
#include "wheels/WheelDatabases.h"
#include "wheels/WheelTicketsWindow.h"
#include "workbench/WorkbenchLauncher.h"
#include "workbench/WorkbenchWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Two screens side by side: the laptop screen of many players and the
// smallest screen the program still serves.
const QList<QSize> ScreenSizes = {QSize(1366, 768), QSize(1024, 768)};

// The test runs once with text at its normal size and once more, in a second
// process, with text at 125 % while the windows keep their pixels, as on a
// desktop whose text is set larger.
const char *const LargerTextVariable = "ZORVEL_TEST_LARGER_TEXT";

// Tells the two runs apart by whether the variable is set; its value does not matter.
bool largerText()
{
    return qEnvironmentVariableIsSet(LargerTextVariable);
}

// Writes the screen description that Qt's offscreen platform reads at start and returns its path.
// The caller removes the file.
QString writeScreenConfig()
{
    // 120 / 96 = 1.25, the 125 % of the second run. The base value and the pixel ratio stay the
    // same, so text grows and pixel sizes do not.
    const int dpi = largerText() ? 120 : 96;
    QString screens;
    int x = 0;
    for (int i = 0; i < ScreenSizes.size(); ++i) {
        const QSize size = ScreenSizes.at(i);
        screens += QStringLiteral("%1{\"name\":\"screen%2\",\"x\":%3,\"y\":0,\"width\":%4,\"height\":%5,"
                                  "\"logicalDpi\":%6,\"logicalBaseDpi\":96,\"dpr\":1}")
                       .arg(i == 0 ? QString() : QStringLiteral(","))
                       .arg(i)
                       .arg(x)
                       .arg(size.width())
                       .arg(size.height())
                       .arg(dpi);
        // The screens touch without a gap: the first starts at x = 0, the second at x = 1366. A
        // window's position therefore tells which screen it is on.
        x += size.width();
    }
    // The process id keeps the files of two runs at the same time apart.
    const QString path = QDir::temp().filePath(
        QStringLiteral("zorvel-screens-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("{\"screens\":[%1]}").arg(screens).toUtf8());
    return path;
}

// Names a window in the messages by its object name, or by its class when it has none, followed by
// its title.
QString describe(const QWidget *window)
{
    return QStringLiteral("%1 \"%2\"").arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                                           : window->objectName(),
                                          window->windowTitle());
}

// ------------------------------------------------------------------ grids

// Every place where a grid of `window` cuts its text, at the fonts it shows.
QStringList cutTexts(QTableView *grid)
{
    QStringList cuts;
    const QAbstractItemModel *model = grid->model();
    // A grid without a model has no text to cut.
    if (!model)
        return cuts;
    QStyle *style = grid->style();
    const QString where = describe(grid->window()) + QLatin1Char('/') + grid->objectName();

    // Header sections: the widest line and the header's margins on both sides.
    const auto headerCuts = [&](QHeaderView *header, int section, int room) {
        // The caller gives the room, because a column caption has its section's width while a row
        // caption has the width of the whole vertical header.
        const QString text = model->headerData(section, header->orientation()).toString();
        if (text.isEmpty())
            return;
        // A font from the model takes the place of the header's own, as it does when the section
        // is painted.
        const QVariant font = model->headerData(section, header->orientation(), Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? qvariant_cast<QFont>(font) : header->font());
        // size() measures text with line breaks by its widest line. A caption 40 pixels wide with
        // a margin of 4 needs 48.
        const int needed = metrics.size(0, text).width() + 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        if (needed > room)
            cuts << QStringLiteral("%1 header \"%2\" needs %3 has %4").arg(where, text).arg(needed).arg(room);
    };
    QHeaderView *columns = grid->horizontalHeader();
    QHeaderView *captions = grid->verticalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        if (!columns->isHidden())
            headerCuts(columns, column, columns->sectionSize(column));
    }
    // Cells: the text with the item margins and the grid line.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // The grid line takes one pixel of the column's width.
    const int gridLine = grid->showGrid() ? 1 : 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!captions->isHidden())
            headerCuts(captions, row, captions->width());
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetricsF metrics(font.isValid() ? qvariant_cast<QFont>(font) : grid->font());
            // The fractional width is rounded up, so that half a pixel too little counts as a cut.
            // Text 30.2 wide with margins of 3 and a grid line needs 31 + 6 + 1 = 38.
            const int needed = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * textMargin + gridLine;
            if (needed > grid->columnWidth(column))
                cuts << QStringLiteral("%1 row %2 column %3 \"%4\" needs %5 has %6")
                            .arg(where)
                            .arg(row)
                            .arg(column)
                            .arg(text)
                            .arg(needed)
                            .arg(grid->columnWidth(column));
        }
    }
    return cuts;
}

// Every control of `window` that the player cannot see whole: one cut by the
// window's edge or by a frame it stands in, or squeezed below the size its
// text needs.
QStringList clippedControls(QWidget *window)
{
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Plain containers and labels without text are left out: nothing in them can be cut. A
        // group box counts, since its title can.
        const bool isControl = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                               || qobject_cast<QComboBox *>(control) || qobject_cast<QGroupBox *>(control)
                               || qobject_cast<QTableView *>(control)
                               || (qobject_cast<QLabel *>(control) && !static_cast<QLabel *>(control)->text().isEmpty());
        // The edit line of a combo box is the combo box's to size.
        if (!isControl || !control->isVisibleTo(window) || control->window() != window
            || qobject_cast<QComboBox *>(control->parentWidget()))
            continue;
        // Controls that are hidden on purpose, or that stand in a window of their own below this
        // one, have been passed over by now.
        const QString name = describe(window) + QLatin1Char('/')
                             + (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                                : control->objectName());
        // Both rectangles are in the window's coordinates, so they can be intersected directly.
        const QRect whole(control->mapTo(window, QPoint(0, 0)), control->size());
        QRect seen = whole & inside;
        // A control can lie inside the window and still be cut by a frame around it, so the
        // visible part shrinks with each parent up to the window. A control 80 wide in a frame
        // that ends after its first 50 pixels is seen 50 wide.
        for (QWidget *frame = control->parentWidget(); frame && frame != window; frame = frame->parentWidget())
            seen &= QRect(frame->mapTo(window, QPoint(0, 0)), frame->size());
        if (seen != whole)
            clipped << QStringLiteral("%1 is cut: %2×%3 of %4×%5 in view")
                           .arg(name).arg(seen.width()).arg(seen.height()).arg(whole.width()).arg(whole.height());
        // Tables are exempt from the size check because they can scroll. An invalid hint means
        // that the widget states no minimum.
        const QSize needed = control->minimumSizeHint();
        if (!qobject_cast<QTableView *>(control) && needed.isValid()
            && (control->width() < needed.width() || control->height() < needed.height()))
            clipped << QStringLiteral("%1 is squeezed to %2×%3 below %4×%5")
                           .arg(name).arg(control->width()).arg(control->height()).arg(needed.width()).arg(needed.height());
    }
    return clipped;
}

// ------------------------------------------------------------------ windows

// Records every window the program shows, with the window it was opened
// over, and says where one lies outside its screen or off its opener's centre.
class WindowWatch : public QObject
{
public:
    // One showing of a window. The pointer turns null when the window is deleted, while the name
    // and rectangles stay behind for faults().
    struct Seen
    {
        QPointer<QWidget> window;
        QString name;
        QRect openerFrame;   // empty: opened over nothing
        QRect area;          // the work area it must lie in
        QRect frame;         // where it lay, last seen
        bool maximised = false;
        bool nearLeftEdge = false;
        QSize looked;        // the size its grids were last looked at in
    };

    // A filter on the application object sees the events of the widgets in it, so windows need not
    // be registered. The watch must be made after the application and before the windows it should
    // record.
    explicit WindowWatch(QScreen *start) : m_start(start) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    // Looks at every window shown so far that is still open, and at its grids.
    void look()
    {
        // Pending layout and show events are handled first, so that final sizes are measured.
        QCoreApplication::processEvents();
        for (Seen &seen : m_seen) {
            // Closed windows keep their last noted place and are not looked at again.
            if (!seen.window || !seen.window->isVisible())
                continue;
            note(seen);
            // Letters are collected on each look, as captions may change while a window is open.
            // Repeats are dropped in sharedLetters().
            m_mnemonics << Mnemonics::duplicatesIn(seen.window);
            // Grids change their fonts with the window's size: looked at again after a change.
            if (seen.looked == seen.window->size())
                continue;
            // Noted before the grids are read, so that a later look at the same size skips them.
            seen.looked = seen.window->size();
            for (QTableView *grid : seen.window->findChildren<QTableView *>()) {
                if (!grid->isVisible())
                    continue;
                m_cuts << cutTexts(grid);
                if (auto *huge = qobject_cast<HugeTableView *>(grid)) {
                    // The largest indexes stand at the end of a large table.
                    huge->scrollToLastRow();
                    QCoreApplication::processEvents();
                    m_cuts << cutTexts(grid);
                }
            }
        }
    }

    // Judges the places last noted, so it works for windows long closed. Three rules apply in
    // turn: inside the work area, at the left edge where that is the window's anchor, otherwise
    // centred on the opener.
    QStringList faults() const
    {
        QStringList faults;
        for (const Seen &seen : m_seen) {
            if (!seen.area.contains(seen.frame))
                faults << QStringLiteral("%1 lies at %2 outside %3")
                              .arg(seen.name, rectText(seen.frame), rectText(seen.area));
            if (seen.nearLeftEdge) {
                // Such a window must start 8 pixels from the left of its work area: at x = 1374 on
                // a screen that begins at 1366. It is not measured against its opener.
                if (seen.frame.left() != seen.area.left() + 8)
                    faults << QStringLiteral("%1 at %2 is not at the left edge of %3")
                                  .arg(seen.name, rectText(seen.frame), rectText(seen.area));
                continue;
            }
            // A maximised window fills its screen, and one without an opener has nothing to be
            // centred on.
            if (seen.maximised || seen.openerFrame.isEmpty())
                continue;
            // This is where the window would lie if centred exactly. If that place sticks out of
            // the work area, the window had to be moved and is not blamed for it.
            QRect centred(QPoint(), seen.frame.size());
            centred.moveCenter(seen.openerFrame.center());
            // One pixel either way is allowed, because the centre of a rectangle with an even side
            // is rounded to a whole pixel.
            const QPoint off = seen.frame.center() - seen.openerFrame.center();
            if (seen.area.contains(centred) && (std::abs(off.x()) > 1 || std::abs(off.y()) > 1))
                faults << QStringLiteral("%1 at %2 is not centred on its opener at %3")
                              .arg(seen.name, rectText(seen.frame), rectText(seen.openerFrame));
        }
        QStringList cuts = m_cuts;
        // A grid may be measured several times, so the same cut can be noted more than once.
        cuts.removeDuplicates();
        return faults + cuts;
    }

    // Kept apart from faults(), so that the test can report shared letters under a message of
    // their own.
    QStringList sharedLetters() const
    {
        QStringList lines = m_mnemonics;
        lines.removeDuplicates();
        return lines;
    }

    QStringList names() const
    {
        QStringList names;
        for (const Seen &seen : m_seen)
            names << seen.name;
        return names;
    }

protected:
    // Notes what happens to windows and returns false on each path, so the events reach their
    // receivers unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested first because the cast below is unchecked; the filter also receives
        // events of objects that are not widgets.
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // A spontaneous event comes from the window system, for example when a window is
            // restored; it is no new opening. A window shown again by the program gets a second
            // entry.
            if (!event->spontaneous() && isProgramWindow(widget))
                shown(widget);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Entries are matched by window, so one that was shown twice is updated in both.
            for (Seen &seen : m_seen)
                if (seen.window == widget && widget->isVisible())
                    note(seen);
            break;
        case QEvent::Hide:
            // The last chance to note the place of a window that is going away. It is no longer
            // visible here, so visibility is not asked for.
            for (Seen &seen : m_seen)
                if (seen.window == widget)
                    note(seen);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QString rectText(const QRect &r)
    {
        return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // Popup menus, combo box lists and tool tips have other window types and are left out: they
    // are not meant to be centred.
    static bool isProgramWindow(const QWidget *widget)
    {
        const Qt::WindowType type = widget->windowType();
        return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen;
    }

    void shown(QWidget *window)
    {
        Seen seen;
        seen.window = window;
        seen.name = describe(window);
        // The nearest open window it belongs to, else the window the player works in.
        QWidget *opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        // A hidden parent cannot be what the player sees as the opener, so the search climbs to
        // the next one.
        while (opener && !opener->isVisible())
            opener = opener->parentWidget() ? opener->parentWidget()->window() : nullptr;
        // A window without a visible parent counts as opened over the active one. The steps below
        // set the active window themselves so that this finds the right one.
        if (!opener)
            opener = QApplication::activeWindow();
        // The new window may already be the active one, and it cannot be its own opener.
        if (opener == window)
            opener = nullptr;
        // Without an opener the window is expected on the screen under test. With one, the screen
        // under the opener's centre counts; if the centre is off the screens, the start screen
        // stays.
        QScreen *screen = m_start;
        if (opener && opener->isVisible()) {
            seen.openerFrame = opener->frameGeometry();
            if (QScreen *at = QGuiApplication::screenAt(seen.openerFrame.center()))
                screen = at;
        }
        seen.area = screen->availableGeometry();
        seen.nearLeftEdge = WindowPlacement::anchor(window) == WindowPlacement::Anchor::LeftEdge;
        // The place is noted at once, so that even a window that neither moves nor stays open has
        // one.
        note(seen);
        m_seen << seen;
    }

    // Uses the outer frame, title bar included, since that too must fit the screen. The window
    // must still exist.
    static void note(Seen &seen)
    {
        seen.frame = seen.window->frameGeometry();
        seen.maximised = seen.window->isMaximized();
    }

    QScreen *m_start;
    QList<Seen> m_seen;
    QStringList m_cuts;
    QStringList m_mnemonics;
};

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowFitsItsScreen_data();
    void everyWindowFitsItsScreen();

private:
    // The steps run in this order, and those after openMainWindow() rely on the main window it
    // leaves open.
    void openStartWindow(QScreen *screen);
    void openMainWindow(QScreen *screen);
    void openMainWindowsWindows();
    void openWorkbench();
    void openCompoundWindows();
    void openHubAndItsWindows();
    void shoot(QWidget *window, const QString &name);
    // Runs `command`, which opens a modal window; looks at it and closes it.
    void modal(const std::function<void()> &command, const std::function<void(QWidget *)> &step = {});

    MainWindow *window() const { return m_fixture->window(); }
    BoardSelection &board() const { return m_fixture->session().board(); }
    QAction *entry(const QString &name) const { return window()->menuEntry(name); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<WindowWatch> m_watch;
    // Filled while the compound windows are open and joined to the watch's faults at the end of
    // the row.
    QStringList m_clipped;
    QString m_shotSuffix;
};

void TestWindowsOnScreen::initTestCase()
{
    // If the screen file was not taken up, the second row would ask for a screen that does not
    // exist. A failure here stops the test before that.
    QCOMPARE(QGuiApplication::screens().size(), ScreenSizes.size());
}

void TestWindowsOnScreen::everyWindowFitsItsScreen_data()
{
    QTest::addColumn<int>("screen");
    // The row carries an index, which is used for the application's screens in the order they were
    // written to the file.
    for (int i = 0; i < ScreenSizes.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(ScreenSizes.at(i).width()).arg(ScreenSizes.at(i).height())))
            << i;
}

void TestWindowsOnScreen::everyWindowFitsItsScreen()
{
    QFETCH(int, screen);
    QScreen *target = QGuiApplication::screens().at(screen);
    // Keeps the pictures of the four runs apart, for example "-1366x768" and "-1366x768-125".
    m_shotSuffix = QStringLiteral("-%1x%2%3")
                       .arg(target->size().width())
                       .arg(target->size().height())
                       .arg(largerText() ? QStringLiteral("-125") : QString());
    // The watch exists before the fixture and its windows, so no opening is missed.
    m_watch = std::make_unique<WindowWatch>(target);
    m_fixture = std::make_unique<MainWindowFixture>(QStringLiteral("屏幕测试"), 33, 16);

    openStartWindow(target);
    openMainWindow(target);
    openMainWindowsWindows();
    openWorkbench();
    openCompoundWindows();
    openHubAndItsWindows();

    // A last look covers windows still open, above all the main window after the other steps.
    m_watch->look();
    const QStringList faults = m_watch->faults() + m_clipped;
    // The test object is shared by both rows, so the list is emptied for the next screen.
    m_clipped.clear();
    const QStringList sharedLetters = m_watch->sharedLetters();
    m_fixture.reset();
    qInfo("%lld windows looked at: %s", qlonglong(m_watch->names().size()), qPrintable(m_watch->names().join(QStringLiteral(", "))));
    // The faults are printed one by one first, because a failing check leaves the function at once
    // and would hide the rest.
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    for (const QString &line : sharedLetters)
        qWarning("%s", qPrintable(line));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 windows or grids do not fit, listed above").arg(faults.size())));
    QVERIFY2(sharedLetters.isEmpty(),
             qPrintable(QStringLiteral("%1 Alt letters are shared in a window, listed above").arg(sharedLetters.size())));
    m_watch.reset();
}

void TestWindowsOnScreen::shoot(QWidget *window, const QString &name)
{
    // Pictures are taken only when a folder for them is set; the checks do not depend on it.
    if (!Screenshots::folder().isEmpty())
        Screenshots::save(*window, name + m_shotSuffix + QStringLiteral(".png"));
}

void TestWindowsOnScreen::modal(const std::function<void()> &command, const std::function<void(QWidget *)> &step)
{
    // The handler is set up before `command` runs, because a modal window keeps `command` from
    // returning until it is closed. The modal window already open is handed over, which matters
    // when calls are nested.
    whenModalShows(
        [this, step](QWidget *shown) {
            // Looked at before `step` can change or leave the window, so its opening place is what
            // counts.
            m_watch->look();
            if (step)
                step(shown);
        },
        QApplication::activeModalWidget(), AfterStep::Close);
    command();
    QCoreApplication::processEvents();
}

void TestWindowsOnScreen::openStartWindow(QScreen *screen)
{
    SessionMainWindowLauncher mainWindow;
    ProfileStartWindow start(m_fixture->session(), mainWindow);
    // Moved before it is shown, so that it appears on the screen under test rather than on the
    // first one.
    start.move(screen->geometry().topLeft());
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // Makes the start window the opener of the prompts that have no parent.
    QApplication::setActiveWindow(&start);
    m_watch->look();
    shoot(&start, QStringLiteral("Frmpre"));

    // Its prompts: a real message box, and the password prompt.
    QtDialogs real;
    Dialogs::install(&real);
    modal([&] { QTest::mouseClick(start.findChild<QWidget *>(QStringLiteral("Label4")), Qt::LeftButton); },
          [](QWidget *box) { static_cast<QDialog *>(box)->reject(); });
    Dialogs::install(&m_fixture->dialogs());
    // Declared after its parent `start`, so it is destroyed first and the parent does not delete
    // it a second time.
    PasswordWindow login(&start);
    modal([&] { login.ask(QStringLiteral("口令")); });
    start.close();
}

void TestWindowsOnScreen::openMainWindow(QScreen *screen)
{
    // Created without being shown, which leaves room to choose the screen before the window is
    // maximised.
    MainWindow *main = m_fixture->create();
    QVERIFY(main && !main->startupFailed());
    // Maximised, as it opens itself, on the screen under test.
    main->move(screen->geometry().topLeft());
    main->setWindowState(Qt::WindowMaximized);
    main->show();
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // The real history gives the grids of the later windows their full-length texts.
    m_fixture->appendDraws(MainWindowFixture::realHistory());
    QCoreApplication::processEvents();
    m_watch->look();
    shoot(main, QStringLiteral("Form1"));
}

void TestWindowsOnScreen::openMainWindowsWindows()
{
    // The guide, the about box, the help and the fortune tool's instructions.
    for (const char *name : {"meuDtl", "meuAbt", "meuHelp"}) {
        entry(QString::fromLatin1(name))->trigger();
        m_watch->look();
        // The entry's window is taken to be the active one. The comparison keeps the main window
        // from being closed if nothing was opened.
        if (QWidget *opened = QApplication::activeWindow(); opened && opened != window())
            opened->close();
        // As the window system does: the main window is active again.
        QApplication::setActiveWindow(window());
    }
    QPointer<FortuneInstructionsWindow> splash = FortuneInstructionsWindow::showInstructions();
    m_watch->look();
    splash->close();
    QApplication::setActiveWindow(window());

    // Standard dialogs, in Chinese and placed like the program's own.
    QtDialogs real;
    Dialogs::install(&real);
    // Rejecting the question leaves the draws in place; the later windows need them.
    modal([&] { entry(QStringLiteral("meuCln"))->trigger(); }, [](QWidget *box) { static_cast<QDialog *>(box)->reject(); });
    // 读取历史: its question answered with OK, then the file dialog.
    modal([&] { window()->findChild<QPushButton *>(QStringLiteral("cmdRead"))->click(); },
          [this](QWidget *question) {
              auto *box = qobject_cast<QMessageBox *>(question);
              QVERIFY(box);
              // The click opens the file dialog while the question's handler is still running, so
              // a second modal() is nested in the first. The file dialog is then rejected and
              // nothing is read.
              modal([box] { box->buttons().first()->click(); },
                    [](QWidget *files) {
                        QVERIFY(qobject_cast<QFileDialog *>(files));
                        static_cast<QDialog *>(files)->reject();
                    });
          });
    modal([&] { entry(QStringLiteral("mnuSave"))->trigger(); },
          [](QWidget *prompt) { static_cast<QDialog *>(prompt)->reject(); });
    // Put back before the scripted answers below are needed, and before `real` goes out of scope.
    Dialogs::install(&m_fixture->dialogs());

    // A saved selection, so that the saved-selection list has a row to show.
    for (int n : {3, 8, 15, 21, 27, 33})
        board().redClick(n);
    board().blueClick(9);
    // The answer must be waiting before the entry is triggered, since the scripted dialog replies
    // at once.
    m_fixture->dialogs().answerInput(QStringLiteral("选号保存于屏幕测试"));
    entry(QStringLiteral("mnuSave"))->trigger();
    modal([&] { entry(QStringLiteral("mnuCall"))->trigger(); });
    // The board is cleared so that the twelve wheel reds below are the whole selection.
    board().clearRed();
    board().clearBlue();

    entry(QStringLiteral("mnusltmoban"))->trigger();
    // This window is not modal, so it is looked at and closed here instead of through modal().
    m_watch->look();
    if (SelectionTemplateWindow *templates = window()->boardControl().templateWindow())
        templates->close();
    m_fixture->dialogs().answerInput(QStringLiteral("10"));
    modal([&] { entry(QStringLiteral("mnuHihg"))->trigger(); });

    // The seven-red wheel listing, its preview and the preview's font and print dialogs.
    WheelDatabases::ensureInProgramFolder();
    for (int n = 1; n <= 12; ++n)
        board().redClick(2 * n);
    auto *wheels = window()->findChild<WheelMenus *>();
    // The items must know the new selection first: triggering a disabled action does nothing, and
    // no listing would open.
    wheels->refresh();
    modal([&] { wheels->item(QStringLiteral("mnuRtF44"))->trigger(); },
          [this](QWidget *listing) {
              listing->findChild<QPushButton *>(QStringLiteral("CmdPrint(0)"))->click();
              m_watch->look();
              // The preview is found as the active window, and its name is checked so that the
              // clicks below do not go to another one.
              QWidget *preview = QApplication::activeWindow();
              QVERIFY(preview && preview->objectName() == QLatin1String("frmPrint"));
              shoot(preview, QStringLiteral("frmPrint"));
              modal([&] { preview->findChild<QPushButton *>(QStringLiteral("Command3"))->click(); });
              modal([&] { preview->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); });
              // Closed before the handler ends, because modal() closes the listing underneath
              // next.
              preview->close();
          });
    board().clearRed();
}

void TestWindowsOnScreen::openWorkbench()
{
    // The whole of both pools is ticked, the largest selection they allow. Six of 33 reds with one
    // of 16 blues make 17,721,088 combinations, which calls for wide row indexes.
    for (int n = 1; n <= 33; ++n)
        board().redClick(n);
    for (int n = 1; n <= 16; ++n)
        board().blueClick(n);
    auto *launcher = window()->findChild<WorkbenchLauncher *>(QStringLiteral("WorkbenchLauncher"));
    const auto connection = connect(launcher, &WorkbenchLauncher::windowOpened, this, [this](WorkbenchWindow *workbench) {
        QVERIFY(workbench->waitUntilLoaded());
        // The look waits for the event loop, when the workbench has its final place. The workbench
        // is the timer's context, so nothing runs if it has gone.
        QTimer::singleShot(0, workbench, [this, workbench] {
            // The look comes before maximising, so the place is checked as the window opened
            // itself.
            m_watch->look();
            // Maximised, as a desktop with title bars shows it on these screens.
            workbench->setWindowState(Qt::WindowMaximized);
            QCoreApplication::processEvents();
            shoot(workbench, QStringLiteral("workbench"));
            // Ends the workbench, which lets the triggered entry return.
            workbench->accept();
        });
    });
    // Raised first so that the entry is brought up to date with the board; a disabled action would
    // ignore the trigger.
    Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
    entry(QStringLiteral("mnuLst"))->trigger();
    disconnect(connection);
    board().clearRed();
    board().clearBlue();
}

void TestWindowsOnScreen::openCompoundWindows()
{
    // Nine reds with a banker: the multi-pick, the banker drag and the reopened table.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 20})
        board().redClick(n);
    auto *launcher = window()->findChild<CompoundLauncher *>(QStringLiteral("CompoundLauncher"));
    const auto connection =
        connect(launcher, &CompoundLauncher::windowOpened, this, [this](CompoundWorkbenchWindow *compound) {
            QVERIFY(compound->waitUntilLoaded());
            // As with the workbench, the look is put off until the window has opened, and
            // accepting it lets the entry below return.
            QTimer::singleShot(0, compound, [this, compound] {
                m_watch->look();
                // As it opened: every control in view, without moving or resizing the window.
                m_clipped << clippedControls(compound);
                shoot(compound, compound->objectName());
                compound->accept();
            });
        });
    for (const char *name : {"mnu8Lst", "mnuDt8lst", "mnuCallfdf"}) {
        // The banker is marked for this entry alone and unmarked straight after, so that the
        // reopened table is called without it.
        const bool banker = qstrcmp(name, "mnuDt8lst") == 0;
        if (banker)
            board().toggleBanker(5);
        Q_EMIT window()->menus().menu(QStringLiteral("mnuSl"))->aboutToShow();
        entry(QString::fromLatin1(name))->trigger();
        if (banker)
            board().toggleBanker(5);
    }
    // The launcher lives on with the main window, so the handler is taken off once this step is
    // done.
    disconnect(connection);
    board().clearRed();
}

void TestWindowsOnScreen::openHubAndItsWindows()
{
    entry(QStringLiteral("mnuSy"))->trigger();
    AnalysisHubWindow *hub = window()->findChild<AnalysisLauncher *>(QStringLiteral("AnalysisLauncher"))->hub();
    QVERIFY(hub);
    QVERIFY(QTest::qWaitForWindowExposed(hub));
    m_watch->look();
    shoot(hub, QStringLiteral("frmpic"));
    for (const char *menuName : {"mnuCanshu", "mnuBgzs"}) {
        auto *menu = hub->findChild<QMenu *>(QString::fromLatin1(menuName));
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            // Separators and sub-menus open no window, and a disabled action does nothing when
            // triggered. For these, as for features marked for later, modal() would wait for a
            // window that does not come.
            if (action->isSeparator() || action->menu() || !action->isEnabled() || LaterFeature::isMarked(action))
                continue;
            modal([&] { action->trigger(); },
                  [this](QWidget *opened) {
                      // The action's own name is not checked; the one window wanted as a picture
                      // is known by its object name.
                      if (opened->objectName() == QLatin1String("FrmJcsarr"))
                          shoot(opened, QStringLiteral("FrmJcsarr"));
                  });
        }
    }
    hub->close();
}

int main(int argc, char *argv[])
{
    // The offscreen platform with the two screens, before the application starts.
    const QString config = writeScreenConfig();
    // Qt chooses its platform while the application object is constructed, so these variables must
    // be set before it.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    // Fonts follow the screens' dots per inch; the windows keep their pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    // Both are installed before the test creates a window: standard dialogs then have their
    // translated texts, and placement applies from the first window on.
    QtTranslations::install();
    WindowPlacement::install();
    TestWindowsOnScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    int result = QTest::qExec(&test, argc, argv);
    // The screens were read at start, so the file is no longer needed.
    QFile::remove(config);
    // The second process has the variable set and does not enter here, so it starts no third one.
    if (!largerText()) {
        QProcess larger;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(LargerTextVariable), QStringLiteral("1"));
        larger.setProcessEnvironment(environment);
        // The second run's messages appear in this run's output.
        larger.setProcessChannelMode(QProcess::ForwardedChannels);
        // The program's own path is dropped from the arguments, so the second run gets the same
        // test options as this one.
        larger.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        // Waits without a time limit. A process that cannot start, crashes or returns failures
        // makes the whole run fail; a failure count of this run's own is kept, otherwise the
        // result becomes 1.
        if (!larger.waitForFinished(-1) || larger.exitStatus() != QProcess::NormalExit || larger.exitCode() != 0)
            result = result == 0 ? 1 : result;
    }
    return result;
}

#include "TestWindowsOnScreen.moc"
