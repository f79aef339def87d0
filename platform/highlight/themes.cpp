/*
 * Builds the three built-in themes as flat lists of class and style pairs. Small helpers make the
 * styles, add() gives one style to several classes, and each make function hands its finished list
 * to a Theme. The public accessors build their theme on first use and return the same object from
 * then on. A class missing from a list is not an error: Theme::resolve() passes over it to the
 * enclosing class, then to root.
 */
#include "platform/highlight/theme.h"

#include <initializer_list>
#include <string_view>

// The published highlight.js 10.7.3 themes of the same names, rule for rule.
namespace highlight::themes {
namespace {

// These helpers fill TextStyle by position: foreground, background, italic, bold, underline.
// Reordering its fields would silently swap the three flags.
TextStyle fg(Rgb colour) { return TextStyle{colour, std::nullopt, false, false, false}; }
TextStyle fgItalic(Rgb colour) { return TextStyle{colour, std::nullopt, true, false, false}; }
TextStyle fgUnderline(Rgb colour) { return TextStyle{colour, std::nullopt, false, false, true}; }
TextStyle bg(Rgb colour) { return TextStyle{std::nullopt, colour, false, false, false}; }
TextStyle rootStyle(Rgb text, Rgb background) { return TextStyle{text, background, false, false, false}; }
TextStyle italic() { return TextStyle{std::nullopt, std::nullopt, true, false, false}; }
TextStyle bold() { return TextStyle{std::nullopt, std::nullopt, false, true, false}; }

// Does not look for duplicates: a class added twice keeps its first style, because Theme::find()
// stops there.
void add(std::vector<Theme::Entry>& entries, std::initializer_list<std::string_view> classes, const TextStyle& style)
{
    for (std::string_view className : classes) entries.push_back({std::string(className), style});
}

Theme makeVs2015()
{
    std::vector<Theme::Entry> e;
    add(e, {"root"}, rootStyle(0xDCDCDC, 0x1E1E1E));
    add(e, {"keyword", "literal", "symbol", "name"}, fg(0x569CD6));
    add(e, {"link"}, fgUnderline(0x569CD6));
    add(e, {"built_in", "type"}, fg(0x4EC9B0));
    add(e, {"number", "class"}, fg(0xB8D7A3));
    add(e, {"string", "meta-string"}, fg(0xD69D85));
    add(e, {"regexp", "template-tag"}, fg(0x9A5334));
    // The same colour as the root text, so plain code in a string's substitution stands out from
    // the string: {"subst", "string"} gives 0xDCDCDC, not 0xD69D85. The other two themes have no
    // "subst" entry, so there it keeps the string colour.
    add(e, {"subst", "function", "title", "params", "formula"}, fg(0xDCDCDC));
    add(e, {"comment", "quote"}, fgItalic(0x57A64A));
    // Sets no italic itself, yet a doctag in a comment resolves to 0x608B4E in italics, inherited
    // from "comment".
    add(e, {"doctag"}, fg(0x608B4E));
    add(e, {"meta", "meta-keyword", "tag"}, fg(0x9B9B9B));
    add(e, {"variable", "template-variable"}, fg(0xBD63C5));
    add(e, {"attr", "attribute", "builtin-name"}, fg(0x9CDCFE));
    add(e, {"section"}, fg(0xFFD700));
    add(e, {"emphasis"}, italic());
    add(e, {"strong"}, bold());
    add(e, {"bullet", "selector-tag", "selector-id", "selector-class", "selector-attr", "selector-pseudo"},
        fg(0xD7BA7D));
    // Only the background is set here and for "deletion", so the text colour comes from an
    // enclosing class or root.
    add(e, {"addition"}, bg(0x144212));
    add(e, {"deletion"}, bg(0x660000));
    return Theme("vs2015", std::move(e));
}

Theme makeAtelierDuneDark()
{
    std::vector<Theme::Entry> e;
    // With no "doctag" entry in this theme, doctags take this comment colour.
    add(e, {"comment", "quote"}, fg(0x999580));
    add(e,
        {"variable", "template-variable", "attribute", "tag", "name", "regexp", "link", "selector-id",
         "selector-class"},
        fg(0xD73737));
    add(e, {"number", "meta", "built_in", "builtin-name", "literal", "type", "params"}, fg(0xB65611));
    add(e, {"string", "symbol", "bullet"}, fg(0x60AC39));
    add(e, {"title", "section"}, fg(0x6684E1));
    add(e, {"keyword", "selector-tag"}, fg(0xB854D4));
    // The position of "root" in the list does not matter, as it is found by name.
    add(e, {"root"}, rootStyle(0xA6A28C, 0x20201D));
    add(e, {"emphasis"}, italic());
    add(e, {"strong"}, bold());
    return Theme("atelier-dune-dark", std::move(e));
}

Theme makeA11yLight()
{
    std::vector<Theme::Entry> e;
    add(e, {"comment", "quote"}, fg(0x696969));
    // Unlike in vs2015, "deletion" colours the text here and leaves the background alone, as does
    // "addition" below.
    add(e, {"variable", "template-variable", "tag", "name", "selector-id", "selector-class", "regexp", "deletion"},
        fg(0xD91E18));
    add(e, {"number", "built_in", "builtin-name", "literal", "type", "params", "meta", "link", "attribute"},
        fg(0xAA5D00));
    add(e, {"string", "symbol", "bullet", "addition"}, fg(0x008000));
    add(e, {"title", "section"}, fg(0x007FAA));
    add(e, {"keyword", "selector-tag"}, fg(0x7928A1));
    add(e, {"root"}, rootStyle(0x545454, 0xFEFEFE));
    add(e, {"emphasis"}, italic());
    add(e, {"strong"}, bold());
    return Theme("a11y-light", std::move(e));
}

}  // namespace

const Theme& vs2015()
{
    // A local static is initialised once, even if several threads make the first call together,
    // and the reference stays valid until the statics are destroyed at exit.
    static const Theme theme = makeVs2015();
    return theme;
}

const Theme& atelierDuneDark()
{
    static const Theme theme = makeAtelierDuneDark();
    return theme;
}

const Theme& a11yLight()
{
    static const Theme theme = makeA11yLight();
    return theme;
}

}  // namespace highlight::themes
