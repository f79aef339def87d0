#pragma once

#include "platform/window/display_area.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace window {
class WindowManager;
}

// Where a window of `windowSize` sits when centred in the display's visible (work) area.
QPoint centredPosition(QSize windowSize, const window::DisplayArea& display);

// Puts the window into its start-up shape (normal state, 1100 by 700, centred, blue, titled), then shows
// and focuses it. Each step waits for the previous; a failing step throws and stops the rest. With a
// `remembered` rectangle (frame position, inside size), that takes the place of the centred 1100 by 700.
void setUpWindow(window::WindowManager& manager, const std::optional<QRect>& remembered = std::nullopt);

// Where a window remembered at `rect` (frame position, inside size) goes among the screens' available areas
// now: there again while its top edge, where the title bar is, can still be reached on some screen, made no
// larger than that screen's area; nothing when it is off every screen (a screen was unplugged, the layout
// changed), so the caller falls back to the centred start.
std::optional<QRect> placeOnScreens(const QRect& rect, const QList<QRect>& screenAreas);

// A later start of the program asked for the window: restore it if minimised, raise it and give it the focus,
// leaving its size and place as the user left them.
void bringWindowToFront(window::WindowManager& manager);
