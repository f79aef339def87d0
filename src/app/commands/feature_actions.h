#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class App;

// What the shell's commands ask of the tools, through each tool's public parts. The shell's one place that
// knows the tools' screens; the palette and smart paste call these.
namespace feature_actions {

inline constexpr int apiPlaygroundIndex = 0;
inline constexpr int classGeneratorIndex = 1;
inline constexpr int containerStudioIndex = 2;

void showTool(int index);
void toggleTheme();

// Stores a new request tab, selects it and shows the API Playground; `url` goes into its URL field. When the
// playground is not on show yet, the tab is made once the playground has set its tabs up, which would
// otherwise select its first tab over the new one.
void newRequestTab(App& app, const QString& url = {});

struct OpenTab {
    std::int64_t id;
    QString caption;  // method and title, as the tab strip shows them
    QString url;      // what is typed in its URL field
};
// The request tabs set up since start, in tab-strip order.
std::vector<OpenTab> openRequestTabs();
void showRequestTab(std::int64_t id);

// Makes `json` the generator's sample, in its record and in the input panel when the generator is on show,
// and shows the generator. A `className` that is not empty becomes the class name too, in the record and the
// name field. The generator keeps its own text afterwards, as the user edits it.
void openGeneratorWithSample(App& app, const QString& json, const QString& className = {});

// Reads a curl command into a new request tab and shows the playground; a command it cannot read makes no tab.
// Returns the message for the user when there is one to show (why the command was not read).
QString importCurl(App& app, const QString& command);

// The shown tool's output (the generated classes, the container code or the selected tab's response); empty
// when the shown screen has none.
QString currentOutput(const App& app);

}  // namespace feature_actions
