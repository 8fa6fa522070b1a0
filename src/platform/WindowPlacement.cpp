#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char *const AnchorProperty = "zorvelWindowAnchor";
// Set while a window is being shown: a window that settles its size in its
// own show handler (a message box fits its text) is centred again.
const char *const ShowingProperty = "zorvelWindowShowing";

bool placesItself(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
        return false;
    default:
        // Menus, tool tips and the like open where they are asked to.
        return true;
    }
}

// The frame the window system draws around a window. Before a window is first
// mapped its own frame may be unknown; the frame of the window it opens over
// is the best guess then.
QMargins frameOf(const QWidget *window, const QWidget *opener)
{
    if (const QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (opener) {
        if (const QWindow *handle = opener->windowHandle(); handle && !(opener->windowFlags() & Qt::FramelessWindowHint))
            return handle->frameMargins();
    }
    return {};
}

bool resizable(const QWidget *window)
{
    return window->minimumSize() != window->maximumSize()
        && !(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

class PlacementWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Each time the program shows a window, not when the player brings a
        // minimised one back.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (widget->isWindow() && !placesItself(widget)) {
                WindowPlacement::place(widget);
                widget->setProperty(ShowingProperty, true);
                QTimer::singleShot(0, widget, [widget] { widget->setProperty(ShowingProperty, QVariant()); });
            }
        } else if (event->type() == QEvent::Resize && widget->property(ShowingProperty).toBool()) {
            if (!(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                WindowPlacement::place(widget);
        }
        return false;
    }
};

QPointer<PlacementWatch> &watch()
{
    static QPointer<PlacementWatch> installed;
    return installed;
}

} // namespace

namespace WindowPlacement {

void setAnchor(QWidget *window, Anchor anchor)
{
    window->setProperty(AnchorProperty, int(anchor));
}

Anchor anchor(const QWidget *window)
{
    return window->property(AnchorProperty).toInt() == int(Anchor::LeftEdge) ? Anchor::LeftEdge : Anchor::Opener;
}

void install()
{
    if (watch() || !qApp)
        return;
    watch() = new PlacementWatch(qApp);
    qApp->installEventFilter(watch());
}

QWidget *opener(const QWidget *window)
{
    // The nearest open window it belongs to: a window made before its parent
    // is shown opens over whatever that parent opens over.
    for (QWidget *parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
        parent = parent->window();
        if (parent->isVisible())
            return parent;
    }
    // Else the window the player works in: the active one, or, when the
    // window system has not yet handed the activation back, a main window.
    QWidget *active = QApplication::activeWindow();
    if (!active)
        active = QApplication::activeModalWidget();
    if (!active) {
        for (QWidget *candidate : QApplication::topLevelWidgets())
            if (candidate != window && candidate->isVisible() && candidate->inherits("QMainWindow")) {
                active = candidate;
                break;
            }
    }
    if (active && active != window && active->isVisible())
        return active;
    return nullptr;
}

QScreen *screenFor(const QWidget *window)
{
    if (const QWidget *reference = opener(window)) {
        if (QScreen *screen = QGuiApplication::screenAt(reference->frameGeometry().center()))
            return screen;
        if (QScreen *screen = reference->screen())
            return screen;
    }
    // Opened over nothing: the screen it stands on.
    if (QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center()))
        return screen;
    if (QScreen *screen = window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

void place(QWidget *window)
{
    QScreen *screen = screenFor(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QWidget *reference = opener(window);
    const QMargins frame = frameOf(window, reference);
    const QSize framed = window->size().grownBy(frame);
    const bool maximised = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (maximised || ((framed.width() > area.width() || framed.height() > area.height()) && resizable(window))) {
        // Restored, it fills the work area; maximised, on this screen and not
        // wherever it stood before.
        const Qt::WindowStates states = window->windowState();
        window->setGeometry(area.marginsRemoved(frame));
        window->setWindowState(states & Qt::WindowFullScreen ? states : states | Qt::WindowMaximized);
        return;
    }

    QRect target(QPoint(), framed);
    if (anchor(window) == Anchor::LeftEdge)
        target.moveTopLeft(QPoint(area.left() + 8, area.top() + area.height() / 3));
    else
        target.moveCenter(reference ? reference->frameGeometry().center() : area.center());
    // Never off the work area: the top-left corner wins when it is larger.
    target.moveLeft(std::max(area.left(), std::min(target.left(), area.right() + 1 - target.width())));
    target.moveTop(std::max(area.top(), std::min(target.top(), area.bottom() + 1 - target.height())));
    window->move(target.topLeft());
}

} // namespace WindowPlacement
