/*
 * Checks the stored placement against the screens' available areas, sets the window up with what
 * is left of it, then maximises if needed.
 */
#include "src/app/window_start.h"

#include "src/app/app_window.h"
#include "src/app/window_setup.h"

#include <QGuiApplication>
#include <QScreen>

void startWindow(AppWindow& window, window::WindowManager& manager)
{
    const std::optional<WindowPlacement> stored = window.settings().windowPlacement();
    std::optional<QRect> place;
    if (stored) {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
        place = placeOnScreens(stored->normal, areas);
    }
    setUpWindow(manager, place);
    // Must follow the set-up, which ends a maximised state and gives the window its normal
    // rectangle.
    if (place && stored->maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
