/*
 * Turns a decoded JSON value into a tree of linked nodes, then answers questions about that tree:
 * its printed structure, whether two subtrees have the same shape, what class name a node gets and
 * which nodes need a class of their own. Building fills in children first and sets the parent
 * links in a final pass. Depth, names and the root test climb those links, so they give right
 * answers only once linking has run. Collecting classes relies on the shape comparison to drop
 * repeats.
 */
#include "classgen/value_def.h"

#include "classgen/extension.h"

#include <ostream>

namespace classgen {

ValueDef* ValueDef::member(std::string_view name) const
{
    // The index holds positions in `members`, so whoever fills it must keep it in step with that
    // vector. Without one, the scan returns the first entry of that name.
    if (memberIndex) {
        const auto it = memberIndex->find(name);
        return it == memberIndex->end() ? nullptr : members[it->second].second;
    }
    for (const auto& [memberName, node] : members) {
        if (memberName == name) return node;
    }
    return nullptr;
}

int ValueDef::depth() const
{
    int d = 0;
    for (const ValueDef* p = parent; p; p = p->parent) ++d;
    return d;
}

const ValueDef& ValueDef::topmost() const
{
    const ValueDef* n = this;
    while (n->parent) n = n->parent;
    return *n;
}

bool ValueDef::isListRoot() const { return topmost().type == ClassType::List; }

const std::string* ValueDef::nearestKey() const
{
    // The search starts at the node itself. The returned pointer refers into the tree and lasts
    // only as long as that node's key.
    for (const ValueDef* n = this; n; n = n->parent) {
        if (n->key) return &*n->key;
    }
    return nullptr;
}

namespace {

std::string scalarText(const Json* value)
{
    if (!value || value->is_null()) return "null";
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

// A scalar kept as its literal prints as the decoded value does.
std::string scalarText(const ValueDef& node)
{
    // A decoded value wins over the literal. The literal is parsed anew on each print and must be
    // valid JSON, since `Json::parse` throws otherwise.
    if (node.value || node.literal.empty()) return scalarText(node.value);
    const Json value = Json::parse(node.literal);
    return scalarText(&value);
}

// Appends no trailing newline, so the caller can put ",\n" between siblings and none after the
// last.
void appendStruct(const ValueDef& node, int depth, std::string& out)
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const std::string bracket = node.key ? "(" + *node.key + ")" : std::string();
    if (node.hasMap()) {
        out += indent + "Map" + bracket + " {\n";
        bool first = true;
        for (const auto& [name, child] : node.members) {
            if (!first) out += ",\n";
            first = false;
            appendStruct(*child, depth + 1, out);
        }
        out += "\n" + indent + "}";
        return;
    }
    if (node.isAnyList()) {
        out += indent + "List<" + (node.listType ? std::string(text(*node.listType)) : std::string("null")) + ">" +
               bracket;
        if (node.elements.empty()) {
            out += " []";
            return;
        }
        out += " [\n";
        bool first = true;
        for (const ValueDef* child : node.elements) {
            if (!first) out += ",\n";
            first = false;
            appendStruct(*child, depth + 1, out);
        }
        out += "\n" + indent + "]";
        return;
    }
    out += indent + std::string(text(node.type)) + bracket + " " + scalarText(node);
}

}  // namespace

std::string ValueDef::structString() const
{
    std::string out;
    // Starts at the node's own depth, so a subtree printed alone keeps the indentation it has
    // within the whole tree.
    appendStruct(*this, depth(), out);
    return out;
}

bool ValueDef::isStructSame(const ValueDef& other) const
{
    if (hasTypedList() && other.hasTypedList()) {
        // Only the first elements are compared, and the keys of the two lists play no part here.
        // Lists whose later elements differ still count as the same.
        if (!elements.empty() && !other.elements.empty())
            return elements.front()->isStructSame(*other.elements.front());
        // Two empty lists are alike when their kinds are; an empty list never matches one with an element.
        if (elements.empty() && other.elements.empty()) return type == other.type && key == other.key;
        return false;
    }
    if (hasMap() && other.hasMap()) {
        // Equal sizes plus every name found on the other side make the match independent of member
        // order. The keys of the two maps themselves are ignored, so equal objects under different
        // names match.
        if (members.size() != other.members.size()) return false;
        for (const auto& [name, child] : members) {
            const ValueDef* theirs = other.member(name);
            if (!theirs || !child->isStructSame(*theirs)) return false;
        }
        return true;
    }
    return type == other.type && key == other.key;
}

std::string ValueDef::classNameNoPrefixSuffix() const
{
    std::vector<const ValueDef*> chain;
    for (const ValueDef* n = this; n; n = n->parent) chain.push_back(n);
    const ValueDef* root = chain.back();
    std::string name = root->rootClassName ? *root->rootClassName : std::string("Root");
    const std::string* nearest = root->key ? &*root->key : nullptr;
    // Walks from just below the root down to this node. Under a root named Root, the object in
    // [{}] has no key above it and becomes RootValue, while in {"users": [{}]} both the list and
    // its element are named RootUsers, because a keyless node below a key adds nothing.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        const ValueDef* n = *it;
        if (n->key) nearest = &*n->key;
        if (!nearest && n->type == ClassType::Object)
            name = upperCamel(name) + "Value";
        else if (!n->key)
            name = upperCamel(name);
        else
            name = upperCamel(name) + upperCamel(*n->key);
    }
    return name;
}

std::string ValueDef::classNamePrefix() const
{
    if (!classNameAffix || !*classNameAffix) return {};
    return (*classNameAffix)(classNameNoPrefixSuffix(), true).value_or(std::string());
}

std::string ValueDef::classNameSuffix() const
{
    if (!classNameAffix || !*classNameAffix) return {};
    return (*classNameAffix)(classNameNoPrefixSuffix(), false).value_or(std::string());
}

std::string ValueDef::classNameFull() const
{
    // The root keeps its bare name; the affix function is not asked about it.
    if (!parent) return classNameNoPrefixSuffix();
    return classNamePrefix() + classNameNoPrefixSuffix() + classNameSuffix();
}

std::vector<const ValueDef*> ValueDef::customObjects(std::ostream& out) const
{
    std::vector<const ValueDef*> collected;
    // The root is left out of its own result. Any other object goes in first, so a nested object
    // of the same shape is dropped in its favour.
    if (depth() != 0 && type == ClassType::Object) collected.push_back(this);
    if (!hasTypedList() && !hasMap()) return collected;
    std::vector<const ValueDef*> candidates;
    if (hasTypedList()) {
        for (const ValueDef* element : elements) {
            auto sub = element->customObjects(out);
            candidates.insert(candidates.end(), sub.begin(), sub.end());
        }
    } else {
        for (const auto& [name, child] : members) {
            auto sub = child->customObjects(out);
            candidates.insert(candidates.end(), sub.begin(), sub.end());
        }
    }
    const bool printing = hasTypedList();
    // Keeps the first of each shape in walk order. For [{"a": {"x": 1}}, {"a": {"x": 2}}] the four
    // candidates shrink to two: the first element and its "a". The break also limits how many
    // "ios" lines are printed, so changing the order or the early stop changes the output.
    for (const ValueDef* c : candidates) {
        bool found = false;
        for (const ValueDef* d : collected) {
            const bool same = d->isStructSame(*c);
            if (printing && d->key && *d->key == "ios") out << "ios檢查結果: " << (same ? "true" : "false") << "\n";
            if (same) {
                found = true;
                break;
            }
        }
        if (!found) collected.push_back(c);
    }
    return collected;
}

void linkParents(ValueDef& root)
{
    // The parent of `root` itself is left untouched, so linking a subtree does not detach it from
    // its tree.
    std::vector<ValueDef*> stack{&root};
    while (!stack.empty()) {
        ValueDef* n = stack.back();
        stack.pop_back();
        if (n->hasMap()) {
            for (auto& [name, child] : n->members) {
                child->parent = n;
                stack.push_back(child);
            }
        } else if (n->hasTypedList()) {
            for (ValueDef* child : n->elements) {
                child->parent = n;
                stack.push_back(child);
            }
        }
    }
}

ValueDef* buildParseTree(NodeArena& arena, const Json& value, std::shared_ptr<const ClassNameAffix> affix,
                         std::optional<std::string> key, std::optional<std::string> rootClassName)
{
    ValueDef* root = arena.make();
    root->key = std::move(key);
    root->rootClassName = std::move(rootClassName);
    std::vector<std::pair<ValueDef*, const Json*>> stack{{root, &value}};
    while (!stack.empty()) {
        // Copies the pair, because the pop destroys the stack entry and later pushes may move the
        // storage.
        auto [node, json] = stack.back();
        stack.pop_back();
        node->type = getType(*json);
        // Nodes point into `value` instead of copying it, so it must outlive the tree.
        node->data = json;
        node->classNameAffix = affix;
        if (json->is_array()) {
            node->form = ContentForm::TypedList;
            for (const Json& element : *json) {
                ValueDef* child = arena.make();
                // The child joins its parent before it is filled in, so element order follows the
                // JSON although the stack handles the last child first.
                node->elements.push_back(child);
                stack.emplace_back(child, &element);
            }
        } else if (json->is_object()) {
            node->form = ContentForm::MemberMap;
            for (auto it = json->begin(); it != json->end(); ++it) {
                ValueDef* child = arena.make();
                child->key = it.key();
                node->members.emplace_back(it.key(), child);
                stack.emplace_back(child, &it.value());
            }
        } else {
            node->form = ContentForm::Value;
            node->value = json;
        }
    }
    linkParents(*root);
    return root;
}

}  // namespace classgen
