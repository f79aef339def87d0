#include "src/widgets/circular_progress.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

CircularProgress::CircularProgress(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look), spin_(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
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

void CircularProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    spin_->start();
}

void CircularProgress::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spin_->stop();
}

void CircularProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = look_.box / 2.0;
    painter.translate(half, half);
    painter.scale(look_.scale, look_.scale);
    QPen pen(look_.color, look_.stroke);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase_ * 2 * std::numbers::pi));
    const qreal start = -phase_ * 720;
    const qreal radius = half - look_.inset;
    painter.drawArc(QRectF(-radius, -radius, 2 * radius, 2 * radius), int(start * 16), int(-sweep * 16));
}
