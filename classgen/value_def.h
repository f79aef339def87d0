#pragma once

#include "classgen/class_type.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace classgen {

// Gives the class-name prefix (isPrefix) or suffix for a class name; nullopt means none.
using ClassNameAffix = std::function<std::optional<std::string>(const std::string& name, bool isPrefix)>;

// What a node holds. Only member maps and typed element lists are walked, linked, collected and compared;
// an untyped element list is the folded form a list gets while it is summarised.
enum class ContentForm { MemberMap, TypedList, UntypedList, Value };

// One node of the parse tree or of the summary tree. Nodes live in a NodeArena and point at each other;
// the tree is owned by the arena, `parent` is a back link.
struct ValueDef final {
    ClassType type = ClassType::Null;
    std::optional<ClassType> listType;
    std::optional<std::string> rootClassName;
    ValueDef* parent = nullptr;
    std::optional<std::string> key;
    const Json* data = nullptr;

    ContentForm form = ContentForm::Value;
    std::vector<std::pair<std::string, ValueDef*>> members;  // MemberMap, in JSON order
    std::vector<ValueDef*> elements;                         // TypedList / UntypedList
    const Json* value = nullptr;                             // Value: the JSON scalar itself
    std::string_view literal;                                // Value read from text: the scalar as written

    std::shared_ptr<const ClassNameAffix> classNameAffix;

    // `clashed`: a list whose elements had kinds that merge to dynamic; it stays dynamic in every later merge.
    bool clashed = false;
    // What the summary records of a member across the elements of the lists it stands for: missing from some
    // element (`sometimesAbsent`), null in some (`sometimesNull`); and of a string, that every value seen
    // is an ISO 8601 date (`allDates`).
    bool sometimesAbsent = false;
    bool sometimesNull = false;
    bool allDates = false;
    // While summarising: `pending` marks a subtree that merging with itself would still change; `rawFold`
    // a list summarised where it stood, whose entry has not been merged with itself since.
    bool pending = false;
    bool rawFold = false;
    std::unique_ptr<std::unordered_map<std::string_view, std::size_t>> memberIndex;

    bool hasMap() const { return form == ContentForm::MemberMap; }
    bool hasTypedList() const { return form == ContentForm::TypedList; }
    bool isAnyList() const { return form == ContentForm::TypedList || form == ContentForm::UntypedList; }
    ValueDef* member(std::string_view name) const;
    // The single element node of a summarised list; nullptr when it keeps none.
    ValueDef* elementNode() const { return elements.empty() ? nullptr : elements.front(); }

    int depth() const;
    const ValueDef& topmost() const;
    bool isListRoot() const;
    std::string structString() const;

    // Structure comparison without any caching; the generator uses ClassCollector's memoised form.
    bool isStructSame(const ValueDef& other) const;

    // Class names, walked up the parents on every call.
    std::string classNameNoPrefixSuffix() const;
    std::string classNamePrefix() const;
    std::string classNameSuffix() const;
    std::string classNameFull() const;

    // Class nodes below this node in the order their classes are written, printing the "ios" comparison
    // lines to `out` exactly as each collection does. Uncached; the generator collects once per text.
    std::vector<const ValueDef*> customObjects(std::ostream& out) const;

    // The nearest own-or-ancestor key.
    const std::string* nearestKey() const;
};

// Owns every node of one analysis; addresses stay valid while it lives.
class NodeArena final {
public:
    ValueDef* make() { return &nodes_.emplace_back(); }
    std::size_t size() const { return nodes_.size(); }

private:
    std::deque<ValueDef> nodes_;
};

// Sets `parent` of every node reachable through member maps and typed element lists. Iterative, so deep
// trees do not exhaust the stack.
void linkParents(ValueDef& root);

// The parse tree of a decoded value (each array element and object member a node of its own).
ValueDef* buildParseTree(NodeArena& arena, const Json& value, std::shared_ptr<const ClassNameAffix> affix,
                         std::optional<std::string> key = std::nullopt,
                         std::optional<std::string> rootClassName = std::nullopt);

}  // namespace classgen
