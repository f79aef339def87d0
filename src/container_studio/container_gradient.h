#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

// The optional LinearGradient that, when enabled, fills the box in place of its colour.
struct ContainerGradient final {
    // Flutter's nine named Alignments, in reading order.
    enum class Alignment {
        topLeft,
        topCenter,
        topRight,
        centerLeft,
        center,
        centerRight,
        bottomLeft,
        bottomCenter,
        bottomRight
    };
    static constexpr int alignmentCount = 9;

    struct Stop {
        QRgb color = 0xFF2196F3;
        double position = 0;  // 0 at begin, 1 at end
    };

    bool enabled = false;
    Alignment begin = Alignment::centerLeft;
    Alignment end = Alignment::centerRight;
    std::vector<Stop> stops = {{0xFF2196F3, 0.0}, {0xFF9C27B0, 1.0}};

    // "topLeft" etc., as written after `Alignment.`.
    static QString alignmentName(Alignment alignment);
    // The alignment as Flutter's (x, y), each from -1 to 1.
    static QPointF alignmentPoint(Alignment alignment);
    // The stops ordered by position, as Flutter needs them; equal positions keep their order.
    std::vector<Stop> sortedStops() const;
};
