#pragma once

#include <QWidget>

class QLabel;
class MaterialSwitch;
namespace cells {
class Watcher;
}

// The Settings screen: its title and the Dark Mode switch.
class SettingsView final : public QWidget {
public:
    explicit SettingsView(QWidget* parent = nullptr);

    MaterialSwitch* darkModeSwitch() const { return switch_; }
    QLabel* title() const { return title_; }
    QLabel* darkModeLabel() const { return label_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QLabel* title_;
    QLabel* label_;
    MaterialSwitch* switch_;
};
