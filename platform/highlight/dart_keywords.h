#pragma once

#include <string_view>

#include "platform/highlight/scope.h"

namespace highlight::detail {

// Class of a word matched by the Dart root's keyword pattern [A-Za-z][A-Za-z0-9_]*\?? (Plain when none).
Scope dartKeyword(std::string_view word);

// Class of a \w+ word inside ${...}: true false null this is new super are keywords.
bool isDartSubstKeyword(std::string_view word);

}  // namespace highlight::detail
