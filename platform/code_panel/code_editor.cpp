#include "platform/code_panel/code_editor.h"

#include "platform/code_panel/editor_accessible.h"

namespace code_panel {

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) { EditorAccessible::install(); }

QMimeData* CodeEditor::toMimeData(const QByteArray& text, bool rectangular) const
{
    if (!shortened_ || !shortened_->isShortened() || rectangular) return QsciScintilla::toMimeData(text, rectangular);
    const long from = SendScintilla(SCI_GETSELECTIONSTART);
    const long to = SendScintilla(SCI_GETSELECTIONEND);
    // Only the selection is widened; other texts that Scintilla puts on the clipboard go as they are.
    if (to - from != text.size()) return QsciScintilla::toMimeData(text, rectangular);
    return QsciScintilla::toMimeData(shortened_->fullRange(from, to), false);
}

}  // namespace code_panel
