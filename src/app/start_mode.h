#pragma once

#include <QStringList>

// How the program was started, told from its own arguments (Qt's, such as -platform, are gone by then). Only a
// window start takes part in the one running window per user; a command line runs on its own.
enum class StartMode { Window, CommandLine };

inline StartMode startModeOf(const QStringList& arguments)
{
    return arguments.size() <= 1 ? StartMode::Window : StartMode::CommandLine;
}
