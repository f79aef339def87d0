#include "platform/code_panel/highlight_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <string_view>

namespace code_panel {
namespace {

QColor toColor(highlight::Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

}  // namespace

HighlightLexer::HighlightLexer(highlight::Language language, QObject* parent)
    : QsciLexerCustom(parent), m_highlighter(language)
{
}

const char* HighlightLexer::language() const
{
    return m_highlighter.language() == highlight::Language::Json ? "JSON" : "Dart";
}

QString HighlightLexer::description(int style) const
{
    if (style < 0 || style >= highlight::kScopeCount)
        return {};
    if (style == 0)
        return QStringLiteral("Default");
    std::string name;
    for (std::string_view className : highlight::scopeClasses(static_cast<highlight::Scope>(style))) {
        if (!name.empty())
            name.insert(0, " in ");
        name.insert(0, className);
    }
    return QString::fromStdString(name);
}

highlight::TextStyle HighlightLexer::styleFor(int style) const
{
    if (!m_theme)
        return {};
    std::vector<std::string_view> classes;
    if (style >= 0 && style < highlight::kScopeCount) {
        const auto span = highlight::scopeClasses(static_cast<highlight::Scope>(style));
        classes.assign(span.begin(), span.end());
    }
    return m_theme->resolve(classes);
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
    QFont font = m_baseFont;
    const auto s = styleFor(style);
    font.setItalic(s.italic);
    font.setBold(s.bold);
    font.setUnderline(s.underline);
    return font;
}

bool HighlightLexer::defaultEolFill(int) const { return false; }

void HighlightLexer::setTheme(const highlight::Theme& theme, const QFont& baseFont)
{
    m_theme = &theme;
    m_baseFont = baseFont;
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

void HighlightLexer::resetStates() { m_highlighter.reset(); }

void HighlightLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || end <= start)
        return;
    using Sci = QsciScintillaBase;
    // Scintilla's direct call: cheap enough for one call per line, and its intptr_t result carries pointers
    // on every 64-bit platform.
    using DirectFn = std::intptr_t (*)(void*, unsigned int, std::uintptr_t, std::intptr_t);
    auto direct = reinterpret_cast<DirectFn>(ed->SendScintillaPtrResult(Sci::SCI_GETDIRECTFUNCTION));
    void* sci = ed->SendScintillaPtrResult(Sci::SCI_GETDIRECTPOINTER);
    if (!direct || !sci)
        return;
    auto call = [&](unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) { return direct(sci, msg, w, l); };

    const std::intptr_t length = call(Sci::SCI_GETLENGTH);
    const std::intptr_t firstLine = call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(start));
    const std::intptr_t lineStart = call(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(firstLine));
    const std::intptr_t lastLine = call(Sci::SCI_LINEFROMPOSITION, static_cast<std::uintptr_t>(end - 1));
    std::intptr_t stop = call(Sci::SCI_POSITIONFROMLINE, static_cast<std::uintptr_t>(lastLine + 1));
    if (stop < 0 || stop > length)
        stop = length;
    if (stop <= lineStart)
        return;
    const auto count = static_cast<std::size_t>(stop - lineStart);
    const auto* text = reinterpret_cast<const char*>(
        call(Sci::SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(lineStart), static_cast<std::intptr_t>(count)));
    if (!text)
        return;

    const auto state = firstLine == 0 ? highlight::kInitialState
                                      : static_cast<highlight::LineState>(
                                            call(Sci::SCI_GETLINESTATE, static_cast<std::uintptr_t>(firstLine)));
    m_scopes.resize(count);
    m_lineStates.clear();
    m_highlighter.highlight(std::string_view(text, count), state, m_scopes.data(), &m_lineStates);

    call(Sci::SCI_STARTSTYLING, static_cast<std::uintptr_t>(lineStart), 0);
    call(Sci::SCI_SETSTYLINGEX, count, reinterpret_cast<std::intptr_t>(m_scopes.data()));
    auto line = static_cast<std::uintptr_t>(firstLine + 1);
    for (highlight::LineState lineState : m_lineStates)
        call(Sci::SCI_SETLINESTATE, line++, static_cast<std::intptr_t>(lineState));
}

}  // namespace code_panel
