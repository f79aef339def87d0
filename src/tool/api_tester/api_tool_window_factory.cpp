/*
 * Creates the API tool's window, and its tabs through the global container, so callers need only
 * the declarations in tool_screens.h.
 */
#include "platform/cells/container.h"
#include "src/tool/api_tester/api_tool_tabs.h"
#include "src/tool/api_tester/api_tool_window.h"
#include "src/tool/tool_screens.h"

QWidget* createApiToolWindow(QWidget* parent) { return new ApiToolWindow(parent); }

void createApiToolTab() { api_tool_tabs::create(cells::Container::global()); }
