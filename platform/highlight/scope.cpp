/*
 * Turns a Scope into the highlight.js class names around it. Each nesting is a constant array,
 * innermost name first; kClasses lines these up by enum value, scopeClasses() indexes that table
 * and innermostClass() takes the front of the result. The spans point at static data, so they stay
 * valid for the whole run.
 */
#include "platform/highlight/scope.h"

#include <array>

namespace highlight {
namespace {

constexpr std::string_view kKeyword[] = {"keyword"};
constexpr std::string_view kBuiltIn[] = {"built_in"};
constexpr std::string_view kLiteral[] = {"literal"};
constexpr std::string_view kNumber[] = {"number"};
constexpr std::string_view kString[] = {"string"};
constexpr std::string_view kAttr[] = {"attr"};
constexpr std::string_view kComment[] = {"comment"};
constexpr std::string_view kDoctag[] = {"doctag", "comment"};
constexpr std::string_view kMeta[] = {"meta"};
constexpr std::string_view kClass[] = {"class"};
constexpr std::string_view kTitle[] = {"title", "class"};
constexpr std::string_view kClassKeyword[] = {"keyword", "class"};
constexpr std::string_view kSubst[] = {"subst", "string"};
constexpr std::string_view kSubstKeyword[] = {"keyword", "subst", "string"};
constexpr std::string_view kSubstNumber[] = {"number", "subst", "string"};
constexpr std::string_view kSubstString[] = {"string", "subst", "string"};

// Entries must follow the order of the Scope enumerators, since the enum value is the index:
// SubstKeyword is 14, so slot 14 holds kSubstKeyword. A forgotten entry still compiles, shifting
// the later ones and leaving the last slot empty.
constexpr std::array<std::span<const std::string_view>, kScopeCount> kClasses = {
    std::span<const std::string_view>{},
    kKeyword,
    kBuiltIn,
    kLiteral,
    kNumber,
    kString,
    kAttr,
    kComment,
    kDoctag,
    kMeta,
    kClass,
    kTitle,
    kClassKeyword,
    kSubst,
    kSubstKeyword,
    kSubstNumber,
    kSubstString,
};

}  // namespace

std::span<const std::string_view> scopeClasses(Scope scope)
{
    const auto index = static_cast<std::size_t>(scope);
    // Scope::Count and values beyond it get the same empty span as Plain.
    return index < kClasses.size() ? kClasses[index] : std::span<const std::string_view>{};
}

std::string_view innermostClass(Scope scope)
{
    const auto classes = scopeClasses(scope);
    return classes.empty() ? std::string_view{} : classes.front();
}

}  // namespace highlight
