/*
 * Defines the shell's shared providers with their starting values: no tool selected and the dark
 * theme. The full class headers are needed here because std::make_shared has to see complete
 * types.
 */
#include "src/app/common_providers.h"

#include "src/app/status_bar/status_bar_controller.h"
#include "src/app/theme/shared_prefs_repo.h"
#include "src/app/theme/theme_controller.h"

const cells::ValueProvider<int> optionIndexProvider{[] { return -1; }};

const cells::ValueProvider<bool> themeStateProvider{[] { return true; }};

const cells::ObjectProvider<SharedPrefsRepo> sharedPrefsRepoProvider{
    [](cells::Container&) { return std::make_shared<SharedPrefsRepo>(); }};

// Unlike the other two objects, this one is handed the container.
const cells::ObjectProvider<ThemeController> themeControllerProvider{
    [](cells::Container& container) { return std::make_shared<ThemeController>(container); }};

const cells::ControllerProvider<StatusBarController> statusBarController{
    [](cells::Container&) { return std::make_shared<StatusBarController>(); }};
