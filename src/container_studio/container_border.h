#pragma once

#include <QColor>

// The optional uniform border (Border.all) drawn inside the box's rounded outline.
struct ContainerBorder final {
    bool enabled = false;
    double width = 2;
    QRgb color = 0xFF000000;
};
