#pragma once

#include "rule.h"

#include <vector>

namespace dart_format {

// Splits of a positional argument list: none, before the first only, before one of the later ones
// (the last first), before every non-block argument, or before all of them.
class PositionalRule final : public Rule {
public:
    PositionalRule(Rule* collectionRule, int leading, int trailing)
        : Rule(1), collectionRule_(collectionRule), leading_(leading), trailing_(trailing)
    {
        if (collectionRule) relate(collectionRule);
    }

    void beforeArgument(const Chunk* chunk) { args_.push_back(chunk); }
    void setNamedRule(Rule* named)
    {
        named_ = named;
        relate(named);
    }
    int argCount() const { return static_cast<int>(args_.size()); }

    // A lone positional argument: split before it or not at all.
    bool single = false;

    int numValues() const override
    {
        if (single) return 2;
        int n = static_cast<int>(args_.size()) + 1;
        if (args_.size() > 1) ++n;
        if (leading_ > 0 || trailing_ > 0) ++n;
        return n;
    }

    bool isSplit(int value, const Chunk* chunk) const override
    {
        const int n = static_cast<int>(args_.size());
        if (value == 0) return false;
        if (single) return true;
        if (value == 1) return chunk == args_.front();
        if (value <= n) return chunk == args_[n - value + 1];
        if ((leading_ > 0 || trailing_ > 0) && value == n + 1) {
            for (int i = leading_; i < n - trailing_; ++i) {
                if (args_[i] == chunk) return true;
            }
            return false;
        }
        return true;
    }

    int constrain(int value, const Rule* other) const override
    {
        const int base = Rule::constrain(value, other);
        if (base != kNone) return base;
        const int n = static_cast<int>(args_.size());
        if (other == named_ && named_) {
            // Named arguments never share a line with split positional ones.
            if (value == fullySplitValue()) return named_->fullySplitValue();
            if (value != 0) return kMustSplit;
            return kNone;
        }
        if (other != collectionRule_ || !collectionRule_) return kNone;
        if (single) return value == 0 ? kNone : 0;
        if (leading_ == 0 && trailing_ == 0) return kNone;
        if (value == 0) return kNone;
        if (value == 1) return leading_ > 0 ? 0 : kNone;
        if (value <= n) {
            const int argument = n - value + 1;
            if (argument < leading_ || argument >= n - trailing_) return 0;
            return kNone;
        }
        if (value == n + 1) return 1;
        return kNone;
    }

private:
    std::vector<const Chunk*> args_;
    Rule* collectionRule_;
    Rule* named_ = nullptr;
    int leading_;
    int trailing_;
};

// Splits of named arguments or optional parameters: none, before the first only, or before each.
class NamedRule final : public Rule {
public:
    NamedRule(Rule* collectionRule, bool hasCollections)
        : Rule(1), collectionRule_(collectionRule), hasCollections_(hasCollections)
    {
        if (collectionRule) relate(collectionRule);
    }
    int constrain(int value, const Rule* other) const override
    {
        const int base = Rule::constrain(value, other);
        if (base != kNone) return base;
        if (other != collectionRule_ || !collectionRule_ || !hasCollections_) return kNone;
        // Moving all named arguments to the next line keeps their collections whole.
        if (value == 1) return 0;
        return kNone;
    }
    void beforeArgument(const Chunk* chunk) { args_.push_back(chunk); }
    int numValues() const override { return 3; }
    bool isSplit(int value, const Chunk* chunk) const override
    {
        if (value == 0) return false;
        if (value == 1) return !args_.empty() && chunk == args_.front();
        return true;
    }

private:
    std::vector<const Chunk*> args_;
    Rule* collectionRule_;
    bool hasCollections_;
};

}  // namespace dart_format

namespace dart_format {

// Splits between the elements that share a source line in a collection whose lines are kept: none,
// before one of them (the last first), or before each.
class ElementLineRule final : public Rule {
public:
    ElementLineRule() : Rule(4) {}
    void beforeElement(const Chunk* chunk) { splits_.push_back(chunk); }
    int numValues() const override
    {
        const int n = static_cast<int>(splits_.size());
        return n <= 1 ? 2 : n + 2;
    }
    bool isSplit(int value, const Chunk* chunk) const override
    {
        if (value == 0) return false;
        if (value == numValues() - 1) return true;
        return chunk == splits_[splits_.size() - static_cast<std::size_t>(value)];
    }

private:
    std::vector<const Chunk*> splits_;
};

}  // namespace dart_format
