#pragma once

#include "src/api_playground/api_tool.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

// How an ApiTool record is kept in the local store: the "ApiTool" collection, its properties and the
// translation of a record to and from its stored form.
namespace api_tool_schema {

inline constexpr const char* collectionName = "ApiTool";
inline constexpr std::int64_t schemaId = -4833635760293948753;  // bit pattern 0xBCEB79E2BE0DD2AF
inline constexpr const char* keyProperty = "id";

// The store file's SQLite application_id ("KRVN") and user_version: a file with another id is another
// program's; a file without one is ours only when it holds nothing but our table (the previous version
// wrote no id). Version 1 held the ApiTool table only; version 2 adds the ApiToolExtra side table; version
// 3 the tab order, closed tabs, history and environments; version 4 the history's searchable text (see
// store_tables).
inline constexpr std::int32_t applicationId = 0x4B52564E;
inline constexpr std::int32_t storeVersion = 4;

// Property ids are the positions of the names in ascending order.
enum class Property : int { hashCode = 0, index = 1, reqestBody = 2, response = 3, title = 4, type = 5, url = 6 };
inline constexpr std::array<const char*, 7> propertyNames{"hashCode", "index", "reqestBody", "response",
                                                          "title",    "type",  "url"};

// What the store reads for a missing 64-bit integer.
inline constexpr std::int64_t nullInt64 = std::numeric_limits<std::int64_t>::min();

// A record in its stored form: the key and the seven properties; an absent optional is a missing or null
// property (a file written by another version, or edited by hand, may hold such objects).
struct StoredObject {
    std::int64_t id = 0;
    std::optional<std::int64_t> hashCode;
    std::optional<std::int64_t> index;
    std::optional<QString> reqestBody;
    std::optional<QString> response;
    std::optional<QString> title;
    std::optional<std::int64_t> type;
    std::optional<QString> url;
};

// The fixed part plus 3 bytes and 3 per UTF-16 code unit for each of the four texts.
std::size_t estimateSize(const ApiTool& record);

// The record's hash code goes in as it is at the moment of writing; `id` is the key (0 while absent).
StoredObject toStored(const ApiTool& record);

// Missing texts read as "", a missing index as nullInt64, a missing or unknown type byte as GET.
ApiTool fromStored(const StoredObject& object);

using PropertyValue = std::variant<std::int64_t, QString, RequestType>;

// One property by id. Throws std::out_of_range "Unknown property with id N" for ids outside 0 to 6.
PropertyValue readProperty(const StoredObject& object, int propertyId);

}  // namespace api_tool_schema
