/*
 * Carries out the WindowManager operations on a widget it does not own. Apart from
 * primaryDisplay(), which asks the screen, each operation reaches the widget through target(), so
 * a call after the widget's destruction throws instead of touching freed memory.
 */
#pragma once

#include "platform/window/window_manager.h"

#include <QPointer>
#include <QWidget>

namespace window {

// The window operations over a top-level QWidget and the primary QScreen.
class QtWindowManager final : public WindowManager {
public:
    explicit QtWindowManager(QWidget* window);

    void initialise() override;
    void waitUntilReadyToShow() override;

    bool isFullScreen() override;
    bool isMaximized() override;
    bool isMinimized() override;
    void leaveFullScreen() override;
    void unmaximize() override;
    void restore() override;

    QRect bounds() override;
    void setSize(QSize size) override;
    void setPosition(QPoint position) override;
    DisplayArea primaryDisplay() override;

    void setBackgroundColor(QColor color) override;
    // Changing window flags hides a widget, so this and setTitleBarNormal() show it again if it
    // was visible.
    void setSkipTaskbar(bool skip) override;
    void setTitle(const QString& title) override;
    void setTitleBarNormal(bool windowButtonsVisible) override;

    void show() override;
    void focus() override;

private:
    QWidget& target();

    // QPointer turns null by itself when the widget is destroyed, which is what target() tests.
    QPointer<QWidget> window_;
};

}  // namespace window
