#pragma once

#include <QObject>

namespace cells {
class Container;
}

// Loads the dark-mode flag from the stored preference and switches it.
class ThemeController final : public QObject {
public:
    explicit ThemeController(cells::Container& container);

    // Starts reading the stored preference; the flag follows once it is read.
    void initTheme();

    // Negates the flag at once and starts saving the new value without waiting for it.
    void toggleDarkMode();

private:
    cells::Container& container_;
};
