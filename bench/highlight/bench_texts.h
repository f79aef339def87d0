#pragma once

#include <string>

namespace bench_texts {

// A pretty-printed JSON document of about `bytes` bytes: an array of API-like records with strings, escapes,
// numbers of every form, literals and nested arrays, as a large HTTP response looks.
std::string largeJson(std::size_t bytes);

// About `bytes` of Dart: generated data classes, container code and hand-written code with every kind of string
// and comment.
std::string largeDart(std::size_t bytes);

}  // namespace bench_texts
