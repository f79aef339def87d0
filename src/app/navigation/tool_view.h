#pragma once

#include <QWidget>

namespace cells {
class Watcher;
}

// Shows the screen of the selected tool; a screen is made when its entry is selected and destroyed when
// another one is.
class ToolView final : public QWidget {
public:
    explicit ToolView(QWidget* parent = nullptr);

    QWidget* currentScreen() const { return screen_; }
    int currentScreenIndex() const { return screenIndex_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QWidget* screen_ = nullptr;
    int screenIndex_ = -2;
};
