#pragma once

#include <QLineEdit>

#include <functional>

// The one-line URL field: grey outline that turns blue with the focus, rounded only on the right so it
// joins the method menu.
class UrlInput final : public QLineEdit {
public:
    explicit UrlInput(QWidget* parent = nullptr);

    void setDarkMode(bool dark);

    // Called with the clipboard's text when a curl command is pasted (Ctrl+V or Shift+Insert); the field keeps
    // its text when the handler takes it.
    void setCurlPasteHandler(std::function<void(const QString&)> handler) { onCurl_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int darkMode_ = -1;
    std::function<void(const QString&)> onCurl_;
};
