#include "src/container_studio/screens/box_shadow_cache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// From this sigma up a blurred edge is worked out in closed form at each pixel's centre; below it the pixels'
// coverage is blurred by the sampled kernel, as the whole shape would be.
constexpr double closedFormFromSigma = 6.0;
// Narrower blurs are blurred whole: cheap at that width, and the corner pieces would not add up within a level.
constexpr double blurWholeBelowSigma = 2.5;

// The kernel's reach in pixels: nothing further away than this counts.
int reachOf(double sigma) { return std::max(1, int(std::ceil(3 * sigma))); }

// Separable convolution with zero outside, rows then columns, so inner loops are contiguous. Rows from
// firstRow to lastRow (exclusive) hold all that is not zero.
void blur(std::vector<float>& data, std::vector<float>& scratch, int width, int height, int firstRow, int lastRow,
          const std::vector<float>& kernel)
{
    const int radius = int(kernel.size() / 2);
    scratch.assign(data.size(), 0.0f);
    for (int y = std::max(0, firstRow); y < std::min(height, lastRow); ++y) {
        const float* row = data.data() + std::size_t(y) * width;
        float* dst = scratch.data() + std::size_t(y) * width;
        for (int i = -radius; i <= radius; ++i) {
            const float w = kernel[i + radius];
            const int from = std::max(0, -i);
            const int to = std::min(width, width - i);
            for (int x = from; x < to; ++x) dst[x] += row[x + i] * w;
        }
    }
    std::fill(data.begin(), data.end(), 0.0f);
    for (int y = 0; y < height; ++y) {
        float* dst = data.data() + std::size_t(y) * width;
        const int from = std::max({-radius, -y, firstRow - y});
        const int to = std::min({radius, height - 1 - y, lastRow - 1 - y});
        for (int i = from; i <= to; ++i) {
            const float w = kernel[i + radius];
            const float* src = scratch.data() + std::size_t(y + i) * width;
            for (int x = 0; x < width; ++x) dst[x] += src[x] * w;
        }
    }
}

double fittedRadius(double radius, double width, double height)
{
    return std::clamp(radius, 0.0, std::max(0.0, std::min(width, height) / 2));
}

// Premultiplied colour for each coverage level.
void fillShades(QRgb rgba, QRgb* shades)
{
    const int alpha = qAlpha(rgba), red = qRed(rgba), green = qGreen(rgba), blue = qBlue(rgba);
    for (int a = 0; a < 256; ++a) {
        const int level = (a * alpha + 127) / 255;
        shades[a] = qRgba((red * level + 127) / 255, (green * level + 127) / 255, (blue * level + 127) / 255, level);
    }
}

void quantise(const float* values, QRgb* line, int count, const QRgb* shades)
{
    for (int x = 0; x < count; ++x) line[x] = shades[std::clamp(int(values[x] * 255.0f + 0.5f), 0, 255)];
}

// A blurred edge: how much of a blurred step lies before t, for a step blurred by a Gaussian of sigma over one
// device pixel's coverage (which adds a twelfth of a pixel to the variance), flat beyond the kernel's reach.
class BlurredStep final {
public:
    explicit BlurredStep(double sigma)
        : scale_(1 / (std::sqrt(sigma * sigma + 1.0 / 12) * std::numbers::sqrt2)), reach_(reachOf(sigma) + 0.5)
    {
    }
    double operator()(double t) const
    {
        if (t <= -reach_) return 0;
        if (t >= reach_) return 1;
        return 0.5 * std::erfc(-t * scale_);
    }
    double reach() const { return reach_; }

private:
    double scale_;
    double reach_;
};

// The blurred interval [from, from + length] at the centres of count device pixels: for a narrow blur the pixels'
// coverage blurred by the sampled kernel, as the whole shape would be blurred; for a wider one the closed form.
void blurredInterval(double sigma, double from, double length, int count, std::vector<float>& out)
{
    out.resize(std::size_t(count));
    if (sigma < closedFormFromSigma) {
        const auto kernel = gaussianKernel(sigma);
        const int radius = int(kernel.size() / 2);
        static thread_local std::vector<float> coverage;
        coverage.assign(std::size_t(count), 0.0f);
        for (int i = std::max(0, int(std::floor(from))); i < std::min(count, int(std::ceil(from + length))); ++i)
            coverage[std::size_t(i)] =
                float(std::clamp(std::min(i + 1.0, from + length) - std::max(double(i), from), 0.0, 1.0));
        for (int i = 0; i < count; ++i) {
            float sum = 0;
            for (int k = std::max(-radius, i - count + 1); k <= std::min(radius, i); ++k)
                sum += kernel[std::size_t(k + radius)] * coverage[std::size_t(i - k)];
            out[std::size_t(i)] = std::min(sum, 1.0f);
        }
        return;
    }
    const BlurredStep step(sigma);
    for (int i = 0; i < count; ++i) {
        const double at = i + 0.5;
        out[std::size_t(i)] = float(std::clamp(step(at - from) - step(at - from - length), 0.0, 1.0));
    }
}

}  // namespace

double blurRadiusToSigma(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

bool BoxShadowCache::useCorner(const Corner& corner)
{
    piece_ = -1;
    if (!(corner.radius > 0)) return false;
    ++useClock_;
    for (std::size_t i = 0; i < corners_.size(); ++i)
        if (corners_[i].corner == corner) {
            corners_[i].lastUse = useClock_;
            piece_ = int(i);
            return false;
        }
    if (corners_.size() < std::size_t(keptCorners)) {
        corners_.emplace_back();
        piece_ = int(corners_.size()) - 1;
    } else {
        const auto oldest = std::min_element(corners_.begin(), corners_.end(),
                                             [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        piece_ = int(oldest - corners_.begin());
    }
    KeptCorner& kept = corners_[std::size_t(piece_)];
    kept.corner = corner;
    kept.lastUse = useClock_;
    kept.piece.compute(corner.radius, corner.sigma);
    return true;
}

void BoxShadowCache::cornerTaps(double left, double width, std::vector<Tap>& leftTaps,
                                std::vector<Tap>& rightTaps) const
{
    leftTaps.clear();
    rightTaps.clear();
    if (piece_ < 0) return;
    const BlurredCorner& piece = corners_[std::size_t(piece_)].piece;
    const int count = int(columns_.size());
    for (int i = 0; i < count; ++i) {
        const double at = i + 0.5;
        // The left corners reach right from the rectangle's left edge, the right ones mirrored from its right edge.
        Tap tap{i, 0, 0};
        if (piece.column(at - left, tap.index, tap.weight)) leftTaps.push_back(tap);
        if (piece.column(left + width - at, tap.index, tap.weight)) rightTaps.push_back(tap);
    }
}

void BoxShadowCache::compose(const Layout& layout)
{
    const BlurredStep step(corner_.sigma);
    const double reach = step.reach() + 1;
    const int columns = int(std::ceil(layout.left + layout.width + reach)) + 1;
    const int rows = int(std::ceil(layout.top + layout.height + reach)) + 1;
    blurredInterval(corner_.sigma, layout.left, layout.width, columns, columns_);
    blurredInterval(corner_.sigma, layout.top, layout.height, rows, rows_);
    cornerTaps(layout.left, layout.width, leftTaps_, rightTaps_);
    const BlurredCorner* piece = piece_ >= 0 ? &corners_[std::size_t(piece_)].piece : nullptr;

    if (image_.width() != columns || image_.height() != rows || !image_.isDetached())
        image_ = QImage(columns, rows, QImage::Format_ARGB32_Premultiplied);
    const QRgb* shades = shadesOf(layout.color);
    line_.resize(std::size_t(columns));
    const auto subtract = [this](const std::vector<Tap>& taps, const std::vector<float>& cornerLine) {
        for (const Tap& t : taps) {
            const float a = cornerLine[std::size_t(t.index)], b = cornerLine[std::size_t(t.index) + 1];
            line_[std::size_t(t.at)] -= a + (b - a) * t.weight;
        }
    };
    // Cells under the hidden rectangle are never seen: rows across it are only filled either side of it.
    const QRect hidden = layout.hidden.intersected(QRect(0, 0, columns, rows));
    bool previousPlain = false;
    bool previousHidden = false;
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const bool isHidden = !hidden.isEmpty() && y >= hidden.top() && y <= hidden.bottom();
        const int spanCount = isHidden ? 2 : 1;
        const int spans[2][2] = {{0, isHidden ? hidden.left() : columns}, {hidden.right() + 1, columns}};
        const double at = y + 0.5;
        const bool top = piece && piece->row(at - layout.top, topRow_);
        const bool bottom = piece && piece->row(layout.top + layout.height - at, bottomRow_);
        const float row = rows_[std::size_t(y)];
        const bool plain = !top && !bottom;
        if (plain && row == 0) {
            std::fill(line, line + columns, shades[0]);
            previousPlain = false;
            continue;
        }
        // Between the corners the rows of a tall rectangle repeat.
        if (plain && previousPlain && (isHidden || !previousHidden) && row == rows_[std::size_t(y) - 1]) {
            std::memcpy(line, image_.constScanLine(y - 1), std::size_t(columns) * sizeof(QRgb));
            continue;
        }
        if (plain) {
            // Both profiles lie within 0 and 1, so their product needs no clamping.
            const float scaled = row * 255.0f;
            const float* profile = columns_.data();
            for (int k = 0; k < spanCount; ++k)
                for (int x = spans[k][0]; x < spans[k][1]; ++x) line[x] = shades[int(profile[x] * scaled + 0.5f)];
        } else {
            for (int k = 0; k < spanCount; ++k)
                for (int x = spans[k][0]; x < spans[k][1]; ++x) line_[std::size_t(x)] = columns_[std::size_t(x)] * row;
            if (top) {
                subtract(leftTaps_, topRow_);
                subtract(rightTaps_, topRow_);
            }
            if (bottom) {
                subtract(leftTaps_, bottomRow_);
                subtract(rightTaps_, bottomRow_);
            }
            for (int k = 0; k < spanCount; ++k)
                quantise(line_.data() + spans[k][0], line + spans[k][0], spans[k][1] - spans[k][0], shades);
        }
        previousPlain = plain;
        previousHidden = isHidden;
    }
}

const QRgb* BoxShadowCache::shadesOf(QRgb rgba)
{
    if (shadesColor_ != rgba || !shadesValid_) {
        fillShades(rgba, shades_);
        shadesColor_ = rgba;
        shadesValid_ = true;
    }
    return shades_;
}

namespace {

// An unblurred shadow is the shape itself.
void paintSharp(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    const double r = fittedRadius(radius, rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, r, r);
    painter.restore();
}

// Draws an image of device pixels with its top left corner at the device pixel (x, y), leaving out the image's
// pixels within skip. Each part is a plain copy at a whole pixel under a rectangular clip, which the raster engine
// blends on the calling thread; a scaled image or a clip region would have it share the rows out to other threads
// and wait for them.
void drawDeviceImage(QPainter& painter, QImage& image, double x, double y, double dpr, const QRect& skip = {})
{
    painter.save();
    painter.resetTransform();
    image.setDevicePixelRatio(dpr);
    const auto draw = [&](const QRect& part) {
        if (part.width() > 0 && part.height() > 0)
            painter.drawImage(QPointF((x + part.x()) / dpr, (y + part.y()) / dpr), image, QRectF(part));
    };
    const QRect all = image.rect();
    const QRect hole = skip.intersected(all);
    if (hole.isEmpty()) {
        draw(all);
    } else {
        draw(QRect(0, 0, all.width(), hole.top()));
        draw(QRect(0, hole.bottom() + 1, all.width(), all.height() - hole.bottom() - 1));
        draw(QRect(0, hole.top(), hole.left(), hole.height()));
        draw(QRect(hole.right() + 1, hole.top(), all.width() - hole.right() - 1, hole.height()));
    }
    painter.restore();
}

// The whole pixels of an image placed at the device pixel (x, y) that lie within hidden (in the painter's
// coordinates).
QRect hiddenPixels(const QPainter& painter, const QRectF& hidden, double x, double y, double dpr)
{
    if (!hidden.isValid()) return {};
    const QRectF d(painter.transform().map(hidden.topLeft()) * dpr, hidden.size() * dpr);
    const int left = int(std::ceil(d.left() - x)), top = int(std::ceil(d.top() - y));
    const int right = int(std::floor(d.right() - x)) - 1, bottom = int(std::floor(d.bottom() - y)) - 1;
    return right >= left && bottom >= top ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

double devicePixelRatio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

}  // namespace

void BoxShadowCache::paint(QPainter& painter, const QRectF& rect, double radius, double sigma, const QColor& color,
                           const QRectF& hidden)
{
    if (!(rect.width() > 0 && rect.height() > 0)) return;
    if (!(sigma > 0)) {
        paintSharp(painter, rect, radius, color);
        return;
    }
    const double dpr = devicePixelRatio(painter);
    const double deviceSigma = sigma * dpr;
    const QPointF device = painter.transform().map(rect.topLeft()) * dpr;
    if (deviceSigma < blurWholeBelowSigma) {
        // So narrow a blur is cheap to do whole, and the pieces would not add up to it within a level.
        const Whole whole{device.x(),
                          device.y(),
                          rect.width() * dpr,
                          rect.height() * dpr,
                          fittedRadius(radius, rect.width(), rect.height()) * dpr,
                          deviceSigma,
                          color.rgba()};
        if (!(whole == whole_)) {
            wholeOrigin_ = blurWhole(image_, QRectF(whole.left, whole.top, whole.width, whole.height), whole.radius,
                                     whole.sigma, whole.color);
            whole_ = whole;
            corner_ = {};
            ++blurCount_;
            ++composeCount_;
        }
        drawDeviceImage(painter, image_, wholeOrigin_.x(), wholeOrigin_.y(), dpr,
                        hiddenPixels(painter, hidden, wholeOrigin_.x(), wholeOrigin_.y(), dpr));
        return;
    }
    whole_ = {};
    const Corner corner{fittedRadius(radius, rect.width(), rect.height()) * dpr, deviceSigma};
    bool newCorner = false;
    if (!(corner == corner_)) {
        if (useCorner(corner)) ++blurCount_;
        corner_ = corner;
        newCorner = true;
    }

    // The image starts a few pixels before the reach of the blur, on a device pixel; a move by whole pixels only
    // draws it elsewhere.
    const int margin = int(std::ceil(BlurredStep(deviceSigma).reach() + 1)) + 1;
    const double originX = std::floor(device.x()) - margin;
    const double originY = std::floor(device.y()) - margin;
    const QRect hiddenCells = hiddenPixels(painter, hidden, originX, originY, dpr);
    const Layout layout{device.x() - originX, device.y() - originY, rect.width() * dpr,
                        rect.height() * dpr,  color.rgba(),         hiddenCells};
    if (newCorner || !(layout == layout_)) {
        compose(layout);
        layout_ = layout;
        ++composeCount_;
    }
    drawDeviceImage(painter, image_, originX, originY, dpr, hiddenCells);
}

QPoint BoxShadowCache::blurWhole(QImage& image, const QRectF& device, double radius, double sigma, QRgb color)
{
    const auto kernel = gaussianKernel(sigma);
    const int margin = int(kernel.size() / 2) + 2;
    const int originX = int(std::floor(device.left())) - margin;
    const int originY = int(std::floor(device.top())) - margin;
    const int width = int(std::ceil(device.right())) + margin - originX;
    const int height = int(std::ceil(device.bottom())) + margin - originY;

    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(device.translated(-originX, -originY), radius, radius);
    }
    std::vector<float> values(std::size_t(width) * height), scratch;
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) values[std::size_t(y) * width + x] = line[x] * (1.0f / 255.0f);
    }
    blur(values, scratch, width, height, 0, height, kernel);

    QRgb shades[256];
    fillShades(color, shades);
    if (image.width() != width || image.height() != height || !image.isDetached())
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        quantise(values.data() + std::size_t(y) * width, reinterpret_cast<QRgb*>(image.scanLine(y)), width, shades);
    return {originX, originY};
}

void BoxShadowCache::paintUncached(QPainter& painter, const QRectF& rect, double radius, double sigma,
                                   const QColor& color)
{
    if (!(rect.width() > 0 && rect.height() > 0)) return;
    if (!(sigma > 0)) {
        paintSharp(painter, rect, radius, color);
        return;
    }
    const double dpr = devicePixelRatio(painter);
    const QRectF device(painter.transform().map(rect.topLeft()) * dpr, rect.size() * dpr);
    QImage image;
    const QPoint origin =
        blurWhole(image, device, fittedRadius(radius, rect.width(), rect.height()) * dpr, sigma * dpr, color.rgba());
    drawDeviceImage(painter, image, origin.x(), origin.y(), dpr);
}
