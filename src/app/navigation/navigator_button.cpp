#include "src/app/navigation/navigator_button.h"

#include "src/widgets/material_icon.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int padding = 20;
constexpr int glyphSize = 24;
constexpr int gap = 10;
constexpr int labelPixelSize = 14;
}  // namespace

NavigatorButton::NavigatorButton(MaterialIconName iconName, const QString& label, QWidget* parent)
    : QAbstractButton(parent), iconName_(iconName)
{
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(labelPixelSize);
    setFont(f);
    setAttribute(Qt::WA_Hover);
    // May be narrower than its hint, down to its minimum (see minimumSizeHint).
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

void NavigatorButton::setColors(const QColor& iconColor, const QColor& labelColor)
{
    iconColor_ = iconColor;
    labelColor_ = labelColor;
    update();
}

QSize NavigatorButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {padding + glyphSize + gap + textWidth + padding, padding + glyphSize + padding};
}

QSize NavigatorButton::minimumSizeHint() const
{
    // The padding after the label gives way first, so the longest label keeps to the list's width (and, in a short
    // window, to the width the scroll bar leaves) rather than pushing the row, and its plus icon, past the edge.
    return sizeHint() - QSize(padding, 0);
}

void NavigatorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
        // Flat-button feedback: a faint tint of the label colour.
        QColor tint = labelColor_;
        tint.setAlpha(isDown() ? 40 : 20);
        painter.fillRect(rect(), tint);
    }
    const QRect iconRect(padding, (height() - glyphSize) / 2, glyphSize, glyphSize);
    painter.setFont(material_icons::font(glyphSize));
    painter.setPen(iconColor_);
    painter.drawText(iconRect, Qt::AlignCenter, iconName_.text());

    painter.setFont(font());
    painter.setPen(labelColor_);
    // Left-aligned, up to the button's edge: in a button narrower than its hint the label takes the end padding.
    const QRect labelRect(iconRect.right() + 1 + gap, 0, width() - iconRect.right() - 1 - gap, height());
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft, text());

    if (hasFocus()) {
        QPen pen(labelColor_, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
