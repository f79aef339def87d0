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
    std::uint8_t kind(std::uint32_t id) const { return m_nodes[id].kind; }
    std::uint32_t parent(std::uint32_t id) const { return m_nodes[id].parent; }
    std::uint32_t depth(std::uint32_t id) const { return m_nodes[id].depth; }
    bool contains(std::uint32_t id) const { return id < m_nodes.size(); }
    std::size_t size() const { return m_nodes.size(); }

private:
    struct Node {
        std::uint32_t parent;
        std::uint32_t depth;
        std::uint32_t lastChild;  // one-entry cache: most lines reopen the same mode as the line before
        std::uint8_t kind;
        std::uint8_t lastChildKind;
    };
    std::vector<Node> m_nodes;
    std::unordered_map<std::uint64_t, std::uint32_t> m_index;
};

// The working stack while a grammar walks text; kind 0 (the language's root) is always at the bottom.
class ModeStack final {
public:
    // Nesting deeper than this is not followed (further openers are plain text), which bounds memory on
    // hostile input such as megabytes of "[".
    static constexpr std::size_t kMaxDepth = 1u << 16;

    void load(const StateTable& table, std::uint32_t state);
    std::uint8_t top() const { return m_kinds.back(); }
    // Mode just below the top, or 0xFF at the bottom.
    std::uint8_t below() const { return m_kinds.size() >= 2 ? m_kinds[m_kinds.size() - 2] : 0xFF; }
    std::size_t depth() const { return m_kinds.size(); }

    bool push(std::uint8_t kind)
    {
        if (m_kinds.size() >= kMaxDepth)
            return false;
        m_kinds.push_back(kind);
        return true;
    }
    void pop()
    {
        if (m_kinds.size() > 1) {
            m_kinds.pop_back();
            if (m_valid > m_kinds.size())
                m_valid = m_kinds.size();
        }
    }
    std::uint32_t save(StateTable& table);

private:
    std::vector<std::uint8_t> m_kinds{0};
    std::vector<std::uint32_t> m_ids{0};
    std::size_t m_valid = 1;  // m_ids[0, m_valid) are the interned ids of the stack's prefixes
};

}  // namespace highlight::detail
