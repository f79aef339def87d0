#pragma once

#include <QWidget>

class QCheckBox;
class ColorButton;
class SliderTile;
namespace cells {
class Watcher;
}

// The optional border: a switch, its width and its colour, written straight into the box's record.
class BorderSection final : public QWidget {
public:
    explicit BorderSection(QWidget* parent = nullptr);

    QCheckBox* toggle() const { return toggle_; }
    SliderTile* widthTile() const { return width_; }
    ColorButton* colorButton() const { return color_; }

    static constexpr double maximumWidth = 20;

private:
    void redraw();

    cells::Watcher* watcher_;
    QCheckBox* toggle_;
    SliderTile* width_;
    ColorButton* color_;
};
