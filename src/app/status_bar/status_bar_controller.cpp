/*
 * Turns each reported status into a complete new state, so the message and the status change
 * together in a single setState() call.
 */
#include "src/app/status_bar/status_bar_controller.h"

StatusBarController::StatusBarController()
    : cells::StateController<StatusBarState>(StatusBarState{QStringLiteral("OK"), ToolStatus::ok})
{
}

void StatusBarController::updateState(ToolStatus status, const std::optional<QString>& message)
{
    switch (status) {
        case ToolStatus::ok:
            setState(state().copyWith(QStringLiteral("OK"), status));
            break;
        case ToolStatus::loading:
            setState(state().copyWith(QStringLiteral("loading"), status));
            break;
        case ToolStatus::error:
            // The generic text is used only when no message is given; an empty string from the
            // caller is kept.
            setState(state().copyWith(message.value_or(QStringLiteral("Something went wrong")), status));
            break;
    }
}
