#pragma once

#include "src/container_studio/container_studio_state.h"
#include "src/container_studio/screens/box_shadow_cache.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QPainter;
class QVariantAnimation;
namespace cells {
class Watcher;
}

// The live preview: the box with its shadows, border and fill, centred on a black tint and painted in Flutter's
// order (each shadow in list order, then the fill, then the border). Every change of the box animates linearly
// over 200 ms from what is drawn at that moment.
class ContainerVisualiser final : public QWidget {
public:
    explicit ContainerVisualiser(QWidget* parent = nullptr);

    static constexpr int animationMs = 200;

    // What is drawn now: the animated values, unrounded and not yet fitted to the area.
    const ContainerStudioState& drawn() const { return drawn_; }
    bool isAnimating() const;
    // The box and a shadow in widget coordinates, the box fitted to the area in each direction and centred.
    QRectF boxRect() const;
    QRectF shadowRect(int index = 0) const;
    const BoxShadowCache& shadowCache(int index = 0) const;

    // Off, every paint works out each shadow and the box afresh, keeping nothing: the reference for tests.
    void setCaching(bool on);

    QSize sizeHint() const override { return {200, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    static void drawBox(QPainter& painter, const ContainerStudioState& state, const QRectF& box);
    // The black tint over area, which the preview lies on.
    void paintTint(QPainter& painter, const QRect& area);
    // Draws the kept box afresh into its image.
    void paintBoxImage();
    QRectF boxRectOf(const ContainerStudioState& state) const;
    // Everything that the state draws, shadows and all, in widget coordinates.
    QRect paintedBounds(const ContainerStudioState& state) const;
    // Draws the given frame of the animation, if it differs from the one on screen.
    void showFrame(const ContainerStudioState& frame);

    cells::Watcher* watcher_;
    QVariantAnimation* animation_;
    ContainerStudioState from_;
    ContainerStudioState to_;
    ContainerStudioState drawn_;
    std::vector<BoxShadowCache> shadows_;
    bool dark_ = true;
    bool caching_ = true;
    QImage tint_;  // the widget's size in the tint's colour
    QRgb tintColor_ = 0;
    QImage boxImage_;
    ContainerStudioState boxImageState_;  // what the image draws (its shadows aside)
    QRectF boxImageRect_;                 // where the box lies in its image: within a device pixel, and its size
    bool boxImageValid_ = false;
};
