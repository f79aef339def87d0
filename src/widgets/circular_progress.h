#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate circular progress indicator: an arc that turns while its length breathes, like the
// platform's own. It turns only while it is visible.
class CircularProgress : public QWidget {
public:
    struct Look {
        int box = 36;  // the square it takes in a layout
        qreal stroke = 4;
        qreal inset = 3;    // from the box's edge to the arc's centre line
        qreal scale = 1.0;  // drawn scaled about the box's centre
        QColor color;
    };

    CircularProgress(const Look& look, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {look_.box, look_.box}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Look look_;
    QVariantAnimation* spin_;
    qreal phase_ = 0;
};
