#pragma once

#include "rule.h"

#include <vector>

namespace dart_format {

// Splits of a positional argument list: none, before the first only, before one of the later ones
// (the last first), before every non-block argument, or before all of them.
class PositionalRule final : public Rule {
public:
    PositionalRule(Rule* collectionRule, int leading, int trailing)
        : Rule(1), m_collectionRule(collectionRule), m_leading(leading), m_trailing(trailing)
    {
        if (collectionRule) relate(collectionRule);
    }

    void beforeArgument(const Chunk* chunk) { m_args.push_back(chunk); }
    void setNamedRule(Rule* named)
    {
        m_named = named;
        relate(named);
    }
    int argCount() const { return static_cast<int>(m_args.size()); }

    // A lone positional argument: split before it or not at all.
    bool single = false;

    int numValues() const override
    {
        if (single) return 2;
        int n = static_cast<int>(m_args.size()) + 1;
        if (m_args.size() > 1) ++n;
        if (m_leading > 0 || m_trailing > 0) ++n;
        return n;
    }

    bool isSplit(int value, const Chunk* chunk) const override
    {
        const int n = static_cast<int>(m_args.size());
        if (value == 0) return false;
        if (single) return true;
        if (value == 1) return chunk == m_args.front();
        if (value <= n) return chunk == m_args[n - value + 1];
        if ((m_leading > 0 || m_trailing > 0) && value == n + 1) {
            for (int i = m_leading; i < n - m_trailing; ++i) {
                if (m_args[i] == chunk) return true;
            }
            return false;
        }
        return true;
    }

    int constrain(int value, const Rule* other) const override
    {
        const int base = Rule::constrain(value, other);
        if (base != kNone) return base;
        const int n = static_cast<int>(m_args.size());
        if (other == m_named && m_named) {
            // Named arguments never share a line with split positional ones.
            if (value == fullySplitValue()) return m_named->fullySplitValue();
            if (value != 0) return kMustSplit;
            return kNone;
        }
        if (other != m_collectionRule || !m_collectionRule) return kNone;
        if (single) return value == 0 ? kNone : 0;
        if (m_leading == 0 && m_trailing == 0) return kNone;
        if (value == 0) return kNone;
        if (value == 1) return m_leading > 0 ? 0 : kNone;
        if (value <= n) {
            const int argument = n - value + 1;
            if (argument < m_leading || argument >= n - m_trailing) return 0;
            return kNone;
        }
        if (value == n + 1) return 1;
        return kNone;
    }

private:
    std::vector<const Chunk*> m_args;
    Rule* m_collectionRule;
    Rule* m_named = nullptr;
    int m_leading;
    int m_trailing;
};

// Splits of named arguments or optional parameters: none, before the first only, or before each.
class NamedRule final : public Rule {
public:
    NamedRule(Rule* collectionRule, bool hasCollections)
        : Rule(1), m_collectionRule(collectionRule), m_hasCollections(hasCollections)
    {
        if (collectionRule) relate(collectionRule);
    }
    int constrain(int value, const Rule* other) const override
    {
        const int base = Rule::constrain(value, other);
        if (base != kNone) return base;
        if (other != m_collectionRule || !m_collectionRule || !m_hasCollections) return kNone;
        // Moving all named arguments to the next line keeps their collections whole.
        if (value == 1) return 0;
        return kNone;
    }
    void beforeArgument(const Chunk* chunk) { m_args.push_back(chunk); }
    int numValues() const override { return 3; }
    bool isSplit(int value, const Chunk* chunk) const override
    {
        if (value == 0) return false;
        if (value == 1) return !m_args.empty() && chunk == m_args.front();
        return true;
    }

private:
    std::vector<const Chunk*> m_args;
    Rule* m_collectionRule;
    bool m_hasCollections;
};

}  // namespace dart_format

namespace dart_format {

// Splits between the elements that share a source line in a collection whose lines are kept: none,
// before one of them (the last first), or before each.
class ElementLineRule final : public Rule {
public:
    ElementLineRule() : Rule(4) {}
    void beforeElement(const Chunk* chunk) { m_splits.push_back(chunk); }
    int numValues() const override
    {
        const int n = static_cast<int>(m_splits.size());
        return n <= 1 ? 2 : n + 2;
    }
    bool isSplit(int value, const Chunk* chunk) const override
    {
        if (value == 0) return false;
        if (value == numValues() - 1) return true;
        return chunk == m_splits[m_splits.size() - static_cast<std::size_t>(value)];
    }

private:
    std::vector<const Chunk*> m_splits;
};

}  // namespace dart_format
