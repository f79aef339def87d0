#pragma once

#include "platform/cells/container.h"
#include "platform/cells/providers.h"

class SharedPrefsRepo;
class ThemeController;
class StatusBarController;

// Index of the selected navigator entry; -1 shows the About screen with nothing selected.
extern const cells::ValueProvider<int> optionIndexProvider;
// The dark-mode flag; true means dark.
extern const cells::ValueProvider<bool> themeStateProvider;
extern const cells::ObjectProvider<SharedPrefsRepo> sharedPrefsRepoProvider;
extern const cells::ObjectProvider<ThemeController> themeControllerProvider;
extern const cells::ControllerProvider<StatusBarController> statusBarController;
