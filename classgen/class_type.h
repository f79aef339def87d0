#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace classgen {

using Json = nlohmann::ordered_json;

// The eight kinds a JSON value can take in the analysis. `Null` only survives until the last pass of the
// summary, which turns it into `dynamic`.
enum class ClassType { Int, Double, String, Bool, List, Object, Dynamic, Null };

// The text written into the generated source ("int", "List", "dynamic", ...).
std::string_view text(ClassType type);

bool isPrimitive(ClassType type);

ClassType getType(const Json& value);

// Kinds meet in a list or a member shared by several list elements. An unset kind stands for the element
// kind of a node that has none.
std::optional<ClassType> mergeType(std::optional<ClassType> a, std::optional<ClassType> b);

}  // namespace classgen
