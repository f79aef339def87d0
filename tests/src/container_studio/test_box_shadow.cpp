/*
 * Paints shadows into images and holds them against independent arithmetic: a closed-form Gaussian
 * for square corners, the conserved area for rounded ones, and the cache's own uncached painting.
 * Three of the tests draw through paintShadow, where white on a transparent canvas makes alpha the
 * coverage in 255ths. The reuse tests depend on the order of their paints, since one cache carries
 * its blurred corners from call to call and its blurCount and composeCount grow as it works. A
 * fresh cache then serves as the reference for what reuse may not change.
 */
#include "src/container_studio/screens/box_shadow_cache.h"
#include "tests/src/container_studio/container_studio_test_fixture.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

class TestBoxShadow final : public ContainerStudioTestFixture {
    Q_OBJECT

private slots:
    void sigmaFollowsTheBlurRadius_data();
    void sigmaFollowsTheBlurRadius();
    void blurredRectangleIsAGaussian_data();
    void blurredRectangleIsAGaussian();
    void roundedShadowKeepsItsArea();
    void unblurredShadowIsTheShapeItself();
    void unchangedShadowIsNotBlurredAgain();
    void blurredCornerKeepsThePiecesArea_data();
    void blurredCornerKeepsThePiecesArea();
    void cachedShadowMatchesAFreshBlur_data();
    void cachedShadowMatchesAFreshBlur();
};

namespace {

// The canvas must hold the whole blur, tails included. The largest case, a box from 150 to 410
// with sigma 29.3675, leaves 150 pixels on each side, about five sigmas.
constexpr int canvas = 560;

// The cache comes in by reference, so the caller decides whether a paint starts empty or finds the
// pieces of earlier ones. Callers that want the counters alone drop the returned image.
QImage paintShadow(BoxShadowCache& cache, const QRectF& rect, double radius, double sigma)
{
    QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    cache.paint(p, rect, radius, sigma, Qt::white);
    return image;
}

// Share of a Gaussian-blurred interval [a, b] at x.
double blurredInterval(double x, double a, double b, double sigma)
{
    // std::erf integrates exp(-t²), so distances are divided by sigma times √2 to get the normal
    // distribution. On the edge of a wide interval, x = a, the terms are erf(large) = 1 and erf(0)
    // = 0, which gives 0.5: half the coverage, as a blurred edge should have.
    const double s = sigma * std::numbers::sqrt2;
    return 0.5 * (std::erf((b - x) / s) - std::erf((a - x) / s));
}

}  // namespace

void TestBoxShadow::sigmaFollowsTheBlurRadius_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sigma");
    // Zero is a case of its own: the other rows follow radius × 0.57735 + 0.5, which would give
    // 0.5 here and blur a shadow that should stay sharp.
    QTest::newRow("no blur") << 0.0 << 0.0;
    // 10 × 0.57735 + 0.5 = 6.2735, and likewise 50 × 0.57735 + 0.5 = 29.3675 for the next row.
    QTest::newRow("ten") << 10.0 << 6.2735;
    QTest::newRow("slider maximum") << 50.0 << 29.3675;
}

void TestBoxShadow::sigmaFollowsTheBlurRadius()
{
    QFETCH(double, radius);
    QFETCH(double, sigma);
    QCOMPARE(blurRadiusToSigma(radius), sigma);
}

void TestBoxShadow::blurredRectangleIsAGaussian_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addColumn<QRectF>("rect");
    // The height of 60.5 puts the bottom edge at 240.5, in the middle of a pixel, so partial edge
    // coverage is tested along with the blur. Two later rows have fractional edges for the same
    // purpose.
    QTest::newRow("narrow blur, full resolution") << 1.2 << QRectF(200, 180, 120, 60.5);
    QTest::newRow("blur just under the shrink threshold") << 2.9 << QRectF(200.25, 180, 100, 100);
    QTest::newRow("medium blur, shrunk mask") << 6.2735 << QRectF(180, 190.5, 200, 100);
    QTest::newRow("widest blur of the sliders") << 29.3675 << QRectF(150, 150, 260, 260);
    // The box is narrower than one sigma, so opposite edges overlap and the peak stays far below
    // 255. Treating the edges as independent would show here.
    QTest::newRow("wide blur of a small box") << 29.3675 << QRectF(270, 270, 20, 20);
}

void TestBoxShadow::blurredRectangleIsAGaussian()
{
    QFETCH(double, sigma);
    QFETCH(QRectF, rect);
    BoxShadowCache cache;
    // The corner radius must be 0: a Gaussian blur of a square-cornered rectangle is the product
    // of two one-dimensional blurs, which does not hold for rounded corners.
    const QImage image = paintShadow(cache, rect, 0, sigma);

    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < canvas; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < canvas; ++x) {
            // Coverage is taken at pixel centres, hence the 0.5. With the left edge at 200, pixel
            // 200 is judged at 200.5, half a pixel inside the box.
            const double expected = 255 * blurredInterval(x + 0.5, rect.left(), rect.right(), sigma) *
                                    blurredInterval(y + 0.5, rect.top(), rect.bottom(), sigma);
            const int diff = std::abs(qAlpha(line[x]) - int(std::lround(expected)));
            if (diff > worst) {
                worst = diff;
                worstAt = {x, y};
            }
        }
    }
    // A rasterised edge is itself a one-pixel box, so allow a few levels of 255 near the edges.
    QVERIFY2(worst <= 5, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

void TestBoxShadow::roundedShadowKeepsItsArea()
{
    // A blur moves coverage around but neither adds nor removes any; corners are circular.
    BoxShadowCache cache;
    // At sigma 12 the nearest canvas edge is 180 pixels away, or 15 sigmas. A blur cut off by the
    // canvas would lose area and make the sum below too small.
    const QRectF rect(180, 200, 200, 120);
    const double radius = 40;
    const QImage image = paintShadow(cache, rect, radius, 12.0);
    double total = 0;
    for (int y = 0; y < canvas; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < canvas; ++x) total += qAlpha(line[x]) / 255.0;
    }
    // Four rounded corners together leave a square of side 2r minus a circle, (4 - π)r². Here that
    // is 24000 - 0.8584 × 1600, about 22627. The tolerance of 1%, about 226, is well under the
    // 1373 taken by the corners, so square corners would fail.
    const double area = rect.width() * rect.height() - (4 - std::numbers::pi) * radius * radius;
    QVERIFY2(std::abs(total - area) < area * 0.01, qPrintable(QString::number(total) + " vs " + QString::number(area)));
}

void TestBoxShadow::unblurredShadowIsTheShapeItself()
{
    BoxShadowCache cache;
    const QImage image = paintShadow(cache, QRectF(100, 100, 50, 30), 0, 0);
    // The box covers pixels 100 to 149 across and 100 to 129 down, as its right and bottom edges
    // lie at 150 and 130. The four probes sit directly on either side of those edges, where even a
    // slight softening would show.
    QCOMPARE(qAlpha(image.pixel(100, 100)), 255);
    QCOMPARE(qAlpha(image.pixel(149, 129)), 255);
    QCOMPARE(qAlpha(image.pixel(99, 100)), 0);
    QCOMPARE(qAlpha(image.pixel(150, 100)), 0);
    QCOMPARE(cache.blurCount(), 0);
}

void TestBoxShadow::unchangedShadowIsNotBlurredAgain()
{
    BoxShadowCache cache;
    paintShadow(cache, QRectF(100, 100, 80, 60), 10, 5);
    QCOMPARE(cache.blurCount(), 1);
    paintShadow(cache, QRectF(100, 100, 80, 60), 10, 5);
    // Only moved: the same blurred image serves.
    const QImage moved = paintShadow(cache, QRectF(140.5, 90, 80, 60), 10, 5);
    QCOMPARE(cache.blurCount(), 1);
    QVERIFY(qAlpha(moved.pixel(180, 120)) > 200);
    // The box now starts at 140.5, so this pixel is about 80 away, or 16 sigmas. It lay under the
    // shadow's first position and must be empty now.
    QCOMPARE(qAlpha(moved.pixel(60, 120)), 0);

    // Grown, shrunk or moved by a fraction of a pixel: put together again from the same blurred corner.
    const int composed = cache.composeCount();
    paintShadow(cache, QRectF(100, 100, 81, 60), 10, 5);
    paintShadow(cache, QRectF(100.25, 100, 30, 160.5), 10, 5);
    QCOMPARE(cache.blurCount(), 1);
    QCOMPARE(cache.composeCount(), composed + 2);
    // A new sigma or corner radius is a new corner.
    paintShadow(cache, QRectF(100, 100, 81, 60), 10, 5.5);
    QCOMPARE(cache.blurCount(), 2);
    paintShadow(cache, QRectF(100, 100, 81, 60), 12, 5.5);
    QCOMPARE(cache.blurCount(), 3);
    // A radius beyond half the box is the same corner as half the box.
    paintShadow(cache, QRectF(100, 100, 81, 60), 30, 5.5);
    paintShadow(cache, QRectF(100, 100, 90, 60), 40, 5.5);
    // Half the height of 60 is 30, so radii 30 and 40 both end up as 30 although the widths
    // differ. The two paints cost one blur together, from 3 to 4.
    QCOMPARE(cache.blurCount(), 4);
    // A radius dragged back finds its kept piece, and draws what a cache that never saw the others draws.
    const QImage back = paintShadow(cache, QRectF(100, 100, 81, 60), 12, 5.5);
    QCOMPARE(cache.blurCount(), 4);
    BoxShadowCache fresh;
    // QImage equality is exact, pixel by pixel, with no tolerance for rounding.
    QCOMPARE(back, paintShadow(fresh, QRectF(100, 100, 81, 60), 12, 5.5));
    // Only the last few are kept.
    for (int radius = 1; radius <= BoxShadowCache::keptCorners; ++radius)
        paintShadow(cache, QRectF(100, 100, 81, 60), radius, 5.5);
    paintShadow(cache, QRectF(100, 100, 81, 60), 12, 5.5);
    // The loop costs one blur for each radius and pushes out the corner for 12, whose return costs
    // the last one. This needs keptCorners to stay below 12, because a longer loop would paint
    // radius 12 itself.
    QCOMPARE(cache.blurCount(), 4 + BoxShadowCache::keptCorners + 1);
}

void TestBoxShadow::blurredCornerKeepsThePiecesArea_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sigma");
    QTest::newRow("narrow blur") << 16.0 << 2.5;
    QTest::newRow("Material elevation") << 30.0 << 5.12;
    QTest::newRow("wide blur of a small corner") << 4.0 << 29.3675;
}

void TestBoxShadow::blurredCornerKeepsThePiecesArea()
{
    QFETCH(double, radius);
    QFETCH(double, sigma);
    // The piece is what lies between a square corner and its quarter circle: r² - πr²/4. For
    // radius 16 that is 256 × 0.2146, about 54.9.
    QCOMPARE(cornerPieceArea(radius, 0, radius, 0, radius), radius * radius * (1 - std::numbers::pi / 4));
    BlurredCorner corner;
    corner.compute(radius, sigma);
    double total = 0;
    for (int y = 0; y < corner.size(); ++y)
        for (int x = 0; x < corner.size(); ++x) {
            total += corner.at(x, y);
            // A corner mirrors onto itself across its diagonal, and so must its blur. This catches
            // swapped axes, which the sum alone would miss.
            QCOMPARE(corner.at(x, y), corner.at(y, x));
        }
    // The samples form a grid of square cells, so their sum has to be multiplied by the area of
    // one cell before it can be compared with an area in pixels.
    total *= corner.cell() * corner.cell();
    const double area = radius * radius * (1 - std::numbers::pi / 4);
    QVERIFY2(std::abs(total - area) < area * 0.005,
             qPrintable(QString::number(total) + " vs " + QString::number(area)));
}

void TestBoxShadow::cachedShadowMatchesAFreshBlur_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("devicePixelRatio");
    QTest::addColumn<QList<QRectF>>("before");  // drawn first, so the cache holds their pieces
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("narrow blur, grown and moved by fractions")
        << 1.2 << 12.0 << 1.0 << QList<QRectF>{{100, 100, 120, 60}, {100.3, 100.7, 140.25, 60}}
        << QRectF(101.6, 99.2, 90.5, 45.75);
    QTest::newRow("small blur, corner pieces read between device pixels")
        << 3.0 << 16.0 << 1.0 << QList<QRectF>{{100, 100, 120, 60}, {100.6, 100.2, 80, 66}}
        << QRectF(100.35, 120.8, 150.5, 70.25);
    QTest::newRow("narrow blur, blurred whole")
        << 0.6 << 30.0 << 1.0 << QList<QRectF>{{150, 150, 200, 100}} << QRectF(140.4, 160.1, 150.3, 90.8);
    QTest::newRow("small blur, corner pieces read between device pixels")
        << 3.0 << 16.0 << 1.0 << QList<QRectF>{{100, 100, 120, 60}, {100.6, 100.2, 80, 66}}
        << QRectF(100.35, 120.8, 150.5, 70.25);
    QTest::newRow("blur just under the closed form")
        << 5.9 << 20.0 << 1.0 << QList<QRectF>{{150, 150, 200, 100}, {150, 150, 180, 100}}
        << QRectF(160.5, 170.25, 120.75, 100);
    QTest::newRow("closed form, a Material elevation's blur")
        << 10.3 << 20.0 << 1.0 << QList<QRectF>{{120, 150, 200, 100}, {130.5, 150, 180, 100}}
        << QRectF(140.2, 150.9, 40.6, 100);
    // The radius of 100 is fitted to half the height: 50 for the box drawn before, 30 for this
    // one. The test box therefore needs a corner the cache does not hold yet.
    QTest::newRow("pill: the radius fitted to the height")
        << 6.27 << 100.0 << 1.0 << QList<QRectF>{{150, 150, 200, 100}} << QRectF(150.5, 200.5, 220, 60);
    QTest::newRow("widest blur of a small box")
        << 29.3675 << 20.0 << 1.0 << QList<QRectF>{{150, 150, 260, 260}} << QRectF(260.3, 270.6, 20, 22.5);
    QTest::newRow("high density screen") << 3.0 << 20.0 << 2.0 << QList<QRectF>{{60, 60, 100, 80}}
                                         << QRectF(70.25, 65.5, 120.5, 60);
}

// Three images of one shadow are compared: from a cache that has drawn other boxes, from an empty
// cache, and from paintUncached. The first pair shows that reuse leaves no trace, the second that
// composing from corners gives the right shape.
void TestBoxShadow::cachedShadowMatchesAFreshBlur()
{
    QFETCH(double, sigma);
    QFETCH(double, radius);
    QFETCH(double, devicePixelRatio);
    QFETCH(QList<QRectF>, before);
    QFETCH(QRectF, rect);
    // The colour is translucent and its channels differ, so swapped channels or a wrong
    // premultiplication show in the comparison. Plain white would hide both.
    const QColor color = QColor::fromRgba(0xC0FF8040);
    // Within this test the name means an image of 400 logical units a side and hides the constant
    // above. At a ratio of 2 it has 800 pixels a side, while the painter's coordinates stay the
    // same.
    const auto canvas = [devicePixelRatio] {
        QImage image(int(std::lround(400 * devicePixelRatio)), int(std::lround(400 * devicePixelRatio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(Qt::transparent);
        return image;
    };
    BoxShadowCache cache;
    for (const QRectF& r : before) {
        QImage image = canvas();
        QPainter p(&image);
        cache.paint(p, r, radius, sigma, color);
    }
    const int blurs = cache.blurCount();
    QImage cached = canvas(), fresh = canvas(), whole = canvas();
    {
        // The inner block ends the painter before the image is read below.
        QPainter p(&cached);
        cache.paint(p, rect, radius, sigma, color);
    }
    {
        BoxShadowCache empty;
        QPainter p(&fresh);
        empty.paint(p, rect, radius, sigma, color);
    }
    {
        QPainter p(&whole);
        BoxShadowCache::paintUncached(p, rect, radius, sigma, color);
    }
    // Only a new corner radius (here the fitted one) may cost a new blur.
    QVERIFY(cache.blurCount() <= blurs + 1);

    const auto worstDifference = [](const QImage& a, const QImage& b) {
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < a.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                // The worst of the four channels counts, compared as stored, that is with the
                // colours premultiplied by alpha.
                const int diff = std::max({std::abs(qAlpha(p[x]) - qAlpha(q[x])), std::abs(qRed(p[x]) - qRed(q[x])),
                                           std::abs(qGreen(p[x]) - qGreen(q[x])), std::abs(qBlue(p[x]) - qBlue(q[x]))});
                if (diff > worst) {
                    worst = diff;
                    worstAt = {x, y};
                }
            }
        }
        return std::make_pair(worst, worstAt);
    };
    // Without this, three blank images would agree perfectly and the test would pass. The centre
    // is scaled to device pixels: in the high density row (130.5, 95.5) rounds to (131, 96) and is
    // read at (262, 192).
    QVERIFY(qAlpha(whole.pixel(rect.center().toPoint() * devicePixelRatio)) > 0);
    // What was kept from earlier sizes and places draws what a cache that never saw them draws.
    const auto [kept, keptAt] = worstDifference(cached, fresh);
    QVERIFY2(kept <= 1, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(kept).arg(keptAt.x()).arg(keptAt.y())));
    // And both are the whole shape blurred at full resolution, within the rounding of the two ways.
    const auto [off, offAt] = worstDifference(cached, whole);
    QVERIFY2(off <= 4, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(off).arg(offAt.x()).arg(offAt.y())));
}

QTEST_MAIN(TestBoxShadow)
#include "test_box_shadow.moc"
