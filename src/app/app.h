#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;
class AppHeader;
class ToolNavigator;
class ToolView;
class StatusBar;
namespace cells {
class Watcher;
}

// The root screen: header on top, navigator and tool view side by side, status bar at the bottom, on the
// page background of the current theme. A theme change blends the colours over 200 ms.
class App final : public QWidget {
public:
    explicit App(QWidget* parent = nullptr);

    ToolNavigator* navigator() const { return navigator_; }
    ToolView* toolView() const { return toolView_; }
    StatusBar* statusBar() const { return statusBar_; }
    QColor pageBackground() const;

private:
    void redraw();
    void applyBackground(const QColor& color);

    cells::Watcher* watcher_;
    QVariantAnimation* blend_;
    AppHeader* header_;
    ToolNavigator* navigator_;
    ToolView* toolView_;
    StatusBar* statusBar_;
    bool firstDraw_ = true;
    bool dark_ = true;
};
