/*
 * Translates between ApiTool and StoredObject, whose optionals stand for missing properties.
 * toStored fills all of them, while fromStored and readProperty put the same defaults in place of
 * absent ones.
 */
#include "src/api_playground/store/api_tool_schema.h"

#include <stdexcept>
#include <string>

namespace api_tool_schema {
namespace {

// Key, hash code, index and the type byte, with the store's per-object header.
constexpr std::size_t fixedSize = 8 + 8 + 8 + 1 + 16;

// Three bytes per UTF-16 unit is the most UTF-8 can need, since a surrogate pair takes four bytes
// for two units. A text of 5 units counts as 3 + 15 = 18.
std::size_t textSize(const QString& text) { return 3 + 3 * static_cast<std::size_t>(text.size()); }

}  // namespace

// A record with four empty texts comes to 41 + 4 * 3 = 53 bytes.
std::size_t estimateSize(const ApiTool& record)
{
    return fixedSize + textSize(record.reqestBody()) + textSize(record.response()) + textSize(record.title()) +
           textSize(record.url());
}

// No optional is left empty here; ApiToolTable::put relies on that when it dereferences them.
StoredObject toStored(const ApiTool& record)
{
    StoredObject object;
    object.id = record.id().value_or(0);
    object.hashCode = static_cast<std::int64_t>(record.hashCode());
    object.index = record.index();
    object.reqestBody = record.reqestBody();
    object.response = record.response();
    object.title = record.title();
    object.type = request_type::ordinal(record.type());
    object.url = record.url();
    return object;
}

// The stored hash code is not handed to the record. The key is passed as it is, so the result has
// an id even when that id is 0.
ApiTool fromStored(const StoredObject& object)
{
    return ApiTool(object.id, object.title.value_or(QString()), object.url.value_or(QString()),
                   object.index.value_or(nullInt64), object.reqestBody.value_or(QString()),
                   request_type::fromOrdinal(object.type.value_or(0)), object.response.value_or(QString()));
}

PropertyValue readProperty(const StoredObject& object, int propertyId)
{
    switch (propertyId) {
        case static_cast<int>(Property::hashCode):
            return object.hashCode.value_or(nullInt64);
        case static_cast<int>(Property::index):
            return object.index.value_or(nullInt64);
        case static_cast<int>(Property::reqestBody):
            return object.reqestBody.value_or(QString());
        case static_cast<int>(Property::response):
            return object.response.value_or(QString());
        case static_cast<int>(Property::title):
            return object.title.value_or(QString());
        case static_cast<int>(Property::type):
            // The type comes back as a RequestType, not as the stored number, so callers must
            // expect that alternative of the variant.
            return request_type::fromOrdinal(object.type.value_or(0));
        case static_cast<int>(Property::url):
            return object.url.value_or(QString());
        default:
            throw std::out_of_range("Unknown property with id " + std::to_string(propertyId));
    }
}

}  // namespace api_tool_schema
