#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

namespace window {

// What the primary display reports: its full size, and its visible (work) area when it knows one.
struct DisplayArea {
    QSize size;
    std::optional<QPoint> visiblePosition;
    std::optional<QSize> visibleSize;
};

}  // namespace window
