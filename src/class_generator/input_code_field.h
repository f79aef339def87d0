#pragma once

#include <QWidget>

namespace code_panel {
class CodePanel;
}

// The editable JSON panel. It is built once per screen and only recoloured when the dark-mode flag changes,
// so caret, selection, undo history and scroll position survive every regeneration. Each edit writes the
// whole text into the generator's record.
class InputCodeField final : public QWidget {
public:
    InputCodeField(const QString& text, bool dark, QWidget* parent = nullptr);

    // Recolours for the flag and prints "isDark : " with it, as every drawing of this panel does. The screen
    // calls it once when it opens and again whenever the flag changes.
    void draw(bool dark);

    code_panel::CodePanel* panel() const { return panel_; }

private:
    code_panel::CodePanel* panel_;
};
