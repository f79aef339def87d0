#include "src/container_studio/screens/container_visualiser.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/container_studio/container_studio_provider.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <numbers>

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

QRgb lerpColor(QRgb a, QRgb b, double t)
{
    const auto channel = [t](int x, int y) {
        return std::clamp(int(std::lround(lerp(double(x), double(y), t))), 0, 255);
    };
    return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)),
                 channel(qAlpha(a), qAlpha(b)));
}

ContainerShadow lerp(const ContainerShadow& a, const ContainerShadow& b, double t)
{
    return {lerp(a.blurRadius, b.blurRadius, t), lerp(a.spreadRadius, b.spreadRadius, t), lerp(a.offsetX, b.offsetX, t),
            lerp(a.offsetY, b.offsetY, t), lerpColor(a.color, b.color, t)};
}

// A shadow that appears or goes away fades from or to nothing in its own place, as Flutter's lerpList does.
ContainerShadow faded(const ContainerShadow& s)
{
    return {s.blurRadius, s.spreadRadius, s.offsetX, s.offsetY, s.color & 0x00FFFFFFu};
}

ContainerStudioState lerp(const ContainerStudioState& a, const ContainerStudioState& b, double t)
{
    const std::vector<ContainerShadow> as = a.shadows(), bs = b.shadows();
    std::vector<ContainerShadow> shadows(std::max(as.size(), bs.size()));
    for (std::size_t i = 0; i < shadows.size(); ++i) {
        const ContainerShadow from = i < as.size() ? as[i] : faded(bs[i]);
        const ContainerShadow to = i < bs.size() ? bs[i] : faded(as[i]);
        shadows[i] = lerp(from, to, t);
    }
    ContainerBorder border = b.border;
    if (a.border.enabled && b.border.enabled) {
        border.width = lerp(a.border.width, b.border.width, t);
        border.color = lerpColor(a.border.color, b.border.color, t);
    }
    ContainerStudioState mid = b.copyWith({
        .height = lerp(a.height, b.height, t),
        .width = lerp(a.width, b.width, t),
        .borderRadius = lerp(a.borderRadius, b.borderRadius, t),
        .color = lerpColor(a.color, b.color, t),
        .border = border,
    });
    return mid.withShadows(shadows);
}

bool sameShadows(const ContainerStudioState& a, const ContainerStudioState& b)
{
    if (a.shadowCount() != b.shadowCount()) return false;
    for (int i = 0; i < a.shadowCount(); ++i) {
        const ContainerShadow x = a.shadow(i), y = b.shadow(i);
        if (x.blurRadius != y.blurRadius || x.spreadRadius != y.spreadRadius || x.offsetX != y.offsetX ||
            x.offsetY != y.offsetY || x.color != y.color)
            return false;
    }
    return true;
}

bool sameGradient(const ContainerGradient& a, const ContainerGradient& b)
{
    if (a.enabled != b.enabled || a.begin != b.begin || a.end != b.end || a.stops.size() != b.stops.size())
        return false;
    for (std::size_t i = 0; i < a.stops.size(); ++i)
        if (a.stops[i].color != b.stops[i].color || a.stops[i].position != b.stops[i].position) return false;
    return true;
}

// The box's colours: its fill, its gradient and its border.
bool sameFill(const ContainerStudioState& a, const ContainerStudioState& b)
{
    return a.color == b.color && a.border.enabled == b.border.enabled && a.border.width == b.border.width &&
           a.border.color == b.border.color && sameGradient(a.gradient, b.gradient);
}

bool sameValues(const ContainerStudioState& a, const ContainerStudioState& b)
{
    return a.height == b.height && a.width == b.width && a.borderRadius == b.borderRadius && sameFill(a, b) &&
           sameShadows(a, b);
}

double fittedRadius(double radius, const QRectF& rect)
{
    return std::clamp(radius, 0.0, std::max(0.0, std::min(rect.width(), rect.height()) / 2));
}

bool isOpaque(const ContainerStudioState& state)
{
    const ContainerGradient& g = state.gradient;
    if (!g.enabled || g.stops.empty()) return qAlpha(state.color) == 255;
    return std::all_of(g.stops.begin(), g.stops.end(), [](const auto& stop) { return qAlpha(stop.color) == 255; });
}

QBrush fill(const ContainerStudioState& state, const QRectF& box)
{
    const ContainerGradient& g = state.gradient;
    if (!g.enabled || g.stops.empty()) return QColor::fromRgba(state.color);
    // Flutter's Alignment puts (-1, -1) at the top left corner and (1, 1) at the bottom right.
    const auto at = [&box](ContainerGradient::Alignment a) {
        const QPointF p = ContainerGradient::alignmentPoint(a);
        return QPointF(box.center().x() + p.x() * box.width() / 2, box.center().y() + p.y() * box.height() / 2);
    };
    QLinearGradient gradient(at(g.begin), at(g.end));
    QGradientStops stops;
    for (const auto& stop : g.sortedStops())
        stops.append({std::clamp(stop.position, 0.0, 1.0), QColor::fromRgba(stop.color)});
    gradient.setStops(stops);
    return gradient;
}

}  // namespace

ContainerVisualiser::ContainerVisualiser(QWidget* parent)
    : QWidget(parent), watcher_(new cells::Watcher(this, [this] { redraw(); })), animation_(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAccessibleName(QStringLiteral("Preview"));
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(QEasingCurve::Linear);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    // A frame that draws what is on screen already (the first one of every new animation) repaints nothing.
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& t) { showFrame(lerp(from_, to_, t.toDouble())); });
    connect(animation_, &QVariantAnimation::finished, this, [this] { showFrame(to_); });

    // The first showing draws the box as it is; only later changes animate.
    to_ = from_ = drawn_ = watcher_->container().read(containerStateProvider);
    redraw();
}

void ContainerVisualiser::showFrame(const ContainerStudioState& frame)
{
    if (sameValues(frame, drawn_)) return;
    // Only where the old or the new frame draws anything changes; the tint around them stays as it is.
    const QRect before = paintedBounds(drawn_);
    drawn_ = frame;
    // One rectangle: a region of two would have the raster engine clip to it span by span.
    update(before.united(paintedBounds(drawn_)));
}

QRect ContainerVisualiser::paintedBounds(const ContainerStudioState& state) const
{
    const QRectF box = boxRectOf(state);
    QRectF bounds = box;
    for (int i = 0; i < state.shadowCount(); ++i) {
        const ContainerShadow shadow = state.shadow(i);
        if (qAlpha(shadow.color) == 0) continue;
        // A blur reaches three sigmas and a pixel or two of rounding beyond its rectangle.
        const double reach = 3 * blurRadiusToSigma(shadow.blurRadius) + 3;
        const double s = shadow.spreadRadius;
        const QRectF rect = box.translated(shadow.offsetX, shadow.offsetY).adjusted(-s, -s, s, s);
        if (rect.width() > 0 && rect.height() > 0) bounds |= rect.adjusted(-reach, -reach, reach, reach);
    }
    return bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
}

bool ContainerVisualiser::isAnimating() const { return animation_->state() == QAbstractAnimation::Running; }

const BoxShadowCache& ContainerVisualiser::shadowCache(int index) const
{
    static const BoxShadowCache unused;
    return index >= 0 && index < int(shadows_.size()) ? shadows_[std::size_t(index)] : unused;
}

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

QRectF ContainerVisualiser::boxRect() const { return boxRectOf(drawn_); }

QRectF ContainerVisualiser::boxRectOf(const ContainerStudioState& state) const
{
    const double w = std::clamp(state.width, 0.0, double(width()));
    const double h = std::clamp(state.height, 0.0, double(height()));
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QRectF ContainerVisualiser::shadowRect(int index) const
{
    const ContainerShadow shadow = drawn_.shadow(index);
    const double s = shadow.spreadRadius;
    return boxRect().translated(shadow.offsetX, shadow.offsetY).adjusted(-s, -s, s, s);
}

void ContainerVisualiser::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintTint(painter, event->rect());

    const QRectF box = boxRect();
    const int count = drawn_.shadowCount();
    if (int(shadows_.size()) < count) shadows_.resize(std::size_t(count));
    // Under an opaque box nothing of a shadow shows: the shadows leave out the part of the box that its rounded
    // corners and antialiased edge cannot uncover, which saves blending most of the larger shadows.
    QRect hidden;
    if (count > 0 && isOpaque(drawn_)) {
        const double inset = fittedRadius(drawn_.borderRadius, box) * (1 - std::numbers::sqrt2 / 2) + 1;
        hidden = box.adjusted(inset, inset, -inset, -inset).toAlignedRect().adjusted(1, 1, -1, -1);
    }
    // Each shadow keeps the box's corner radius on its grown rectangle, as Flutter's BoxDecoration does.
    for (int i = 0; i < count; ++i) {
        const ContainerShadow shadow = drawn_.shadow(i);
        if (qAlpha(shadow.color) == 0) continue;
        const double sigma = blurRadiusToSigma(shadow.blurRadius);
        if (caching_)
            shadows_[std::size_t(i)].paint(painter, shadowRect(i), drawn_.borderRadius, sigma,
                                           QColor::fromRgba(shadow.color),
                                           hidden.isValid() ? QRectF(hidden) : QRectF());
        else
            BoxShadowCache::paintUncached(painter, shadowRect(i), drawn_.borderRadius, sigma,
                                          QColor::fromRgba(shadow.color));
    }

    if (!caching_) {
        drawBox(painter, drawn_, box);
        return;
    }
    // The box is kept as an image while its size, its place within a device pixel, its corners, fill and border
    // stay: a move of a shadow then costs the box one image draw. A radius beyond what the box can take changes
    // nothing.
    const double dpr = devicePixelRatioF();
    const QPointF device = painter.transform().map(box.topLeft()) * dpr;
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const QPointF within = device - whole;
    const double radius = fittedRadius(drawn_.borderRadius, box);
    const bool sameShape = boxImageValid_ && boxImageRect_.size() == box.size() && boxImageRect_.topLeft() == within &&
                           boxImage_.devicePixelRatio() == dpr && sameFill(boxImageState_, drawn_);
    if (!sameShape) {
        const QSize size(int(std::ceil(within.x() + box.width() * dpr)) + 1,
                         int(std::ceil(within.y() + box.height() * dpr)) + 1);
        if (boxImage_.size() != size || !boxImage_.isDetached())
            boxImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        boxImage_.setDevicePixelRatio(dpr);
        boxImageRect_ = QRectF(within, box.size());
        boxImageState_ = drawn_;
        paintBoxImage();
        boxImageValid_ = true;
    } else if (radius != fittedRadius(boxImageState_.borderRadius, box)) {
        boxImageState_ = drawn_;
        paintBoxImage();
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(whole / dpr, boxImage_);
    painter.restore();
}

void ContainerVisualiser::paintTint(QPainter& painter, const QRect& area)
{
    // The tint is copied from an image of its colour: a translucent fill of many rows would have the raster engine
    // share them out to other threads and wait for them, where an unscaled image is blended on this one.
    const double dpr = devicePixelRatioF();
    const QColor tint(0, 0, 0, dark_ ? 100 : 5);
    const QSize size = (QSizeF(this->size()) * dpr).toSize();
    if (tint_.size() != size || tintColor_ != tint.rgba()) {
        tint_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        tint_.fill(tint);
        tintColor_ = tint.rgba();
    }
    tint_.setDevicePixelRatio(dpr);
    const QRect part = area.intersected(rect());
    if (part.isEmpty()) return;
    painter.drawImage(QPointF(part.topLeft()), tint_, QRectF(QPointF(part.topLeft()) * dpr, QSizeF(part.size()) * dpr));
}

void ContainerVisualiser::paintBoxImage()
{
    boxImage_.fill(Qt::transparent);
    QPainter p(&boxImage_);
    const double dpr = boxImage_.devicePixelRatio();
    const QRectF box(boxImageRect_.topLeft() / dpr, boxImageRect_.size());
    // The raster engine shares a fill of 96 spans or more out to other threads and waits for them; the box is
    // drawn in bands of rows that stay under that, each under a clip rectangle, so it is drawn on this thread.
    const double r = fittedRadius(boxImageState_.borderRadius, box) * dpr;
    const double top = boxImageRect_.top(), bottom = top + box.height() * dpr;
    const auto arcAt = [r](double t) {
        t = std::clamp(t, 0.0, r);
        return r - std::sqrt(std::max(0.0, r * r - (r - t) * (r - t)));
    };
    // A row's spans: at most a run of partly covered pixels where each of the fill's and the border's two arcs
    // cross it, and a run on each side of them.
    const auto spansIn = [&](int row) {
        const double depth = std::min(row + 1 - top, bottom - row);
        if (depth >= r + 1) return 9;
        return 4 * (int(std::ceil(std::abs(arcAt(depth - 1) - arcAt(depth)))) + 2) + 3;
    };
    constexpr int spansPerBand = 90;
    for (int y = 0; y < boxImage_.height();) {
        int end = y, spans = 0;
        for (; end < boxImage_.height(); ++end) {
            const int row = spansIn(end);
            if (end > y && spans + row > spansPerBand) break;
            spans += row;
        }
        p.setClipRect(QRectF(0, y / dpr, boxImage_.width() / dpr, (end - y) / dpr));
        drawBox(p, boxImageState_, box);
        y = end;
    }
}

void ContainerVisualiser::drawBox(QPainter& painter, const ContainerStudioState& state, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill(state, box));
    const double r = fittedRadius(state.borderRadius, box);
    painter.drawRoundedRect(box, r, r);

    // Flutter's Border.all lies inside the outline: the ring between the box and the box shrunk by the width.
    const double w = std::min(state.border.width, std::min(box.width(), box.height()) / 2);
    if (state.border.enabled && w > 0) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(box, r, r);
        const QRectF inner = box.adjusted(w, w, -w, -w);
        const double innerRadius = std::max(0.0, r - w);
        if (!inner.isEmpty()) ring.addRoundedRect(inner, innerRadius, innerRadius);
        painter.setBrush(QColor::fromRgba(state.border.color));
        painter.drawPath(ring);
    }
    painter.restore();
}

void ContainerVisualiser::setCaching(bool on)
{
    caching_ = on;
    boxImageValid_ = false;
    update();
}
