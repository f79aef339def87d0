#pragma once

#include <QColor>

// One BoxShadow of the box, in logical pixels; the colour is ARGB.
struct ContainerShadow final {
    static constexpr QRgb defaultColor = 0xFF9E9E9E;  // Flutter's Colors.grey

    double blurRadius = 0;
    double spreadRadius = 0;
    double offsetX = 0;
    double offsetY = 0;
    QRgb color = defaultColor;
};
