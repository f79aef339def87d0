/*
 * Links the stored dark-mode preference with themeStateProvider: one method copies the stored
 * value into the flag, the other flips the flag and queues a save.
 */
#include "src/app/theme/theme_controller.h"

#include "src/app/common_providers.h"
#include "src/app/console.h"
#include "src/app/theme/shared_prefs_repo.h"

ThemeController::ThemeController(cells::Container& container) : container_(container) {}

void ThemeController::initTheme()
{
    auto repo = container_.read(sharedPrefsRepoProvider);
    // If the read fails this callback never runs, and the flag keeps the value it had.
    repo->isDarkModeEnabled(this, [this](bool isDark) {
        console::printLine(QStringLiteral("Inside init theme : isDarkEnabled = %1").arg(isDark ? "true" : "false"));
        container_.update(themeStateProvider, [isDark](bool) { return isDark; });
    });
}

void ThemeController::toggleDarkMode()
{
    container_.update(themeStateProvider, [this](bool current) {
        const bool next = !current;
        // This only queues the write, so the flag changes first and a failed write does not turn
        // it back.
        container_.read(sharedPrefsRepoProvider)->saveIsDarkMode(next, this);
        return next;
    });
}
