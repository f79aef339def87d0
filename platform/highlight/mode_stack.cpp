/*
 * Turns a stack of modes into one small id and back. load() rebuilds the stack by following parent
 * links from an id, and save() walks up from the part whose ids are still known, asking the table
 * for a node per new mode. Equal stacks get equal ids.
 */
#include "platform/highlight/mode_stack.h"

#include <algorithm>

namespace highlight::detail {

void StateTable::clear()
{
    nodes_.clear();
    index_.clear();
    // Id 0 is the root alone: depth 1, its own parent, with 0xFF marking an empty child cache.
    nodes_.push_back(Node{0, 1, 0, 0, 0xFF});
}

std::uint32_t StateTable::child(std::uint32_t parent, std::uint8_t kind)
{
    Node& p = nodes_[parent];
    if (p.lastChildKind == kind) return p.lastChild;
    // The kind fills the low 8 bits, so parent 3 with kind 2 gives 3 * 256 + 2 = 770.
    const std::uint64_t key = (std::uint64_t{parent} << 8) | kind;
    std::uint32_t id;
    if (auto it = index_.find(key); it != index_.end()) {
        id = it->second;
    } else {
        id = static_cast<std::uint32_t>(nodes_.size());
        const std::uint32_t depth = nodes_[parent].depth + 1;
        nodes_.push_back(Node{parent, depth, 0, kind, 0xFF});
        index_.emplace(key, id);
    }
    Node& q = nodes_[parent];  // push_back may have moved the nodes
    q.lastChildKind = kind;
    q.lastChild = id;
    return id;
}

void ModeStack::load(const StateTable& table, std::uint32_t state)
{
    if (!table.contains(state)) state = 0;
    const std::uint32_t depth = table.depth(state);
    kinds_.assign(depth, 0);
    ids_.assign(depth, 0);
    for (std::uint32_t id = state, i = depth; i-- > 0; id = table.parent(id)) {
        kinds_[i] = table.kind(id);
        ids_[i] = id;
    }
    valid_ = depth;
}

std::uint32_t ModeStack::save(StateTable& table)
{
    const std::size_t depth = kinds_.size();
    if (ids_.size() < depth) ids_.resize(std::max(depth, ids_.size() * 2));
    for (std::size_t i = valid_; i < depth; ++i) ids_[i] = table.child(ids_[i - 1], kinds_[i]);
    valid_ = depth;
    return ids_[depth - 1];
}

}  // namespace highlight::detail
