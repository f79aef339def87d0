#pragma once

#include <QWidget>

// An empty tool screen on the page background, for tools that are not built yet.
class PlaceholderScreen final : public QWidget {
public:
    explicit PlaceholderScreen(QWidget* parent = nullptr) : QWidget(parent) {}
};
