#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// Where the window was and how it was shown when it last closed: the frame's top-left, the size of its inside,
// and whether it was maximised (the rectangle is then the one it returns to).
struct WindowPlacement {
    QRect normal;
    bool maximized = false;
};

// What the shell remembers between runs, with one typed accessor per value. Kept in shell.ini in the
// per-user configuration folder (a file of the caller's choice in tests).
class ShellSettings final {
public:
    static constexpr int recentCommandLimit = 30;

    explicit ShellSettings(QString filePath = {});

    QString filePath() const { return filePath_; }

    // Command ids, the most recently run first.
    QStringList recentCommands() const;
    // Puts `id` first, keeping at most recentCommandLimit ids.
    void noteCommandRun(const QString& id);

    // Nothing when none was stored or what was stored is not a usable rectangle.
    std::optional<WindowPlacement> windowPlacement() const;
    void setWindowPlacement(const WindowPlacement& placement);

private:
    QString filePath_;
};
