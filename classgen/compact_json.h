#pragma once

#include "classgen/class_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classgen {

// A JSON text read in one pass into flat arrays, holding only what the shape analysis asks: the kind of
// every value, the order and names of members, and the place of each scalar in the text. Nothing is
// materialised; the text must outlive the value.
//
// `read` accepts only texts that decodeJson accepts, with the same kinds (an integer literal is int when it
// fits a signed 64-bit integer, double otherwise; a repeated key keeps its first place and takes the last
// value), and all of them except those with a NUL byte after the value, which the decoder takes for the end
// of the input. It gives nullopt for everything else, and also for nesting deeper than kMaxNestingDepth;
// callers then take decodeJson, which has the message.
class CompactJson final {
public:
    using Index = std::uint32_t;

    static std::optional<CompactJson> read(std::string_view text);

    Index root() const { return root_; }
    ClassType type(Index node) const { return static_cast<ClassType>(nodes_[node].type); }
    // Elements or members of an array or object.
    std::uint32_t size(Index node) const { return nodes_[node].count; }
    // Children of an array or object are stored one after another from here.
    Index firstChild(Index node) const { return nodes_[node].first; }
    std::string_view key(Index member) const;
    // The literal of a scalar, as written in the text.
    std::string_view literal(Index node) const { return text_.substr(nodes_[node].first, nodes_[node].count); }

private:
    friend class CompactJsonReader;

    struct Node {
        std::uint8_t type = 0;        // ClassType
        std::uint8_t keyDecoded = 0;  // key held in decodedKeys_ (it had escapes) rather than in the text
        Index first = 0;              // first child, or the offset of a scalar's literal
        std::uint32_t count = 0;      // children, or the length of a scalar's literal
        std::uint32_t keyOffset = 0;
        std::uint32_t keyLength = 0;
    };

    std::string_view text_;
    std::vector<Node> nodes_;
    std::string decodedKeys_;
    Index root_ = 0;
};

}  // namespace classgen
