#pragma once

#include <QWidget>

// The top strip: 29 of page background over a 1-high blue rule, no text and no controls.
class AppHeader final : public QWidget {
public:
    explicit AppHeader(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
