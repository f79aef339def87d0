/*
 * Sorts JSON values into the kinds of the analysis, gives a kind its name in the Dart source, and
 * merges two kinds that meet in one place into a kind that can hold both.
 */
#include "classgen/class_type.h"

namespace classgen {

std::string_view text(ClassType type)
{
    switch (type) {
        case ClassType::Int:
            return "int";
        case ClassType::Double:
            return "double";
        case ClassType::String:
            return "String";
        case ClassType::Bool:
            return "bool";
        case ClassType::List:
            return "List";
        case ClassType::Object:
            return "object";
        case ClassType::Dynamic:
            return "dynamic";
        case ClassType::Null:
            return "Null";
    }
    return "dynamic";
}

// Null and Dynamic do not count as primitive, and neither do the two containers.
bool isPrimitive(ClassType type)
{
    return type == ClassType::Int || type == ClassType::Double || type == ClassType::String || type == ClassType::Bool;
}

ClassType getType(const Json& value)
{
    switch (value.type()) {
        case Json::value_t::null:
            return ClassType::Null;
        case Json::value_t::string:
            return ClassType::String;
        case Json::value_t::boolean:
            return ClassType::Bool;
        case Json::value_t::number_integer:
            return ClassType::Int;
        // Dart's decoder keeps integers up to 2^63-1 as int; larger ones become double.
        case Json::value_t::number_unsigned:
            // 9223372036854775807 is still int; one more makes it double.
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX) ? ClassType::Int
                                                                                       : ClassType::Double;
        case Json::value_t::number_float:
            return ClassType::Double;
        case Json::value_t::array:
            return ClassType::List;
        default:
            return ClassType::Object;
    }
}

std::optional<ClassType> mergeType(std::optional<ClassType> a, std::optional<ClassType> b)
{
    // Null gives way to the other kind, so a member seen once as null and once as int is int. When
    // Null meets an unset kind, the result is whichever of the two is b.
    if (!a || *a == ClassType::Null) return b;
    if (!b || *b == ClassType::Null) return a;
    if (*a == *b) return a;
    const auto isNumber = [](ClassType t) { return t == ClassType::Int || t == ClassType::Double; };
    if (isNumber(*a) && isNumber(*b)) return ClassType::Double;
    const auto isText = [](ClassType t) { return t == ClassType::Bool || t == ClassType::String; };
    // Text can hold a number or a bool as well, so a bool beside a string, or either beside a
    // number, becomes String.
    if ((isNumber(*a) && isText(*b)) || (isText(*a) && isNumber(*b)) || (isText(*a) && isText(*b)))
        return ClassType::String;
    // What is left has a List, an Object or a Dynamic on at least one side and a different kind on
    // the other.
    return ClassType::Dynamic;
}

}  // namespace classgen
