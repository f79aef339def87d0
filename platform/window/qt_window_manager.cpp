#include "platform/window/qt_window_manager.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace window {

QtWindowManager::QtWindowManager(QWidget* window) : window_(window) {}

QWidget& QtWindowManager::target()
{
    if (!window_) throw std::runtime_error("the window is gone");
    return *window_;
}

void QtWindowManager::initialise() { target().setAttribute(Qt::WA_DontShowOnScreen, false); }

void QtWindowManager::waitUntilReadyToShow()
{
    // A QWidget can be configured before it is first shown; creating the native window here makes later
    // geometry calls act on the real window.
    target().winId();
}

bool QtWindowManager::isFullScreen() { return target().isFullScreen(); }
bool QtWindowManager::isMaximized() { return target().isMaximized(); }
bool QtWindowManager::isMinimized() { return target().isMinimized(); }

void QtWindowManager::leaveFullScreen() { target().setWindowState(target().windowState() & ~Qt::WindowFullScreen); }

void QtWindowManager::unmaximize() { target().setWindowState(target().windowState() & ~Qt::WindowMaximized); }

void QtWindowManager::restore() { target().setWindowState(target().windowState() & ~Qt::WindowMinimized); }

QRect QtWindowManager::bounds()
{
    QWidget& w = target();
    return QRect(w.pos(), w.size());
}

void QtWindowManager::setSize(QSize size) { target().resize(size); }

void QtWindowManager::setPosition(QPoint position) { target().move(position); }

DisplayArea QtWindowManager::primaryDisplay()
{
    DisplayArea area;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) throw std::runtime_error("no primary display");
    area.size = screen->size();
    const QRect available = screen->availableGeometry();
    if (available.isValid()) {
        area.visiblePosition = available.topLeft();
        area.visibleSize = available.size();
    }
    return area;
}

void QtWindowManager::setBackgroundColor(QColor color)
{
    QWidget& w = target();
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, color);
    w.setPalette(palette);
    w.setAutoFillBackground(true);
}

void QtWindowManager::setSkipTaskbar(bool skip)
{
    QWidget& w = target();
    // Tool windows have no taskbar entry. Only the window's type changes, and only when it must: any change of type
    // makes the native window anew (and turning the bits of Qt::Tool off would take the plain window's own bit
    // with them).
    const Qt::WindowFlags flags = w.windowFlags();
    const bool isTool = (flags & Qt::WindowType_Mask) == Qt::Tool;
    if (isTool == skip) return;
    const bool visible = w.isVisible();
    w.setWindowFlags((flags & ~Qt::WindowType_Mask) | (skip ? Qt::Tool : Qt::Window));
    if (visible) w.show();
}

void QtWindowManager::setTitle(const QString& title) { target().setWindowTitle(title); }

void QtWindowManager::setTitleBarNormal(bool windowButtonsVisible)
{
    QWidget& w = target();
    const bool visible = w.isVisible();
    w.setWindowFlag(Qt::FramelessWindowHint, false);
    w.setWindowFlag(Qt::WindowMinMaxButtonsHint, windowButtonsVisible);
    w.setWindowFlag(Qt::WindowCloseButtonHint, windowButtonsVisible);
    if (visible) w.show();
}

void QtWindowManager::show()
{
    QWidget& w = target();
    if (w.isMinimized()) w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    w.activateWindow();
}

void QtWindowManager::focus()
{
    QWidget& w = target();
    w.activateWindow();
    w.setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace window
