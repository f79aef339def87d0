#pragma once

#include <QLineEdit>

// The one-line URL field: grey outline that turns blue with the focus, rounded only on the right so it
// joins the method menu.
class UrlInput final : public QLineEdit {
public:
    explicit UrlInput(QWidget* parent = nullptr);

    void setDarkMode(bool dark);

private:
    int darkMode_ = -1;
};
