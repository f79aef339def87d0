#include "src/app/window_setup.h"
#include "src/widgets/palette.h"

#include "platform/window/window_manager.h"

#include <QColor>

QPoint centredPosition(QSize windowSize, const window::DisplayArea& display)
{
    const QPoint origin = display.visiblePosition.value_or(QPoint(0, 0));
    const QSize visible = display.visibleSize.value_or(display.size);
    const double left = origin.x() + visible.width() / 2.0 - windowSize.width() / 2.0;
    const double top = origin.y() + visible.height() / 2.0 - windowSize.height() / 2.0;
    return QPoint(int(left), int(top));
}

void setUpWindow(window::WindowManager& manager)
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

    manager.setSize(QSize(1100, 700));
    const QSize size = manager.bounds().size();
    manager.setPosition(centredPosition(size, manager.primaryDisplay()));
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
