#pragma once

#include <QWidget>

#include <array>

class QScrollArea;
class SliderTile;
namespace cells {
class Watcher;
}

// The seven labelled sliders over a black tint, in a vertically scrolling list. Each slider writes only its own
// field of containerStateProvider, on every movement.
class ValueInput final : public QWidget {
public:
    explicit ValueInput(QWidget* parent = nullptr);

    SliderTile* tile(int index) const { return tiles_.at(index); }
    static constexpr int tileCount = 7;
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QScrollArea* scroll_;
    std::array<SliderTile*, tileCount> tiles_{};
    bool dark_ = true;
};
