#pragma once

#include "platform/cells/providers.h"
#include "src/container_studio/container_studio_state.h"

// The Container Studio's box, shared by its sliders (writers), preview and code panel. Lives for the whole run,
// so the values survive leaving the tool; every start begins with the initial box.
extern const cells::ValueProvider<ContainerStudioState> containerStateProvider;

// Whether the code panel shows the code laid out by the Dart formatter (true) or the plain template (false, the
// start). Lives for the run like the box.
extern const cells::ValueProvider<bool> containerCodeFormattedProvider;
