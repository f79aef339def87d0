#pragma once

#include <QWidget>

#include <functional>

class NavigatorOption;

// The left column: the five tool entries in a scrolling list, and a blue rule on its right edge.
class ToolNavigator final : public QWidget {
public:
    // `addRequestTab` runs when the plus icon of "API Playground" is pressed.
    explicit ToolNavigator(std::function<void()> addRequestTab, QWidget* parent = nullptr);

    NavigatorOption* option(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NavigatorOption*> options_;
};
