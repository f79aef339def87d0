#pragma once

#include "chunk.h"

#include <deque>
#include <string>
#include <vector>

namespace dart_format {

class LineWriter;

// Finds the rule values for one line (chunks first..last, broken only where rules allow) that keep it
// within the page at the lowest cost, searching the way a best-first solver does, within a bounded
// number of attempts.
class LineSplitter final {
public:
    LineSplitter(LineWriter& writer, const std::deque<Chunk>& chunks, std::size_t first, std::size_t last,
                 int blockIndent, int startColumn);

    // Writes the solved line (without the break after `last`) and adds its cost and overflow.
    void solve(std::string& out, int& cost, int& overflow);

private:
    struct State {
        std::vector<int> values;     // per rule index, -1 unbound
        std::vector<int> mustSplit;  // rules constrained to split but not bound yet
        int cost = 0;
        int overflow = 0;
        bool complete = true;
        std::vector<int> live;  // unbound rules on lines that overflow
    };
    bool bind(std::vector<int>& values, int rule, int value, std::vector<int>* mustSplit) const;
    void evaluate(State& s);
    void layout(const std::vector<int>& values, std::string* out, int& cost, int& overflow, std::vector<int>* live);
    bool isSplitAt(const std::vector<int>& values, std::size_t i) const;
    static int inlineWidth(const std::deque<Chunk>& block);
    static void writeInline(const std::deque<Chunk>& block, std::string& out);

    LineWriter& writer_;
    const std::deque<Chunk>& chunks_;
    std::size_t first_;
    std::size_t last_;
    int blockIndent_;
    int startColumn_;
    std::vector<Rule*> rules_;
    std::vector<const NestingLevel*> used_;
    std::vector<char> split_;
    std::vector<const Span*> paid_;
};

}  // namespace dart_format
