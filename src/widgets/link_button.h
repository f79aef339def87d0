#pragma once

#include <QPushButton>
#include <QUrl>

// A web link drawn as underlined text: a click, Space, Enter or a screen reader's Press opens it in the
// user's browser.
class LinkButton final : public QPushButton {
public:
    LinkButton(const QString& text, QUrl url, QWidget* parent = nullptr);

    const QUrl& url() const { return url_; }
    void setColor(const QColor& color);

private:
    QUrl url_;
};
