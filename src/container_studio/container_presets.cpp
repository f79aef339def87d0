/*
 * Makes ready-made looks by returning new states; the state passed in is read and not altered.
 * Elevations come from a table of three shadow layers per level, which elevationShadows() turns
 * into shadows and elevation() puts on the box.
 */
#include "src/container_studio/container_presets.h"

namespace {

// Material's key umbra, key penumbra and ambient light, at the opacities Flutter uses for every elevation.
constexpr QRgb umbra = 0x33000000;
constexpr QRgb penumbra = 0x24000000;
constexpr QRgb ambient = 0x1F000000;

// Has no horizontal offset, since shadow() sets that to 0.
struct Layer {
    double offsetY, blur, spread;
};
struct Level {
    int elevation;
    Layer umbra, penumbra, ambient;
};

// Has to cover the values in ContainerPresets::elevations: one missing here would yield no shadows
// and leave the box as it was. Level 4, for example, has an umbra 2 down with blur 4 and spread
// -1.
constexpr Level levels[] = {
    {1, {2, 1, -1}, {1, 1, 0}, {1, 3, 0}},       {2, {3, 1, -2}, {2, 2, 0}, {1, 5, 0}},
    {3, {3, 3, -2}, {3, 4, 0}, {1, 8, 0}},       {4, {2, 4, -1}, {4, 5, 0}, {1, 10, 0}},
    {6, {3, 5, -1}, {6, 10, 0}, {1, 18, 0}},     {8, {5, 5, -3}, {8, 10, 1}, {3, 14, 2}},
    {12, {7, 8, -4}, {12, 17, 2}, {5, 22, 4}},   {16, {8, 10, -5}, {16, 24, 2}, {6, 30, 5}},
    {24, {11, 15, -7}, {24, 38, 3}, {9, 46, 8}},
};

ContainerShadow shadow(const Layer& layer, QRgb color)
{
    // Designated initialisers must keep the order in which ContainerShadow declares its fields.
    return ContainerShadow{
        .blurRadius = layer.blur, .spreadRadius = layer.spread, .offsetX = 0, .offsetY = layer.offsetY, .color = color};
}

constexpr QRgb neumorphicSurface = 0xFFE0E5EC;
constexpr QRgb neumorphicLight = 0xFFFFFFFF;
constexpr QRgb neumorphicDark = 0xFFA3B1C6;

}  // namespace

std::vector<ContainerShadow> ContainerPresets::elevationShadows(int elevation)
{
    for (const Level& level : levels)
        if (level.elevation == elevation)
            return {shadow(level.umbra, umbra), shadow(level.penumbra, penumbra), shadow(level.ambient, ambient)};
    return {};
}

ContainerStudioState ContainerPresets::elevation(const ContainerStudioState& state, int elevation)
{
    const std::vector<ContainerShadow> shadows = elevationShadows(elevation);
    // An elevation outside the table, such as 5, returns the box with its present shadows rather
    // than stripping them.
    return shadows.empty() ? state : state.withShadows(shadows);
}

ContainerStudioState ContainerPresets::neumorphic(const ContainerStudioState& state)
{
    // The pair only reads on a plain fill of the surface colour; the gradient is switched off, not lost.
    ContainerGradient gradient = state.gradient;
    gradient.enabled = false;
    return state.copyWith({.color = neumorphicSurface, .gradient = gradient})
        .withShadows({
            ContainerShadow{
                .blurRadius = 16, .spreadRadius = 0, .offsetX = -8, .offsetY = -8, .color = neumorphicLight},
            ContainerShadow{.blurRadius = 16, .spreadRadius = 0, .offsetX = 8, .offsetY = 8, .color = neumorphicDark},
        });
}

ContainerStudioState ContainerPresets::reset() { return ContainerStudioState{}; }
