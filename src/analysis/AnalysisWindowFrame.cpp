/*
 * Common set-up for the analysis windows: dialog title and buttons, a grid filling its window,
 * sizes bounded by the screen and labels held within their parent. The functions keep no state and
 * change just the widgets passed to them. Sizing takes its limit from roomOnScreen.
 */
#include "analysis/AnalysisWindowFrame.h"

#include "analysis/FlexGrid.h"
#include "platform/SongFont.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace AnalysisWindowFrame {

void frame(QDialog *dialog, const QString &objectName, const QString &title, bool maximizable)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (maximizable)
        dialog->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

FlexGrid *addGrid(QWidget *window, double points, Headers headers)
{
    // This installs the layout on the window, so the window must not have one yet; the window owns
    // the grid as its parent.
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new FlexGrid(window);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setFont(songFont(points));
    if (headers == Headers::SameFont) {
        grid->horizontalHeader()->setFont(songFont(points));
        grid->verticalHeader()->setFont(songFont(points));
    }
    layout->addWidget(grid);
    return grid;
}

QSize roomOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size() * 0.95;
    // With no screen, Qt's largest widget size leaves requests effectively unbounded.
    return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void resizeWithinScreen(QWidget *window, QSize size)
{
    window->resize(size.boundedTo(roomOnScreen()));
}

void keepLabelInside(QLabel *label, int margin)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return;
    const QSize text = label->fontMetrics().size(0, label->text());
    QRect place = label->geometry();
    // The label only grows to fit its text, before the moves below use its size.
    place.setWidth(std::max(place.width(), text.width() + 2));
    place.setHeight(std::max(place.height(), text.height()));
    // With parent width 200, label width 60 and margin 5, a left of 180 becomes 135. The inner max
    // keeps clamp's bounds ordered when the label is too wide, pinning it to the margin.
    place.moveLeft(std::clamp(place.left(), margin, std::max(margin, parent->width() - place.width() - margin)));
    place.moveTop(std::clamp(place.top(), margin, std::max(margin, parent->height() - place.height() - margin)));
    label->setGeometry(place);
}

HubSelection::Button buttonOf(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        return HubSelection::Button::Left;
    if (button == Qt::RightButton)
        return HubSelection::Button::Right;
    return HubSelection::Button::Other;
}

} // namespace AnalysisWindowFrame
