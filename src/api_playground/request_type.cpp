/*
 * Converts a request's method to and from text and its stored number. The way back from text has
 * no table of its own but tries the label of each method in turn, so the two directions cannot
 * drift apart. Input that matches no method comes back as GET.
 */
#include "src/api_playground/request_type.h"

namespace request_type {

QString label(RequestType type)
{
    switch (type) {
        case RequestType::get:
            return QStringLiteral("GET");
        case RequestType::post:
            return QStringLiteral("POST");
        case RequestType::patch:
            return QStringLiteral("PATCH");
        case RequestType::delete_:
            return QStringLiteral("DELETE");
        case RequestType::put:
            return QStringLiteral("PUT");
        case RequestType::head:
            return QStringLiteral("HEAD");
        case RequestType::options:
            return QStringLiteral("OPTIONS");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new method is left out.
    return QStringLiteral("GET");
}

RequestType fromText(QStringView text)
{
    for (RequestType type : all) {
        if (text == label(type)) return type;
    }
    return RequestType::get;
}

RequestType fromOrdinal(std::int64_t ordinal)
{
    // Tested before the cast, which would turn a negative number into a huge index. With seven
    // methods, 6 gives OPTIONS and 7 gives GET.
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(all.size())) return RequestType::get;
    // Works as a lookup because the array lists the methods in the order of their enum values.
    return all[static_cast<std::size_t>(ordinal)];
}

QString toString(RequestType type)
{
    switch (type) {
        case RequestType::get:
            return QStringLiteral("RequestType.get");
        case RequestType::post:
            return QStringLiteral("RequestType.post");
        case RequestType::patch:
            return QStringLiteral("RequestType.patch");
        case RequestType::delete_:
            return QStringLiteral("RequestType.delete");
        case RequestType::put:
            return QStringLiteral("RequestType.put");
        case RequestType::head:
            return QStringLiteral("RequestType.head");
        case RequestType::options:
            return QStringLiteral("RequestType.options");
    }
    return QStringLiteral("RequestType.get");
}

}  // namespace request_type
