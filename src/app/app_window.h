#pragma once

#include "src/app/shell_settings.h"

#include <QWidget>

class App;
class CommandPalette;
class ShellNotice;

// The top-level window; its own background is the blue that shows before the first frame. It holds what
// belongs to the whole window rather than to a tool: the command palette (Ctrl+K, Ctrl+Shift+P), smart paste
// (Ctrl+Shift+V), short notices, and its size and place, written when it closes.
class AppWindow final : public QWidget {
public:
    // Settings in `settingsFile` (tests); the per-user file otherwise.
    explicit AppWindow(QWidget* parent = nullptr, const QString& settingsFile = {});

    App* app() const { return app_; }
    // Made on first use: nothing of it is needed for the first frame.
    CommandPalette* commandPalette();
    ShellNotice* notice() const { return notice_; }
    ShellSettings& settings() { return settings_; }

    void openCommandPalette();
    // Acts on the clipboard's content; says what happened when it is not plain to see.
    void smartPaste();
    void showNotice(const QString& message);

    // The size and place to remember: the normal (not maximised) frame position and inside size, and whether
    // the window is maximised now.
    WindowPlacement placement() const;
    void rememberPlacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void noteNormalGeometry();

    ShellSettings settings_;
    App* app_;
    CommandPalette* palette_ = nullptr;
    ShellNotice* notice_;
    QRect normal_;
};
