#include "platform/highlight/mode_stack.h"

#include <algorithm>

namespace highlight::detail {

void StateTable::clear()
{
    m_nodes.clear();
    m_index.clear();
    m_nodes.push_back(Node{0, 1, 0, 0, 0xFF});
}

std::uint32_t StateTable::child(std::uint32_t parent, std::uint8_t kind)
{
    Node& p = m_nodes[parent];
    if (p.lastChildKind == kind)
        return p.lastChild;
    const std::uint64_t key = (std::uint64_t{parent} << 8) | kind;
    std::uint32_t id;
    if (auto it = m_index.find(key); it != m_index.end()) {
        id = it->second;
    } else {
        id = static_cast<std::uint32_t>(m_nodes.size());
        const std::uint32_t depth = m_nodes[parent].depth + 1;
        m_nodes.push_back(Node{parent, depth, 0, kind, 0xFF});
        m_index.emplace(key, id);
    }
    Node& q = m_nodes[parent];  // push_back may have moved the nodes
    q.lastChildKind = kind;
    q.lastChild = id;
    return id;
}

void ModeStack::load(const StateTable& table, std::uint32_t state)
{
    if (!table.contains(state))
        state = 0;
    const std::uint32_t depth = table.depth(state);
    m_kinds.assign(depth, 0);
    m_ids.assign(depth, 0);
    for (std::uint32_t id = state, i = depth; i-- > 0; id = table.parent(id)) {
        m_kinds[i] = table.kind(id);
        m_ids[i] = id;
    }
    m_valid = depth;
}

std::uint32_t ModeStack::save(StateTable& table)
{
    const std::size_t depth = m_kinds.size();
    if (m_ids.size() < depth)
        m_ids.resize(std::max(depth, m_ids.size() * 2));
    for (std::size_t i = m_valid; i < depth; ++i)
        m_ids[i] = table.child(m_ids[i - 1], m_kinds[i]);
    m_valid = depth;
    return m_ids[depth - 1];
}

}  // namespace highlight::detail
