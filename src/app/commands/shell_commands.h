#pragma once

#include <QString>

class AppWindow;

// The ids of the commands that other features provide later (CommandRegistry::provide); until then the palette
// leaves them out.
namespace command_ids {
inline const QString importCurl = QStringLiteral("action.importCurl");
inline const QString reopenClosedTab = QStringLiteral("action.reopenClosedTab");
}  // namespace command_ids

// Registers the shell's own commands for `window`: one per tool, the actions and the open request tabs.
void registerShellCommands(AppWindow& window);
