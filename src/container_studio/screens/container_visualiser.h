#pragma once

#include "src/container_studio/container_studio_state.h"
#include "src/container_studio/screens/box_shadow_cache.h"

#include <QWidget>

class QVariantAnimation;
namespace cells {
class Watcher;
}

// The live preview: the blue box with its grey drop shadow, centred on a black tint. Every change of the box
// animates linearly over 200 ms from what is drawn at that moment.
class ContainerVisualiser final : public QWidget {
public:
    explicit ContainerVisualiser(QWidget* parent = nullptr);

    static constexpr int animationMs = 200;

    // What is drawn now: the animated values, unrounded and not yet fitted to the area.
    const ContainerStudioState& drawn() const { return drawn_; }
    bool isAnimating() const;
    // The box and its shadow in widget coordinates, the box fitted to the area in each direction and centred.
    QRectF boxRect() const;
    QRectF shadowRect() const;
    const BoxShadowCache& shadowCache() const { return shadow_; }

    QSize sizeHint() const override { return {200, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    QVariantAnimation* animation_;
    ContainerStudioState from_;
    ContainerStudioState to_;
    ContainerStudioState drawn_;
    BoxShadowCache shadow_;
    bool dark_ = true;
};
