#pragma once

#include <Qsci/qscilexercustom.h>

#include <vector>

#include "platform/highlight/highlighter.h"
#include "platform/highlight/theme.h"

namespace code_panel {

// Feeds QScintilla's container lexing from a highlight::Highlighter. Scintilla asks only for the text up to what
// is on screen; styling restarts at the first line it needs, from the state saved on that line.
class HighlightLexer final : public QsciLexerCustom {
    Q_OBJECT

public:
    HighlightLexer(highlight::Language language, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;

    // Re-applies every style from the theme; the text and its styling stay as they are.
    void setTheme(const highlight::Theme& theme, const QFont& baseFont);
    const highlight::Theme* theme() const { return theme_; }

    // Saved line states refer to the highlighter's state table: call when the whole text is replaced.
    void resetStates();

private:
    highlight::TextStyle styleFor(int style) const;

    highlight::Highlighter highlighter_;
    const highlight::Theme* theme_ = nullptr;
    QFont baseFont_;
    std::vector<highlight::Scope> scopes_;
    std::vector<highlight::LineState> lineStates_;  // state at the start of each styled line
};

}  // namespace code_panel
