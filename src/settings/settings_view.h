#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;
class MaterialSwitch;
namespace cells {
class Watcher;
}

// The Settings screen: its title, the Dark Mode switch and the API Playground's response size limit.
class SettingsView final : public QWidget {
public:
    explicit SettingsView(QWidget* parent = nullptr);

    MaterialSwitch* darkModeSwitch() const { return switch_; }
    QLabel* title() const { return title_; }
    QLabel* darkModeLabel() const { return label_; }
    // The largest response the API Playground takes, in MB (ApiPlaygroundSettings).
    QSpinBox* responseLimit() const { return limit_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QLabel* title_;
    QLabel* label_;
    MaterialSwitch* switch_;
    QLabel* limitLabel_;
    QSpinBox* limit_;
};
