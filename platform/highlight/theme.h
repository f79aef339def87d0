#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace highlight {

// 0xRRGGBB; every theme colour is opaque.
using Rgb = std::uint32_t;

struct TextStyle {
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;
    bool italic = false;
    bool bold = false;
    bool underline = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A table from token class ("keyword", "string", ...) to its style. The "root" entry holds the panel's default
// text colour (also the caret) and the background that fills the whole panel.
class Theme final {
public:
    struct Entry {
        std::string className;
        TextStyle style;
    };

    Theme(std::string name, std::vector<Entry> entries);

    const std::string& name() const { return name_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // nullptr when the theme has no rule for the class, so the text keeps its enclosing colour.
    const TextStyle* find(std::string_view className) const;
    const TextStyle& root() const { return root_; }

    // Style of text nested in the given classes, innermost first: colours come from the innermost class that sets
    // them, italic and bold are inherited from any enclosing class, as a browser does with the theme's CSS.
    TextStyle resolve(const std::vector<std::string_view>& innermostFirst) const;

private:
    std::string name_;
    std::vector<Entry> entries_;
    TextStyle root_;
};

namespace themes {
const Theme& vs2015();
const Theme& atelierDuneDark();
const Theme& a11yLight();
}  // namespace themes

}  // namespace highlight
