/*
 * Fills the global registry with the tools, the actions and a source for the open request tabs,
 * and hands smart paste its curl importer. The commands hold only a guarded pointer to the window
 * and look up the clipboard, the app and the output when they run, not when they are registered.
 */
#include "src/app/commands/shell_commands.h"

#include "src/app/app_window.h"
#include "src/app/commands/clipboard_kind.h"
#include "src/app/commands/command_registry.h"
#include "src/app/commands/feature_actions.h"
#include "src/app/commands/smart_paste.h"
#include "src/app/navigation/tool_screens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {

// An empty `run` is allowed: the command is then registered but not offered until
// CommandRegistry::provide() gives it an action.
Command action(const QString& id, const QString& title, const QString& detail, std::function<void()> run)
{
    return Command{id, title, detail, QStringLiteral("Action"), std::move(run)};
}

QString clipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

}  // namespace

// Can be called again for another window: commands with the same id, the importer and the "tabs"
// source are replaced, so they then act on the new window.
void registerShellCommands(AppWindow& window)
{
    CommandRegistry& registry = CommandRegistry::global();
    const QPointer<AppWindow> target(&window);
    // Commands outlive a window in tests; one whose window is gone does nothing.
    const auto withWindow = [target](void (*work)(AppWindow&)) {
        return [target, work] {
            if (target) work(*target);
        };
    };

    // The loop index is what showTool() stores as the selected entry, so it has to follow the
    // order of toolScreens. The label is part of the id, and recent use is matched by id, so a
    // renamed tool loses its place among the recent ones.
    for (int i = 0; i < int(toolScreens.size()); ++i) {
        const QString label = QString::fromLatin1(toolScreens[std::size_t(i)].label);
        registry.add(Command{QStringLiteral("tool:") + label, label, QString(), QStringLiteral("Tool"),
                             [i] { feature_actions::showTool(i); }});
    }
    // withWindow() takes a plain function pointer, so the lambda can capture nothing; it receives
    // the window once that is known to exist still.
    registry.add(action(QStringLiteral("action.newRequest"), QStringLiteral("New request"), QStringLiteral("GET tab"),
                        withWindow([](AppWindow& w) { feature_actions::newRequestTab(*w.app()); })));
    // Registered without an action here; setCurlImporter() below provides it.
    registry.add(
        action(command_ids::importCurl, QStringLiteral("Import curl"), QStringLiteral("from the clipboard"), {}));
    registry.add(action(QStringLiteral("action.generateFromClipboard"),
                        QStringLiteral("Generate classes from clipboard"), QStringLiteral("JSON sample"),
                        withWindow([](AppWindow& w) {
                            const QString text = clipboardText();
                            if (classifyClipboard(text) == ClipboardKind::Json)
                                feature_actions::openGeneratorWithSample(*w.app(), text.trimmed());
                            else
                                w.showNotice(QStringLiteral("The clipboard holds no JSON object or array."));
                        })));
    registry.add(action(QStringLiteral("action.smartPaste"), QStringLiteral("Smart paste"),
                        QStringLiteral("Ctrl+Shift+V"), withWindow([](AppWindow& w) { w.smartPaste(); })));
    registry.add(action(QStringLiteral("action.toggleTheme"), QStringLiteral("Toggle theme"),
                        QStringLiteral("dark or light"), [] { feature_actions::toggleTheme(); }));
    registry.add(action(QStringLiteral("action.copyOutput"), QStringLiteral("Copy output"),
                        QStringLiteral("of the shown tool"), withWindow([](AppWindow& w) {
                            const QString output = feature_actions::currentOutput(*w.app());
                            // Returning here leaves what the clipboard already holds untouched.
                            if (output.isEmpty()) {
                                w.showNotice(QStringLiteral("This screen has no output to copy."));
                                return;
                            }
                            QGuiApplication::clipboard()->setText(output);
                            w.showNotice(QStringLiteral("Copied the output."));
                        })));
    // No action is given here, so the command is offered only once one is provided for this id.
    registry.add(action(command_ids::reopenClosedTab, QStringLiteral("Reopen closed tab"), QString(), {}));
    // Curl commands from the palette's "Import curl" and from smart paste go into a new request tab.
    smart_paste::setCurlImporter([target](const QString& command) {
        if (!target) return;
        const QString message = feature_actions::importCurl(*target->app(), command);
        if (!message.isEmpty()) target->showNotice(message);
    });

    // The id is copied out because the lambda outlives `tab`, which refers into a list that is
    // gone after the loop. A tab with id 7 becomes the command "tab:7", which calls
    // showRequestTab(7).
    registry.addSource(QStringLiteral("tabs"), [] {
        std::vector<Command> commands;
        for (const feature_actions::OpenTab& tab : feature_actions::openRequestTabs()) {
            const std::int64_t id = tab.id;
            commands.push_back(Command{QStringLiteral("tab:%1").arg(id), tab.caption, tab.url, QStringLiteral("Tab"),
                                       [id] { feature_actions::showRequestTab(id); }});
        }
        return commands;
    });
}
