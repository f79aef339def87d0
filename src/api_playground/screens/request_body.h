#pragma once

#include <QWidget>

#include <functional>

class JsonPanel;

// The editable JSON panel that holds a tab's request body.
class RequestBody final : public QWidget {
public:
    explicit RequestBody(QWidget* parent = nullptr);

    // Shows the tab's body text; the same text again keeps the caret where it is.
    void showText(const QString& text, bool dark);
    // Called after each edit with the panel's whole text.
    void setChangeHandler(std::function<void(const QString&)> handler);

    JsonPanel* panel() const { return panel_; }

private:
    JsonPanel* panel_;
};
