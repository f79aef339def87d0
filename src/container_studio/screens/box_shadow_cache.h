#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <vector>

class QPainter;

// Paints a rounded rectangle blurred the way a Material drop shadow is: a Gaussian of the given sigma over the
// shape's coverage. The blur is kept, so repainting an unchanged shadow costs one image draw, and a shadow that
// only moved costs a cheap sub-pixel shift, never a new blur. Buffers are reused from paint to paint, since a
// drag repaints at every movement.
class BoxShadowCache final {
public:
    // radius is circular and, as for any rounded rectangle, shrunk to fit the rectangle.
    void paint(QPainter& painter, const QRectF& rect, double radius, double sigma, const QColor& color);

    // How many times a blur has been computed; lets tests and benchmarks see the cache at work.
    int blurCount() const { return blurCount_; }

private:
    struct Shape {
        double width = -1;
        double height = -1;
        double radius = -1;
        double sigma = -1;
        double devicePixelRatio = 0;
        bool operator==(const Shape&) const = default;
    };
    struct Tint {
        double shiftX = -1;
        double shiftY = -1;
        QRgb color = 0;
        bool operator==(const Tint&) const = default;
    };

    // One output pixel's source along an axis: the buffer pixel before it and the weight of the one after.
    struct Tap {
        int index;
        float weight;
    };

    void blurShape(const Shape& shape);
    // The blur in the colour at device resolution, moved by a fraction of a pixel (buffers at full resolution).
    void tintShifted(const Tint& tint);
    // The blur in the colour at the buffer's own resolution (shrunk buffers, which are drawn stretched).
    void tint(QRgb color);
    const QRgb* shadesOf(QRgb color);

    Shape shape_;
    Tint tint_;
    int scale_ = 1;        // device pixels per buffer pixel
    int margin_ = 0;       // buffer pixels around the shape
    int bufferWidth_ = 0;  // buffer size, one pixel wider and higher than the blur so a shift has room
    int bufferHeight_ = 0;
    std::vector<float> blurred_;
    std::vector<float> scratch_;
    std::vector<Tap> columnTaps_;
    std::vector<Tap> rowTaps_;
    std::vector<float> rowBuffer_;
    std::vector<int> runStart_;  // per buffer row: the first row of the run of equal rows it is in
    QImage mask_;
    QImage image_;
    QRgb tintedColor_ = 0;
    bool tintedValid_ = false;
    QRgb shades_[256] = {};
    QRgb shadesColor_ = 0;
    bool shadesValid_ = false;
    int blurCount_ = 0;
};

// The Gaussian sigma of a Material/Flutter shadow's blur radius (none for a radius of zero).
double blurRadiusToSigma(double blurRadius);
