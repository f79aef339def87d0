/*
 * Defines the provider whose initial value is a default-constructed ContainerStudioState.
 */
#include "src/providers/container_studio_provider.h"

const cells::ValueProvider<ContainerStudioState> containerStateProvider{[] { return ContainerStudioState{}; }};
