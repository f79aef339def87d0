#pragma once

#include "src/app/navigation/tool_screen.h"

#include <array>

// The screens of the tool view, each made afresh when its entry is selected. The tools' own factories are reached
// through the tools' table (see ToolsApi), so the shell names the tools without including any of them.
namespace tool_screens {

QWidget* apiPlayground(QWidget* parent);
QWidget* dataClassGenerator(QWidget* parent);
QWidget* containerStudio(QWidget* parent);
QWidget* settings(QWidget* parent);

// The navigator's plus icon: stores a new request tab and selects it, whichever tool is on show.
void newApiTab();

}  // namespace tool_screens

QWidget* createAboutView(QWidget* parent);

// The one list of tools, in navigator order; the navigator and the tool view both read it, and an entry's index
// is the value `optionIndexProvider` holds while it is selected.
inline constexpr std::array<ToolScreen, 5> toolScreens{{
    {"API Playground", "api", tool_screens::apiPlayground, tool_screens::newApiTab},
    {"Data Class Generator", "data_object", tool_screens::dataClassGenerator},
    {"Container Studio", "home_repair_service", tool_screens::containerStudio},
    {"Settings", "settings", tool_screens::settings},
    {"About", "info_outline", createAboutView},
}};

// Shown while no entry is selected, so selecting it afterwards keeps the very same screen.
inline constexpr int startScreenIndex = 4;
