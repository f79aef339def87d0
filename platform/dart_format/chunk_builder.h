#pragma once

#include "chunk.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dart_format {

// Collects chunks, rules, spans and nesting while the source visitor walks the tree.
class ChunkBuilder final {
public:
    ChunkBuilder();

    void write(std::string_view text);
    void writeComment(const std::string& text);  // text that leaves the nesting of later breaks alone
    bool atLineStart() const;                    // nothing written since the last break
    Chunk* split(bool space = false);            // a break governed by the innermost rule
    void hardSplit(bool isDouble = false, bool flushLeft = false);
    void markDouble();  // the last break keeps a blank line
    // The break that a comment forces. Right after a possible break it takes that break over; inside an
    // expression it keeps the expression's indentation and forces the innermost rule to split.
    void commentBreak(bool isDouble, bool flushLeft);
    // Nothing written since a possible break that text may still be put before.
    bool onSplit() const;
    void writeBeforeSplit(const std::string& text);
    const std::string& textBeforeSplit() const;
    bool atFrameStart() const { return frame().chunks.size() == 1 && atLineStart(); }
    Chunk* lastChunk() { return &frame().chunks.back(); }

    Rule* makeRule(int cost = 1);
    template <typename R, typename... Args>
    R* make(Args&&... args)
    {
        auto r = std::make_unique<R>(std::forward<Args>(args)...);
        R* raw = r.get();
        rules_.push_back(std::move(r));
        return raw;
    }
    // A contained rule forces the open rules that split on inner rules to split with it.
    void startRule(Rule* rule = nullptr, bool contained = true);
    void endRule();
    Rule* currentRule();

    void nestExpression(int indent = 4);
    void unnest();
    void indent(int spaces = 2);
    void unindent(int spaces = 2);
    void startSpan(int cost = 1);
    void endSpan();
    void preventSplit() { ++preventSplit_; }
    void endPreventSplit() { --preventSplit_; }

    // The chunk being written opens a block; the contents go to a new chunk list until endBlock().
    // `elementRule` is the hard rule between elements, which the block may join when not split.
    void startBlock(Rule* elementRule, int extraIndent = 0);
    // Closes the block; `spaceBeforeClose` when unsplit (e.g. "{ a }"), `forceSplit` for trailing commas.
    void endBlock(bool forceSplit, bool spaceBeforeClose = false);

    std::deque<Chunk> finish();

    // While only the top level is open and nothing is pending there: how many of its leading chunks end
    // with a line that is complete (0 if none). Those can be written and dropped with dropTopLevel().
    std::size_t completeTopLevelChunks() const;
    const std::deque<Chunk>& topLevelChunks() const { return frames_.front()->chunks; }
    void dropTopLevel(std::size_t count);
    // Between top-level declarations: frees the rules, spans and nesting levels that only chunks already
    // dropped could use, so that a long text needs no more of them than a declaration or two.
    void releaseDropped();
    // The next block opened is an argument whose preceding break is `chunk`.
    void setNextBlockArgSplit(const Chunk* chunk) { nextArgSplit_ = chunk; }

private:
    struct OpenSpan {
        std::size_t start;
        Span* span;
    };
    struct Frame {
        std::deque<Chunk> chunks;
        std::vector<Rule*> rules;
        std::vector<OpenSpan> spans;
        int indent = 0;
        NestingLevel* nesting = nullptr;
        NestingLevel* written = nullptr;  // nesting when code was last written: a comment's break uses it
        Rule* elementRule = nullptr;
        bool forced = false;  // a hard break other than the element rule's
        Chunk* owner = nullptr;
        int extraIndent = 0;
    };
    Frame& frame() { return *frames_.back(); }
    const Frame& frame() const { return *frames_.back(); }

    std::vector<std::unique_ptr<Frame>> frames_;
    std::vector<std::unique_ptr<Rule>> rules_;
    std::vector<std::unique_ptr<Span>> spans_;
    std::vector<std::unique_ptr<NestingLevel>> nesting_;
    int preventSplit_ = 0;
    const Chunk* nextArgSplit_ = nullptr;
    // Where the top level stood when nothing was open: how many rules, spans and nesting levels had been
    // made, and the number (counted from the start of the text) of the chunk then being written. Chunks
    // after that one never use what was made before.
    struct Mark {
        std::size_t rules = 0;
        std::size_t spans = 0;
        std::size_t nesting = 0;
        std::size_t chunk = 0;
    };
    std::optional<Mark> mark_;
    std::size_t dropped_ = 0;  // top-level chunks dropped so far

public:
    // Ownership of rules, spans and nesting levels passes to whoever keeps the builder alive.
    std::vector<std::unique_ptr<Rule>>& rules() { return rules_; }
};

int displayWidth(std::string_view text);

}  // namespace dart_format
