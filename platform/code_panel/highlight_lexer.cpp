#include "platform/code_panel/highlight_lexer.h"

#include <Qsci/qsciscintilla.h>

#include "platform/code_panel/scintilla_call.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace code_panel {
namespace {

QColor toColor(highlight::Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

}  // namespace

HighlightLexer::HighlightLexer(highlight::Language language, QObject* parent)
    : QsciLexerCustom(parent),
      highlighter_(std::make_unique<highlight::Highlighter>(language)),
      lineStates_(1, highlight::kInitialState)
{
    deferredTimer_.setSingleShot(true);
    deferredTimer_.setInterval(0);
    connect(&deferredTimer_, &QTimer::timeout, this, &HighlightLexer::styleDeferred);
}

void HighlightLexer::setEditor(QsciScintilla* editor)
{
    if (QsciScintilla* old = this->editor()) disconnect(old, nullptr, this, nullptr);
    QsciLexerCustom::setEditor(editor);
    if (!editor) return;
    connect(
        editor, &QsciScintillaBase::SCN_MODIFIED, this,
        [this](int position, int type, const char*, int, int, int, int, int, int, int) { onModified(position, type); });
    // Text skipped over that scrolls into view is styled before anything else.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (!deferred_.empty()) deferredTimer_.start();
    });
}

const char* HighlightLexer::language() const
{
    return highlighter_->language() == highlight::Language::Json ? "JSON" : "Dart";
}

QString HighlightLexer::description(int style) const
{
    if (style < 0 || style >= highlight::kScopeCount) return {};
    if (style == 0) return QStringLiteral("Default");
    std::string name;
    for (std::string_view className : highlight::scopeClasses(static_cast<highlight::Scope>(style))) {
        if (!name.empty()) name.insert(0, " in ");
        name.insert(0, className);
    }
    return QString::fromStdString(name);
}

highlight::TextStyle HighlightLexer::styleFor(int style) const
{
    if (!theme_) return {};
    std::vector<std::string_view> classes;
    if (style >= 0 && style < highlight::kScopeCount) {
        const auto span = highlight::scopeClasses(static_cast<highlight::Scope>(style));
        classes.assign(span.begin(), span.end());
    }
    return theme_->resolve(classes);
}

QColor HighlightLexer::defaultColor(int style) const
{
    const auto s = styleFor(style);
    return s.foreground ? toColor(*s.foreground) : QColor(Qt::black);
}

QColor HighlightLexer::defaultPaper(int style) const
{
    const auto s = styleFor(style);
    return s.background ? toColor(*s.background) : QColor(Qt::white);
}

QFont HighlightLexer::defaultFont(int style) const
{
    QFont font = baseFont_;
    const auto s = styleFor(style);
    font.setItalic(s.italic);
    font.setBold(s.bold);
    font.setUnderline(s.underline);
    return font;
}

bool HighlightLexer::defaultEolFill(int) const { return false; }

void HighlightLexer::setTheme(const highlight::Theme& theme, const QFont& baseFont)
{
    theme_ = &theme;
    baseFont_ = baseFont;
    setDefaultColor(defaultColor(0));
    setDefaultPaper(defaultPaper(0));
    setDefaultFont(defaultFont(0));
    for (int style = 0; style < highlight::kScopeCount; ++style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setFont(defaultFont(style), style);
    }
    if (QsciScintilla* ed = editor()) {
        ed->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, QsciScintillaBase::STYLE_DEFAULT, defaultColor(0));
        ed->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, defaultPaper(0));
    }
}

void HighlightLexer::resetStates()
{
    ++generation_;
    highlighter_->reset();
    lineStates_.assign(1, highlight::kInitialState);
    uncoloured_ = false;
    deferred_.clear();
    deferredTimer_.stop();
}

bool HighlightLexer::adoptStates(std::unique_ptr<highlight::Highlighter> highlighter,
                                 std::vector<highlight::LineState> states, std::uint64_t generation)
{
    if (generation != generation_ || !highlighter || highlighter->language() != highlighter_->language() ||
        states.empty())
        return false;
    // The same states as styling from the top finds, under the new highlighter's numbering; what is styled and
    // what was skipped over stay as they are.
    highlighter_ = std::move(highlighter);
    lineStates_ = std::move(states);
    // A view jumped to meanwhile and not styled yet is styled at once now.
    if (QsciScintilla* ed = editor()) ed->viewport()->update();
    return true;
}

std::int64_t HighlightLexer::deferredBytes() const
{
    std::int64_t bytes = 0;
    for (const Range& r : deferred_) bytes += r.to - r.from;
    return bytes;
}

void HighlightLexer::onModified(int position, int modificationType)
{
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))) return;
    ++generation_;
    QsciScintilla* ed = editor();
    if (!ed) return;
    // States after the changed line no longer hold; Scintilla restyles from that line on as needed, so text
    // skipped over from there on needs nothing of ours.
    const ScintillaCall call(ed);
    const auto line = static_cast<std::size_t>(call(QsciScintillaBase::SCI_LINEFROMPOSITION, std::uintptr_t(position)));
    if (lineStates_.size() > line + 1) lineStates_.resize(line + 1);
    const std::int64_t lineStart = call(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    std::vector<Range> kept;
    for (Range r : deferred_) {
        r.to = std::min(r.to, lineStart);
        if (r.from < r.to) kept.push_back(r);
    }
    deferred_ = std::move(kept);
}

std::int64_t HighlightLexer::styleLines(std::size_t firstLine, std::int64_t stop)
{
    using Sci = QsciScintillaBase;
    const ScintillaCall call(editor());
    const std::int64_t lineStart = call(Sci::SCI_POSITIONFROMLINE, firstLine);
    if (stop <= lineStart || firstLine >= lineStates_.size()) return lineStart;
    const auto* text = reinterpret_cast<const char*>(
        call(Sci::SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(lineStart), stop - lineStart));
    if (!text) return lineStart;

    highlight::LineState state = lineStates_[firstLine];
    fresh_.clear();
    call(Sci::SCI_STARTSTYLING, static_cast<std::uintptr_t>(lineStart), 0);
    // Whole lines at a time, in slices, so the scratch buffer stays small however much Scintilla asks for.
    constexpr std::size_t kSlice = 256 * 1024;
    const auto total = static_cast<std::size_t>(stop - lineStart);
    for (std::size_t from = 0; from < total;) {
        std::size_t to = total;
        if (total - from > kSlice) {
            const void* nl = std::memchr(text + from + kSlice, '\n', total - from - kSlice);
            if (nl) to = static_cast<std::size_t>(static_cast<const char*>(nl) - text) + 1;
        }
        scopes_.resize(to - from);
        state = highlighter_->highlight(std::string_view(text + from, to - from), state, scopes_.data(), &fresh_);
        call(Sci::SCI_SETSTYLINGEX, to - from, reinterpret_cast<std::intptr_t>(scopes_.data()));
        from = to;
    }
    // The states of the following lines replace what was known of them: the same, unless the text changed.
    if (lineStates_.size() < firstLine + 1 + fresh_.size()) lineStates_.resize(firstLine + 1 + fresh_.size());
    std::copy(fresh_.begin(), fresh_.end(), lineStates_.begin() + std::ptrdiff_t(firstLine + 1));
    return stop;
}

void HighlightLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || end <= start) return;
    const ScintillaCall call(ed);
    if (!call.valid()) return;
    using Sci = QsciScintillaBase;
    if (uncoloured_) {
        // Only moves Scintilla's styled end, so it stops asking; the document has no style bytes to set.
        call(Sci::SCI_STARTSTYLING, static_cast<std::uintptr_t>(start));
        call(Sci::SCI_SETSTYLING, static_cast<std::uintptr_t>(end - start), 0);
        return;
    }

    const std::intptr_t length = call(Sci::SCI_GETLENGTH);
    // Scintilla restyles from the first line it has not styled since the last change; every line before it kept
    // its start state.
    auto firstLine = static_cast<std::size_t>(call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(start)));
    firstLine = std::min(firstLine, lineStates_.size() - 1);
    const std::int64_t lineStart = call(Sci::SCI_POSITIONFROMLINE, firstLine);
    const std::intptr_t lastLine = call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(end - 1));
    std::int64_t stop = call(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(lastLine + 1));
    if (stop < 0 || stop > length) stop = length;

    // A view far below the styled text whose first line's state is known: style it now, the text between later.
    const auto shownLine = static_cast<std::size_t>(
        call(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<std::uintptr_t>(call(Sci::SCI_GETFIRSTVISIBLELINE))));
    if (shownLine > firstLine && shownLine < lineStates_.size()) {
        const std::int64_t shownStart = call(Sci::SCI_POSITIONFROMLINE, shownLine);
        if (shownStart - lineStart >= kDeferFromBytes) {
            const auto shownEnd =
                static_cast<std::uintptr_t>(shownLine) + static_cast<std::uintptr_t>(call(Sci::SCI_LINESONSCREEN)) + 1;
            std::int64_t shownStop = call(Sci::SCI_POSITIONFROMLINE, shownEnd);
            if (shownStop < 0 || shownStop > length) shownStop = length;
            if (!deferred_.empty() && deferred_.back().to == lineStart)
                deferred_.back().to = shownStart;
            else
                deferred_.push_back({lineStart, shownStart});
            styleLines(shownLine, std::max(stop, shownStop));
            deferredTimer_.start();
            return;
        }
    }
    styleLines(firstLine, stop);
}

void HighlightLexer::styleDeferred()
{
    QsciScintilla* ed = editor();
    if (!ed || deferred_.empty()) return;
    using Sci = QsciScintillaBase;
    const ScintillaCall call(ed);
    const std::int64_t length = call(Sci::SCI_GETLENGTH);

    // What is on screen first, then the skipped text from the top, a slice of a few milliseconds per turn of the
    // event loop.
    const auto shownLine = static_cast<std::uintptr_t>(
        call(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<std::uintptr_t>(call(Sci::SCI_GETFIRSTVISIBLELINE))));
    const std::int64_t shownStart = call(Sci::SCI_POSITIONFROMLINE, shownLine);
    std::int64_t shownStop =
        call(Sci::SCI_POSITIONFROMLINE, shownLine + static_cast<std::uintptr_t>(call(Sci::SCI_LINESONSCREEN)) + 1);
    if (shownStop < 0 || shownStop > length) shownStop = length;
    std::int64_t from = -1, to = -1;
    for (const Range& r : deferred_) {
        if (r.from < shownStop && shownStart < r.to) {
            from = std::max(r.from, shownStart);
            to = std::min(r.to, shownStop);
            break;
        }
    }
    if (from < 0) {
        constexpr std::int64_t kSliceBytes = 512 * 1024;
        from = deferred_.front().from;
        to = deferred_.front().to;
        if (to - from > kSliceBytes) {
            const std::intptr_t line = call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(from + kSliceBytes));
            to = std::min(to, std::int64_t(call(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(line + 1))));
        }
    }

    // Styling moves Scintilla's mark of what is styled; it goes back where it was, as nothing after it changed.
    const std::int64_t styledTo = call(Sci::SCI_GETENDSTYLED);
    const auto line = static_cast<std::size_t>(call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(from)));
    if (line < lineStates_.size()) styleLines(line, to);
    call(Sci::SCI_STARTSTYLING, static_cast<std::uintptr_t>(styledTo), 0);

    std::vector<Range> kept;
    for (const Range& r : deferred_) {
        if (r.from < from) kept.push_back({r.from, std::min(r.to, from)});
        if (r.to > to) kept.push_back({std::max(r.from, to), r.to});
    }
    deferred_ = std::move(kept);
    if (!deferred_.empty()) deferredTimer_.start();
}

}  // namespace code_panel
