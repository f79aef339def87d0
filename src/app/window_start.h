#pragma once

class AppWindow;
namespace window {
class WindowManager;
}

// Shows `window` where it was when it last closed, maximised again if it was, when that place is still on a
// screen; otherwise (first start, or the place is off every screen now) in the centred 1100 by 700 start.
void startWindow(AppWindow& window, window::WindowManager& manager);
