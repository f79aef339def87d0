#include "src/container_studio/container_studio_state.h"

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
    };
}
