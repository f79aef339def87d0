#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QScrollArea;
class BorderSection;
class ColorButton;
class GradientSection;
class ShadowList;
class SliderTile;
namespace cells {
class Watcher;
}

// The value controls over a black tint, in a vertically scrolling list: the seven labelled sliders (the four
// shadow ones edit the shadow picked in the shadow list), the box and shadow colours, the shadow list, the
// border and the gradient. Each control writes only its own part of containerStateProvider, on every movement.
class ValueInput final : public QWidget {
public:
    explicit ValueInput(QWidget* parent = nullptr);

    SliderTile* tile(int index) const { return tiles_.at(index); }
    static constexpr int tileCount = 7;
    QScrollArea* scrollArea() const { return scroll_; }
    ColorButton* boxColor() const { return boxColor_; }
    ColorButton* shadowColor() const { return shadowColor_; }
    ShadowList* shadowList() const { return shadowList_; }
    BorderSection* borderSection() const { return border_; }
    GradientSection* gradientSection() const { return gradient_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QScrollArea* scroll_;
    std::array<SliderTile*, tileCount> tiles_{};
    ColorButton* boxColor_ = nullptr;
    ColorButton* shadowColor_ = nullptr;
    ShadowList* shadowList_ = nullptr;
    QLabel* shadowsHeading_ = nullptr;
    BorderSection* border_ = nullptr;
    GradientSection* gradient_ = nullptr;
    bool dark_ = true;
};
