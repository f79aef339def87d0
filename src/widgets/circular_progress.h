#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

// An indeterminate circular progress indicator: an arc that turns while its length breathes, like the
// platform's own. It turns only while it is visible.
//
// It is shown while big answers arrive, so it must cost next to nothing on the UI thread: the frames of one turn
// are drawn once per look and pixel density (shared by every indicator with that look) and each tick only copies
// one of them into the indicator's own small square, at a steady rate of about 48 frames a second.
class CircularProgress : public QWidget {
public:
    struct Look {
        int box = 36;  // the square it takes in a layout
        qreal stroke = 4;
        qreal inset = 3;    // from the box's edge to the arc's centre line
        qreal scale = 1.0;  // drawn scaled about the box's centre
        QColor color;
    };

    // One turn of the arc takes this long and is shown in this many frames.
    static constexpr int periodMs = 1333;
    static constexpr int framesPerTurn = 64;

    CircularProgress(const Look& look, QWidget* parent = nullptr);
    ~CircularProgress() override;

    QSize sizeHint() const override { return {look_.box, look_.box}; }

    // Whether it is turning (it is while shown).
    bool isSpinning() const { return ticker_.isActive(); }
    // The frame of the turn now on screen, 0 .. framesPerTurn - 1.
    int frame() const { return frame_; }

    // Frame `index` of a turn in `look`, drawn at `devicePixelRatio`.
    static QImage frameImage(const Look& look, int index, qreal devicePixelRatio);

    // The frames of one look at one pixel density, shared by the indicators that show them.
    struct Frames;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    const QImage& currentImage();

    Look look_;
    QTimer ticker_;
    QElapsedTimer clock_;
    int frame_ = 0;
    std::shared_ptr<Frames> frames_;
};
