#pragma once

#include "src/container_studio/container_border.h"
#include "src/container_studio/container_gradient.h"
#include "src/container_studio/container_shadow.h"

#include <QColor>

#include <optional>
#include <vector>

// The box that the Container Studio shapes: its size, its corner radius, its colour, its shadows, an optional
// border and an optional gradient, lengths in logical pixels. Immutable and replaced whole; values are kept
// exactly as the controls deliver them. There is deliberately no value equality, so every write counts as a
// change. The first shadow lives in the flat fields that the original seven sliders write, so there is always
// at least one; moreShadows are painted after it, in order.
struct ContainerStudioState final {
    static constexpr QRgb defaultColor = 0xFF2196F3;  // Flutter's Colors.blue

    // The fields of copyWith; each one left empty keeps the old value. Written as
    // `state.copyWith({.offsetY = 12.5})`.
    struct Changes {
        std::optional<double> height = std::nullopt;
        std::optional<double> width = std::nullopt;
        std::optional<double> borderRadius = std::nullopt;
        std::optional<double> blurRadius = std::nullopt;
        std::optional<double> spreadRadius = std::nullopt;
        std::optional<double> offsetX = std::nullopt;
        std::optional<double> offsetY = std::nullopt;
        std::optional<QRgb> color = std::nullopt;
        std::optional<QRgb> shadowColor = std::nullopt;
        std::optional<std::vector<ContainerShadow>> moreShadows = std::nullopt;
        std::optional<ContainerBorder> border = std::nullopt;
        std::optional<ContainerGradient> gradient = std::nullopt;
    };

    double height = 100;
    double width = 200;
    double borderRadius = 20;
    double blurRadius = 0;
    double spreadRadius = 0;
    double offsetX = 0;
    double offsetY = 0;
    QRgb color = defaultColor;
    QRgb shadowColor = ContainerShadow::defaultColor;
    std::vector<ContainerShadow> moreShadows = {};
    ContainerBorder border = {};
    ContainerGradient gradient = {};

    ContainerStudioState copyWith(const Changes& changes) const;

    int shadowCount() const { return 1 + int(moreShadows.size()); }
    // Shadow `index` (0 is the first, clamped into range).
    ContainerShadow shadow(int index) const;
    std::vector<ContainerShadow> shadows() const;
    // A record with these shadows in this order; an empty list leaves one shadow that draws nothing.
    ContainerStudioState withShadows(const std::vector<ContainerShadow>& shadows) const;
    ContainerStudioState withShadow(int index, const ContainerShadow& shadow) const;
};
