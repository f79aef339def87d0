#include "platform/highlight/theme.h"

#include <utility>

namespace highlight {

Theme::Theme(std::string name, std::vector<Entry> entries) : m_name(std::move(name)), m_entries(std::move(entries))
{
    if (const TextStyle* root = find("root"))
        m_root = *root;
}

const TextStyle* Theme::find(std::string_view className) const
{
    for (const Entry& entry : m_entries) {
        if (entry.className == className)
            return &entry.style;
    }
    return nullptr;
}

TextStyle Theme::resolve(const std::vector<std::string_view>& innermostFirst) const
{
    TextStyle out;
    for (std::string_view className : innermostFirst) {
        const TextStyle* style = find(className);
        if (!style)
            continue;
        if (!out.foreground)
            out.foreground = style->foreground;
        if (!out.background)
            out.background = style->background;
        out.italic = out.italic || style->italic;
        out.bold = out.bold || style->bold;
        out.underline = out.underline || style->underline;
    }
    if (!out.foreground)
        out.foreground = m_root.foreground;
    if (!out.background)
        out.background = m_root.background;
    return out;
}

}  // namespace highlight
