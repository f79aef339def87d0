#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// The HTTP method of a request tab. The ordinal is what the store keeps, as one byte.
// `delete` is a C++ keyword, hence the trailing underscore on that one value.
// The first four keep their stored ordinals; the later ones were added after them.
enum class RequestType : std::uint8_t { get = 0, post = 1, patch = 2, delete_ = 3, put = 4, head = 5, options = 6 };

namespace request_type {

inline constexpr std::array<RequestType, 7> all{RequestType::get,     RequestType::post, RequestType::patch,
                                                RequestType::delete_, RequestType::put,  RequestType::head,
                                                RequestType::options};

// "GET", "POST", "PATCH", "DELETE", "PUT", "HEAD", "OPTIONS".
QString label(RequestType type);

// The label back to its method, compared exactly; any other text is a GET.
RequestType fromText(QStringView text);

// The stored byte back to its method; anything outside 0 to 3 is a GET.
RequestType fromOrdinal(std::int64_t ordinal);

inline constexpr int ordinal(RequestType type) { return static_cast<int>(type); }

// "RequestType.get", "RequestType.delete": the form the record's text uses.
QString toString(RequestType type);

}  // namespace request_type
