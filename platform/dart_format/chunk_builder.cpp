/*
 * Turns a stream of text, split and nesting calls into chunks, each holding text and the break
 * after it. The last chunk of the current frame is always open: writes append to it, and a split
 * fills in its break and opens the next. A block gets its own frame, whose chunks move into the
 * owning chunk when it closes. Rules, spans and nesting levels belong to the builder while chunks
 * hold plain pointers to them, so finished lines must be dropped before the objects behind them
 * are released.
 */
#include "chunk_builder.h"

namespace dart_format {

// Counts UTF-8 code points by skipping continuation bytes: "é" is two bytes but adds 1.
int displayWidth(std::string_view text)
{
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

ChunkBuilder::ChunkBuilder()
{
    frames_.push_back(std::make_unique<Frame>());
    auto root = std::make_unique<NestingLevel>();
    frame().nesting = root.get();
    nesting_.push_back(std::move(root));
    frame().chunks.emplace_back();
}

void ChunkBuilder::write(std::string_view text)
{
    Chunk& c = frame().chunks.back();
    c.text += text;
    c.textWidth += displayWidth(text);
    // Remembers the nesting of the last real text for commentBreak(); a lone space does not count.
    if (text.find_first_not_of(' ') != std::string::npos) frame().written = frame().nesting;
}

// Unlike write(), leaves the remembered nesting alone, so a break after the comment continues at
// the level of the code before it.
void ChunkBuilder::writeComment(const std::string& text)
{
    Chunk& c = frame().chunks.back();
    c.text += text;
    c.textWidth += displayWidth(text);
}

bool ChunkBuilder::atLineStart() const { return frame().chunks.back().text.empty(); }

Rule* ChunkBuilder::makeRule(int cost) { return make<Rule>(cost); }

// When contained, the rule is tied to each open rule that splits on inner rules, not just the
// nearest one.
void ChunkBuilder::startRule(Rule* rule, bool contained)
{
    if (!rule) rule = makeRule();
    for (Rule* outer : frame().rules) {
        if (!contained) break;
        if (outer->splitsOnInnerRules && outer != rule) rule->imply(outer);
    }
    frame().rules.push_back(rule);
}

void ChunkBuilder::endRule() { frame().rules.pop_back(); }

Rule* ChunkBuilder::currentRule() { return frame().rules.empty() ? nullptr : frame().rules.back(); }

// Returns the chunk that owns the break, or null while splitting is prevented, when the space
// becomes plain text. The pointer survives later splits because a deque does not move its elements
// when it grows at the end.
Chunk* ChunkBuilder::split(bool space)
{
    if (preventSplit_ > 0) {
        if (space) write(" ");
        return nullptr;
    }
    Frame& f = frame();
    Chunk& c = f.chunks.back();
    c.rule = f.rules.empty() ? makeRule() : f.rules.back();
    c.hard = c.rule->hard;
    // Breaks directly under a block's element rule are always taken; those under a rule opened
    // inside an element are still free.
    if (c.rule == f.elementRule) c.hard = true;
    // A rule that a comment forced to split breaks here, but the expression's line goes on.
    c.keepsNesting = c.hard && f.nesting->parent != nullptr;
    c.space = space;
    c.indent = f.indent;
    c.nesting = f.nesting;
    for (OpenSpan& s : f.spans) (void)s;
    f.chunks.emplace_back();
    return &f.chunks[f.chunks.size() - 2];
}

void ChunkBuilder::hardSplit(bool isDouble, bool flushLeft)
{
    Frame& f = frame();
    Chunk& c = f.chunks.back();
    Rule* r = make<Rule>(0);
    r->hard = true;
    c.rule = r;
    c.hard = true;
    c.isDouble = isDouble;
    c.flushLeft = flushLeft;
    c.indent = f.indent;
    c.nesting = f.nesting;
    f.forced = true;
    // Whatever rules are open must split around a forced break.
    for (Rule* open : f.rules) open->hard = true;
    // Splits made later under the open rules copy their hard flag; chunks already closed keep
    // their own flag and see the change only through their rule.
    f.chunks.emplace_back();
}

// True when a break was just recorded and nothing written since. A block's owner is excluded
// because its text comes before the block's contents, so a comment added there would land ahead of
// them.
bool ChunkBuilder::onSplit() const
{
    const Frame& f = frame();
    if (f.chunks.size() < 2 || !f.chunks.back().text.empty()) return false;
    return !f.chunks[f.chunks.size() - 2].isBlock();
}

// Needs at least two chunks in the frame, which a true onSplit() guarantees.
void ChunkBuilder::writeBeforeSplit(const std::string& text)
{
    Chunk& c = frame().chunks[frame().chunks.size() - 2];
    c.text += text;
    c.textWidth += displayWidth(text);
}

const std::string& ChunkBuilder::textBeforeSplit() const { return frame().chunks[frame().chunks.size() - 2].text; }

void ChunkBuilder::commentBreak(bool isDouble, bool flushLeft)
{
    Frame& f = frame();
    if (atFrameStart()) return;
    // Reusing a break that was just recorded avoids an extra empty line; a blank line it already
    // asked for is kept.
    const bool reuse = onSplit();
    Chunk& c = reuse ? f.chunks[f.chunks.size() - 2] : f.chunks.back();
    Rule* r = make<Rule>(0);
    r->hard = true;
    c.rule = r;
    c.hard = true;
    c.space = false;
    c.isDouble = (reuse && c.isDouble) || isDouble;
    c.flushLeft = flushLeft;
    c.indent = f.indent;
    NestingLevel* root = f.nesting;
    while (root->parent) root = root->parent;
    c.nesting = f.written ? f.written : root;
    c.keepsNesting = c.nesting->parent != nullptr;
    // Like any forced break, it splits the innermost rule that cares and the rules that one implies.
    if (!f.rules.empty() && f.rules.back()->splitsOnInnerRules) {
        // The hard flag also marks visited rules, so shared or circular implications end.
        std::vector<Rule*> todo{f.rules.back()};
        while (!todo.empty()) {
            Rule* h = todo.back();
            todo.pop_back();
            if (h->hard) continue;
            h->hard = true;
            for (Rule* o : h->implied) todo.push_back(o);
        }
    }
    f.forced = true;
    if (!reuse) f.chunks.emplace_back();
}

void ChunkBuilder::markDouble()
{
    Frame& f = frame();
    if (f.chunks.size() >= 2) f.chunks[f.chunks.size() - 2].isDouble = true;
}

void ChunkBuilder::nestExpression(int indent)
{
    auto n = std::make_unique<NestingLevel>();
    n->parent = frame().nesting;
    n->indent = indent;
    n->depth = frame().nesting->depth + 1;
    frame().nesting = n.get();
    nesting_.push_back(std::move(n));
}

void ChunkBuilder::unnest()
{
    // Keeps the remembered level from staying deeper than the current one.
    if (frame().written == frame().nesting) frame().written = frame().nesting->parent;
    if (frame().nesting->parent) frame().nesting = frame().nesting->parent;
}

void ChunkBuilder::indent(int spaces) { frame().indent += spaces; }

void ChunkBuilder::unindent(int spaces) { frame().indent -= spaces; }

void ChunkBuilder::startSpan(int cost)
{
    auto s = std::make_unique<Span>();
    s->cost = cost;
    frame().spans.push_back({frame().chunks.size() - 1, s.get()});
    spans_.push_back(std::move(s));
}

// Covers breaks from the chunk open at startSpan() up to, but not including, the one open now.
// Started at index 2 and ended with six chunks, the span goes to chunks 2, 3 and 4.
void ChunkBuilder::endSpan()
{
    Frame& f = frame();
    OpenSpan s = f.spans.back();
    f.spans.pop_back();
    const std::size_t end = f.chunks.size() - 1;
    for (std::size_t i = s.start; i < end; ++i) f.chunks[i].spans.push_back(s.span);
}

void ChunkBuilder::startBlock(Rule* elementRule, int extraIndent)
{
    Frame& parent = frame();
    Chunk& owner = parent.chunks.back();
    owner.rule = parent.rules.empty() ? makeRule() : parent.rules.back();
    owner.indent = parent.indent;
    owner.nesting = parent.nesting;
    owner.blockIndent = extraIndent;
    owner.argSplit = nextArgSplit_;
    // Used up here so that a later block does not inherit this argument's split.
    nextArgSplit_ = nullptr;
    auto f = std::make_unique<Frame>();
    f->owner = &owner;
    f->elementRule = elementRule;
    f->extraIndent = extraIndent;
    auto root = std::make_unique<NestingLevel>();
    f->nesting = root.get();
    nesting_.push_back(std::move(root));
    f->chunks.emplace_back();
    if (elementRule) f->rules.push_back(elementRule);
    frames_.push_back(std::move(f));
}

void ChunkBuilder::endBlock(bool forceSplit, bool spaceBeforeClose)
{
    Frame& f = frame();
    Chunk& last = f.chunks.back();
    // The break before the closing bracket belongs to the block's own element rule.
    last.rule = f.elementRule ? f.elementRule : make<Rule>(0);
    last.hard = true;
    last.space = spaceBeforeClose;
    last.indent = 0;
    last.nesting = f.nesting;
    Chunk* owner = f.owner;
    // Read before the frame is popped, which destroys it.
    const bool forced = f.forced || forceSplit;
    auto contents = std::make_unique<std::deque<Chunk>>(std::move(f.chunks));
    frames_.pop_back();
    Frame& parent = frame();
    owner->block = std::move(contents);
    owner->blockIsHard = forced;
    owner->space = spaceBeforeClose;
    // A forced break inside the block also forces the rule around its owner.
    if (forced) {
        owner->rule->hard = true;
        owner->hard = true;
    }
    (void)parent;
    parent.chunks.emplace_back();
}

// Counts the leading chunks that form whole lines. With chunks 0 to 4 and the last usable hard
// break on 2, the answer is 3. Open rules or spans give 0, since they can still change earlier
// chunks or refer to them by index.
std::size_t ChunkBuilder::completeTopLevelChunks() const
{
    if (frames_.size() != 1) return 0;
    const Frame& f = *frames_.front();
    if (!f.rules.empty() || !f.spans.empty() || f.chunks.size() < 2) return 0;
    // The last chunk is still being written; the line before it ends at the last hard break.
    for (std::size_t i = f.chunks.size() - 1; i-- > 0;) {
        const Chunk& c = f.chunks[i];
        if (c.hard && !c.isBlock() && !c.keepsNesting) return i + 1;
    }
    return 0;
}

void ChunkBuilder::dropTopLevel(std::size_t count)
{
    // Popping from the front keeps the remaining chunks where they are: later chunks point at earlier ones.
    std::deque<Chunk>& chunks = frames_.front()->chunks;
    for (std::size_t i = 0; i < count; ++i) chunks.pop_front();
    dropped_ += count;
}

// Works in two steps. A mark is taken when nothing is open, noting how many objects exist and
// which chunk is being written. Once that chunk is dropped too, the objects counted then can go: a
// mark with 40 rules at chunk 120 frees those 40 when the dropped total reaches 121.
void ChunkBuilder::releaseDropped()
{
    const auto eraseFront = [](auto& owned, std::size_t from, std::size_t to) {
        owned.erase(owned.begin() + static_cast<std::ptrdiff_t>(from), owned.begin() + static_cast<std::ptrdiff_t>(to));
    };
    if (mark_ && dropped_ > mark_->chunk) {
        eraseFront(rules_, 0, mark_->rules);
        eraseFront(spans_, 0, mark_->spans);
        eraseFront(nesting_, 1, mark_->nesting);  // the first is the top level's own
        mark_.reset();
    }
    const Frame& f = frame();
    const NestingLevel* root = nesting_.front().get();
    // The nesting checks matter because a level still in use here would be erased with the mark.
    if (!mark_ && frames_.size() == 1 && f.rules.empty() && f.spans.empty() && f.nesting == root &&
        (!f.written || f.written == root))
        mark_ = Mark{rules_.size(), spans_.size(), nesting_.size(), dropped_ + f.chunks.size() - 1};
}

// At least one chunk is returned, even for empty input. The top-level chunks are moved out, so
// this must be the last call.
std::deque<Chunk> ChunkBuilder::finish()
{
    Frame& f = frame();
    // Drop a trailing empty chunk.
    while (f.chunks.size() > 1 && f.chunks.back().text.empty() && !f.chunks.back().isBlock()) {
        f.chunks.pop_back();
    }
    f.chunks.back().rule = nullptr;
    f.chunks.back().hard = true;
    return std::move(f.chunks);
}

}  // namespace dart_format
