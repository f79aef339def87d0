#pragma once

#include "src/container_studio/screens/blurred_corner.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <vector>

class QPainter;

// Paints a rounded rectangle blurred the way a Material drop shadow is: a Gaussian of the given sigma over the
// shape's coverage. A blur is linear, so the blurred rounded rectangle is the blurred plain rectangle less the
// blurred pieces that its four rounded corners cut away. The plain rectangle's blur is the product of two blurred
// intervals, known in closed form at any size and sub-pixel position; the four cut pieces are one piece mirrored.
// So only that small piece is ever blurred, once per corner radius and sigma, and a shadow that grows, shrinks or
// moves is put together again from it, exactly, without a new blur. The last few pieces are kept, so a corner
// radius dragged back and forth, or animated between two values, finds its piece again. An unchanged shadow costs
// one image draw.
class BoxShadowCache final {
public:
    // radius is circular and, as for any rounded rectangle, shrunk to fit the rectangle. hidden, in the painter's
    // coordinates, is never seen (something opaque is drawn over it): the shadow is neither worked out nor drawn
    // there.
    void paint(QPainter& painter, const QRectF& rect, double radius, double sigma, const QColor& color,
               const QRectF& hidden = {});

    // The same shadow blurred whole from its shape, at full resolution and at its exact place, keeping nothing:
    // slow, and the reference that the cached drawing is held to.
    static void paintUncached(QPainter& painter, const QRectF& rect, double radius, double sigma, const QColor& color);

    // How many corner pieces are kept at most.
    static constexpr int keptCorners = 6;

    // How many times a blur has been computed, and how many times the shadow's image has been put together; let
    // tests and benchmarks see the cache at work.
    int blurCount() const { return blurCount_; }
    int composeCount() const { return composeCount_; }

private:
    // What the blurred corner piece depends on, in device pixels.
    struct Corner {
        double radius = -1;
        double sigma = -1;
        bool operator==(const Corner&) const = default;
    };
    // Where the rectangle lies in the image (device pixels from its top left corner), and the colour.
    struct Layout {
        double left = -1;
        double top = -1;
        double width = -1;
        double height = -1;
        QRgb color = 0;
        QRect hidden;  // image pixels left unfilled
        bool operator==(const Layout&) const = default;
    };
    // A narrow blur done whole: the shape in device pixels.
    struct Whole {
        double left = 0;
        double top = 0;
        double width = -1;
        double height = -1;
        double radius = -1;
        double sigma = -1;
        QRgb color = 0;
        bool operator==(const Whole&) const = default;
    };
    // An image column or row that reads the corner piece between two of its cells.
    struct Tap {
        int at;
        int index;
        float weight;
    };

    // Blurs the whole rounded rectangle (device pixels) into image; returns where the image's top left goes.
    static QPoint blurWhole(QImage& image, const QRectF& device, double radius, double sigma, QRgb color);
    // Makes the piece of this corner the current one, blurring it unless it is kept; true when it was blurred.
    bool useCorner(const Corner& corner);
    void compose(const Layout& layout);
    void cornerTaps(double left, double width, std::vector<Tap>& leftTaps, std::vector<Tap>& rightTaps) const;
    const QRgb* shadesOf(QRgb color);

    Corner corner_;
    Layout layout_;
    Whole whole_;
    QPoint wholeOrigin_;
    // The blurred corner pieces kept, and when each was last used; piece_ is the current one (none for square
    // corners).
    struct KeptCorner {
        Corner corner;
        BlurredCorner piece;
        unsigned lastUse = 0;
    };
    std::vector<KeptCorner> corners_;
    int piece_ = -1;
    unsigned useClock_ = 0;

    std::vector<float> columns_;  // the blurred rectangle's horizontal profile at the image's columns
    std::vector<float> rows_;     // and its vertical one at the image's rows
    std::vector<float> line_;
    std::vector<float> topRow_;
    std::vector<float> bottomRow_;
    std::vector<Tap> leftTaps_;
    std::vector<Tap> rightTaps_;
    QImage image_;
    QRgb shades_[256] = {};
    QRgb shadesColor_ = 0;
    bool shadesValid_ = false;
    int blurCount_ = 0;
    int composeCount_ = 0;
};

// The Gaussian sigma of a Material/Flutter shadow's blur radius (none for a radius of zero).
double blurRadiusToSigma(double blurRadius);
