#pragma once

namespace dart_format {

// One level of expression nesting; a split inside it indents by `indent` more, but only when the level is used.
struct NestingLevel {
    NestingLevel* parent = nullptr;
    int indent = 0;
    int depth = 0;
};

}  // namespace dart_format
