#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace dart_format {

// Thrown by the tokenizer and parser for input that is not valid Dart.
class SyntaxError final : public std::runtime_error {
public:
    SyntaxError(const std::string& message, std::size_t offset) : std::runtime_error(message), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace dart_format
