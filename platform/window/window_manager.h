#pragma once

#include "platform/window/display_area.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace window {

// The window operations the program needs from the desktop. Each call finishes before the next starts;
// an implementation reports a failure by throwing, which stops the sequence that called it.
class WindowManager {
public:
    virtual ~WindowManager() = default;

    virtual void initialise() = 0;
    virtual void waitUntilReadyToShow() = 0;

    virtual bool isFullScreen() = 0;
    virtual bool isMaximized() = 0;
    virtual bool isMinimized() = 0;
    virtual void leaveFullScreen() = 0;
    virtual void unmaximize() = 0;
    virtual void restore() = 0;

    virtual QRect bounds() = 0;
    virtual void setSize(QSize size) = 0;           // without animation
    virtual void setPosition(QPoint position) = 0;  // without animation, size unchanged
    virtual DisplayArea primaryDisplay() = 0;

    virtual void setBackgroundColor(QColor color) = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void setTitleBarNormal(bool windowButtonsVisible) = 0;

    virtual void show() = 0;  // as the active window
    virtual void focus() = 0;
};

}  // namespace window
