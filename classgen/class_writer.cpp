/*
 * Turns one node of the analysed JSON into the text of a Dart class by joining template strings.
 * The node in work and the Dart names of its members are shared state: classCode sets both, and
 * the functions for the fields, the constructor, fromJson and toJson then read them, matching
 * names to members by index. Class names come from the collector, and nested lists are followed
 * through their element nodes. A typed list becomes a class with one field called value, a map one
 * with a field per member.
 */
#include "classgen/class_writer.h"

#include "classgen/dart_literal.h"
#include "classgen/extension.h"

#include <cctype>
#include <ostream>
#include <unordered_set>

namespace classgen {

std::vector<std::string> ClassWriter::memberNames(const ValueDef& node)
{
    std::vector<std::string> names;
    names.reserve(node.members.size());
    std::unordered_set<std::string> taken;
    for (const auto& [key, child] : node.members) {
        names.push_back(lowerCamel(key));
        taken.insert(names.back());
    }
    // Two keys may give one name (x and ${x}, A and a). A key that is its name already keeps it; the others
    // take the name in member order, and a later claimant gets the first free name with a number after it
    // (x2, x3, ...), never one that another key gives.
    std::unordered_set<std::string_view> given;
    // The views in given point into names, which keeps its size from here on. Further down a name
    // is replaced only if its insert failed or it was empty, so no view refers to a string that
    // changes.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == node.members[i].first) given.insert(names[i]);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i] == node.members[i].first || given.insert(names[i]).second) continue;
        // A name ending in a digit takes an underscore first, so that v1 becomes v1_2 rather than v12.
        const std::string stem = std::isdigit(static_cast<unsigned char>(names[i].back())) ? names[i] + "_" : names[i];
        std::string name;
        // taken also holds the names of later members: if three keys give x, x and x2, the second
        // becomes x3 and the third keeps x2. The loop condition builds the candidate, so the body
        // is empty.
        for (int n = 2; taken.count(name = stem + std::to_string(n)); ++n) {
        }
        names[i] = std::move(name);
        taken.insert(names[i]);
    }
    // Runs last, when the other names are settled. Positions count from 1, so a nameless second
    // member becomes field2, or field2_ if field2 is taken.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) continue;
        std::string name = "field" + std::to_string(i + 1);
        while (taken.count(name)) name += "_";
        taken.insert(name);
        names[i] = name;
    }
    return names;
}

// Looks at the node being written, not at the list a caller is handling, so s_ must have been set
// by classCode or forClass.
bool ClassWriter::isTopLevelList() const { return !s_->parent && s_->type == ClassType::List; }

std::string ClassWriter::classCode(const ValueDef& node)
{
    if (!node.hasMap() && !node.isAnyList()) return {};
    // The text functions below take no node and read s_ and names_ instead, so both must be set,
    // and for the same node, before the first of them runs.
    s_ = &node;
    names_ = memberNames(node);
    const std::string& n = collector_.classNameFull(node);
    if (renames_) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const std::string& key = node.members[i].first;
            std::string wanted = lowerCamel(key);
            // Only names changed by a collision are reported. A key that gave no name at all, and
            // so became field<position>, is left out.
            if (!wanted.empty() && wanted != names_[i]) renames_->push_back({n, key, std::move(wanted), names_[i]});
        }
    }
    std::string text = "class " + n + " {\n";
    text += fieldText();
    text += "\n\n";
    text += constructorText();
    text += "\n\n";
    text += fromJsonText();
    text += "\n\n";
    text += toJsonText();
    text += "\n}\n    ";
    return text;
}

// Empty when the collector finds no class for the node; the callers then write dynamic or treat
// the value as dynamic.
std::optional<std::string> ClassWriter::objectClassName(const ValueDef& objectNode)
{
    const ValueDef* found = collector_.findCustomObject(objectNode, out_);
    if (!found) return std::nullopt;
    return collector_.classNameFull(*found);
}

std::optional<std::string> ClassWriter::memberClassName(const ValueDef& member)
{
    auto name = objectClassName(member);
    if (!name) {
        // fieldText and fromJsonText both come through here, so a member without a class is
        // reported by each of them. toJsonText uses the quiet lookup and adds no further line.
        const std::string line = "尋找出錯: " + member.structString() + "\n";
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    return name;
}

std::string ClassWriter::listType(const ValueDef& list)
{
    // Recurses while the element is itself a list: a list of lists of int gives List<List<int>?>?.
    // An object without a class gives List<dynamic>?, and so does an unset element kind.
    const ValueDef* element = list.elementNode();
    if (list.listType && element && (*list.listType == ClassType::List || *list.listType == ClassType::Object)) {
        if (element->type == ClassType::List) return "List<" + listType(*element) + ">?";
        if (element->type == ClassType::Object) return "List<" + objectClassName(*element).value_or("dynamic") + ">?";
    }
    return "List<" + std::string(text(list.listType.value_or(ClassType::Dynamic))) + ">?";
}

std::string ClassWriter::fieldText()
{
    const ValueDef& s = *s_;
    if (s.hasTypedList()) return listType(s) + " value;";
    // A node with neither a typed list nor a map gets no field; the other parts then leave their
    // parameters and bodies empty too.
    if (!s.hasMap()) return {};
    std::string text;
    for (std::size_t i = 0; i < s.members.size(); ++i) {
        const ValueDef& d = *s.members[i].second;
        const std::string& name = names_[i];
        switch (d.type) {
            case ClassType::List:
                text += listType(d) + " " + name + ";";
                break;
            case ClassType::Object:
                if (auto cls = memberClassName(d))
                    text += *cls + "? " + name + ";";
                else
                    text += "dynamic " + name + ";";
                break;
            case ClassType::Int:
            case ClassType::Double:
            case ClassType::String:
            case ClassType::Bool:
                text += std::string(classgen::text(d.type)) + "? " + name + ";";
                break;
            // dynamic already admits null in Dart, so it takes no question mark, unlike the kinds
            // above.
            default:
                text += "dynamic " + name + ";";
                break;
        }
    }
    return text;
}

std::string ClassWriter::constructorText()
{
    const ValueDef& s = *s_;
    std::string params;
    if (s.hasTypedList()) {
        params = "this.value";
    } else if (s.hasMap()) {
        for (const std::string& name : names_) params += "this." + name + ",";
    }
    const std::string& n = collector_.classNameFull(s);
    // The braces make the parameters named and optional. They are left out when there are no
    // parameters, because Dart rejects an empty pair. Members a and b give ({this.a,this.b,}),
    // where the last comma is legal.
    return n + "(" + (params.empty() ? std::string() : "{" + params + "}") + ");";
}

std::optional<ClassWriter::ListInner> ClassWriter::listInnerType(const ValueDef& list)
{
    if (!list.listType) return std::nullopt;
    const ValueDef* d = &list;
    // Walks down through nested lists to the first element that is not a list, so a list of lists
    // of int yields int. A list on the way that is dynamic or has no element node ends the walk as
    // dynamic.
    while (true) {
        if (d->type == ClassType::List) {
            if (d->listType == ClassType::Dynamic || !d->elementNode()) return ListInner{ClassType::Dynamic, "dynamic"};
            d = d->elementNode();
            continue;
        }
        if (d->type == ClassType::Object) {
            if (auto name = objectClassName(*d)) return ListInner{ClassType::Object, *name};
            return ListInner{ClassType::Dynamic, "dynamic"};
        }
        return ListInner{d->type, std::string(text(d->type))};
    }
}

// Writes one map call per list level and puts the conversion e into the innermost. For a list of
// lists of int this gives .map((e) => (e as List).map<int>((e) => e as int).toList()).toList().
// The inner e hides the outer one, so the same conversion text fits at any depth.
std::string ClassWriter::innerFromJson(const ValueDef& element, const std::string& e,
                                       const std::optional<std::string>& a)
{
    if (element.type == ClassType::List) {
        if (element.listType == ClassType::Dynamic || !element.elementNode())
            return ".map((e) => (e as List).toList()).toList()";
        return ".map((e) => (e as List)" + innerFromJson(*element.elementNode(), e, a) + ").toList()";
    }
    if (a) return ".map<" + *a + ">((e) => " + e + ").toList()";
    return ".map((e) => " + e + ").toList()";
}

std::string ClassWriter::listFromJson(const ValueDef& list, const std::string& key)
{
    const auto inner = listInnerType(list);
    std::string e = "未知";
    std::optional<std::string> a;
    switch (inner ? inner->type : ClassType::Null) {
        case ClassType::Object:
            e = inner->typeName + ".fromJson(e)";
            break;
        case ClassType::Double:
            e = "e.toDouble()";
            a = "double";
            break;
        case ClassType::String:
            // A String list may hold numbers and bools, since mergeType turns such mixtures into
            // String. A cast would throw on them.
            e = "e.toString()";
            a = "String";
            break;
        case ClassType::Int:
            e = "e as int";
            a = "int";
            break;
        case ClassType::Bool:
            e = "e as bool";
            a = "bool";
            break;
        case ClassType::Dynamic:
            e = "e";
            break;
        default:
            break;
    }
    const bool top = isTopLevelList();
    // With no element to convert, the decoded list is used as it is. At the top level json is
    // itself the list, so there is no key to look up.
    if (list.listType == ClassType::Dynamic || !list.elementNode())
        return top ? std::string("json") : "json['" + key + "'] as List";
    return (top ? std::string("json") : "(json['" + key + "'] as List)") + innerFromJson(*list.elementNode(), e, a);
}

std::string ClassWriter::fromJsonText()
{
    const ValueDef& s = *s_;
    const std::string& n = collector_.classNameFull(s);
    std::string param;
    std::string body;
    if (s.hasTypedList()) {
        param = "List<dynamic> json";
        body = "value = " + listFromJson(s, dartStringContent(s.key.value_or(std::string()))) + ";";
    } else if (s.hasMap()) {
        param = "Map<String, dynamic> json";
        for (std::size_t i = 0; i < s.members.size(); ++i) {
            const std::string k = dartStringContent(s.members[i].first);
            const ValueDef& d = *s.members[i].second;
            const std::string& name = names_[i];
            if (i > 0) body += "\n";
            switch (d.type) {
                case ClassType::List:
                    // The cast to List throws on null, so a missing or null key skips the
                    // assignment and leaves the field null.
                    body += "if (json['" + k + "'] != null) {\n " + name + " = " + listFromJson(d, k) + "; \n}";
                    break;
                case ClassType::Object:
                    if (auto cls = memberClassName(d))
                        body +=
                            name + " = json['" + k + "'] != null ?  " + *cls + ".fromJson(json['" + k + "']) : null;";
                    else
                        body += name + " = json['" + k + "'];";
                    break;
                case ClassType::Double:
                    body += name + " = json['" + k + "']?.toDouble();";
                    break;
                case ClassType::String:
                    body += name + " = json['" + k + "']?.toString();";
                    break;
                // Int, bool and dynamic values are assigned without conversion, and a missing key
                // gives null.
                default:
                    body += name + " = json['" + k + "'];";
                    break;
            }
        }
    }
    return n + ".fromJson(" + param + ") {\n" + body + "\n}";
}

// Takes for granted that the innermost elements are objects with a toJson; toJsonText checks this
// with listInnerType before it comes here.
std::string ClassWriter::innerToJson(const ValueDef& element)
{
    if (element.type == ClassType::List && element.elementNode())
        return ".map((e) => e" + innerToJson(*element.elementNode()) + ").toList()";
    return ".map((e) => e.toJson()).toList()";
}

std::string ClassWriter::listToJson(const ValueDef& list, const std::string& name)
{
    const std::string head = isTopLevelList() ? std::string("value") : name;
    const ValueDef* element = list.elementNode();
    return head + "?" + (element ? innerToJson(*element) : std::string(".map((e) => e.toJson()).toList()"));
}

std::string ClassWriter::toJsonText()
{
    const ValueDef& s = *s_;
    std::string returnType;
    std::string body;
    if (s.hasTypedList()) {
        returnType = "List<dynamic>?";
        const auto inner = listInnerType(s);
        // Lists of plain or dynamic values go out unchanged. Only lists that end in a generated
        // class need a toJson call per element.
        body = inner && inner->type == ClassType::Object ? "return " + listToJson(s, "value") + ";"
                                                         : std::string("return value;");
    } else if (s.hasMap()) {
        returnType = "Map<String, dynamic>";
        body = "return {\n";
        for (std::size_t i = 0; i < s.members.size(); ++i) {
            const std::string k = dartStringContent(s.members[i].first);
            const ValueDef& d = *s.members[i].second;
            const std::string& name = names_[i];
            if (i > 0) body += "\n";
            if (d.type == ClassType::List) {
                const auto inner = listInnerType(d);
                if (inner && inner->type == ClassType::Object)
                    body += "'" + k + "' : " + listToJson(d, name) + ",";
                else
                    body += "'" + k + "' : " + name + ",";
            } else if (d.type == ClassType::Object && collector_.findCustomObjectQuiet(d)) {
                body += "'" + k + "' : " + name + "?.toJson(),";
            } else {
                body += "'" + k + "' : " + name + ",";
            }
        }
        body += "\n};";
    }
    return returnType + " toJson() {\n" + body + "\n}";
}

}  // namespace classgen
