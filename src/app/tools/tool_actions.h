#pragma once

#include "src/app/commands/feature_actions.h"

#include <QString>

#include <cstdint>
#include <vector>

class App;

// The tools' side of the shell's feature actions (see feature_actions.h, where each is described): the parts
// that reach into the tools' screens and records.
namespace tool_actions {

void newRequestTab(App& app, const QString& url);
std::vector<feature_actions::OpenTab> openRequestTabs();
void showRequestTab(std::int64_t id);
void openGeneratorWithSample(App& app, const QString& json, const QString& className);
QString importCurl(App& app, const QString& command);
QString currentOutput(const App& app);

}  // namespace tool_actions
