/*
 * Gives the tool list plain functions to point at: each one fetches the tools' table through
 * toolsApi() when called, not at start-up, and forwards to it.
 */
#include "src/app/navigation/tool_screens.h"

#include "src/app/tools/tools_api.h"

namespace tool_screens {

QWidget* apiPlayground(QWidget* parent) { return toolsApi().createApiToolWindow(parent); }

QWidget* dataClassGenerator(QWidget* parent) { return toolsApi().createDataClassGeneratorTool(parent); }

QWidget* containerStudio(QWidget* parent) { return toolsApi().createContainerBuilder(parent); }

QWidget* settings(QWidget* parent) { return toolsApi().createSettingsView(parent); }

void newApiTab() { toolsApi().createApiToolTab(); }

}  // namespace tool_screens
