#pragma once

#include <QWidget>

class NavigatorOption;

// The left column: an entry per tool of `toolScreens` in a scrolling list, and a blue rule on its right edge.
class ToolNavigator final : public QWidget {
public:
    explicit ToolNavigator(QWidget* parent = nullptr);

    NavigatorOption* option(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NavigatorOption*> options_;
};
