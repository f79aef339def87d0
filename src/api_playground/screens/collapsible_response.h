#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVariantAnimation;
class ResponseWidget;

// The caption "Response" and, below it, the response panel in a box half the window's height; tapping
// the caption folds the box to no height and back, over 300 ms with an ease-in curve.
class CollapsibleResponse final : public QWidget {
public:
    explicit CollapsibleResponse(QWidget* parent = nullptr);

    ResponseWidget* response() const { return response_; }
    QPushButton* caption() const { return caption_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    void setCaptionFont(const QFont& font, const QColor& color);
    // The height the box is heading for.
    int targetHeight() const;
    int boxHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void animateToTarget(bool animated);

    QPushButton* caption_;
    QWidget* box_;
    ResponseWidget* response_;
    QVariantAnimation* heightAnimation_;
    QPointer<QObject> watchedWindow_;
    bool expanded_ = true;
};
