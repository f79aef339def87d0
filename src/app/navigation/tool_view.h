#pragma once

#include <QWidget>

class QScrollBar;

namespace cells {
class Watcher;
}

// Shows the screen of the selected tool; a screen is made when its entry is selected and destroyed when
// another one is. A screen fills the view; in a view lower than the screen can be squeezed to, it keeps that
// height and scrolls under a scroll bar of the view's own, rather than drawing its parts over one another.
class ToolView final : public QWidget {
public:
    explicit ToolView(QWidget* parent = nullptr);

    QWidget* currentScreen() const { return screen_; }
    int currentScreenIndex() const { return screenIndex_; }
    // The scroll bar shown while the screen does not fit; none before it first did not.
    QScrollBar* scrollBar() const { return scrollBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void redraw();
    // Places the screen: the whole view, or its least height under the scroll bar.
    void placeScreen();
    // Scrolls so that `widget`, a part of the screen that has just taken the focus, is in sight.
    void bringIntoSight(QWidget* widget);

    cells::Watcher* watcher_;
    QWidget* screen_ = nullptr;
    int screenIndex_ = -2;
    QScrollBar* scrollBar_ = nullptr;
};
