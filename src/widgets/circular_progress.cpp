/*
 * Plays an arc animation from cached images. While the widget is shown, tick() turns elapsed time
 * into a frame number and asks for a repaint only when it changes; paintEvent then copies the
 * image that currentImage() finds or draws. Indicators with equal looks and pixel density share
 * one Frames object through a map of weak pointers, so the indicators alone keep it alive.
 */
#include "src/widgets/circular_progress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

// The frames of one look at one pixel density, drawn as they are first needed.
struct CircularProgress::Frames {
    qreal devicePixelRatio = 1;
    // Images start out null, which marks a frame as not yet drawn.
    std::vector<QImage> images = std::vector<QImage>(framesPerTurn);
};

namespace {

using FramesKey = std::tuple<int, qreal, qreal, qreal, QRgb, qreal>;

// Frames in use by some indicator; a look nobody shows any more is dropped with its last indicator.
std::map<FramesKey, std::weak_ptr<CircularProgress::Frames>>& framesInUse()
{
    static std::map<FramesKey, std::weak_ptr<CircularProgress::Frames>> frames;
    return frames;
}

void drawArc(QPainter& painter, const CircularProgress::Look& look, qreal phase)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = look.box / 2.0;
    painter.translate(half, half);
    painter.scale(look.scale, look.scale);
    QPen pen(look.color, look.stroke);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi));
    const qreal start = -phase * 720;
    // With box 36 and inset 3 the radius is 15 before scaling.
    const qreal radius = half - look.inset;
    painter.drawArc(QRectF(-radius, -radius, 2 * radius, 2 * radius), int(start * 16), int(-sweep * 16));
}

}  // namespace

CircularProgress::CircularProgress(const Look& look, QWidget* parent) : QWidget(parent), look_(look)
{
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Loading"));
    ticker_.setTimerType(Qt::PreciseTimer);
    // Integer division gives 20 ms, slightly less than the 20.8 ms a frame lasts, so the ticks can
    // keep up with the frames.
    ticker_.setInterval(periodMs / framesPerTurn);
    connect(&ticker_, &QTimer::timeout, this, &CircularProgress::tick);
}

CircularProgress::~CircularProgress()
{
    // Forget looks nobody uses any more.
    frames_.reset();
    // The widget's own share had to go first; while it was held, the entry could not count as
    // expired.
    std::erase_if(framesInUse(), [](const auto& entry) { return entry.second.expired(); });
}

QImage CircularProgress::frameImage(const Look& look, int index, qreal devicePixelRatio)
{
    // The image is sized in device pixels, 54 for a box of 36 at ratio 1.5; setting the ratio on
    // it lets drawArc keep working in box units.
    QImage image(QSize(look.box, look.box) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawArc(painter, look, qreal(index) / framesPerTurn);
    return image;
}

void CircularProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Clock and frame restart together, so each showing begins at frame 0.
    clock_.start();
    frame_ = 0;
    ticker_.start();
}

void CircularProgress::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ticker_.stop();
}

void CircularProgress::tick()
{
    // The frame follows the clock, so a busy moment skips frames instead of slowing the turn down.
    const int next = int(clock_.elapsed() * framesPerTurn / periodMs % framesPerTurn);
    // Some ticks land in the same frame and need no repaint. After 500 ms, 500 * 64 / 1333 gives
    // frame 24.
    if (next == frame_) return;
    frame_ = next;
    update();
}

const QImage& CircularProgress::currentImage()
{
    const qreal ratio = devicePixelRatioF();
    // A change of ratio, as when the window moves to a denser screen, needs another set of images.
    if (!frames_ || frames_->devicePixelRatio != ratio) {
        const FramesKey key{look_.box, look_.stroke, look_.inset, look_.scale, look_.color.rgba(), ratio};
        // A look not in the map yet gets an empty weak pointer here, whose lock() yields null, so
        // a new set is made and stored through this reference.
        std::weak_ptr<Frames>& shared = framesInUse()[key];
        frames_ = shared.lock();
        if (!frames_) {
            frames_ = std::make_shared<Frames>();
            frames_->devicePixelRatio = ratio;
            shared = frames_;
        }
    }
    QImage& image = frames_->images[std::size_t(frame_)];
    if (image.isNull()) image = frameImage(look_, frame_, ratio);
    return image;
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), currentImage());
}
