#pragma once

#include <QAccessibleWidget>

namespace code_panel {

// What accessibility sees of a code editor while no screen reader listens: its role, name, state and the usual
// widget actions. QScintilla's own interface reports every caret move and edit as a count of the characters
// before it, walking the text from its start on the UI thread (seconds for Ctrl+End in a 100 MB response, a long
// pause per keystroke in a large sample), even when nobody listens. It is used as soon as a screen reader is active:
// the editors' interfaces are dropped then, and made again by QScintilla.
class EditorAccessible final : public QAccessibleWidget {
public:
    explicit EditorAccessible(QWidget* editor);
    ~EditorAccessible() override;

    QAccessible::State state() const override;

    // Once per process, before the first editor is asked for its interface.
    static void install();
};

}  // namespace code_panel
