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
};

namespace {

constexpr int canvas = 560;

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
    const double s = sigma * std::numbers::sqrt2;
    return 0.5 * (std::erf((b - x) / s) - std::erf((a - x) / s));
}

}  // namespace

void TestBoxShadow::sigmaFollowsTheBlurRadius_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sigma");
    QTest::newRow("no blur") << 0.0 << 0.0;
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
    QTest::newRow("narrow blur, full resolution") << 1.2 << QRectF(200, 180, 120, 60.5);
    QTest::newRow("blur just under the shrink threshold") << 2.9 << QRectF(200.25, 180, 100, 100);
    QTest::newRow("medium blur, shrunk mask") << 6.2735 << QRectF(180, 190.5, 200, 100);
    QTest::newRow("widest blur of the sliders") << 29.3675 << QRectF(150, 150, 260, 260);
    QTest::newRow("wide blur of a small box") << 29.3675 << QRectF(270, 270, 20, 20);
}

void TestBoxShadow::blurredRectangleIsAGaussian()
{
    QFETCH(double, sigma);
    QFETCH(QRectF, rect);
    BoxShadowCache cache;
    const QImage image = paintShadow(cache, rect, 0, sigma);

    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < canvas; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < canvas; ++x) {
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
    const QRectF rect(180, 200, 200, 120);
    const double radius = 40;
    const QImage image = paintShadow(cache, rect, radius, 12.0);
    double total = 0;
    for (int y = 0; y < canvas; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < canvas; ++x) total += qAlpha(line[x]) / 255.0;
    }
    const double area = rect.width() * rect.height() - (4 - std::numbers::pi) * radius * radius;
    QVERIFY2(std::abs(total - area) < area * 0.01, qPrintable(QString::number(total) + " vs " + QString::number(area)));
}

void TestBoxShadow::unblurredShadowIsTheShapeItself()
{
    BoxShadowCache cache;
    const QImage image = paintShadow(cache, QRectF(100, 100, 50, 30), 0, 0);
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
    QCOMPARE(qAlpha(moved.pixel(60, 120)), 0);

    paintShadow(cache, QRectF(100, 100, 81, 60), 10, 5);
    QCOMPARE(cache.blurCount(), 2);
    paintShadow(cache, QRectF(100, 100, 81, 60), 10, 5.5);
    QCOMPARE(cache.blurCount(), 3);
    paintShadow(cache, QRectF(100, 100, 81, 60), 12, 5.5);
    QCOMPARE(cache.blurCount(), 4);
}

QTEST_MAIN(TestBoxShadow)
#include "test_box_shadow.moc"
