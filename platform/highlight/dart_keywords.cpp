/*
 * Decides which Scope a Dart word gets, with separate rules for top-level code and for the inside
 * of ${...}. Top-level words go through a table filled from three word lists, while the few words
 * that count inside ${...} are compared directly. Matching is exact and case-sensitive in both.
 */
#include "platform/highlight/dart_keywords.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace highlight::detail {
namespace {

constexpr std::string_view kKeywords[] = {
    "abstract", "as",       "assert",    "async",    "await",      "break",  "case",     "catch",     "class",
    "const",    "continue", "covariant", "default",  "deferred",   "do",     "dynamic",  "else",      "enum",
    "export",   "extends",  "extension", "external", "factory",    "false",  "final",    "finally",   "for",
    "Function", "get",      "hide",      "if",       "implements", "import", "in",       "inferface", "is",
    "late",     "library",  "mixin",     "new",      "null",       "on",     "operator", "part",      "required",
    "rethrow",  "return",   "set",       "show",     "static",     "super",  "switch",   "sync",      "this",
    "throw",    "true",     "try",       "typedef",  "var",        "void",   "while",    "with",      "yield",
};

// Each of these is entered twice, bare and with a question mark, so String? is found as one word.
// The other two lists have no such second form.
constexpr std::string_view kBuiltInTypes[] = {
    "Comparable", "DateTime", "Duration", "Function", "Iterable",  "Iterator", "List",         "Map",         "Match",
    "Object",     "Pattern",  "RegExp",   "Set",      "Stopwatch", "String",   "StringBuffer", "StringSink",  "Symbol",
    "Type",       "Uri",      "bool",     "double",   "int",       "num",      "Element",      "ElementList",
};

constexpr std::string_view kBuiltInOthers[] = {
    "Never", "Null", "dynamic", "print", "document", "querySelector", "querySelectorAll", "window",
};

// Words bucketed by first letter; a later class wins, as when highlight.js compiles its keyword table
// ("Function" and "dynamic" end up built_in).
class Table {
public:
    Table()
    {
        // The order of these loops decides ties, since add() overwrites: Function enters as
        // Keyword and ends as BuiltIn.
        for (std::string_view w : kKeywords) add(std::string(w), Scope::Keyword);
        for (std::string_view w : kBuiltInTypes) add(std::string(w), Scope::BuiltIn);
        for (std::string_view w : kBuiltInTypes) add(std::string(w) + "?", Scope::BuiltIn);
        for (std::string_view w : kBuiltInOthers) add(std::string(w), Scope::BuiltIn);
    }

    Scope find(std::string_view word) const
    {
        // front() on an empty view is undefined, so this test has to come before the bucket is
        // picked.
        if (word.empty()) return Scope::Plain;
        for (const auto& [w, scope] : buckets_[static_cast<unsigned char>(word.front())]) {
            if (w == word) return scope;
        }
        return Scope::Plain;
    }

private:
    void add(std::string word, Scope scope)
    {
        // Replacing an entry in place keeps each word unique in its bucket, which lets find() stop
        // at the first hit. The unsigned cast keeps bytes above 127 from becoming negative
        // indexes.
        auto& bucket = buckets_[static_cast<unsigned char>(word.front())];
        for (auto& entry : bucket) {
            if (entry.first == word) {
                entry.second = scope;
                return;
            }
        }
        bucket.emplace_back(std::move(word), scope);
    }

    std::array<std::vector<std::pair<std::string, Scope>>, 256> buckets_;
};

}  // namespace

Scope dartKeyword(std::string_view word)
{
    // Built once, on the first call, and only read after that.
    static const Table table;
    return table.find(word);
}

bool isDartSubstKeyword(std::string_view word)
{
    return word == "true" || word == "false" || word == "null" || word == "this" || word == "is" || word == "new" ||
           word == "super";
}

}  // namespace highlight::detail
