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
    : QsciLexerCustom(parent), highlighter_(language), lineStates_(1, highlight::kInitialState)
{
}

const char* HighlightLexer::language() const
{
    return highlighter_.language() == highlight::Language::Json ? "JSON" : "Dart";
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
    highlighter_.reset();
    lineStates_.assign(1, highlight::kInitialState);
}

void HighlightLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || end <= start) return;
    const ScintillaCall call(ed);
    if (!call.valid()) return;
    using Sci = QsciScintillaBase;

    const std::intptr_t length = call(Sci::SCI_GETLENGTH);
    // Scintilla restyles from the first line it has not styled since the last change; every line before it kept
    // its start state, and the states after it are rewritten before anyone reads them.
    auto firstLine = static_cast<std::size_t>(call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(start)));
    firstLine = std::min(firstLine, lineStates_.size() - 1);
    const std::intptr_t lineStart = call(Sci::SCI_POSITIONFROMLINE, firstLine);
    const std::intptr_t lastLine = call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(end - 1));
    std::intptr_t stop = call(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(lastLine + 1));
    if (stop < 0 || stop > length) stop = length;
    if (stop <= lineStart) return;
    const auto* text = reinterpret_cast<const char*>(
        call(Sci::SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(lineStart), stop - lineStart));
    if (!text) return;

    highlight::LineState state = lineStates_[firstLine];
    lineStates_.resize(firstLine + 1);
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
        state = highlighter_.highlight(std::string_view(text + from, to - from), state, scopes_.data(), &lineStates_);
        call(Sci::SCI_SETSTYLINGEX, to - from, reinterpret_cast<std::intptr_t>(scopes_.data()));
        from = to;
    }
}

}  // namespace code_panel
