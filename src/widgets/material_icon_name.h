#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// One glyph of the Material Icons set: its name in the set and the font's code point for it.
struct MaterialIconGlyph {
    std::string_view name;
    char16_t codepoint;
};

// Every icon the program draws. The build keeps only these glyphs of the font (the whole set is large and slow to
// load), reading the code points from this very list, so an icon needs a line here to be drawn at all; a name
// that is not listed does not compile (see MaterialIconName).
// info_outline stands for the rounded variant, which the bundled font does not carry.
inline constexpr MaterialIconGlyph materialIconGlyphs[] = {
    {"add", 0xE145},
    {"api", 0xF1B7},
    {"close", 0xE5CD},
    {"data_object", 0xEAD3},
    {"home_repair_service", 0xF100},
    {"info_outline", 0xE88F},
    {"settings", 0xE8B8},
};

// A listed icon, named as in the set: `MaterialIconName("close")`. Made from a name at compile time, so a name
// missing from the list above is a build error rather than an empty square on screen.
class MaterialIconName {
public:
    consteval MaterialIconName(const char* name) : index_(indexOf(name)) {}

    QString name() const { return QString::fromLatin1(glyph().name.data(), qsizetype(glyph().name.size())); }
    char16_t codepoint() const { return glyph().codepoint; }
    // The text that draws the icon in the icon font.
    QString text() const { return QString(QChar(codepoint())); }

    friend constexpr bool operator==(MaterialIconName a, MaterialIconName b) { return a.index_ == b.index_; }

private:
    static consteval std::size_t indexOf(std::string_view name)
    {
        for (std::size_t i = 0; i < std::size(materialIconGlyphs); ++i)
            if (materialIconGlyphs[i].name == name) return i;
        // Not a constant expression: the name is not in materialIconGlyphs.
        throw "Material icon not in materialIconGlyphs";
    }
    constexpr const MaterialIconGlyph& glyph() const { return materialIconGlyphs[index_]; }

    std::size_t index_;
};
