/*
 * Draws icons as text in the icon font, either into pixmaps for a QIcon or directly in a
 * MaterialIcon widget. Both take their font from font(), which loads the family on first use
 * through family().
 */
#include "src/widgets/material_icon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace material_icons {

QString family()
{
    // Runs once and keeps the result. If loading fails the id is -1 and the family list is empty,
    // so the usual family name is used instead. Fonts need a running QGuiApplication, so the first
    // call must come after it is created.
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return loaded;
}

QFont font(int pixelSize)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QIcon icon(MaterialIconName name, const QColor& color, int pixelSize)
{
    QIcon result;
    // A sharper copy only where some screen is dense enough to show it.
    const qreal densest = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    for (const qreal scale : {1.0, 2.0}) {
        if (scale > 1 && densest <= 1) break;
        QPixmap pixmap(QSize(pixelSize, pixelSize) * scale);
        // With the ratio set, both passes draw in the same logical square: a 24 pixel icon fills
        // 24 by 24 and then 48 by 48 device pixels.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font(pixelSize));
        painter.setPen(color);
        painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, name.text());
        // The painter must release the pixmap before it is copied into the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace material_icons

MaterialIcon::MaterialIcon(MaterialIconName name, int pixelSize, QWidget* parent)
    : QWidget(parent), name_(name), pixelSize_(pixelSize)
{
    setFixedSize(pixelSize_, pixelSize_);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MaterialIcon::setColor(const QColor& color)
{
    // An unchanged colour costs no repaint.
    if (color_ == color) return;
    color_ = color;
    update();
}

QSize MaterialIcon::sizeHint() const { return {pixelSize_, pixelSize_}; }

void MaterialIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(material_icons::font(pixelSize_));
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignCenter, name_.text());
}
