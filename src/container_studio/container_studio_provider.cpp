/*
 * Defines both providers, each with a function that builds its starting value.
 */
#include "src/container_studio/container_studio_provider.h"

const cells::ValueProvider<ContainerStudioState> containerStateProvider{[] { return ContainerStudioState{}; }};

const cells::ValueProvider<bool> containerCodeFormattedProvider{[] { return false; }};
