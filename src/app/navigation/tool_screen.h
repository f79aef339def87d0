#pragma once

#include "src/widgets/material_icon_name.h"

class QWidget;

// One tool of the window: its navigator entry (label, Material icon name, optional plus action) and the factory of
// the screen that the tool view shows for it.
struct ToolScreen {
    using Factory = QWidget* (*)(QWidget* parent);
    using Action = void (*)();

    const char* label;
    MaterialIconName icon;
    Factory create;
    Action plusAction = nullptr;  // the small icon button at the end of the entry, when there is one
};
