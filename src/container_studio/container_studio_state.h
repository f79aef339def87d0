#pragma once

#include <optional>

// The box that the Container Studio shapes: its size, its corner radius and one drop shadow, in logical pixels.
// Immutable and replaced whole; values are kept exactly as the sliders deliver them. There is deliberately no
// value equality, so every write counts as a change.
struct ContainerStudioState final {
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
    };

    double height = 100;
    double width = 200;
    double borderRadius = 20;
    double blurRadius = 0;
    double spreadRadius = 0;
    double offsetX = 0;
    double offsetY = 0;

    ContainerStudioState copyWith(const Changes& changes) const;
};
