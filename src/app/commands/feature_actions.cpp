/*
 * Passes the shell's requests on: the choice of tool and the theme go through providers in the
 * global container, while request tabs, the generator, curl import and output go to toolsApi().
 */
#include "src/app/commands/feature_actions.h"

#include "platform/cells/container.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme_controller.h"
#include "src/app/tools/tools_api.h"

namespace feature_actions {

void showTool(int index)
{
    // The function ignores the current index, so the new one applies whatever was selected before.
    cells::Container::global().update(optionIndexProvider, [index](int) { return index; });
}

void toggleTheme() { cells::Container::global().read(themeControllerProvider)->toggleDarkMode(); }

void newRequestTab(App& app, const QString& url) { toolsApi().newRequestTab(app, url); }

std::vector<OpenTab> openRequestTabs() { return toolsApi().openRequestTabs(); }

void showRequestTab(std::int64_t id) { toolsApi().showRequestTab(id); }

void openGeneratorWithSample(App& app, const QString& json, const QString& className)
{
    toolsApi().openGeneratorWithSample(app, json, className);
}

QString importCurl(App& app, const QString& command) { return toolsApi().importCurl(app, command); }

QString currentOutput(const App& app) { return toolsApi().currentOutput(app); }

}  // namespace feature_actions
