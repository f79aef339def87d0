/*
 * Builds the Dart source of one class node at a time as text. `classCode` first sets the state for
 * the node (class name, typed list or not, and the field list from `collectFields`), and the text
 * methods then read that state, so they make sense only after it. Names, types, keys and
 * nullability are settled once per field, which keeps constructor, conversions and equality in
 * step. The deep equality flag is the exception: it lasts from class to class, so `footer` belongs
 * after the last `classCode`.
 */
#include "classgen/styled_class_writer.h"

#include "classgen/dart_literal.h"
#include "classgen/extension.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace classgen {
namespace {

// The array size must match the number of words. A larger one would leave empty entries, and an
// empty name would then count as reserved.
constexpr std::array<std::string_view, 33> kReservedWords = {
    "assert",  "break", "case",   "catch",   "class", "const", "continue", "default", "do",   "else",  "enum",
    "extends", "false", "final",  "finally", "for",   "if",    "in",       "is",      "new",  "null",  "rethrow",
    "return",  "super", "switch", "this",    "throw", "true",  "try",      "var",     "void", "while", "with"};

bool isReserved(std::string_view name)
{
    return std::find(kReservedWords.begin(), kReservedWords.end(), name) != kReservedWords.end();
}

// Hash codes: Object.hash takes 2 to 20 values.
constexpr std::size_t kObjectHashMaxValues = 20;

// The innermost element of a list, through nested lists.
const ValueDef* innermost(const ValueDef& list)
{
    // Becomes null when a list has no element node, so callers must test the result.
    const ValueDef* d = &list;
    while (d && d->type == ClassType::List) d = d->elementNode();
    return d;
}

// Leaves the text as it is when `from` does not occur; the same holds for `replaceLast`.
void replaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

void replaceLast(std::string& text, std::string_view from, std::string_view to)
{
    const auto at = text.rfind(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

// The result stays parallel to `node.members`, because `collectFields` pairs the two by index.
std::vector<std::string> StyledClassWriter::fieldNames(const ValueDef& node)
{
    std::vector<std::string> names = ClassWriter::memberNames(node);
    // Holds all names from the start, later ones included, so a renamed field cannot take the name
    // of a member still to come.
    std::unordered_set<std::string> taken(names.begin(), names.end());
    for (std::string& name : names) {
        std::string wanted;
        if (isReserved(name))
            wanted = name + "Value";
        else if (!name.empty() && name[0] >= '0' && name[0] <= '9')
            wanted = "field" + name;
        else
            continue;
        std::string given = wanted;
        // `class` becomes `classValue`, or `classValue2` if that is taken; `3d` becomes `field3d`.
        for (int n = 2; taken.count(given); ++n) given = wanted + std::to_string(n);
        taken.insert(given);
        name = std::move(given);
    }
    return names;
}

StyledClassWriter::Field StyledClassWriter::listField(const ValueDef& node)
{
    Field f;
    f.node = &node;
    f.isList = true;
    std::string type = t_.listType(node);
    // `Field::type` carries no question mark; `typeOf` adds it from `nullable`.
    if (!type.empty() && type.back() == '?') type.pop_back();
    const ValueDef* inner = innermost(node);
    f.isDate = options_.dates && inner && inner->type == ClassType::String && inner->allDates;
    // The last match is the innermost element type: `List<List<String>>` becomes
    // `List<List<DateTime>>`.
    if (f.isDate) replaceLast(type, "String>", "DateTime>");
    f.type = std::move(type);
    return f;
}

void StyledClassWriter::collectFields(const ValueDef& node)
{
    // The writer is reused, so the fields of the previous class must go first.
    fields_.clear();
    if (typedList_) {
        Field f = listField(node);
        // A typed list has a single field without a JSON key. The constructor and `copyWith` spell
        // out this name, so it must not change alone.
        f.name = "value";
        f.nullable = options_.fields == FieldMode::Nullable;
        fields_.push_back(std::move(f));
        return;
    }
    const std::vector<std::string> names = fieldNames(node);
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        const ValueDef& d = *node.members[i].second;
        Field f;
        // `listField` returns a whole `Field`, which replaces `f`. Node, name, key and nullability
        // are therefore set after the switch.
        switch (d.type) {
            case ClassType::List:
                f = listField(d);
                break;
            case ClassType::Object:
                if (auto cls = t_.memberClassName(d)) {
                    f.type = *cls;
                    f.isObject = true;
                } else {
                    // Without a class of its own the object is passed through unconverted.
                    f.type = "dynamic";
                }
                break;
            case ClassType::String:
                f.isDate = options_.dates && d.allDates;
                f.type = f.isDate ? "DateTime" : "String";
                break;
            case ClassType::Int:
            case ClassType::Double:
            case ClassType::Bool:
                f.type = std::string(text(d.type));
                break;
            default:
                f.type = "dynamic";
                break;
        }
        f.node = &d;
        f.name = names[i];
        f.rawKey = node.members[i].first;
        f.key = dartStringContent(f.rawKey);
        switch (options_.fields) {
            case FieldMode::Nullable:
                f.nullable = true;
                break;
            case FieldMode::RequiredWhenPresent:
                // A member seen in all samples and never null becomes required; one gap or one
                // null makes it nullable.
                f.nullable = d.sometimesAbsent || d.sometimesNull;
                break;
            case FieldMode::Required:
                f.nullable = false;
                break;
        }
        // Overrides the mode: `dynamic` already admits null, so the constructor does not mark it
        // `required`.
        if (f.type == "dynamic") f.nullable = true;
        fields_.push_back(std::move(f));
    }
    // Sorting comes after names and members were paired by index. The order is by bytes, so `Zeta`
    // comes before `alpha`.
    if (options_.sortMembers)
        std::stable_sort(fields_.begin(), fields_.end(),
                         [](const Field& a, const Field& b) { return a.name < b.name; });
}

std::string StyledClassWriter::classCode(const ValueDef& node)
{
    // A node that is neither an object nor a list has no class, and the empty text says so.
    if (!node.hasMap() && !node.isAnyList()) return {};
    t_.forClass(node);
    s_ = &node;
    className_ = t_.className(node);
    // Must be set before `collectFields` and `annotated`, which both read it.
    typedList_ = node.hasTypedList();
    collectFields(node);
    // A typed list is written by hand even in the freezed style, since `annotated` is false for it
    // too.
    if (options_.style == ClassStyle::Freezed && !typedList_) return freezedText();

    std::string text;
    if (annotated()) text += "@JsonSerializable()\n";
    text += "class " + className_ + " {\n";
    text += fieldsText();
    text += "\n\n" + constructorText();
    text += "\n\n" + fromJsonText();
    text += "\n\n" + toJsonText();
    if (options_.copyWith) text += "\n\n" + copyWithText();
    if (options_.equality) text += "\n\n" + equalityText();
    if (options_.toStringMethod) text += "\n\n" + toStringText();
    text += "\n}\n\n";
    return text;
}

std::string StyledClassWriter::fieldsText() const
{
    std::string text;
    for (const Field& f : fields_) {
        // Compared with the raw key, because `key` is already escaped for a Dart literal and could
        // differ from an equal name.
        if (annotated() && f.name != f.rawKey) text += "@JsonKey(name: '" + f.key + "')\n";
        if (options_.finalFields) text += "final ";
        text += typeOf(f) + " " + f.name + ";\n";
    }
    return text;
}

std::string StyledClassWriter::constructorText() const
{
    // Dart allows a const constructor only if all fields are final.
    const std::string head = (options_.finalFields ? "const " : "") + className_;
    if (typedList_) return head + "(this.value);";
    // Dart rejects an empty `{}` parameter list, so a class without fields gets plain parentheses.
    if (fields_.empty()) return head + "();";
    std::string params;
    for (const Field& f : fields_) params += std::string(f.nullable ? "" : "required ") + "this." + f.name + ",\n";
    return head + "({\n" + params + "});";
}

std::string StyledClassWriter::fromJsonValue(const Field& f)
{
    const std::string at = "json['" + f.key + "']";
    std::string value;
    if (f.isList) {
        value = t_.listFromJson(*f.node, f.key);
        // Relies on the exact text the templates write. If that changes, nothing is replaced and
        // the list keeps yielding strings for a `DateTime` type.
        if (f.isDate)
            replaceLast(value, ".map<String>((e) => e.toString())", ".map<DateTime>((e) => DateTime.parse(e))");
        return f.nullable ? at + " != null ? " + value + " : null" : value;
    }
    if (f.isObject) {
        value = f.type + ".fromJson(" + at + ")";
        return f.nullable ? at + " != null ? " + value + " : null" : value;
    }
    // A missing key gives `''`, for which `tryParse` returns null; a required date throws instead.
    if (f.isDate) return f.nullable ? "DateTime.tryParse(" + at + " ?? '')" : "DateTime.parse(" + at + ")";
    // Dart decodes `3` as an int, so the value is converted to give 3.0 and not merely cast.
    if (f.type == "double") return f.nullable ? at + "?.toDouble()" : "(" + at + " as num).toDouble()";
    if (f.type == "String") return f.nullable ? at + "?.toString()" : at + ".toString()";
    if (f.type == "int" || f.type == "bool") return f.nullable ? at : at + " as " + f.type;
    return at;
}

std::string StyledClassWriter::fromJsonText()
{
    // The function called here is generated by json_serializable into the `.g.dart` part that
    // `header` names.
    if (annotated())
        return "factory " + className_ + ".fromJson(Map<String, dynamic> json) => _$" + className_ + "FromJson(json);";
    if (typedList_) {
        std::string value = t_.listFromJson(*s_, dartStringContent(s_->key.value_or(std::string())));
        if (fields_[0].isDate)
            replaceLast(value, ".map<String>((e) => e.toString())", ".map<DateTime>((e) => DateTime.parse(e))");
        return "factory " + className_ + ".fromJson(List<dynamic> json) {\nreturn " + className_ + "(" + value +
               ");\n}";
    }
    std::string args;
    // Named arguments, so they must match the parameters `constructorText` writes; a typed list
    // passes its value by position.
    for (const Field& f : fields_) args += f.name + ": " + fromJsonValue(f) + ",\n";
    return "factory " + className_ + ".fromJson(Map<String, dynamic> json) {\nreturn " + className_ +
           (args.empty() ? std::string("()") : "(\n" + args + ")") + ";\n}";
}

std::string StyledClassWriter::toJsonValue(const Field& f) const
{
    const std::string q = f.nullable ? "?" : "";
    if (f.isObject) return f.name + q + ".toJson()";
    if (f.isDate && !f.isList) return f.name + q + ".toIso8601String()";
    if (f.isList) {
        const auto inner = t_.listInnerType(*f.node);
        // Lists of plain values can go into JSON as they are; dates and objects need a call per
        // element.
        if (f.isDate || (inner && inner->type == ClassType::Object)) {
            std::string value = t_.listToJson(*f.node, f.name);
            // A field that cannot be null needs no null-aware call, so the first question mark is
            // dropped.
            if (!f.nullable) replaceFirst(value, "?", "");
            if (f.isDate) replaceLast(value, "e.toJson()", "e.toIso8601String()");
            return value;
        }
    }
    return f.name;
}

std::string StyledClassWriter::toJsonText() const
{
    if (annotated()) return "Map<String, dynamic> toJson() => _$" + className_ + "ToJson(this);";
    if (typedList_) {
        const Field& f = fields_[0];
        return std::string("List<dynamic>") + (f.nullable ? "?" : "") + " toJson() {\nreturn " + toJsonValue(f) +
               ";\n}";
    }
    std::string body;
    for (const Field& f : fields_) body += "'" + f.key + "': " + toJsonValue(f) + ",\n";
    return "Map<String, dynamic> toJson() {\nreturn {\n" + body + "};\n}";
}

std::string StyledClassWriter::copyWithText() const
{
    if (typedList_) {
        const Field& f = fields_[0];
        return className_ + " copyWith({" + f.type + "? value}) {\nreturn " + className_ + "(value ?? this.value);\n}";
    }
    if (fields_.empty()) return className_ + " copyWith() {\nreturn " + className_ + "();\n}";
    std::string params;
    std::string args;
    for (const Field& f : fields_) {
        // `dynamic` takes no question mark, as it admits null already.
        params += (f.type == "dynamic" ? f.type : f.type + "?") + " " + f.name + ",\n";
        // `this.` is needed because the parameter hides the field. An omitted or null argument
        // keeps the current value.
        args += f.name + ": " + f.name + " ?? this." + f.name + ",\n";
    }
    return className_ + " copyWith({\n" + params + "}) {\nreturn " + className_ + "(\n" + args + ");\n}";
}

std::string StyledClassWriter::equalityText()
{
    std::string compare = "other is " + className_;
    std::vector<std::string> hashed;
    for (const Field& f : fields_) {
        // The parameter of `operator ==` is called `other` and would hide a field of that name.
        const std::string mine = f.name == "other" ? "this.other" : f.name;
        if (f.isList) {
            // Dart compares lists by identity, so their contents go through helpers that `footer`
            // writes once this flag is set.
            needsDeepEquality_ = true;
            compare += " && _deepEquals(other." + f.name + ", " + mine + ")";
            hashed.push_back("_deepHash(" + mine + ")");
        } else {
            compare += " && other." + f.name + " == " + mine;
            hashed.push_back(mine);
        }
    }
    std::string hash;
    if (hashed.empty()) {
        hash = "runtimeType.hashCode";
    } else if (hashed.size() == 1) {
        // `hashed` gets one entry per field in the same order, so `fields_[0]` belongs to
        // `hashed[0]`. `_deepHash` already returns a hash and needs no `.hashCode`.
        hash = fields_[0].isList ? hashed[0] : hashed[0] + ".hashCode";
    } else {
        std::string list;
        for (std::size_t i = 0; i < hashed.size(); ++i) list += (i ? ", " : "") + hashed[i];
        // 20 fields still use `Object.hash`; 21 go into a list for `Object.hashAll`.
        hash = hashed.size() <= kObjectHashMaxValues ? "Object.hash(" + list + ")" : "Object.hashAll([" + list + "])";
    }
    return "@override\nbool operator ==(Object other) {\nif (identical(this, other)) return true;\nreturn " + compare +
           ";\n}\n\n@override\nint get hashCode => " + hash + ";";
}

std::string StyledClassWriter::toStringText() const
{
    std::string parts;
    // The `$` is left for Dart to interpolate, giving for example `User(id: $id, name: $name)`.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        parts += (i ? ", " : "") + fields_[i].name + ": $" + fields_[i].name;
    return "@override\nString toString() => '" + className_ + "(" + parts + ")';";
}

// The options for copyWith, equality and toString are not read here, since freezed generates these
// methods itself.
std::string StyledClassWriter::freezedText() const
{
    std::string params;
    for (const Field& f : fields_) {
        if (f.name != f.rawKey) params += "@JsonKey(name: '" + f.key + "') ";
        params += std::string(f.nullable ? "" : "required ") + typeOf(f) + " " + f.name + ",\n";
    }
    std::string text = "@freezed\nclass " + className_ + " with _$" + className_ + " {\n";
    text += "const factory " + className_ + "(" + (params.empty() ? std::string() : "{\n" + params + "}") + ") = _" +
            className_ + ";\n\n";
    text +=
        "factory " + className_ + ".fromJson(Map<String, dynamic> json) => _$" + className_ + "FromJson(json);\n}\n\n";
    return text;
}

std::string StyledClassWriter::header(const std::string& root) const
{
    // The part lines must match the name of the Dart file, so the output has to be saved under the
    // snake case name of the root class.
    const std::string file = snakeCase(root);
    switch (options_.style) {
        case ClassStyle::JsonSerializable:
            return "import 'package:json_annotation/json_annotation.dart';\n\npart '" + file + ".g.dart';\n\n";
        case ClassStyle::Freezed:
            return "import 'package:freezed_annotation/freezed_annotation.dart';\n\npart '" + file +
                   ".freezed.dart';\npart '" + file + ".g.dart';\n\n";
        case ClassStyle::Plain:
            break;
    }
    return {};
}

std::string StyledClassWriter::footer() const
{
    if (!needsDeepEquality_) return {};
    // Both helpers recurse through nested lists in the same way, so equal lists get equal hashes.
    // Other values use their own `==` and `hashCode`, which for written classes are those from
    // `equalityText`.
    return "bool _deepEquals(Object? a, Object? b) {\n"
           "if (a is List && b is List) {\n"
           "if (a.length != b.length) return false;\n"
           "for (var i = 0; i < a.length; i++) {\n"
           "if (!_deepEquals(a[i], b[i])) return false;\n"
           "}\n"
           "return true;\n"
           "}\n"
           "return a == b;\n"
           "}\n\n"
           "int _deepHash(Object? value) {\n"
           "if (value is List) return Object.hashAll(value.map(_deepHash));\n"
           "return value.hashCode;\n"
           "}\n";
}

}  // namespace classgen
