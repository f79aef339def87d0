// Draws Korvane's icon: a blue rounded tile holding white code braces around a small box.
// Usage: korvane_make_icon assets/icon/main_icon.png [SIZE]  (SIZE defaults to 240, the About screen's 2x copy)
//        korvane_make_icon assets/icon/main_icon_120.png about-1x  (the About screen's 1x copy: the 2x one halved)
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("main_icon.png");
    const bool about1x = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("about-1x");
    const int outSize = argc > 2 && !about1x ? QString::fromLocal8Bit(argv[2]).toInt() : 240;
    if (outSize < 1 || outSize > 1024) return 2;
    const int size = 512;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient tile(0, 0, size, size);
    tile.setColorAt(0, QColor(0x42, 0xA5, 0xF5));
    tile.setColorAt(1, QColor(0x15, 0x65, 0xC0));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(16, 16, size - 32, size - 32), 110, 110);

    QPen pen(Qt::white, 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(190, 130);
    left.cubicTo(140, 130, 150, 200, 150, 230);
    left.cubicTo(150, 250, 140, 256, 112, 256);
    left.cubicTo(140, 256, 150, 262, 150, 282);
    left.cubicTo(150, 312, 140, 382, 190, 382);
    p.drawPath(left);
    QTransform mirror;
    mirror.translate(size, 0);
    mirror.scale(-1, 1);
    p.drawPath(mirror.map(left));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(214, 214, 100, 100), 22, 22);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(200, 200, 100, 100), 22, 22);
    p.end();
    // Drawn large for smooth curves; the About screen's copy is stored at twice the 120 px it is shown at, so it
    // loads quickly, and the desktop icons at each size of the icon theme.
    const QImage scaled = image.scaled(outSize, outSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (about1x) {
        // Through the stored 2x copy, as the About screen used to load and halve it.
        QByteArray stored;
        QBuffer buffer(&stored);
        buffer.open(QIODevice::WriteOnly);
        scaled.save(&buffer, "PNG");
        QPixmap copy;
        copy.loadFromData(stored, "PNG");
        return copy.scaledToHeight(120, Qt::SmoothTransformation).save(out) ? 0 : 1;
    }
    return scaled.save(out) ? 0 : 1;
}
