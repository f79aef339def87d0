/*
 * Draws a turning arc from a looping animation: each new value is kept in phase_ and asks for a
 * repaint, and paintEvent works out the arc from phase_ alone. Showing the widget starts the loop
 * and hiding it stops it.
 */
#include "src/tool/api_tester/progress_spinner.h"

#include "src/resource/theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

ProgressSpinner::ProgressSpinner(QWidget* parent)
    : QWidget(parent), spin_(new QVariantAnimation(this)), color_(QColor::fromRgba(colors::blue))
{
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Loading"));
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setDuration(1333);
    // A count of -1 repeats until stop() is called.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toReal();
        update();
    });
}

void ProgressSpinner::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    spin_->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spin_->stop();
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, 4);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // The arc turns while its length breathes, like the platform's own indicator.
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase_ * 2 * std::numbers::pi));
    // Two full turns per cycle, so the angle at phase 1 meets the one at phase 0 without a jump.
    const qreal start = -phase_ * 720;
    // Half of the 4 wide stroke lies outside the arc's line; the inset of 3 keeps it within the
    // widget.
    const QRectF arc = QRectF(rect()).adjusted(3, 3, -3, -3);
    // Qt counts in sixteenths of a degree, anticlockwise when positive, so the minus signs turn
    // the arc clockwise.
    painter.drawArc(arc, int(start * 16), int(-sweep * 16));
}
