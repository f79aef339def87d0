#pragma once

#include "rule.h"

#include <algorithm>
#include <vector>

namespace dart_format {

// Splits of the "with" and "implements" clauses of a class header: none, before each keyword, or before
// each keyword and the names of the first, the second or every clause. A keyword always starts its
// line once anything splits.
class CombinatorRule final : public Rule {
public:
    void addCombinator(const Chunk* chunk)
    {
        m_combinators.push_back(chunk);
        m_names.emplace_back();
    }
    void addName(const Chunk* chunk)
    {
        if (!m_names.empty()) m_names.back().push_back(chunk);
    }

    int numValues() const override { return m_names.size() == 2 ? 5 : 3; }

    bool isSplit(int value, const Chunk* chunk) const override
    {
        switch (value) {
        case 0: return false;
        case 1: return isCombinator(chunk);
        case 2: return isClauseSplit(0, chunk);
        case 3:
            if (m_names.size() == 2) return isClauseSplit(1, chunk);
            return true;
        default: return true;
        }
    }

private:
    bool isCombinator(const Chunk* chunk) const
    {
        return std::find(m_combinators.begin(), m_combinators.end(), chunk) != m_combinators.end();
    }
    bool isClauseSplit(std::size_t clause, const Chunk* chunk) const
    {
        if (isCombinator(chunk)) return true;
        if (clause >= m_names.size()) return false;
        const std::vector<const Chunk*>& names = m_names[clause];
        return std::find(names.begin(), names.end(), chunk) != names.end();
    }

    std::vector<const Chunk*> m_combinators;
    std::vector<std::vector<const Chunk*>> m_names;
};

}  // namespace dart_format
