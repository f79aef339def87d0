/*
 * Makes the playground screen, or adds a tab through the global container without needing a screen
 * at hand.
 */
#include "platform/cells/container.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/app/tools/tool_factories.h"

QWidget* createApiToolWindow(QWidget* parent) { return new ApiToolWindow(parent); }

void createApiToolTab() { api_tool_tabs::create(cells::Container::global()); }
