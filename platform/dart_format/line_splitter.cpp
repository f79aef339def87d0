/*
 * Chooses which breaks of one line of chunks are taken, then writes the line. The constructor
 * numbers the line's rules, and those numbers index the value vectors that binding, measuring and
 * searching share. solve() first measures the line with just the hard rules split; if that
 * overflows or leaves a demand open, it searches partial assignments, cheapest first. Each
 * candidate is bound together with what its related rules demand, then measured by the same layout
 * code that later writes the winner. Split blocks go back to the LineWriter, whose cost and
 * overflow count towards the line that holds them.
 */
#include "line_splitter.h"

#include "chunk_builder.h"
#include "line_writer.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace dart_format {

namespace {

// Bounds how many states are taken from the queue; after that the search settles for the best
// complete state found so far.
constexpr int kMaxAttempts = 5000;
// Each attempt lays the line out once per rule it may split: a line of many rules is bounded by work too.
constexpr int kMaxEvaluations = 20000;

// Numbers the rules in order of first use. An index of 0 or more marks a rule as already
// collected, so one that governs several breaks is listed once. The last chunk's rule is left out
// because its break lies after this line.
void collectRules(const std::deque<Chunk>& chunks, std::size_t first, std::size_t last, std::vector<Rule*>& rules)
{
    for (std::size_t i = first; i <= last && i < chunks.size(); ++i) {
        Rule* r = chunks[i].rule;
        if (!r || i == last) continue;
        if (r->index < 0) {
            r->index = static_cast<int>(rules.size());
            rules.push_back(r);
        }
    }
}

}  // namespace

// The chunks are kept by reference and must outlive the splitter. solve() clears the rule indices
// given here, so each object can solve only once.
LineSplitter::LineSplitter(LineWriter& writer, const std::deque<Chunk>& chunks, std::size_t first, std::size_t last,
                           int blockIndent, int startColumn)
    : writer_(writer), chunks_(chunks), first_(first), last_(last), blockIndent_(blockIndent), startColumn_(startColumn)
{
    collectRules(chunks, first, last, rules_);
}

// Width of a block kept on one line. A block chunk's space comes before its contents, any other
// chunk's after its text: "{" with a space, holding "a" with a space, measures 1 + 1 + (1 + 1) =
// 4. writeInline() must place spaces identically, or measured and written columns differ.
int LineSplitter::inlineWidth(const std::deque<Chunk>& block)
{
    int w = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const Chunk& c = block[i];
        w += c.textWidth;
        if (c.isBlock() && c.space) ++w;
        if (c.isBlock()) w += inlineWidth(*c.block);
        if (c.space && !c.isBlock()) ++w;
    }
    return w;
}

void LineSplitter::writeInline(const std::deque<Chunk>& block, std::string& out)
{
    for (const Chunk& c : block) {
        out += c.text;
        if (c.isBlock() && c.space) out += ' ';
        if (c.isBlock()) writeInline(*c.block, out);
        if (c.space && !c.isBlock()) out += ' ';
    }
}

// An unbound rule (-1) counts as unsplit, so a partial assignment can be laid out as it stands.
// Hard breaks are tested first because they may have no rule.
bool LineSplitter::isSplitAt(const std::vector<int>& values, std::size_t i) const
{
    const Chunk& c = chunks_[i];
    if (c.hard) return true;
    if (!c.rule) return false;
    if (c.rule->hard) return true;
    const int v = values[c.rule->index];
    if (v <= 0) return false;
    return c.rule->isSplit(v, &c);
}

// Gives a rule a value and spreads the consequences through its related rules, in both directions.
// The value is stored before the related rules are visited, so a cycle ends at the first test. On
// false, `values` may be partly changed and the caller has to discard it.
bool LineSplitter::bind(std::vector<int>& values, int rule, int value, std::vector<int>* mustSplit) const
{
    if (values[rule] >= 0) return values[rule] == value;
    values[rule] = value;
    Rule* r = rules_[rule];
    for (Rule* other : r->related) {
        const int oi = other->index;
        // An index can belong to a rule of another line, so the pointer is compared as well before
        // the index is trusted.
        if (oi < 0 || oi >= static_cast<int>(rules_.size()) || rules_[oi] != other) continue;
        // What this binding demands of the other rule.
        const int c = r->constrain(value, other);
        if (c != Rule::kNone) {
            if (values[oi] >= 0) {
                if (c == Rule::kMustSplit ? values[oi] == 0 : values[oi] != c) return false;
            } else if (c == Rule::kMustSplit) {
                // With two values, having to split can only mean 1. With more, the choice is left
                // to the search and the rule is noted.
                if (other->numValues() == 2) {
                    if (!bind(values, oi, 1, mustSplit)) return false;
                } else if (mustSplit) {
                    mustSplit->push_back(oi);
                }
            } else if (!bind(values, oi, c, mustSplit)) {
                return false;
            }
        }
        // What the other rule demands of this one.
        if (values[oi] >= 0) {
            const int c2 = other->constrain(values[oi], r);
            if (c2 == Rule::kMustSplit && value == 0) return false;
            if (c2 >= 0 && c2 != value) return false;
        } else {
            // The other rule is unbound: count which of its values tolerate this one. None is a
            // conflict; exactly one, say only 2 out of 0 to 2, is forced and bound at once.
            int allowed = -1;
            int count = 0;
            for (int v = 0; v < other->numValues(); ++v) {
                const int c2 = other->constrain(v, r);
                const bool ok = c2 == Rule::kNone || (c2 == Rule::kMustSplit ? value != 0 : c2 == value);
                if (ok) {
                    ++count;
                    allowed = v;
                }
            }
            if (count == 0) return false;
            if (count == 1 && !bind(values, oi, allowed, mustSplit)) return false;
        }
    }
    return true;
}

// Adds to `cost` and `overflow` without resetting them. A null `out` measures only; `live`
// collects the unbound rules found on lines that are too wide, since only splitting those can
// shorten them.
void LineSplitter::layout(const std::vector<int>& values, std::string* out, int& cost, int& overflow,
                          std::vector<int>* live)
{
    const int width = writer_.pageWidth();
    // Nesting levels in use: those of the breaks taken.
    // Scratch kept between layouts of this line: the search lays it out thousands of times.
    std::vector<const NestingLevel*>& used = used_;
    std::vector<char>& split = split_;
    used.clear();
    split.assign(last_ - first_ + 1, 0);
    for (std::size_t i = first_; i < last_; ++i) {
        const bool s = isSplitAt(values, i);
        split[i - first_] = s;
        if (s && !chunks_[i].isBlock()) used.push_back(chunks_[i].nesting);
    }
    // Sorted, so that long lines with many breaks stay near linear.
    std::sort(used.begin(), used.end());
    // A nesting level indents only if a break at that level is taken. With two levels of 4, a
    // break in the inner one alone indents by 4; once the outer one also breaks, the inner gets 8.
    auto nestIndent = [&](const NestingLevel* n) {
        int total = 0;
        for (; n; n = n->parent) {
            if (std::binary_search(used.begin(), used.end(), n)) total += n->indent;
        }
        return total;
    };
    for (Rule* r : rules_) {
        const int v = values[r->index];
        if (v > 0 && !r->hard) cost += r->cost;
    }
    // Each span costs once however many of its breaks are taken.
    std::vector<const Span*>& paid = paid_;
    paid.clear();
    for (std::size_t i = first_; i < last_; ++i) {
        if (!split[i - first_]) continue;
        paid.insert(paid.end(), chunks_[i].spans.begin(), chunks_[i].spans.end());
    }
    std::sort(paid.begin(), paid.end());
    paid.erase(std::unique(paid.begin(), paid.end()), paid.end());
    for (const Span* s : paid) cost += s->cost;
    int column = startColumn_;
    std::size_t lineStart = first_;
    auto endLine = [&](std::size_t lastChunk) {
        if (column > width) {
            overflow += column - width;
            if (live) {
                for (std::size_t k = lineStart; k <= lastChunk && k < last_; ++k) {
                    const Rule* r = chunks_[k].rule;
                    if (r && !r->hard && values[r->index] < 0) live->push_back(r->index);
                }
            }
        }
    };
    for (std::size_t i = first_; i <= last_; ++i) {
        const Chunk& c = chunks_[i];
        if (out) *out += c.text;
        column += c.textWidth;
        if (c.isBlock()) {
            if (!(i < last_ && split[i - first_]) && c.space) {
                if (out) *out += ' ';
                ++column;
            }
            if (i < last_ && split[i - first_]) {
                endLine(i);
                // A block argument that starts its own line indents under that line; any other block sits at
                // the indentation of the expressions that hold it.
                int base = blockIndent_ + c.indent + nestIndent(c.nesting);
                // The search runs backwards because the argument's break precedes its block in the
                // line.
                if (c.argSplit) {
                    for (std::size_t j = i; j-- > first_;) {
                        if (&chunks_[j] != c.argSplit) continue;
                        if (split[j - first_]) base = blockIndent_ + chunks_[j].indent + nestIndent(chunks_[j].nesting);
                        break;
                    }
                }
                // With a base of 4 and no extra block indent, the contents start at column 6 and
                // the text after the block at column 4.
                const int inner = base + 2 + c.blockIndent;
                const LineWriter::Result& r = writer_.formatBlock(*c.block, inner);
                cost += r.cost;
                overflow += r.overflow;
                if (out) {
                    *out += '\n';
                    // Contents that begin with a line break get no indentation, which would leave
                    // blanks on an empty line.
                    if (!r.text.empty() && r.text[0] != '\n') out->append(static_cast<std::size_t>(inner), ' ');
                    *out += r.text;
                    *out += '\n';
                }
                column = base + c.blockIndent;
                if (out) out->append(static_cast<std::size_t>(column), ' ');
                lineStart = i + 1;
            } else {
                if (out) writeInline(*c.block, *out);
                column += inlineWidth(*c.block);
            }
            continue;
        }
        if (i == last_) break;
        if (split[i - first_]) {
            endLine(i);
            column = c.flushLeft ? 0 : blockIndent_ + c.indent + nestIndent(c.nesting);
            if (out) {
                *out += '\n';
                if (c.isDouble) *out += '\n';
                out->append(static_cast<std::size_t>(column), ' ');
            }
            lineStart = i + 1;
        } else if (c.space) {
            if (out) *out += ' ';
            ++column;
        }
    }
    endLine(last_);
}

void LineSplitter::evaluate(State& s)
{
    s.cost = 0;
    s.overflow = 0;
    s.live.clear();
    layout(s.values, nullptr, s.cost, s.overflow, &s.live);
    // Rules that must split are live even when nothing overflows; otherwise the search would never
    // give them a value. The list is sorted for the binary search in solve().
    for (int r : s.mustSplit) s.live.push_back(r);
    std::sort(s.live.begin(), s.live.end());
    s.live.erase(std::unique(s.live.begin(), s.live.end()), s.live.end());
}

void LineSplitter::solve(std::string& out, int& cost, int& overflow)
{
    std::vector<int> best;
    State start;
    start.values.assign(rules_.size(), -1);
    bool ok = true;
    for (Rule* r : rules_) {
        if (r->hard && start.values[r->index] < 0)
            ok = bind(start.values, r->index, r->fullySplitValue(), &start.mustSplit) && ok;
    }
    (void)ok;
    if (!start.mustSplit.empty()) start.complete = false;
    evaluate(start);

    if (!rules_.empty() && (start.overflow > 0 || !start.complete)) {
        struct Cmp {
            // The queue yields its greatest element, so "greater" here means worse. Ties in cost
            // go to less overflow, then to the lower value at the first rule that differs.
            bool operator()(const State* a, const State* b) const
            {
                if (a->cost != b->cost) return a->cost > b->cost;
                if (a->overflow != b->overflow) return a->overflow > b->overflow;
                for (std::size_t i = 0; i < a->values.size(); ++i) {
                    const int av = std::max(a->values[i], 0);
                    const int bv = std::max(b->values[i], 0);
                    if (av != bv) return av > bv;
                }
                return false;
            }
        };
        // A deque keeps its elements in place when it grows at the end, so the pointers in the
        // queue and `bestState` stay valid.
        std::deque<State> pool;
        std::priority_queue<State*, std::vector<State*>, Cmp> queue;
        pool.push_back(start);
        queue.push(&pool.back());
        const State* bestState = nullptr;
        int attempts = 0;
        int evaluations = 0;
        while (!queue.empty()) {
            State* s = queue.top();
            queue.pop();
            // Less overflow beats lower cost. States come out cheapest first, so the first
            // complete one without overflow ends the search.
            if (s->complete && (!bestState || s->overflow < bestState->overflow ||
                                (s->overflow == bestState->overflow && s->cost < bestState->cost))) {
                bestState = s;
                if (s->overflow == 0) break;
            }
            if (++attempts > kMaxAttempts || evaluations > kMaxEvaluations) break;
            // Expand: try each live rule at each split value, leaving earlier ones unsplit.
            std::vector<int> unsplit = s->values;
            // Earlier unbound rules are fixed at 0 before a later one is tried, so that branches
            // don't repeat combinations. With unrelated two-valued rules 0, 1 and 2, of which 0
            // and 2 are live, the children are {1, -1, -1} and {0, 0, 1}.
            for (std::size_t ri = 0; ri < rules_.size(); ++ri) {
                if (s->values[ri] >= 0) continue;
                if (std::binary_search(s->live.begin(), s->live.end(), static_cast<int>(ri))) {
                    for (int v = 1; v < rules_[ri]->numValues(); ++v) {
                        State next;
                        next.values = unsplit;
                        std::vector<int> must;
                        if (!bind(next.values, static_cast<int>(ri), v, &must)) continue;
                        for (int m : must) {
                            // A rule noted early in bind() may have received its value later in
                            // the same call, so only those still unbound keep the state
                            // incomplete.
                            if (next.values[m] < 0) next.mustSplit.push_back(m);
                        }
                        next.complete = next.mustSplit.empty();
                        evaluate(next);
                        ++evaluations;
                        pool.push_back(std::move(next));
                        queue.push(&pool.back());
                    }
                }
                // If this rule cannot stay unsplit, no later candidate can be built on that
                // assumption, and the loop ends.
                if (unsplit[ri] < 0 && !bind(unsplit, static_cast<int>(ri), 0, nullptr)) break;
            }
        }
        if (bestState)
            best = bestState->values;
        else
            best = start.values;
    } else {
        best = start.values;
    }
    int c = 0;
    int o = 0;
    layout(best, &out, c, o, nullptr);
    cost += c;
    overflow += o;
    // Frees the rules for numbering by another splitter, which collects only those with a negative
    // index.
    for (Rule* r : rules_) r->index = -1;
}

}  // namespace dart_format
