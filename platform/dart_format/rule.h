#pragma once

#include <vector>

namespace dart_format {

struct Chunk;

// Decides which of the splits that share it are taken. Value 0 leaves them all unsplit.
class Rule {
public:
    static constexpr int kNone = -1;       // constrain(): no constraint
    static constexpr int kMustSplit = -2;  // constrain(): any value but 0

    explicit Rule(int ruleCost = 1) : cost(ruleCost) {}
    virtual ~Rule() = default;

    virtual int numValues() const { return 2; }
    int fullySplitValue() const { return numValues() - 1; }
    virtual bool isSplit(int value, const Chunk* chunk) const
    {
        (void)chunk;
        return value != 0;
    }
    // The value `other` must take when this rule has `value`, or kNone / kMustSplit.
    virtual int constrain(int value, const Rule* other) const
    {
        // A rule that splits fully splits every rule that contains it.
        if (value == 0) return kNone;
        for (const Rule* r : implied) {
            if (r == other) return other->fullySplitValue();
        }
        return kNone;
    }
    bool splitsOnInnerRules = true;

    void imply(Rule* outer)
    {
        implied.push_back(outer);
        related.push_back(outer);
        outer->related.push_back(this);
    }
    void relate(Rule* other)
    {
        related.push_back(other);
        other->related.push_back(this);
    }

    int cost = 1;
    bool hard = false;
    int index = -1;              // position in the line being solved
    std::vector<Rule*> implied;  // rules that must split when this one does
    std::vector<Rule*> related;  // rules whose values may constrain each other
};

}  // namespace dart_format
