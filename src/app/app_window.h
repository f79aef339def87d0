#pragma once

#include <QWidget>

class App;

// The top-level window; its own background is the blue that shows before the first frame.
class AppWindow final : public QWidget {
public:
    explicit AppWindow(QWidget* parent = nullptr);

    App* app() const { return app_; }

private:
    App* app_;
};
