#pragma once

#include "platform/cells/state_controller.h"
#include "src/app/status_bar/status_bar_state.h"

#include <optional>

class StatusBarController final : public cells::StateController<StatusBarState> {
public:
    StatusBarController();

    // ok and loading carry fixed messages; error carries the caller's, or a generic one.
    void updateState(ToolStatus status, const std::optional<QString>& message = std::nullopt);
};
