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
    // The response tools beside the switch: raw view, find, copy all, save to a file, Dart classes.
    QPushButton* rawToggle() const { return raw_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* dartClassesButton() const { return dartClasses_; }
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
    QPushButton* raw_;
    QPushButton* find_;
    QPushButton* copy_;
    QPushButton* save_;
    QPushButton* dartClasses_;
    QStackedLayout* views_;
    ResponseWidget* response_;
    HeadersTable* headers_;
    QVariantAnimation* heightAnimation_;
    QPointer<QObject> watchedWindow_;
    bool expanded_ = true;
};
