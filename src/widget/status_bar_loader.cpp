/*
 * Animates a small white arc: the endless animation stores its progress in phase_ and requests a
 * repaint, which derives angle and length from it. Visibility starts and stops the animation.
 */
#include "src/widget/status_bar_loader.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

StatusBarLoader::StatusBarLoader(QWidget* parent) : QWidget(parent), spin_(new QVariantAnimation(this))
{
    setFixedSize(20, 20);
    setAccessibleName(QStringLiteral("Loading"));
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setDuration(1333);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toReal();
        update();
    });
}

void StatusBarLoader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    spin_->start();
}

void StatusBarLoader::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spin_->stop();
}

void StatusBarLoader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre first makes the scaling shrink the arc towards the middle.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(0.8, 0.8);
    QPen pen(Qt::white, 2);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // A Material-like indeterminate arc: it rotates and its length breathes.
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase_ * 2 * M_PI));
    // At phase 0.25 the sweep is 150 degrees and the start -180, passed to drawArc as -2400 and
    // -2880 sixteenths.
    const qreal start = -phase_ * 720;
    // Radius 9 scales to 7.2 and half the stroke to 0.8, so the ring reaches 8 of the 10 pixels
    // available.
    const QRectF arc(-9, -9, 18, 18);
    painter.drawArc(arc, int(start * 16), int(-sweep * 16));
}
