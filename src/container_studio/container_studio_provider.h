#pragma once

#include "platform/cells/providers.h"
#include "src/container_studio/container_studio_state.h"

// The Container Studio's box, shared by its sliders (writers), preview and code panel. Lives for the whole run,
// so the values survive leaving the tool; every start begins with the initial box.
extern const cells::ValueProvider<ContainerStudioState> containerStateProvider;
