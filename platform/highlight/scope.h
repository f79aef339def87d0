#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace highlight {

enum class Language { Json, Dart };

// What one byte of text is: the highlight.js classes around it, innermost first (see scopeClasses). Nested scopes
// that differ only beyond the first class every theme styles are folded into one, since they look the same.
enum class Scope : std::uint8_t {
    Plain,
    Keyword,
    BuiltIn,
    Literal,
    Number,
    String,
    Attr,
    Comment,
    Doctag,  // doctag inside comment
    Meta,
    Class,         // a class header outside its names
    Title,         // title inside class
    ClassKeyword,  // keyword inside class
    Subst,         // subst inside string
    SubstKeyword,  // keyword inside subst inside string
    SubstNumber,   // number inside subst inside string
    SubstString,   // string inside subst inside string
    Count
};

inline constexpr int kScopeCount = static_cast<int>(Scope::Count);

// The classes around a byte of this scope, innermost first; empty for plain text.
std::span<const std::string_view> scopeClasses(Scope scope);

// The innermost class, or "" for plain text: what highlight.js would put on the innermost span.
std::string_view innermostClass(Scope scope);

}  // namespace highlight
