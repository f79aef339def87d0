#pragma once

#include <QWidget>

class QVariantAnimation;

// An indeterminate spinner: white, stroke 2, drawn at 0.8 scale inside a 20 by 20 box.
class StatusBarLoader final : public QWidget {
public:
    explicit StatusBarLoader(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* spin_;
    qreal phase_ = 0;
};
