#pragma once

#include <Qsci/qsciscintilla.h>

#include <memory>

#include "platform/code_panel/shortened_text.h"

namespace code_panel {

// The panel's QsciScintilla. Copying, cutting and dragging a selection hand over the full text that the
// selection stands for, so a line shown shortened is copied whole.
class CodeEditor final : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget* parent = nullptr);

    void setShortenedText(std::shared_ptr<const ShortenedText> text) { shortened_ = std::move(text); }

protected:
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

private:
    std::shared_ptr<const ShortenedText> shortened_;
};

}  // namespace code_panel
