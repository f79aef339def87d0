#pragma once

#include "classgen/class_collector.h"
#include "classgen/field_rename.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace classgen {

// Writes the unformatted Dart class of one class node: fields, constructor, fromJson and toJson, in that
// order, from fixed templates. Keys go into the string literals escaped; fields renamed to stay unique are
// added to `renames` when one is given.
class ClassWriter final {
public:
    ClassWriter(ClassCollector& collector, std::ostream& out, std::vector<FieldRename>* renames = nullptr)
        : collector_(collector), out_(out), renames_(renames)
    {
    }

    std::string classCode(const ValueDef& node);

    // Dart names of the members of `node`, in member order, all different: the lowerCamel of each name,
    // with a number after it (x2, v1_2) where an earlier member, or one whose key is that very name, has it,
    // and for a name with no ASCII letter or digit a "field<position>" name not used by any other member.
    static std::vector<std::string> memberNames(const ValueDef& node);

    // The parts the templates share with StyledClassWriter, for the class `forClass` names last.
    struct ListInner {
        ClassType type;
        std::string typeName;
    };
    void forClass(const ValueDef& node)
    {
        s_ = &node;
        names_ = memberNames(node);
    }
    std::optional<std::string> objectClassName(const ValueDef& objectNode);
    std::optional<std::string> memberClassName(const ValueDef& member);
    std::string listType(const ValueDef& list);
    std::optional<ListInner> listInnerType(const ValueDef& list);
    std::string listFromJson(const ValueDef& list, const std::string& key);
    std::string listToJson(const ValueDef& list, const std::string& name);
    const std::string& className(const ValueDef& node) { return collector_.classNameFull(node); }
    ClassCollector& collector() { return collector_; }

private:
    std::string fieldText();
    std::string constructorText();
    std::string fromJsonText();
    std::string toJsonText();

    std::string innerFromJson(const ValueDef& element, const std::string& e, const std::optional<std::string>& a);
    std::string innerToJson(const ValueDef& element);
    bool isTopLevelList() const;

    ClassCollector& collector_;
    std::ostream& out_;
    std::vector<FieldRename>* renames_;
    const ValueDef* s_ = nullptr;
    std::vector<std::string> names_;
};

}  // namespace classgen
