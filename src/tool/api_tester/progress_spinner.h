#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate circular progress indicator; it turns only while it is visible.
class ProgressSpinner final : public QWidget {
public:
    explicit ProgressSpinner(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* spin_;
    qreal phase_ = 0;
    QColor color_;
};
