#pragma once

#include <functional>

class QWidget;

// Runs work once a window's first frame has been drawn, so that what the first frame does not need never holds
// it up.
class FirstFrame {
public:
    // `then` runs on the UI thread right after `window` has first been painted, and not at all when the window goes
    // first.
    static void then(QWidget* window, std::function<void()> then);
};
