#pragma once

#include <string>
#include <string_view>

namespace classgen {

// What goes between the quotes of a single-quoted Dart string literal so that the literal holds `text`
// exactly: a JSON key may hold '$' (which would start an interpolation), quotes, backslashes and control
// characters. Text that needs none of that comes back unchanged.
std::string dartStringContent(std::string_view text);

}  // namespace classgen
