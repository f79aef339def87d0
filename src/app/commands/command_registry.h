#pragma once

#include "src/app/commands/command.h"

#include <functional>
#include <vector>

// The commands the palette offers. Features add their own here rather than the palette knowing them: fixed
// commands with add(), commands that change while the program runs (the open request tabs) through a source
// asked each time the palette opens. A command can be registered before anything provides it; provide() gives
// it its action later.
class CommandRegistry final {
public:
    using Source = std::function<std::vector<Command>()>;

    static CommandRegistry& global();

    // Replaces a command of the same id, keeping its place.
    void add(Command command);
    // Gives the command of `id` its action (an empty one withdraws it), whether it is registered before or after.
    void provide(const QString& id, std::function<void()> run);
    void addSource(QString name, Source source);

    bool isAvailable(const QString& id) const;
    // The commands that can run now: the fixed ones in registration order, then each source's.
    std::vector<Command> available() const;

private:
    std::vector<Command> commands_;
    std::vector<std::pair<QString, Source>> sources_;
    // Actions provided before their command was registered.
    std::vector<std::pair<QString, std::function<void()>>> provided_;
};
