#pragma once

#include "src/app/status_bar/tool_status.h"

#include <QString>

// The status bar's one line: a message and the status that picks its icon.
struct StatusBarState {
    QString message;
    ToolStatus status = ToolStatus::ok;

    StatusBarState copyWith(const QString& newMessage, ToolStatus newStatus) const
    {
        return StatusBarState{newMessage, newStatus};
    }
};
