/*
 * Places the main window and brings it to the front. placeOnScreens turns a remembered rectangle
 * into one that fits the present screens, or into nothing, and setUpWindow takes either answer:
 * the rectangle as given, or a default size put in the middle by centredPosition. The manager is
 * initialised and waited for before it is asked or told anything else.
 */
#include "src/app/window_setup.h"
#include "src/widgets/palette.h"

#include "platform/window/window_manager.h"

#include <QColor>

#include <algorithm>

QPoint centredPosition(QSize windowSize, const window::DisplayArea& display)
{
    // A display that reports no visible area counts as starting at 0,0 with its full size.
    const QPoint origin = display.visiblePosition.value_or(QPoint(0, 0));
    const QSize visible = display.visibleSize.value_or(display.size);
    // A window 1100 wide in a visible width of 1920 starting at 0 gets 960 - 550 = 410; a window
    // wider than the area starts left of it.
    const double left = origin.x() + visible.width() / 2.0 - windowSize.width() / 2.0;
    const double top = origin.y() + visible.height() / 2.0 - windowSize.height() / 2.0;
    return QPoint(int(left), int(top));
}

std::optional<QRect> placeOnScreens(const QRect& rect, const QList<QRect>& screenAreas)
{
    if (rect.width() < 1 || rect.height() < 1) return std::nullopt;
    // Enough of the title bar to grab it with the mouse.
    constexpr int titleHeight = 30;
    constexpr int grabWidth = 100;
    const QRect titleBar(rect.topLeft(), QSize(rect.width(), titleHeight));
    for (const QRect& area : screenAreas) {
        const QRect reachable = titleBar.intersected(area);
        // A window 60 wide needs all 60 within reach, one 1100 wide only 100. The first area in
        // the list that passes wins.
        if (reachable.isEmpty() || reachable.width() < std::min(grabWidth, rect.width())) continue;
        QRect placed(rect.topLeft(), rect.size().boundedTo(area.size()));
        // A window shrunk to the screen is moved fully onto it.
        if (placed.size() != rect.size()) {
            // right() is left + width - 1, hence the + 1. The size is already bounded to the area,
            // so the clamp's limits cannot cross.
            placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
            placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
        }
        return placed;
    }
    return std::nullopt;
}

void setUpWindow(window::WindowManager& manager, const std::optional<QRect>& remembered)
{
    manager.initialise();
    manager.waitUntilReadyToShow();

    // Every answer is collected before anything is changed.
    const bool fullScreen = manager.isFullScreen();
    const bool maximized = manager.isMaximized();
    const bool minimized = manager.isMinimized();
    if (fullScreen) manager.leaveFullScreen();
    if (maximized) manager.unmaximize();
    if (minimized) manager.restore();

    if (remembered) {
        manager.setSize(remembered->size());
        manager.setPosition(remembered->topLeft());
    } else {
        manager.setSize(QSize(1100, 700));
        // Centres by the size the manager reports after the change, not by the one asked for.
        const QSize size = manager.bounds().size();
        manager.setPosition(centredPosition(size, manager.primaryDisplay()));
    }
    manager.setBackgroundColor(QColor::fromRgba(colors::blue));
    manager.setSkipTaskbar(false);
    manager.setTitle(QStringLiteral("Korvane"));
    manager.setTitleBarNormal(true);

    if (manager.isMinimized()) manager.restore();
    manager.show();
    manager.focus();
}

void bringWindowToFront(window::WindowManager& manager)
{
    if (manager.isMinimized()) manager.restore();
    manager.show();
    manager.focus();
}
