#include "src/app/tools/tools_api.h"

// Built into one program with the tools: their table is at hand.
const ToolsApi& toolsApi() { return *korvaneToolsApi(); }
