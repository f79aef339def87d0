#pragma once

#include "src/container_studio/container_studio_state.h"

#include <QString>

#include <array>
#include <vector>

// Ready-made looks for the box: Flutter's Material elevations, a soft neumorphic pair, and the starting box.
class ContainerPresets final {
public:
    // The elevations Flutter's kElevationToShadow lists, apart from the shadowless 0.
    static constexpr std::array<int, 9> elevations = {1, 2, 3, 4, 6, 8, 12, 16, 24};

    // The three shadows (umbra, penumbra, ambient) of an elevation in `elevations`; empty for any other.
    static std::vector<ContainerShadow> elevationShadows(int elevation);
    // The box with the elevation's shadows in place of its own; everything else is kept.
    static ContainerStudioState elevation(const ContainerStudioState& state, int elevation);
    // A light shadow up and left and a dark one down and right, on a box of the soft grey they are made for.
    static ContainerStudioState neumorphic(const ContainerStudioState& state);
    // The box every start begins with.
    static ContainerStudioState reset();
};
