/*
 * Joins commands with their actions by id, whichever of the two arrives first, and gathers the
 * runnable ones on request. An action that comes early waits in provided_ until add() brings its
 * command.
 */
#include "src/app/commands/command_registry.h"

#include <algorithm>

CommandRegistry& CommandRegistry::global()
{
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(Command command)
{
    // A waiting action is used only when the command brings none, and it leaves the waiting list
    // either way.
    const auto early =
        std::find_if(provided_.begin(), provided_.end(), [&](const auto& p) { return p.first == command.id; });
    if (early != provided_.end()) {
        if (!command.run) command.run = std::move(early->second);
        provided_.erase(early);
    }
    const auto found =
        std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.id == command.id; });
    if (found != commands_.end())
        *found = std::move(command);
    else
        commands_.push_back(std::move(command));
}

void CommandRegistry::provide(const QString& id, std::function<void()> run)
{
    for (Command& command : commands_) {
        if (command.id != id) continue;
        command.run = std::move(run);
        return;
    }
    // Removing the old entry first keeps at most one waiting action per id, and lets an empty
    // `run` withdraw it.
    std::erase_if(provided_, [&](const auto& p) { return p.first == id; });
    if (run) provided_.emplace_back(id, std::move(run));
}

// A second source of the same name replaces the first, so its commands are not listed twice.
void CommandRegistry::addSource(QString name, Source source)
{
    for (auto& [existing, old] : sources_) {
        if (existing != name) continue;
        old = std::move(source);
        return;
    }
    sources_.emplace_back(std::move(name), std::move(source));
}

// Looks at the fixed commands only; those that come from sources are not asked for.
bool CommandRegistry::isAvailable(const QString& id) const
{
    return std::any_of(commands_.begin(), commands_.end(), [&](const Command& c) { return c.id == id && bool(c.run); });
}

std::vector<Command> CommandRegistry::available() const
{
    std::vector<Command> out;
    out.reserve(commands_.size());
    for (const Command& command : commands_)
        if (command.run) out.push_back(command);
    for (const auto& [name, source] : sources_) {
        if (!source) continue;
        for (Command& command : source())
            if (command.run) out.push_back(std::move(command));
    }
    return out;
}
