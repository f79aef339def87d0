#pragma once

#include <QWidget>

class QLabel;
namespace cells {
class Watcher;
}

// The About screen: icon, name, tagline and description, each text selectable on its own.
class AboutView final : public QWidget {
public:
    explicit AboutView(QWidget* parent = nullptr);

    QLabel* nameLabel() const { return name_; }
    QLabel* taglineLabel() const { return tagline_; }
    QLabel* descriptionLabel() const { return description_; }
    QLabel* iconLabel() const { return icon_; }

private:
    void redraw();

    cells::Watcher* watcher_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* tagline_;
    QLabel* description_;
};
