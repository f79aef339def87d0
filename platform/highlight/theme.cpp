/*
 * Looks up styles by class name in a theme's entry list and merges those of nested classes into
 * one, falling back on the root colours copied out at construction.
 */
#include "platform/highlight/theme.h"

#include <utility>

namespace highlight {

Theme::Theme(std::string name, std::vector<Entry> entries) : name_(std::move(name)), entries_(std::move(entries))
{
    // Without a "root" entry both default colours stay unset, and resolve() can then return a
    // style with no colour.
    if (const TextStyle* root = find("root")) root_ = *root;
}

const TextStyle* Theme::find(std::string_view className) const
{
    // The first match wins, so a later entry for the same class has no effect.
    for (const Entry& entry : entries_) {
        if (entry.className == className) return &entry.style;
    }
    return nullptr;
}

TextStyle Theme::resolve(const std::vector<std::string_view>& innermostFirst) const
{
    TextStyle out;
    for (std::string_view className : innermostFirst) {
        const TextStyle* style = find(className);
        if (!style) continue;
        if (!out.foreground) out.foreground = style->foreground;
        if (!out.background) out.background = style->background;
        out.italic = out.italic || style->italic;
        out.bold = out.bold || style->bold;
        out.underline = out.underline || style->underline;
    }
    // Only colours fall back to root; its italic, bold and underline are not passed on.
    if (!out.foreground) out.foreground = root_.foreground;
    if (!out.background) out.background = root_.background;
    return out;
}

}  // namespace highlight
