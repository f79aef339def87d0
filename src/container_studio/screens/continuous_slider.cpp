/*
 * Turns mouse, keyboard and accessibility input into a floating-point value and paints the track,
 * thumb and halo that show it. Mouse and keys go through moveTo, which leaves clamping, repainting
 * and the accessibility notice to setValue and then emits valueMoved if the value really changed.
 * thumbCentre and valueAt are inverse mappings over the same track, so the thumb lands under the
 * pointer within the track. dragging_ decides whether mouse movements count, and thumbGrowth_
 * drives haloScale_ whenever it flips. Painting reads this state and takes the thumb from a cache
 * of small images.
 */
#include "src/container_studio/screens/continuous_slider.h"

#include "src/app/theme/theme.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Material slider metrics: the track is inset by the halo's radius, so the thumb and halo never leave the widget.
constexpr double haloRadius = 24;
constexpr double thumbRadius = 10;
constexpr double trackHeight = 4;
// Twice the halo's radius, so a full halo around the vertical centre just fits.
constexpr int sliderHeight = 48;

// Lets screen readers and UI automation read and set the slider's value.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the value interface sits at another address than
        // the object itself, and a void pointer can't be adjusted by the caller.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    // Counts as a user change: setValue stays silent, so valueMoved is emitted here, and only if
    // the clamped result differs. Asking for 150 on a 0 to 100 slider already at 100 emits
    // nothing.
    void setCurrentValue(const QVariant& value) override
    {
        // A switched-off slider keeps its value, whoever asks.
        if (!slider()->isEnabled()) return;
        const double before = slider()->value();
        slider()->setValue(value.toDouble());
        if (slider()->value() != before) emit slider()->valueMoved(slider()->value());
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override
    {
        return (slider()->maximum() - slider()->minimum()) * ContinuousSlider::smallStep;
    }

private:
    // The static cast relies on sliderAccessibleFactory, which creates this object only for the
    // class name ContinuousSlider.
    ContinuousSlider* slider() const { return static_cast<ContinuousSlider*>(widget()); }
};

// Qt offers every object's class name to the installed factories; a null result passes the object
// on to the next one. The name is compared as text, so renaming the class means changing it here
// too.
QAccessibleInterface* sliderAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ContinuousSlider") && object && object->isWidgetType())
        return new SliderAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

QColor withAlpha(QRgb rgb, int alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlpha(alpha);
    return c;
}

}  // namespace

// A maximum below the minimum is raised to it, because std::clamp in setValue needs ordered
// bounds: (5, 3) becomes the single-value range 5 to 5.
ContinuousSlider::ContinuousSlider(double minimum, double maximum, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      value_(minimum),
      thumbGrowth_(new QVariantAnimation(this))
{
    // The static initialiser runs once, with the first slider, so further sliders don't install
    // the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(sliderAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    thumbGrowth_->setDuration(100);
    connect(thumbGrowth_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        haloScale_ = v.toDouble();
        update();
    });
}

QSize ContinuousSlider::sizeHint() const { return {200, sliderHeight}; }
QSize ContinuousSlider::minimumSizeHint() const { return {int(2 * haloRadius) + 10, sliderHeight}; }

double ContinuousSlider::trackLeft() const { return haloRadius; }
// Never left of trackLeft: a widget 40 wide would give 16, which becomes 24, a track of length
// zero that valueAt handles on its own.
double ContinuousSlider::trackRight() const { return std::max(trackLeft(), width() - haloRadius); }

// With a width of 200 the track runs from 24 to 176, so 25 in a range of 0 to 100 puts the thumb
// at 24 + 0.25 * 152 = 62. An empty range puts it at the left end instead of dividing by zero.
QPointF ContinuousSlider::thumbCentre() const
{
    const double span = maximum_ - minimum_;
    const double t = span > 0 ? (value_ - minimum_) / span : 0;
    return {trackLeft() + t * (trackRight() - trackLeft()), height() / 2.0};
}

double ContinuousSlider::valueAt(double x) const
{
    const double length = trackRight() - trackLeft();
    const double t = length > 0 ? std::clamp((x - trackLeft()) / length, 0.0, 1.0) : 0.0;
    // Exact at both ends, so a drag past an end delivers the minimum or maximum itself.
    if (t <= 0) return minimum_;
    if (t >= 1) return maximum_;
    return minimum_ + t * (maximum_ - minimum_);
}

void ContinuousSlider::setValue(double value)
{
    // NaN would pass through std::clamp and, being unequal to everything, through the comparison
    // below, and would then be stored. Infinities need no such check, as they clamp to an end.
    if (std::isnan(value)) return;
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_) return;
    // Taken before value_ changes, since thumbCentre works from value_.
    const double before = thumbCentre().x();
    value_ = value;
    // Only the stretch between the old and the new thumb, halo and all, looks different.
    const double after = thumbCentre().x();
    // Two pixels beyond the halo leave room for antialiased edges. Moving the thumb from 62 to
    // 77.2 repaints from 36 to 103.2, rounded outwards to whole pixels.
    const double reach = haloRadius + 2;
    update(QRectF(std::min(before, after) - reach, 0, std::abs(after - before) + 2 * reach, height()).toAlignedRect());
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
}

// Compares the stored values rather than the requested one, so pressing Right at the maximum or
// dragging on past an end emits nothing.
void ContinuousSlider::moveTo(double value)
{
    const double before = value_;
    setValue(value);
    if (value_ != before) emit valueMoved(value_);
}

void ContinuousSlider::setDragging(bool dragging)
{
    if (dragging_ == dragging) return;
    dragging_ = dragging;
    thumbGrowth_->stop();
    // Starts from the halo's present size, so a release while it is still growing, say at 0.4,
    // shrinks it from there without a jump.
    thumbGrowth_->setStartValue(haloScale_);
    thumbGrowth_->setEndValue(dragging ? 1.0 : 0.0);
    thumbGrowth_->start();
}

void ContinuousSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press itself moves the thumb to the pointer; it need not hit the thumb. Dragging is set
    // first, so a receiver of valueMoved runs with the drag already begun.
    setDragging(true);
    moveTo(valueAt(event->position().x()));
}

void ContinuousSlider::mouseMoveEvent(QMouseEvent* event)
{
    // A drag can end while the button is still down, by loss of focus or by disabling; later
    // movements are then ignored until the next press.
    if (!dragging_) {
        event->ignore();
        return;
    }
    moveTo(valueAt(event->position().x()));
}

void ContinuousSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        event->ignore();
        return;
    }
    // The release position counts as a last movement, delivered before the drag ends. Releasing
    // another button leaves the drag running.
    moveTo(valueAt(event->position().x()));
    setDragging(false);
}

void ContinuousSlider::keyPressEvent(QKeyEvent* event)
{
    // Steps scale with the range: over 0 to 50 an arrow key moves by 0.5 and a page key by 5. Sums
    // past an end need no check here, as setValue clamps them.
    const double span = maximum_ - minimum_;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
        case Qt::Key_Right:
            moveTo(value_ + (rtl ? -1 : 1) * span * smallStep);
            break;
        case Qt::Key_Left:
            moveTo(value_ - (rtl ? -1 : 1) * span * smallStep);
            break;
        case Qt::Key_Up:
            moveTo(value_ + span * smallStep);
            break;
        case Qt::Key_Down:
            moveTo(value_ - span * smallStep);
            break;
        case Qt::Key_PageUp:
            moveTo(value_ + span * largeStep);
            break;
        case Qt::Key_PageDown:
            moveTo(value_ - span * largeStep);
            break;
        case Qt::Key_Home:
            moveTo(minimum_);
            break;
        case Qt::Key_End:
            moveTo(maximum_);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void ContinuousSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ContinuousSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Without focus the drag is over, even if the button is still held.
    setDragging(false);
    update();
}

void ContinuousSlider::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hovered_ = true;
    update();
}

void ContinuousSlider::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hovered_ = false;
    update();
}

void ContinuousSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Off, the slider is grey and neither takes the mouse's look nor a halo.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!isEnabled()) {
            hovered_ = false;
            // Ends a drag in progress, so that it doesn't carry on if the slider is enabled again
            // before the next press.
            setDragging(false);
        }
        update();
    }
}

void ContinuousSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPointF thumb = thumbCentre();
    const double cy = thumb.y();
    const double left = trackLeft();
    const double right = trackRight();

    if (!isEnabled()) {
        // Material's disabled slider: the track and thumb in grey at 12 % and 38 %, no halo.
        const QRgb grey = colors::grey;
        painter.setBrush(withAlpha(grey, 0x1F));
        painter.drawRoundedRect(
            QRectF(left - trackHeight / 2, cy - trackHeight / 2, right - left + trackHeight, trackHeight),
            trackHeight / 2, trackHeight / 2);
        painter.setBrush(withAlpha(grey, 0x61));
        painter.drawRoundedRect(
            QRectF(left - trackHeight / 2, cy - trackHeight / 2, thumb.x() - left + trackHeight, trackHeight),
            trackHeight / 2, trackHeight / 2);
        painter.setBrush(QColor::fromRgba(grey));
        painter.drawEllipse(thumb, thumbRadius, thumbRadius);
        return;
    }

    // Inactive track: the accent at 24 %; the active part is the accent itself and 2 px taller, as in Material.
    painter.setBrush(withAlpha(colors::blue, 0x3D));
    // The bar reaches half its height past each end, which centres its round caps on the ends: a
    // track from 24 to 176 is drawn from 22 to 178. The active part does the same with its own
    // height.
    painter.drawRoundedRect(
        QRectF(left - trackHeight / 2, cy - trackHeight / 2, right - left + trackHeight, trackHeight), trackHeight / 2,
        trackHeight / 2);
    const double active = trackHeight + 2;
    painter.setBrush(QColor::fromRgba(colors::blue));
    painter.drawRoundedRect(QRectF(left - active / 2, cy - active / 2, thumb.x() - left + active, active), active / 2,
                            active / 2);

    // Halo: shown while hovered or focused, and grown while dragged.
    const double halo = hasFocus() || hovered_ ? 1.0 : haloScale_;
    // Keyboard focus shows a stronger halo, 0x33 or 20 % opaque, than hovering or dragging, 0x1F
    // or 12 %.
    paintThumb(painter, thumb, halo, withAlpha(colors::blue, hasFocus() && !dragging_ ? 0x33 : 0x1F));
}

void ContinuousSlider::paintThumb(QPainter& painter, const QPointF& centre, double halo, const QColor& haloColor)
{
    // Drawn straight, the halo's many antialiased rows would have the raster engine share them out to other
    // threads and wait for them at every movement; a kept image is blended on this thread. The place within a
    // pixel is kept to 1/64 of one, well within a level of the exact drawing.
    constexpr int steps = 64;
    const double dpr = devicePixelRatioF();
    const QPointF device = painter.transform().map(centre) * dpr;
    double x = std::floor(device.x()), y = std::floor(device.y());
    int stepX = int(std::lround((device.x() - x) * steps)), stepY = int(std::lround((device.y() - y) * steps));
    // Rounding can reach a whole pixel: 100.995 has the fraction 0.995, which gives step 64, so it
    // becomes step 0 of pixel 101.
    if (stepX == steps) stepX = 0, x += 1;
    if (stepY == steps) stepY = 0, y += 1;
    // Without a halo the thumb's shadow reaches furthest: radius 10.5, set 1 lower, makes 11.5. At
    // a pixel ratio of 1 the margin is then 14 and the image 29 pixels wide.
    const double reach = std::max(haloRadius * std::max(halo, 0.0), thumbRadius + 1.5);
    const int margin = int(std::ceil(reach * dpr)) + 2;
    // Whatever changes the image must be part of this key, or a stale picture would be shown. Halo
    // and pixel ratio are rounded to integers so that they compare exactly.
    const auto key = std::make_tuple(stepX, stepY, int(std::lround(std::max(halo, 0.0) * 4096)), haloColor.rgba(),
                                     int(std::lround(dpr * 1024)));
    auto kept = thumbs_.find(key);
    if (kept == thumbs_.end()) {
        // At 256 images all are dropped, which bounds the memory while the halo's animation adds
        // new sizes. A horizontal drag at one halo size needs at most 64.
        if (thumbs_.size() >= 4 * steps) thumbs_.clear();
        QImage image(2 * margin + 1, 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Set before the painter opens, so that radii and positions below are in widget units, as
        // at the call.
        image.setDevicePixelRatio(dpr);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF at((margin + double(stepX) / steps) / dpr, (margin + double(stepY) / steps) / dpr);
        if (halo > 0) {
            p.setBrush(haloColor);
            p.drawEllipse(at, haloRadius * halo, haloRadius * halo);
        }
        p.setBrush(QColor(0, 0, 0, 0x30));
        p.drawEllipse(at + QPointF(0, 1), thumbRadius + 0.5, thumbRadius + 0.5);
        p.setBrush(QColor::fromRgba(colors::blue));
        p.drawEllipse(at, thumbRadius, thumbRadius);
        p.end();
        kept = thumbs_.emplace(key, image).first;
    }
    painter.save();
    // The position has already been through the painter's transform, so it must not be applied
    // again. It falls on a whole device pixel, which lets the image be copied without resampling.
    painter.resetTransform();
    painter.drawImage(QPointF((x - margin) / dpr, (y - margin) / dpr), kept->second);
    painter.restore();
}
