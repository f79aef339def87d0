/*
 * Carries out the shell actions that need the tools' screens and records, working on the global
 * cells container and on whichever screen the tool view shows. Adding a request tab has two paths:
 * at once when the playground is shown without its spinner, otherwise through a TabAfterLoad that
 * waits for the tab list while the shell switches to the playground. The remaining actions select
 * a tab, fill the class generator or read text back from the current screen.
 */
#include "src/app/tools/tool_actions.h"

#include "platform/cells/container.h"
#include "platform/cells/subscription.h"
#include "platform/code_panel/code_panel.h"
#include "src/api_playground/api_tool_providers.h"
#include "src/api_playground/api_tool_tab_providers.h"
#include "src/api_playground/curl/curl_command.h"
#include "src/api_playground/screens/api_playground_tool.h"
#include "src/api_playground/screens/api_tool_tabs.h"
#include "src/api_playground/screens/api_tool_window.h"
#include "src/api_playground/screens/response_widget.h"
#include "src/app/app.h"
#include "src/app/navigation/tool_view.h"
#include "src/class_generator/data_class_generator_tool.h"
#include "src/class_generator/data_class_providers.h"
#include "src/class_generator/input_code_field.h"
#include "src/class_generator/output_code_field.h"
#include "src/container_studio/screens/container_builder.h"
#include "src/container_studio/screens/container_code_field.h"

#include <QLineEdit>

#include <optional>

namespace tool_actions {

using feature_actions::apiPlaygroundIndex;
using feature_actions::classGeneratorIndex;
using feature_actions::OpenTab;
using feature_actions::showTool;

namespace {

void createTab(const QString& url, const std::optional<TabRequest>& request = std::nullopt)
{
    // A ready request wins over the URL, and with neither the tab starts blank.
    cells::Container& cells = cells::Container::global();
    if (request)
        api_tool_tabs::createWithRequest(cells, *request);
    else if (url.isEmpty())
        api_tool_tabs::create(cells);
    else
        api_tool_tabs::createWithUrl(cells, url);
}

// Makes the tab once the playground's tab list has been set up, then goes away.
class TabAfterLoad final : public QObject {
public:
    TabAfterLoad(const QString& url, QObject* parent, std::optional<TabRequest> request = std::nullopt)
        : QObject(parent)
    {
        // The URL and the request are captured by value because the callback can run long after
        // the caller's own strings are gone.
        loaded_ = cells::Container::global()
                      .cell(apiToolInstanceListProvider)
                      .subscribe([this, url, request](const ApiToolList&) {
                          if (done_) return;
                          // Set before the tab is made, since making it may change the very list
                          // this object listens to and call back in here; without the flag that
                          // would make a second tab.
                          done_ = true;
                          createTab(url, request);
                          // Deletion waits for the event loop because this object is still running
                          // its own callback.
                          deleteLater();
                      });
    }

private:
    cells::Subscription loaded_;
    bool done_ = false;
};

}  // namespace

void newRequestTab(App& app, const QString& url)
{
    // The cast gives null when another screen is on show. A visible spinner is treated as a tab
    // list that is not ready, so both cases take the waiting path.
    auto* shown = dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen());
    if (shown && !shown->isSpinnerShown()) {
        createTab(url);
        return;
    }
    // Created before the switch, so that it is already subscribed when showing the playground
    // leads to the list being loaded. The app is its parent and deletes it if the list never
    // arrives.
    new TabAfterLoad(url, &app);
    showTool(apiPlaygroundIndex);
}

QString importCurl(App& app, const QString& command)
{
    // Parsed before anything else, so a bad command returns its error text with no tab made and no
    // screen changed. An empty result means the import was accepted, even if the tab itself is
    // still to come.
    const curl_command::Parsed parsed = curl_command::parse(command);
    if (!parsed.request)
        return QStringLiteral("Could not import the curl command: %1. Nothing was changed.").arg(parsed.error);
    auto* shown = dynamic_cast<ApiToolWindow*>(app.toolView()->currentScreen());
    if (shown && !shown->isSpinnerShown()) {
        createTab(QString(), parsed.request);
        return {};
    }
    new TabAfterLoad(QString(), &app, parsed.request);
    showTool(apiPlaygroundIndex);
    return {};
}

std::vector<OpenTab> openRequestTabs()
{
    cells::Container& cells = cells::Container::global();
    const ApiToolList& list = cells.read(apiToolInstanceListProvider);
    const ApiToolTabMap& contents = cells.read(apiToolTabMapProvider);
    std::vector<OpenTab> tabs;
    tabs.reserve(list.size());
    for (const ApiTool& record : list) {
        // A record without an id is listed under 0.
        const std::int64_t id = record.id().value_or(0);
        const auto content = contents.find(id);
        // A tab whose contents are not in the map is still listed, with an empty URL.
        const QString url = content != contents.end() ? content->second->url : QString();
        tabs.push_back({id, request_type::label(record.type()) + QLatin1Char(' ') + record.title(), url});
    }
    return tabs;
}

void showRequestTab(std::int64_t id)
{
    // Selected first, so the playground comes up with this tab already chosen.
    api_tool_tabs::select(cells::Container::global(), id);
    showTool(apiPlaygroundIndex);
}

void openGeneratorWithSample(App& app, const QString& json, const QString& className)
{
    // The shared state is updated whether or not the generator is on show, because a screen made
    // later takes its text from it. An empty class name is not passed on, so only the JSON is
    // replaced.
    cells::Container::global().update(dataClassStateProvider, [&](const DataClassGenerator& r) {
        return className.isEmpty() ? r.copyWith(json) : r.copyWith(json, className);
    });
    // The input panel and the name field are filled when the screen is made and keep their own text after that.
    if (auto* shown = dynamic_cast<DataClassGeneratorTool*>(app.toolView()->currentScreen())) {
        shown->input()->panel()->setText(json);
        if (!className.isEmpty()) shown->classNameField()->setText(className);
    }
    showTool(classGeneratorIndex);
}

QString currentOutput(const App& app)
{
    QWidget* screen = app.toolView()->currentScreen();
    // Each cast tests for one kind of screen. Any other screen, or a playground that has no
    // editor, falls through to the empty string at the end.
    if (auto* generator = dynamic_cast<DataClassGeneratorTool*>(screen)) return generator->output()->panel()->text();
    if (auto* studio = dynamic_cast<ContainerBuilder*>(screen)) return studio->codeField()->panel()->text();
    if (auto* playground = dynamic_cast<ApiToolWindow*>(screen)) {
        if (ApiPlaygroundTool* editor = playground->editor()) return editor->responseWidget()->shownText();
    }
    return {};
}

}  // namespace tool_actions
