#pragma once

#include "src/app/navigation/tool_screen.h"

#include <array>

// The screens of the tool view, each made afresh when its entry is selected. Each tool folder defines its own
// factory, so the shell names the tools without including any of them.
QWidget* createApiToolWindow(QWidget* parent);
QWidget* createDataClassGeneratorTool(QWidget* parent);
QWidget* createContainerBuilder(QWidget* parent);
QWidget* createSettingsView(QWidget* parent);
QWidget* createAboutView(QWidget* parent);

// The navigator's plus icon: stores a new request tab and selects it, whichever tool is on show.
void createApiToolTab();

// The one list of tools, in navigator order; the navigator and the tool view both read it, and an entry's index
// is the value `optionIndexProvider` holds while it is selected.
inline constexpr std::array<ToolScreen, 5> toolScreens{{
    {"API Playground", "api", createApiToolWindow, createApiToolTab},
    {"Data Class Generator", "data_object", createDataClassGeneratorTool},
    {"Container Studio", "home_repair_service", createContainerBuilder},
    {"Settings", "settings", createSettingsView},
    {"About", "info_outline", createAboutView},
}};

// Shown while no entry is selected, so selecting it afterwards keeps the very same screen.
inline constexpr int startScreenIndex = 4;
