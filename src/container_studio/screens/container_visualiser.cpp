#include "src/container_studio/screens/container_visualiser.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/container_studio_provider.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr QRgb shadowGrey = 0xFF9E9E9E;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

ContainerStudioState lerp(const ContainerStudioState& a, const ContainerStudioState& b, double t)
{
    return ContainerStudioState{
        .height = lerp(a.height, b.height, t),
        .width = lerp(a.width, b.width, t),
        .borderRadius = lerp(a.borderRadius, b.borderRadius, t),
        .blurRadius = lerp(a.blurRadius, b.blurRadius, t),
        .spreadRadius = lerp(a.spreadRadius, b.spreadRadius, t),
        .offsetX = lerp(a.offsetX, b.offsetX, t),
        .offsetY = lerp(a.offsetY, b.offsetY, t),
    };
}

bool sameValues(const ContainerStudioState& a, const ContainerStudioState& b)
{
    return a.height == b.height && a.width == b.width && a.borderRadius == b.borderRadius &&
           a.blurRadius == b.blurRadius && a.spreadRadius == b.spreadRadius && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

double fittedRadius(double radius, const QRectF& rect)
{
    return std::clamp(radius, 0.0, std::max(0.0, std::min(rect.width(), rect.height()) / 2));
}

}  // namespace

ContainerVisualiser::ContainerVisualiser(QWidget* parent)
    : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); })), animation_(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(QEasingCurve::Linear);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        drawn_ = lerp(from_, to_, t.toDouble());
        update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        drawn_ = to_;
        update();
    });

    // The first showing draws the box as it is; only later changes animate.
    to_ = from_ = drawn_ = watcher_->container().read(containerStateProvider);
    redraw();
}

bool ContainerVisualiser::isAnimating() const { return animation_->state() == QAbstractAnimation::Running; }

void ContainerVisualiser::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    if (dark != dark_) {
        dark_ = dark;
        update();
    }
    const ContainerStudioState& target = watcher_->watch(containerStateProvider);
    if (sameValues(target, to_)) return;
    animation_->stop();
    from_ = drawn_;
    to_ = target;
    animation_->start();
}

QRectF ContainerVisualiser::boxRect() const
{
    const double w = std::clamp(drawn_.width, 0.0, double(width()));
    const double h = std::clamp(drawn_.height, 0.0, double(height()));
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QRectF ContainerVisualiser::shadowRect() const
{
    const double s = drawn_.spreadRadius;
    return boxRect().translated(drawn_.offsetX, drawn_.offsetY).adjusted(-s, -s, s, s);
}

void ContainerVisualiser::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, dark_ ? 100 : 5));

    const QRectF box = boxRect();
    // The shadow keeps the box's corner radius on its grown rectangle, as Flutter's BoxDecoration does.
    shadow_.paint(painter, shadowRect(), drawn_.borderRadius, blurRadiusToSigma(drawn_.blurRadius),
                  QColor::fromRgba(shadowGrey));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors::blue));
    const double r = fittedRadius(drawn_.borderRadius, box);
    painter.drawRoundedRect(box, r, r);
}
