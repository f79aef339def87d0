#include "src/container_studio/screens/box_shadow_cache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Sigmas from this one up are blurred on a mask shrunk by a whole factor, so that the kernel stays a few pixels
// wide: every blur stays cheap (a drag re-blurs at each movement) and the result is smooth enough to scale up.
constexpr double shrinkFromSigma = 5.0;
constexpr double sigmaPerMaskPixel = 2.5;

std::vector<float> gaussianKernel(double sigma)
{
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[i + radius] = float(w);
        sum += w;
    }
    for (float& w : kernel) w = float(w / sum);
    return kernel;
}

// Separable convolution with zero outside: rows, then columns, row by row so inner loops are contiguous. A
// rounded rectangle's rows repeat between its corners: a row like the one before gives the same result, and so
// does a whole output row whose every source row is alike, so those are copied rather than summed again.
// runStart[y] is the first row of the run of equal rows that row y belongs to.
void convolveRows(const float* in, float* out, int width, int height, const std::vector<float>& kernel,
                  const std::vector<int>& runStart)
{
    const int radius = int(kernel.size() / 2);
    for (int y = 0; y < height; ++y) {
        const float* row = in + std::size_t(y) * width;
        float* dst = out + std::size_t(y) * width;
        if (runStart[std::size_t(y)] < y) {
            std::copy(dst - width, dst, dst);
            continue;
        }
        std::fill(dst, dst + width, 0.0f);
        for (int i = -radius; i <= radius; ++i) {
            const float w = kernel[i + radius];
            const int from = std::max(0, -i);
            const int to = std::min(width, width - i);
            for (int x = from; x < to; ++x) dst[x] += row[x + i] * w;
        }
    }
}

void convolveColumns(const float* in, float* out, int width, int height, const std::vector<float>& kernel,
                     const std::vector<int>& runStart)
{
    const int radius = int(kernel.size() / 2);
    for (int y = 0; y < height; ++y) {
        float* dst = out + std::size_t(y) * width;
        if (y - 1 - radius >= 0 && y + radius < height && runStart[std::size_t(y + radius)] <= y - 1 - radius) {
            std::copy(dst - width, dst, dst);
            continue;
        }
        std::fill(dst, dst + width, 0.0f);
        const int from = std::max(-radius, -y);
        const int to = std::min(radius, height - 1 - y);
        for (int i = from; i <= to; ++i) {
            const float w = kernel[i + radius];
            const float* src = in + std::size_t(y + i) * width;
            for (int x = 0; x < width; ++x) dst[x] += src[x] * w;
        }
    }
}

double fittedRadius(double radius, double width, double height)
{
    return std::clamp(radius, 0.0, std::max(0.0, std::min(width, height) / 2));
}

}  // namespace

double blurRadiusToSigma(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

void BoxShadowCache::blurShape(const Shape& shape)
{
    const double deviceSigma = shape.sigma * shape.devicePixelRatio;
    scale_ = deviceSigma < shrinkFromSigma ? 1 : std::max(1, int(std::floor(deviceSigma / sigmaPerMaskPixel)));
    // A shrunk mask's pixel is a box of scale_ device pixels, which already smears the edge a little: take that
    // variance off the kernel so the total stays the asked-for Gaussian.
    const double maskSigma = deviceSigma / scale_;
    const double kernelSigma = scale_ > 1 ? std::sqrt(maskSigma * maskSigma - 1.0 / 12) : maskSigma;
    const auto kernel = gaussianKernel(kernelSigma);
    margin_ = int(kernel.size() / 2) + 1;

    const double unit = shape.devicePixelRatio / scale_;  // buffer pixels per logical pixel
    bufferWidth_ = int(std::ceil(shape.width * unit)) + 2 * margin_ + 1;
    bufferHeight_ = int(std::ceil(shape.height * unit)) + 2 * margin_ + 1;

    // The mask is drawn at the buffer's resolution: the rasteriser's antialiasing gives each pixel its exact
    // share of the shape, which is what a shrunk pixel is to hold.
    const double deviceWidth = shape.width * shape.devicePixelRatio;
    const double deviceHeight = shape.height * shape.devicePixelRatio;
    const int cellsWide = int(std::ceil(deviceWidth / scale_));
    const int cellsHigh = int(std::ceil(deviceHeight / scale_));
    if (mask_.width() < cellsWide || mask_.height() < cellsHigh)
        mask_ =
            QImage(std::max(cellsWide, mask_.width()), std::max(cellsHigh, mask_.height()), QImage::Format_Grayscale8);
    mask_.fill(0);
    {
        QPainter p(&mask_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double r = fittedRadius(shape.radius, shape.width, shape.height) * shape.devicePixelRatio / scale_;
        p.drawRoundedRect(QRectF(0, 0, deviceWidth / scale_, deviceHeight / scale_), r, r);
    }

    const std::size_t count = std::size_t(bufferWidth_) * bufferHeight_;
    blurred_.resize(count);
    scratch_.assign(count, 0.0f);
    runStart_.resize(std::size_t(bufferHeight_));
    for (int y = 0; y < bufferHeight_; ++y) runStart_[std::size_t(y)] = y;
    const uchar* previous = nullptr;
    for (int cy = 0; cy < cellsHigh; ++cy) {
        const uchar* line = mask_.constScanLine(cy);
        const int y = cy + margin_;
        if (previous && std::memcmp(previous, line, std::size_t(cellsWide)) == 0) {
            runStart_[std::size_t(y)] = runStart_[std::size_t(y - 1)];
        }
        float* dst = scratch_.data() + std::size_t(y) * bufferWidth_ + margin_;
        for (int cx = 0; cx < cellsWide; ++cx) dst[cx] = line[cx] * (1.0f / 255.0f);
        previous = line;
    }
    // The empty rows of the margins are alike too.
    for (int y = 1; y < margin_; ++y) runStart_[std::size_t(y)] = 0;
    for (int y = margin_ + cellsHigh + 1; y < bufferHeight_; ++y) runStart_[std::size_t(y)] = margin_ + cellsHigh;
    convolveRows(scratch_.data(), blurred_.data(), bufferWidth_, bufferHeight_, kernel, runStart_);
    convolveColumns(blurred_.data(), scratch_.data(), bufferWidth_, bufferHeight_, kernel, runStart_);
    blurred_.swap(scratch_);
}

void BoxShadowCache::tintShifted(const Tint& tint)
{
    // The blur lies on whole buffer pixels at the shape's integer origin; resample it onto the device pixels, moved
    // right and down by the fraction of a pixel the rectangle has, so the drawn shadow sits exactly where the
    // rectangle is and needs no scaling when drawn.
    const int outWidth = bufferWidth_ * scale_;
    const int outHeight = bufferHeight_ * scale_;
    if (image_.width() != outWidth || image_.height() != outHeight || !image_.isDetached())
        image_ = QImage(outWidth, outHeight, QImage::Format_ARGB32_Premultiplied);

    const auto taps = [this](int count, double shift, std::vector<Tap>& out) {
        out.resize(count);
        for (int i = 0; i < count; ++i) {
            const double at = (i + 0.5 - shift) / scale_ - 0.5;
            const double below = std::floor(at);
            out[i] = {int(below), float(at - below)};
        }
    };
    taps(outWidth, tint.shiftX, columnTaps_);
    taps(outHeight, tint.shiftY, rowTaps_);

    const QRgb* shades = shadesOf(tint.color);

    // Vertical interpolation into a row padded with a zero on each side, then horizontal from that row.
    const int w = bufferWidth_;
    rowBuffer_.assign(std::size_t(w) + 2, 0.0f);
    float* padded = rowBuffer_.data() + 1;
    for (int y = 0; y < outHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const Tap row = rowTaps_[y];
        const float* upper =
            row.index >= 0 && row.index < bufferHeight_ ? &blurred_[std::size_t(row.index) * w] : nullptr;
        const float* lower =
            row.index + 1 >= 0 && row.index + 1 < bufferHeight_ ? &blurred_[std::size_t(row.index + 1) * w] : nullptr;
        if (!upper && !lower) {
            std::fill(line, line + outWidth, shades[0]);
            continue;
        }
        const float wu = upper ? 1 - row.weight : 0, wl = lower ? row.weight : 0;
        for (int x = 0; x < w; ++x) padded[x] = (upper ? upper[x] * wu : 0.0f) + (lower ? lower[x] * wl : 0.0f);
        for (int x = 0; x < outWidth; ++x) {
            const Tap column = columnTaps_[x];
            // index runs from -1 to w - 1, both ends land on the zero padding.
            const float v = padded[column.index] * (1 - column.weight) + padded[column.index + 1] * column.weight;
            line[x] = shades[std::clamp(int(v * 255.0f + 0.5f), 0, 255)];
        }
    }
}

void BoxShadowCache::tint(QRgb rgba)
{
    const QRgb* shades = shadesOf(rgba);
    if (image_.width() != bufferWidth_ || image_.height() != bufferHeight_ || !image_.isDetached())
        image_ = QImage(bufferWidth_, bufferHeight_, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bufferHeight_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const float* row = &blurred_[std::size_t(y) * bufferWidth_];
        for (int x = 0; x < bufferWidth_; ++x) line[x] = shades[std::clamp(int(row[x] * 255.0f + 0.5f), 0, 255)];
    }
}

const QRgb* BoxShadowCache::shadesOf(QRgb rgba)
{
    if (shadesColor_ != rgba || !shadesValid_) {
        // Premultiplied colour for each coverage level.
        const int alpha = qAlpha(rgba), red = qRed(rgba), green = qGreen(rgba), blue = qBlue(rgba);
        for (int a = 0; a < 256; ++a) {
            const int level = (a * alpha + 127) / 255;
            shades_[a] =
                qRgba((red * level + 127) / 255, (green * level + 127) / 255, (blue * level + 127) / 255, level);
        }
        shadesColor_ = rgba;
        shadesValid_ = true;
    }
    return shades_;
}

void BoxShadowCache::paint(QPainter& painter, const QRectF& rect, double radius, double sigma, const QColor& color)
{
    if (!(rect.width() > 0 && rect.height() > 0)) return;
    if (!(sigma > 0)) {
        const double r = fittedRadius(radius, rect.width(), rect.height());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(rect, r, r);
        painter.restore();
        return;
    }
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Shape shape{rect.width(), rect.height(), radius, sigma, dpr};
    bool reblurred = false;
    if (!(shape == shape_) || blurred_.empty()) {
        blurShape(shape);
        shape_ = shape;
        ++blurCount_;
        reblurred = true;
    }

    const QPointF device = painter.transform().map(rect.topLeft()) * dpr;
    if (scale_ > 1) {
        // A blur on a shrunk buffer is drawn stretched by the shrink factor with bilinear filtering: each device
        // pixel takes the blur interpolated at its centre, and the fraction of a pixel that the rectangle starts
        // at moves the whole image with it. Only the buffer's few pixels are tinted.
        if (reblurred || tintedColor_ != color.rgba() || !tintedValid_) {
            tint(color.rgba());
            tintedColor_ = color.rgba();
            tintedValid_ = true;
            tint_ = {};
        }
        const QRectF target((device.x() - margin_ * scale_) / dpr, (device.y() - margin_ * scale_) / dpr,
                            double(bufferWidth_) * scale_ / dpr, double(bufferHeight_) * scale_ / dpr);
        painter.save();
        painter.resetTransform();
        image_.setDevicePixelRatio(1);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_, QRectF(0, 0, bufferWidth_, bufferHeight_));
        painter.restore();
        return;
    }

    // Where the rectangle starts in device pixels; the image goes on whole ones.
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const Tint tint{device.x() - whole.x(), device.y() - whole.y(), color.rgba()};
    if (reblurred || !(tint == tint_)) {
        tintShifted(tint);
        tint_ = tint;
        tintedValid_ = false;
    }

    image_.setDevicePixelRatio(dpr);
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(whole.x() / dpr, whole.y() / dpr) - QPointF(margin_, margin_) / dpr, image_);
    painter.restore();
}
