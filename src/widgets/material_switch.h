#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// A Material-style switch: a track and a thumb that slides to the checked side.
class MaterialSwitch final : public QAbstractButton {
public:
    explicit MaterialSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }

    // Moves the thumb to show `on` without emitting anything.
    void showState(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* slide_;
    qreal position_ = 0;  // 0 off, 1 on
};
