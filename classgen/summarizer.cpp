#include "classgen/summarizer.h"

#include "classgen/compact_json.h"
#include "classgen/iso_date.h"

namespace classgen {
namespace {

constexpr std::size_t kIndexThreshold = 8;

// A decoded value seen through the few questions the summary asks. Two kinds of source: a decoded
// nlohmann value, and the flat form CompactJson reads straight from the text.
class NlohmannView final {
public:
    explicit NlohmannView(const Json& value) : value_(&value) {}

    ClassType type() const { return getType(*value_); }
    std::size_t size() const { return value_->size(); }
    template <class F>
    void forEachElement(F&& f) const
    {
        for (const Json& element : *value_) {
            if (!f(NlohmannView(element))) return;
        }
    }
    template <class F>
    void forEachMember(F&& f) const
    {
        for (auto it = value_->begin(); it != value_->end(); ++it)
            f(std::string_view(it.key()), NlohmannView(it.value()));
    }
    void setScalar(ValueDef& node) const { node.value = value_; }
    bool isDate() const { return value_->is_string() && isIsoDate(value_->get_ref<const std::string&>()); }

private:
    const Json* value_;
};

class CompactView final {
public:
    CompactView(const CompactJson& json, CompactJson::Index node) : json_(&json), node_(node) {}

    ClassType type() const { return json_->type(node_); }
    std::size_t size() const { return json_->size(node_); }
    template <class F>
    void forEachElement(F&& f) const
    {
        const CompactJson::Index first = json_->firstChild(node_);
        const CompactJson::Index end = first + json_->size(node_);
        for (CompactJson::Index i = first; i != end; ++i) {
            if (!f(CompactView(*json_, i))) return;
        }
    }
    template <class F>
    void forEachMember(F&& f) const
    {
        const CompactJson::Index first = json_->firstChild(node_);
        const CompactJson::Index end = first + json_->size(node_);
        for (CompactJson::Index i = first; i != end; ++i) f(json_->key(i), CompactView(*json_, i));
    }
    void setScalar(ValueDef& node) const { node.literal = json_->literal(node_); }
    // Dates hold no escapes, so a literal with a backslash is no date.
    bool isDate() const
    {
        const std::string_view literal = json_->literal(node_);
        if (literal.size() < 2 || literal.find('\\') != std::string_view::npos) return false;
        return isIsoDate(literal.substr(1, literal.size() - 2));
    }

private:
    const CompactJson* json_;
    CompactJson::Index node_;
};

template <class View>
class Summarizer final {
public:
    explicit Summarizer(NodeArena& arena) : arena_(arena) {}

    // A node taken over from the JSON unmerged, summarised where it stands (typed empty lists stay typed).
    ValueDef* entry(const View& value, std::optional<std::string> key)
    {
        ValueDef* node = arena_.make();
        node->key = std::move(key);
        node->type = value.type();
        if (node->type == ClassType::List) {
            node->pending = true;
            node->rawFold = true;
            if (value.size() == 0) {
                node->listType = ClassType::Dynamic;
                node->form = ContentForm::TypedList;
            } else {
                fold(*node, nullptr, value);
            }
        } else if (node->type == ClassType::Object) {
            node->form = ContentForm::MemberMap;
            node->members.reserve(value.size());
            value.forEachMember([&](std::string_view name, const View& child) {
                appendMember(*node, entry(child, std::string(name)));
            });
            node->pending = true;
        } else {
            node->form = ContentForm::Value;
            value.setScalar(*node);
            if (node->type == ClassType::String)
                node->allDates = value.isDate();
            else if (node->type == ClassType::Null)
                node->sometimesNull = true;
        }
        return node;
    }

private:
    // A value merged with itself, as the first element of every list is.
    ValueDef* selfMerge(const View& value)
    {
        if (value.type() == ClassType::List && value.size() == 0) {
            ValueDef* node = arena_.make();
            node->type = ClassType::List;
            node->listType = ClassType::Dynamic;
            node->form = ContentForm::UntypedList;
            return node;
        }
        ValueDef* node = entry(value, std::nullopt);
        normalize(*node);
        return node;
    }

    // Merging a summarised node with itself changes only representation: empty lists that were taken over
    // in their typed form become untyped, and lists stop counting as taken-over folds.
    void normalize(ValueDef& node)
    {
        std::vector<ValueDef*> stack{&node};
        while (!stack.empty()) {
            ValueDef* n = stack.back();
            stack.pop_back();
            if (!n->pending) continue;
            n->pending = false;
            if (n->type == ClassType::List) {
                n->rawFold = false;
                if (n->form == ContentForm::TypedList && n->elements.empty()) n->form = ContentForm::UntypedList;
                if (ValueDef* e = n->elementNode()) stack.push_back(e);
            } else if (n->type == ClassType::Object) {
                for (auto& [name, child] : n->members) stack.push_back(child);
            }
        }
    }

    void appendMember(ValueDef& node, ValueDef* child)
    {
        node.members.emplace_back(*child->key, child);
        if (node.memberIndex) {
            node.memberIndex->emplace(*child->key, node.members.size() - 1);
        } else if (node.members.size() > kIndexThreshold) {
            node.memberIndex = std::make_unique<std::unordered_map<std::string_view, std::size_t>>();
            node.memberIndex->reserve(node.members.size() * 2);
            for (std::size_t i = 0; i < node.members.size(); ++i)
                node.memberIndex->emplace(*node.members[i].second->key, i);
        }
    }

    std::size_t memberPosition(const ValueDef& node, std::string_view name) const
    {
        if (node.memberIndex) {
            const auto it = node.memberIndex->find(name);
            return it == node.memberIndex->end() ? node.members.size() : it->second;
        }
        for (std::size_t i = 0; i < node.members.size(); ++i) {
            if (node.members[i].first == name) return i;
        }
        return node.members.size();
    }

    // Folds `first` (an entry already summarised, or none) and then the elements of `array` into `list`.
    // Stops at the first clash; a list whose elements clashed keeps no entry and stays dynamic.
    void fold(ValueDef& list, ValueDef* first, const View& array)
    {
        ValueDef* acc = first;
        array.forEachElement([&](const View& element) {
            acc = acc ? mergeInto(acc, element) : selfMerge(element);
            return acc->type != ClassType::Dynamic;
        });
        list.elements.clear();
        list.form = ContentForm::UntypedList;
        if (!acc) {
            list.listType = ClassType::Dynamic;
        } else if (acc->type == ClassType::Dynamic) {
            list.listType = ClassType::Dynamic;
            list.clashed = true;
        } else {
            list.listType = acc->type;
            list.elements.push_back(acc);
            list.pending = list.pending || acc->pending;
        }
    }

    // Merges the JSON value `other` into the summarised node `into`; returns the merged node (usually
    // `into`, changed in place since every summarised node has exactly one holder).
    ValueDef* mergeInto(ValueDef* into, const View& other)
    {
        const ClassType otherType = other.type();
        if (otherType == ClassType::Null) {
            into->sometimesNull = true;
            return into;
        }
        if (into->type == ClassType::List && otherType == ClassType::List) {
            if (into->clashed) return into;
            ValueDef* first = into->elementNode();
            if (first && !into->rawFold) normalize(*first);
            into->rawFold = false;
            into->pending = false;
            fold(*into, first, other);
            return into;
        }
        if (into->type == ClassType::Object && otherType == ClassType::Object) {
            // Members this element lacks, and members earlier elements lacked, are marked as sometimes absent.
            // `seen_` is shared by the nested merges, each using the slice above its mark.
            const std::size_t before = into->members.size();
            const std::size_t mark = seen_.size();
            seen_.resize(mark + before, 0);
            other.forEachMember([&](std::string_view name, const View& child) {
                const std::size_t pos = memberPosition(*into, name);
                if (pos < before) seen_[mark + pos] = 1;
                ValueDef* merged = pos < into->members.size() ? mergeInto(into->members[pos].second, child) : nullptr;
                if (merged) {
                    into->members[pos].second = merged;
                } else {
                    merged = entry(child, std::string(name));
                    merged->sometimesAbsent = true;
                    appendMember(*into, merged);
                }
                into->pending = into->pending || merged->pending;
            });
            for (std::size_t i = 0; i < before; ++i) {
                if (!seen_[mark + i]) into->members[i].second->sometimesAbsent = true;
            }
            seen_.resize(mark);
            return into;
        }
        if (into->type == ClassType::Null) {
            ValueDef* node = entry(other, into->key);
            node->sometimesNull = true;
            node->sometimesAbsent = into->sometimesAbsent;
            return node;
        }
        into->allDates =
            into->allDates && into->type == ClassType::String && otherType == ClassType::String && other.isDate();
        into->type = *mergeType(into->type, otherType);
        return into;
    }

    NodeArena& arena_;
    std::vector<char> seen_;
};

// The last pass: element kinds Null become dynamic, folded entries become the single element node, null
// leaves become dynamic, also inside the content a dynamic node keeps.
void finish(ValueDef& root)
{
    std::vector<ValueDef*> stack{&root};
    while (!stack.empty()) {
        ValueDef* d = stack.back();
        stack.pop_back();
        switch (d->type) {
            case ClassType::List:
                if (!d->listType || *d->listType == ClassType::Null || *d->listType == ClassType::Dynamic) {
                    d->listType = ClassType::Dynamic;
                } else {
                    d->form = ContentForm::TypedList;
                    for (ValueDef* e : d->elements) stack.push_back(e);
                }
                break;
            case ClassType::Object:
            case ClassType::Dynamic:
                if (d->hasMap()) {
                    for (auto& [name, child] : d->members) stack.push_back(child);
                }
                break;
            case ClassType::Null:
                d->type = ClassType::Dynamic;
                break;
            default:
                break;
        }
    }
}

// Element kinds settled, the affix and the root's class name set on every node, parents linked.
ValueDef* complete(ValueDef* root, const std::shared_ptr<const ClassNameAffix>& affix,
                   std::optional<std::string> rootClassName)
{
    finish(*root);
    root->rootClassName = std::move(rootClassName);
    std::vector<ValueDef*> stack{root};
    while (!stack.empty()) {
        ValueDef* n = stack.back();
        stack.pop_back();
        n->classNameAffix = affix;
        n->pending = false;
        n->rawFold = false;
        for (auto& [name, child] : n->members) stack.push_back(child);
        for (ValueDef* child : n->elements) stack.push_back(child);
    }
    linkParents(*root);
    return root;
}

}  // namespace

ValueDef* summarize(NodeArena& arena, const Json& value, std::shared_ptr<const ClassNameAffix> affix,
                    std::optional<std::string> rootClassName)
{
    Summarizer<NlohmannView> summarizer(arena);
    return complete(summarizer.entry(NlohmannView(value), std::nullopt), affix, std::move(rootClassName));
}

ValueDef* summarize(NodeArena& arena, const CompactJson& value, std::shared_ptr<const ClassNameAffix> affix,
                    std::optional<std::string> rootClassName)
{
    Summarizer<CompactView> summarizer(arena);
    return complete(summarizer.entry(CompactView(value, value.root()), std::nullopt), affix, std::move(rootClassName));
}

}  // namespace classgen
