#pragma once

#include "platform/window/display_area.h"

#include <QPoint>
#include <QSize>

namespace window {
class WindowManager;
}

// Where a window of `windowSize` sits when centred in the display's visible (work) area.
QPoint centredPosition(QSize windowSize, const window::DisplayArea& display);

// Puts the window into its start-up shape (normal state, 1100 by 700, centred, blue, titled), then shows
// and focuses it. Each step waits for the previous; a failing step throws and stops the rest.
void setUpWindow(window::WindowManager& manager);

// A later start of the program asked for the window: restore it if minimised, raise it and give it the focus,
// leaving its size and place as the user left them.
void bringWindowToFront(window::WindowManager& manager);
