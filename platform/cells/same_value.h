#pragma once

#include <type_traits>

namespace cells {

// Numbers, booleans and enums count as "the same" when equal; every other value (a list, a map, a record)
// is a new object each time it is written, so it always notifies, even when its content is equal.
template <typename T>
constexpr bool isSameValue(const T& a, const T& b)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else
        return false;
}

}  // namespace cells
