#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace highlight::detail {

// Interns stacks of open modes as nodes of a tree (parent id + mode kind), so a whole stack is one small id.
class StateTable final {
public:
    StateTable() { clear(); }

    void clear();
    std::uint32_t child(std::uint32_t parent, std::uint8_t kind);
    std::uint8_t kind(std::uint32_t id) const { return nodes_[id].kind; }
    std::uint32_t parent(std::uint32_t id) const { return nodes_[id].parent; }
    std::uint32_t depth(std::uint32_t id) const { return nodes_[id].depth; }
    bool contains(std::uint32_t id) const { return id < nodes_.size(); }
    std::size_t size() const { return nodes_.size(); }

private:
    struct Node {
        std::uint32_t parent;
        std::uint32_t depth;
        std::uint32_t lastChild;  // one-entry cache: most lines reopen the same mode as the line before
        std::uint8_t kind;
        std::uint8_t lastChildKind;
    };
    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, std::uint32_t> index_;
};

// The working stack while a grammar walks text; kind 0 (the language's root) is always at the bottom.
class ModeStack final {
public:
    // Nesting deeper than this is not followed (further openers are plain text), which bounds memory on
    // hostile input such as megabytes of "[".
    static constexpr std::size_t kMaxDepth = 1u << 16;

    void load(const StateTable& table, std::uint32_t state);
    std::uint8_t top() const { return kinds_.back(); }
    // Mode just below the top, or 0xFF at the bottom.
    std::uint8_t below() const { return kinds_.size() >= 2 ? kinds_[kinds_.size() - 2] : 0xFF; }
    std::size_t depth() const { return kinds_.size(); }

    bool push(std::uint8_t kind)
    {
        if (kinds_.size() >= kMaxDepth) return false;
        kinds_.push_back(kind);
        return true;
    }
    void pop()
    {
        if (kinds_.size() > 1) {
            kinds_.pop_back();
            if (valid_ > kinds_.size()) valid_ = kinds_.size();
        }
    }
    std::uint32_t save(StateTable& table);

private:
    std::vector<std::uint8_t> kinds_{0};
    std::vector<std::uint32_t> ids_{0};
    std::size_t valid_ = 1;  // ids_[0, valid_) are the interned ids of the stack's prefixes
};

}  // namespace highlight::detail
