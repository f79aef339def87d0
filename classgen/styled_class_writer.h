#pragma once

#include "classgen/class_writer.h"
#include "classgen/generator_options.h"

#include <string>
#include <vector>

namespace classgen {

// Writes the unformatted Dart class of one class node for options other than the defaults: nullability
// from the summary, final fields and const constructors, copyWith, == and hashCode, toString, DateTime
// fields, members in alphabetical order, and the json_serializable and freezed styles. Types and list
// conversions come from the classic templates (ClassWriter), so both agree on every type.
class StyledClassWriter final {
public:
    StyledClassWriter(ClassWriter& templates, const GeneratorOptions& options) : t_(templates), options_(options) {}

    std::string classCode(const ValueDef& node);

    // The lines above the first class: imports and part lines of the style, for a root class named `root`.
    std::string header(const std::string& root) const;
    // Top-level helpers that the classes written so far call (deep list equality), or the empty text.
    std::string footer() const;

    // Field names as the templates give them, with Dart reserved words and names that start with a digit
    // made into identifiers, all still different.
    static std::vector<std::string> fieldNames(const ValueDef& node);

private:
    struct Field {
        std::string name;
        std::string key;  // the JSON key as written in a Dart string literal
        std::string rawKey;
        const ValueDef* node = nullptr;
        std::string type;  // without the question mark
        bool nullable = true;
        bool isList = false;
        bool isDate = false;
        bool isObject = false;  // a class of its own, with fromJson and toJson
    };

    void collectFields(const ValueDef& node);
    Field listField(const ValueDef& node);
    std::string typeOf(const Field& f) const { return f.nullable && f.type != "dynamic" ? f.type + "?" : f.type; }
    bool annotated() const { return options_.style != ClassStyle::Plain && !typedList_; }

    std::string fieldsText() const;
    std::string constructorText() const;
    std::string fromJsonText();
    std::string toJsonText() const;
    std::string copyWithText() const;
    std::string equalityText();
    std::string toStringText() const;
    std::string freezedText() const;

    std::string fromJsonValue(const Field& f);
    std::string toJsonValue(const Field& f) const;

    ClassWriter& t_;
    const GeneratorOptions& options_;
    const ValueDef* s_ = nullptr;
    std::string className_;
    bool typedList_ = false;
    std::vector<Field> fields_;
    bool needsDeepEquality_ = false;
};

}  // namespace classgen
