/*
 * Computes a reference summary of a JSON value by carrying out each merge literally, and prints
 * summary trees as text for comparison. literalSummarize builds the parse tree, folds it with
 * summarizeEntry, settles the final forms with convert and links the parents last. Folding a list
 * means merging its elements one after another into a single representative, and merge in turn
 * folds lists that meet. The set of folded lists links the two passes, so both must run on the
 * same Literal object.
 */
#include "literal_summary.h"

#include <unordered_set>

using namespace classgen;

namespace classgen_test {
namespace {

// Holds the arena that new nodes come from and the record of folded lists for one run.
class Literal final {
public:
    explicit Literal(NodeArena& arena) : arena_(arena) {}

    // Copies type and naming only. Form and content stay at their defaults for the caller to fill,
    // and no parent is set.
    ValueDef* copyWith(const ValueDef& n, ClassType type, std::optional<ClassType> listType)
    {
        ValueDef* c = arena_.make();
        c->type = type;
        c->listType = listType;
        c->key = n.key;
        c->rootClassName = n.rootClassName;
        c->classNameAffix = n.classNameAffix;
        return c;
    }

    // Children are shared, not cloned. The folded mark travels with the content, otherwise convert
    // would fold the same list a second time.
    void takeContent(ValueDef& to, const ValueDef& from)
    {
        to.form = from.form;
        to.members = from.members;
        to.elements = from.elements;
        to.value = from.value;
        if (summarised_.count(&from)) summarised_.insert(&to);
        to.clashed = from.clashed;
    }

    ValueDef* summarizeEntry(ValueDef* n)
    {
        if (n->type == ClassType::List && n->isAnyList()) {
            // An empty list is dynamic but not clashed, so merging it with [1] later can still
            // give a list of int.
            if (n->elements.empty()) {
                ValueDef* c = copyWith(*n, ClassType::List, ClassType::Dynamic);
                takeContent(*c, *n);
                n->listType = ClassType::Dynamic;
                summarised_.insert(c);
                c->clashed = false;
                return c;
            }
            ValueDef* acc = nullptr;
            // For [1, 2.5] the accumulator goes from int to double. Once it is dynamic the loop
            // may stop, as merging dynamic with any other type stays dynamic.
            for (ValueDef* e : n->elements) {
                acc = merge(acc ? acc : e, e);
                n->listType = acc->type;
                if (acc->type == ClassType::Dynamic) break;
            }
            return foldResult(*n, acc, true);
        }
        if (n->type == ClassType::Object) {
            ValueDef* c = copyWith(*n, ClassType::Object, std::nullopt);
            c->form = ContentForm::MemberMap;
            for (const auto& [name, child] : n->members) c->members.emplace_back(name, summarizeEntry(child));
            return c;
        }
        // Scalars come back as the same node, not as a copy.
        return n;
    }

    // Leaves at most one element, the merged representative: [1, "a"] gives one String element.
    // [1, {}] gives none and is marked clashed, while a list without entries is dynamic and not
    // clashed.
    ValueDef* foldResult(const ValueDef& s, ValueDef* acc, bool hadEntries)
    {
        const ClassType kind = acc ? acc->type : ClassType::Dynamic;
        ValueDef* c = copyWith(s, ClassType::List, kind);
        c->form = ContentForm::UntypedList;
        if (kind != ClassType::Dynamic) c->elements.push_back(acc);
        summarised_.insert(c);
        c->clashed = hadEntries && kind == ClassType::Dynamic;
        return c;
    }

    ValueDef* merge(ValueDef* s, ValueDef* o)
    {
        if (s->type == ClassType::List && o->type == ClassType::List) {
            // A clashed list has lost its elements, so the conflict must be carried by the flag:
            // without this test, [1, {}] merged with [2] would come out as a list of int.
            if (s->clashed || o->clashed) {
                s->listType = ClassType::Dynamic;
                return foldResult(*s, nullptr, true);
            }
            // Both lists are folded again as one, the left one's entries first: [1] with [2.5]
            // gives a single double element.
            std::vector<ValueDef*> entries = s->elements;
            entries.insert(entries.end(), o->elements.begin(), o->elements.end());
            ValueDef* acc = nullptr;
            for (ValueDef* e : entries) {
                acc = merge(acc ? acc : e, e);
                s->listType = acc->type;
                if (acc->type == ClassType::Dynamic) break;
            }
            return foldResult(*s, acc, !entries.empty());
        }
        if (s->type == ClassType::Object && o->type == ClassType::Object) {
            ValueDef* c = copyWith(*s, ClassType::Object, std::nullopt);
            c->form = ContentForm::MemberMap;
            // Left members keep their order and new names from the right follow: {"a":1} with
            // {"a":2.5,"b":"x"} gives a as double, then b. A child found only on the right is
            // taken as it is, so convert may meet lists in it that were never folded.
            c->members = s->members;
            for (const auto& [name, child] : o->members) {
                bool found = false;
                for (auto& [mine, node] : c->members) {
                    if (mine == name) {
                        node = merge(node, child);
                        found = true;
                        break;
                    }
                }
                if (!found) c->members.emplace_back(name, child);
            }
            return c;
        }
        // Both types are set here, so mergeType returns a value and the dereference holds; the
        // list types may be unset.
        ValueDef* c = copyWith(*s, *mergeType(s->type, o->type), mergeType(s->listType, o->listType));
        // The left content wins unless the left is null, so null with 3 keeps the 3. A list that
        // meets a scalar thus becomes a dynamic node still holding list content, a case convert
        // handles.
        takeContent(*c, s->type == ClassType::Null ? *o : *s);
        return c;
    }

    // The last pass, with lists that were never folded summarised where they stand.
    ValueDef* convert(ValueDef* d)
    {
        if (d->type == ClassType::List) {
            // asList makes a copy first, so the element type that summarizeEntry writes does not
            // land on the original node.
            if (!summarised_.count(d)) d = summarizeEntry(asList(*d));
            // Without a usable element type the list ends as dynamic and its elements are not
            // converted. This covers [null], whose fold gives Null.
            if (!d->listType || *d->listType == ClassType::Null || *d->listType == ClassType::Dynamic) {
                ValueDef* c = copyWith(*d, ClassType::List, ClassType::Dynamic);
                takeContent(*c, *d);
                return c;
            }
            ValueDef* c = copyWith(*d, ClassType::List, d->listType);
            c->form = ContentForm::TypedList;
            for (ValueDef* e : d->elements) c->elements.push_back(convert(e));
            return c;
        }
        // A dynamic node can hold a map after a clash; its members are converted although its own
        // type stays dynamic.
        if (d->type == ClassType::Object || (d->type == ClassType::Dynamic && d->hasMap())) {
            ValueDef* c = copyWith(*d, d->type, d->listType);
            c->form = ContentForm::MemberMap;
            for (const auto& [name, child] : d->members) c->members.emplace_back(name, convert(child));
            return c;
        }
        // The content is folded as if it were a list, but the node stays dynamic and takes over
        // only the element type and the folded content.
        if (d->type == ClassType::Dynamic && d->isAnyList() && !summarised_.count(d)) {
            ValueDef* folded = summarizeEntry(asList(*d));
            ValueDef* c = copyWith(*d, ClassType::Dynamic, folded->listType);
            takeContent(*c, *folded);
            return c;
        }
        // A value that was null wherever it occurred ends as dynamic. This changes the node itself
        // instead of a copy.
        if (d->type == ClassType::Null) {
            d->type = ClassType::Dynamic;
            return d;
        }
        return d;
    }

    ValueDef* asList(const ValueDef& d)
    {
        ValueDef* c = copyWith(d, ClassType::List, d.listType);
        takeContent(*c, d);
        return c;
    }

private:
    NodeArena& arena_;
    std::unordered_set<const ValueDef*> summarised_;  // lists whose content came out of a fold
};

void dump(const ValueDef& n, int depth, std::string& out)
{
    // Each level adds two spaces, so a typed int list under key a at depth 1 prints as "
    // List<int> key=a typed".
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += std::string(text(n.type));
    out += n.listType ? "<" + std::string(text(*n.listType)) + ">" : std::string();
    if (n.key) out += " key=" + *n.key;
    switch (n.form) {
        case ContentForm::MemberMap:
            out += " map\n";
            break;
        case ContentForm::TypedList:
            out += " typed\n";
            break;
        case ContentForm::UntypedList:
            out += " untyped(" + std::to_string(n.elements.size()) + ")\n";
            break;
        // A stored value is preferred; a literal is parsed and dumped again, so both ways of
        // holding a value print in the same spelling. A dash stands for neither.
        case ContentForm::Value:
            out += " = " +
                   (n.value             ? n.value->dump()
                    : n.literal.empty() ? std::string("-")
                                        : Json::parse(n.literal).dump()) +
                   "\n";
            break;
    }
    if (n.hasMap()) {
        for (const auto& [name, child] : n.members) dump(*child, depth + 1, out);
    } else if (n.hasTypedList()) {
        for (const ValueDef* child : n.elements) dump(*child, depth + 1, out);
    }
}

}  // namespace

ValueDef* literalSummarize(NodeArena& arena, const Json& value, std::optional<std::string> rootClassName)
{
    ValueDef* parse = buildParseTree(arena, value, nullptr, std::nullopt, rootClassName);
    Literal literal(arena);
    ValueDef* root = literal.convert(literal.summarizeEntry(parse));
    // Copies were made without parents and children may have moved to new nodes, so links are set
    // only once the tree is final.
    root->parent = nullptr;
    linkParents(*root);
    return root;
}

std::string dumpTree(const ValueDef& root)
{
    std::string out;
    dump(root, 0, out);
    return out;
}

}  // namespace classgen_test
