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
        combinators_.push_back(chunk);
        names_.emplace_back();
    }
    void addName(const Chunk* chunk)
    {
        if (!names_.empty()) names_.back().push_back(chunk);
    }

    int numValues() const override { return names_.size() == 2 ? 5 : 3; }

    bool isSplit(int value, const Chunk* chunk) const override
    {
        switch (value) {
            case 0:
                return false;
            case 1:
                return isCombinator(chunk);
            case 2:
                return isClauseSplit(0, chunk);
            case 3:
                if (names_.size() == 2) return isClauseSplit(1, chunk);
                return true;
            default:
                return true;
        }
    }

private:
    bool isCombinator(const Chunk* chunk) const
    {
        return std::find(combinators_.begin(), combinators_.end(), chunk) != combinators_.end();
    }
    bool isClauseSplit(std::size_t clause, const Chunk* chunk) const
    {
        if (isCombinator(chunk)) return true;
        if (clause >= names_.size()) return false;
        const std::vector<const Chunk*>& names = names_[clause];
        return std::find(names.begin(), names.end(), chunk) != names.end();
    }

    std::vector<const Chunk*> combinators_;
    std::vector<std::vector<const Chunk*>> names_;
};

}  // namespace dart_format
