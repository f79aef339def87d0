#pragma once

#include "src/app/commands/command.h"

#include <QStringList>
#include <QStringView>

#include <vector>

// The order the palette lists `commands` in for `query`, as indices into `commands`; those that do not match are
// left out. With no query: the recently used first (most recent first, `recent` holds ids), then the rest in
// their own order. With one: the best match first, a recent use counting in a command's favour, ties kept in
// the order of no query.
std::vector<int> rankCommands(const std::vector<Command>& commands, QStringView query, const QStringList& recent);
