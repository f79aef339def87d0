#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace classgen {

// When a field's type carries no `?`.
enum class FieldMode {
    Nullable,             // every field nullable
    RequiredWhenPresent,  // non-nullable when the member is in every sample element and never null
    Required,             // every field non-nullable
};

// What the classes are written for.
enum class ClassStyle { Plain, JsonSerializable, Freezed };

// The choices of the generator's options bar. The defaults give the classic output, byte for byte.
struct GeneratorOptions {
    FieldMode fields = FieldMode::Nullable;
    bool finalFields = false;
    bool copyWith = false;
    bool equality = false;
    bool toStringMethod = false;
    bool dates = false;
    ClassStyle style = ClassStyle::Plain;
    bool sortMembers = false;

    bool isDefault() const { return *this == GeneratorOptions(); }
    bool operator==(const GeneratorOptions&) const = default;
};

// The names the command line and the stored preferences use: "nullable", "required-when-present",
// "required"; "plain", "json_serializable", "freezed".
std::string_view fieldModeName(FieldMode mode);
std::optional<FieldMode> fieldModeFromName(std::string_view name);
std::string_view classStyleName(ClassStyle style);
std::optional<ClassStyle> classStyleFromName(std::string_view name);

}  // namespace classgen
