/*
 * Translates the option enums to their names and back. The reverse functions compare against the
 * forward ones, so each spelling stands in one place, but a new enumerator needs both a case in
 * the switch and an entry in the list.
 */
#include "classgen/generator_options.h"

namespace classgen {

std::string_view fieldModeName(FieldMode mode)
{
    switch (mode) {
        case FieldMode::RequiredWhenPresent:
            return "required-when-present";
        case FieldMode::Required:
            return "required";
        case FieldMode::Nullable:
            break;
    }
    return "nullable";
}

std::optional<FieldMode> fieldModeFromName(std::string_view name)
{
    // The match is exact and case-sensitive; an empty or unknown name falls through to nullopt.
    for (FieldMode m : {FieldMode::Nullable, FieldMode::RequiredWhenPresent, FieldMode::Required}) {
        if (fieldModeName(m) == name) return m;
    }
    return std::nullopt;
}

std::string_view classStyleName(ClassStyle style)
{
    switch (style) {
        case ClassStyle::JsonSerializable:
            return "json_serializable";
        case ClassStyle::Freezed:
            return "freezed";
        case ClassStyle::Plain:
            break;
    }
    return "plain";
}

std::optional<ClassStyle> classStyleFromName(std::string_view name)
{
    // A style left out of this list could be written by name but not read back.
    for (ClassStyle s : {ClassStyle::Plain, ClassStyle::JsonSerializable, ClassStyle::Freezed}) {
        if (classStyleName(s) == name) return s;
    }
    return std::nullopt;
}

}  // namespace classgen
