/*
 * Draws an on/off switch whose knob slides between its ends. The button's checked state changes at
 * once, while position_ runs from 0 (off) to 1 (on) and decides the knob's place and the colours.
 * showState() sets both without emitting signals, so owners can mirror a state without setting off
 * their own handlers.
 */
#include "src/widgets/material_switch.h"

#include "src/widgets/palette.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>

MaterialSwitch::MaterialSwitch(QWidget* parent) : QAbstractButton(parent), slide_(new QVariantAnimation(this))
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    slide_->setDuration(150);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        position_ = v.toReal();
        update();
    });
}

void MaterialSwitch::showState(bool on)
{
    {
        // Blocked only for this call: setChecked() would otherwise emit toggled.
        const QSignalBlocker block(this);
        setChecked(on);
    }
    const qreal target = on ? 1.0 : 0.0;
    // Adding 1 to both sides keeps the comparison meaningful near 0, where qFuzzyCompare fails. A
    // hidden switch jumps to its end without sliding.
    if (qFuzzyCompare(position_ + 1, target + 1) || !isVisible()) {
        slide_->stop();
        position_ = target;
        update();
        return;
    }
    slide_->stop();
    // Starts from where the knob is now, so a reversal at 0.4 goes back from 0.4 instead of
    // jumping to an end.
    slide_->setStartValue(position_);
    slide_->setEndValue(target);
    slide_->start();
}

void MaterialSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = QColor::fromRgba(colors::blue);
    const QRectF track(8, 9, 36, 14);
    QColor trackOff(0, 0, 0, 0x52);
    QColor trackOn = blue;
    trackOn.setAlpha(0x80);
    // Blends each channel, alpha included: halfway, the track's alpha lies between 82 and 128, at
    // 105.
    const auto mix = [](const QColor& a, const QColor& b, qreal t) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(trackOff, trackOn, position_));
    painter.drawRoundedRect(track, 7, 7);

    // The knob's centre runs from 16 to 36, 8 pixels inside either end of the track.
    const qreal cx = 16 + position_ * 20;
    const QPointF centre(cx, 16);
    if (hasFocus()) {
        QColor halo = blue;
        halo.setAlpha(60);
        painter.setBrush(halo);
        painter.drawEllipse(centre, 15, 15);
    }
    // The shadow sits one pixel lower and is painted first, so the knob covers all but its lower
    // edge.
    painter.setBrush(QColor::fromRgba(colors::knobShadow));
    painter.drawEllipse(centre + QPointF(0, 1), 10, 10);
    painter.setBrush(mix(QColor::fromRgba(colors::paleGrey), blue, position_));
    painter.drawEllipse(centre, 10, 10);
}
