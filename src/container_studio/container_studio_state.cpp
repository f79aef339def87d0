/*
 * Derives new box records from old ones and presents the shadows as one list, although the first
 * is kept in flat fields and the rest in moreShadows. An edit by index goes through that list:
 * withShadow gathers it with shadows, swaps one entry and hands it to withShadows, which splits it
 * again and stores it through copyWith.
 */
#include "src/container_studio/container_studio_state.h"

#include <algorithm>

ContainerStudioState ContainerStudioState::copyWith(const Changes& changes) const
{
    return ContainerStudioState{
        .height = changes.height.value_or(height),
        .width = changes.width.value_or(width),
        .borderRadius = changes.borderRadius.value_or(borderRadius),
        .blurRadius = changes.blurRadius.value_or(blurRadius),
        .spreadRadius = changes.spreadRadius.value_or(spreadRadius),
        .offsetX = changes.offsetX.value_or(offsetX),
        .offsetY = changes.offsetY.value_or(offsetY),
        .color = changes.color.value_or(color),
        .shadowColor = changes.shadowColor.value_or(shadowColor),
        .moreShadows = changes.moreShadows.value_or(moreShadows),
        .border = changes.border.value_or(border),
        .gradient = changes.gradient.value_or(gradient),
    };
}

ContainerShadow ContainerStudioState::shadow(int index) const
{
    // The count is at least 1, so the bounds stay in order. With two extra shadows, index 7
    // becomes 2 and reads moreShadows[1].
    index = std::clamp(index, 0, shadowCount() - 1);
    if (index > 0) return moreShadows[std::size_t(index - 1)];
    return ContainerShadow{blurRadius, spreadRadius, offsetX, offsetY, shadowColor};
}

std::vector<ContainerShadow> ContainerStudioState::shadows() const
{
    std::vector<ContainerShadow> all;
    all.reserve(std::size_t(shadowCount()));
    for (int i = 0; i < shadowCount(); ++i) all.push_back(shadow(i));
    return all;
}

ContainerStudioState ContainerStudioState::withShadows(const std::vector<ContainerShadow>& list) const
{
    const ContainerShadow first = list.empty() ? ContainerShadow{.color = 0x00000000} : list.front();
    std::vector<ContainerShadow> rest;
    if (list.size() > 1) rest.assign(list.begin() + 1, list.end());
    // rest is passed even when empty: an empty vector still fills the optional, so copyWith drops
    // the old extra shadows instead of keeping them.
    return copyWith({.blurRadius = first.blurRadius,
                     .spreadRadius = first.spreadRadius,
                     .offsetX = first.offsetX,
                     .offsetY = first.offsetY,
                     .shadowColor = first.color,
                     .moreShadows = std::move(rest)});
}

ContainerStudioState ContainerStudioState::withShadow(int index, const ContainerShadow& replacement) const
{
    std::vector<ContainerShadow> all = shadows();
    // Unlike shadow, an index out of range is not clamped; the record comes back unchanged.
    if (index < 0 || index >= int(all.size())) return *this;
    all[std::size_t(index)] = replacement;
    return withShadows(all);
}
