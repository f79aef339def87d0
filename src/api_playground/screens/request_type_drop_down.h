#pragma once

#include <QComboBox>

#include <functional>

// The method menu: "GET", "POST", "PATCH", "DELETE" on a grey background, joined to the URL field.
class RequestTypeDropDown final : public QComboBox {
public:
    explicit RequestTypeDropDown(QWidget* parent = nullptr);

    // Shows the method whose label is given, without reporting a choice.
    void showLabel(const QString& label);
    void setDarkMode(bool dark);
    // Called with the chosen item's text when the user picks one.
    void setChoiceHandler(std::function<void(const QString&)> handler) { onChoice_ = std::move(handler); }

private:
    std::function<void(const QString&)> onChoice_;
    int darkMode_ = -1;
};
