#pragma once

#include "platform/cells/providers.h"
#include "src/class_generator/data_class_generator.h"

// The Data Class Generator's record for the whole run (not stored on disk); written by the class-name
// field and the JSON input panel, watched by the generator screen.
extern const cells::ValueProvider<DataClassGenerator> dataClassStateProvider;
