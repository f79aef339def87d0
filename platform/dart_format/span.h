#pragma once

namespace dart_format {

// A stretch of chunks that costs `cost` once when any split inside it is taken.
struct Span {
    int cost = 1;
};

}  // namespace dart_format
