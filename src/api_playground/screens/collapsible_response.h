#pragma once

#include <QPointer>
#include <QWidget>

class HeadersTable;
class QPushButton;
class QStackedLayout;
class QVariantAnimation;
class ResponseWidget;

// The caption "Response" and, below it, the response panel in a box half the window's height; tapping
// the caption folds the box to no height and back, over 300 ms with an ease-in curve.
class CollapsibleResponse final : public QWidget {
public:
    explicit CollapsibleResponse(QWidget* parent = nullptr);

    ResponseWidget* response() const { return response_; }
    // The switch above the panel between the body and the answer's headers.
    QPushButton* bodySwitch() const { return bodySwitch_; }
    QPushButton* headersSwitch() const { return headersSwitch_; }
    HeadersTable* headers() const { return headers_; }
    bool isHeadersShown() const;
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
    QPushButton* bodySwitch_;
    QPushButton* headersSwitch_;
    QStackedLayout* views_;
    ResponseWidget* response_;
    HeadersTable* headers_;
    QVariantAnimation* heightAnimation_;
    QPointer<QObject> watchedWindow_;
    bool expanded_ = true;
};
