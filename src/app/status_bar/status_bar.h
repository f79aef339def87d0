#pragma once

#include <QWidget>

class QLabel;
class StatusBarLoader;
class MaterialIcon;
namespace cells {
class Watcher;
}

// The blue bar at the bottom: the status icon and the last reported message.
class StatusBar final : public QWidget {
public:
    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* messageLabel() const { return message_; }
    StatusBarLoader* loader() const { return loader_; }
    MaterialIcon* errorIcon() const { return errorIcon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    cells::Watcher* watcher_;
    MaterialIcon* errorIcon_;
    StatusBarLoader* loader_;
    QLabel* message_;
};
