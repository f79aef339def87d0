#pragma once

#include <Qsci/qscilexercustom.h>

#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/highlight/highlighter.h"
#include "platform/highlight/theme.h"

namespace code_panel {

// Feeds QScintilla's container lexing from a highlight::Highlighter. Scintilla asks only for the text up to what
// is on screen; styling restarts at the first line it needs, from the state saved on that line.
//
// When the state of every line is known ahead (a large text whose states were worked out after it loaded), a
// view far below what is styled is styled at once from its own first line; the text skipped over is styled
// afterwards in idle time, the part on screen first, and gives the same styles as a pass from the start.
class HighlightLexer final : public QsciLexerCustom {
    Q_OBJECT

public:
    HighlightLexer(highlight::Language language, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;
    void setEditor(QsciScintilla* editor) override;

    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;

    // Re-applies every style from the theme; the text and its styling stay as they are.
    void setTheme(const highlight::Theme& theme, const QFont& baseFont);
    const highlight::Theme* theme() const { return theme_; }

    // Saved line states refer to the highlighter's state table: call when the whole text is replaced.
    void resetStates();
    // Changes whenever the text changes or the states are reset.
    std::uint64_t textGeneration() const { return generation_; }
    // Takes the states of a text that `highlighter` has run over in full: `states` holds the state at the start of
    // each of its lines (states[0] for the first). Refused (false) when the text changed since `generation`.
    bool adoptStates(std::unique_ptr<highlight::Highlighter> highlighter, std::vector<highlight::LineState> states,
                     std::uint64_t generation);

    // A document kept without styles (a very large text): styling requests are answered at once, with nothing
    // to colour. Cleared by resetStates().
    void setUncoloured(bool uncoloured) { uncoloured_ = uncoloured; }
    bool isUncoloured() const { return uncoloured_; }

    // Bytes that were skipped over by a jump and are not styled yet.
    std::int64_t deferredBytes() const;

    // Styling a view this far below the styled text skips the text in between for later.
    static constexpr std::int64_t kDeferFromBytes = 1024 * 1024;

private:
    struct Range {
        std::int64_t from;
        std::int64_t to;
    };

    highlight::TextStyle styleFor(int style) const;
    // Styles whole lines from `firstLine` (whose state is known) up to position `stop`, and returns the end.
    std::int64_t styleLines(std::size_t firstLine, std::int64_t stop);
    void styleDeferred();
    void onModified(int position, int modificationType);

    std::unique_ptr<highlight::Highlighter> highlighter_;
    const highlight::Theme* theme_ = nullptr;
    QFont baseFont_;
    std::vector<highlight::Scope> scopes_;
    std::vector<highlight::LineState> lineStates_;  // state at the start of each line, as far as known
    std::vector<highlight::LineState> fresh_;       // states found by the latest pass
    std::vector<Range> deferred_;                   // sorted, disjoint, each starting at a line start
    QTimer deferredTimer_;
    std::uint64_t generation_ = 0;
    bool uncoloured_ = false;
};

}  // namespace code_panel
