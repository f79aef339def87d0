/*
 * Gives each provider here the lambda that makes its first value or its object; objects come back
 * as shared pointers.
 */
#include "src/providers/common_providers.h"

#include "src/controller/status_bar_controller.h"
#include "src/controller/theme_controller.h"
#include "src/repository/shared_prefs_repo.h"

// Starts at -1, which is not a valid zero-based index.
const cells::ValueProvider<int> optionIndexProvider{[] { return -1; }};

const cells::ValueProvider<bool> themeStateProvider{[] { return true; }};

const cells::ObjectProvider<SharedPrefsRepo> sharedPrefsRepoProvider{
    [](cells::Container&) { return std::make_shared<SharedPrefsRepo>(); }};

// The controller is built with the container that creates it, unlike the other two objects.
const cells::ObjectProvider<ThemeController> themeControllerProvider{
    [](cells::Container& container) { return std::make_shared<ThemeController>(container); }};

const cells::ControllerProvider<StatusBarController> statusBarController{
    [](cells::Container&) { return std::make_shared<StatusBarController>(); }};
