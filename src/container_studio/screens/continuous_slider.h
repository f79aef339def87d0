#pragma once

#include <QImage>
#include <QWidget>

#include <map>
#include <tuple>

class QPainter;
class QVariantAnimation;

// A Material-style horizontal slider without steps: it delivers any floating-point value between its minimum
// and maximum, so a drag reports every intermediate position exactly (QSlider only knows integers).
// valueMoved is emitted for every user change (press, each drag movement, keys), never for setValue.
class ContinuousSlider final : public QWidget {
    Q_OBJECT

public:
    explicit ContinuousSlider(double minimum, double maximum, QWidget* parent = nullptr);

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    void setValue(double value);  // clamped; does not emit valueMoved

    // The track's horizontal extent in widget coordinates: the thumb's centre runs from left to right.
    double trackLeft() const;
    double trackRight() const;
    QPointF thumbCentre() const;
    double valueAt(double x) const;

    // Keyboard steps, as fractions of the range.
    static constexpr double smallStep = 0.01;
    static constexpr double largeStep = 0.1;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueMoved(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void moveTo(double value);
    // Draws the halo, the thumb's shadow and the thumb around centre.
    void paintThumb(QPainter& painter, const QPointF& centre, double halo, const QColor& haloColor);
    void setDragging(bool dragging);

    double minimum_;
    double maximum_;
    double value_;
    bool dragging_ = false;
    bool hovered_ = false;
    QVariantAnimation* thumbGrowth_;  // the pressed thumb's halo grows in and out
    double haloScale_ = 0;
    // The thumb with its halo drawn once for each place within a device pixel (in steps of 1/64), halo size,
    // halo colour and pixel ratio: a drag then only copies it.
    std::map<std::tuple<int, int, int, QRgb, int>, QImage> thumbs_;
};
