#pragma once

#include <string>
#include <string_view>

namespace classgen {

// First character upper-cased (ASCII), the rest unchanged.
std::string capitalize(std::string_view text);

// The ASCII letter/digit runs of `text`, each capitalised, joined: user_name -> UserName, 2nd place -> 2ndPlace.
std::string upperCamel(std::string_view text);

// upperCamel with its first character lower-cased: URL -> uRL. Empty when `text` has no ASCII letter or digit.
std::string lowerCamel(std::string_view text);

// A class name as a Dart file name: KorvaneClass -> korvane_class, HTTPServer -> http_server. Characters other
// than ASCII letters and digits become underscores (never two in a row); "classes" when nothing is left.
std::string snakeCase(std::string_view name);

}  // namespace classgen
