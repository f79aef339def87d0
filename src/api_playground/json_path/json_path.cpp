/*
 * Evaluates a path against JSON text in three stages: the expression becomes a list of steps, the
 * text becomes a flat array of nodes holding byte offsets, and the steps turn one set of node
 * numbers into the next, beginning with the root. The bytes of the nodes left at the end are
 * joined into an array. The expression is parsed first, so a malformed path costs no pass over the
 * text. The index and the evaluator only refer to the text, which must stay alive until the result
 * is built.
 */
#include "src/api_playground/json_path/json_path.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace json_path {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// The expression.

struct Literal {
    // Tells which field below counts; the others keep their defaults, and a null needs none of
    // them.
    enum class Kind { number, string, boolean, null } kind = Kind::null;
    double number = 0;
    std::string text;
    bool boolean = false;
};

// One move down from the @ item: to a member by `name` or, with `isIndex`, to an element by
// `index`, where a negative number counts from the end. `@.tags[-1]` gives one of each.
struct RelStep {
    bool isIndex = false;
    std::string name;
    long long index = 0;
};

// An empty `path` means the item itself, so `[?(@ > 3)]` tests the children directly. With
// `exists` the `value` is not looked at.
struct Comparison {
    std::vector<RelStep> path;  // after the @
    enum class Op { exists, eq, ne, lt, le, gt, ge } op = Op::exists;
    Literal value;
};

// An || of &&s of comparisons.
using Filter = std::vector<std::vector<Comparison>>;

// `kind` decides which fields are read. Names and indices keep the order in which they were
// written, and that becomes the order of the matches. A missing slice bound stays empty instead of
// becoming 0, because its default depends on the sign of `step`.
struct Selector {
    enum class Kind { names, wildcard, indices, slice, filter } kind = Kind::wildcard;
    std::vector<std::string> names;
    std::vector<long long> indices;
    std::optional<long long> start, end;
    long long step = 1;
    std::shared_ptr<Filter> filter;
};

// With `descendant` the selector is applied to the current node and to everything beneath it,
// otherwise to the current node alone.
struct Step {
    bool descendant = false;
    Selector selector;
};

// Recursive descent with `at_` as the one cursor that the methods share. They move it past what
// they accept, and a reported failure ends the whole parse. The text is held as code points, so a
// column in a message counts characters outside the basic plane once.
class ExpressionParser {
public:
    explicit ExpressionParser(const QString& text) : s_(text.toStdU32String()) {}

    // Gives one Step per dot or bracket part: `$.a[0]` becomes the name a, then the index 0. A
    // bare `$` gives an empty list, which is valid and selects the whole document.
    std::optional<std::vector<Step>> parse(QString& error)
    {
        skipWs();
        if (!eat(U'$')) return fail(error, QStringLiteral("a JSON path starts with $"));
        std::vector<Step> steps;
        while (true) {
            skipWs();
            if (at_ >= s_.size()) break;
            Step step;
            if (eat(U'.')) {
                if (eat(U'.')) {
                    step.descendant = true;
                    // `$..[0]` has its bracket right after the two dots. For `$..name` and `$..*`
                    // control goes on to the code that the single dot uses, with `descendant`
                    // already set.
                    if (peek() == U'[') {
                        ++at_;
                        if (!bracket(step.selector, error)) return std::nullopt;
                        steps.push_back(std::move(step));
                        continue;
                    }
                }
                if (eat(U'*')) {
                    step.selector.kind = Selector::Kind::wildcard;
                } else {
                    std::string name = identifier();
                    if (name.empty()) return fail(error, QStringLiteral("a name is missing after the dot"));
                    step.selector.kind = Selector::Kind::names;
                    step.selector.names.push_back(std::move(name));
                }
            } else if (eat(U'[')) {
                if (!bracket(step.selector, error)) return std::nullopt;
            } else {
                return fail(error, QStringLiteral("unexpected %1").arg(shown()));
            }
            steps.push_back(std::move(step));
        }
        return steps;
    }

private:
    // Converts to false or to an empty optional, whichever the caller returns.
    struct Failure {
        template <class T>
        operator std::optional<T>() const
        {
            return std::nullopt;
        }
        // Explicit, which is why the methods returning bool wrap their call as bool(fail(...)),
        // while those returning an optional can return the failure directly.
        explicit operator bool() const { return false; }
    };

    // Keeps the first message if one is already set. The column is the cursor's offset plus one,
    // so the cursor has to stand at the offending character when this is called.
    Failure fail(QString& error, const QString& what)
    {
        if (error.isEmpty()) error = what + QStringLiteral(" (at column %1)").arg(at_ + 1);
        return {};
    }

    QString shown() const
    {
        if (at_ >= s_.size()) return QStringLiteral("end of the expression");
        const char32_t c = s_[at_];
        return QLatin1Char('\'') + QString::fromUcs4(&c, 1) + QLatin1Char('\'');
    }

    // Gives 0 at the end of the text, so callers can compare the result without a bounds check of
    // their own.
    char32_t peek() const { return at_ < s_.size() ? s_[at_] : 0; }
    bool eat(char32_t c)
    {
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    void skipWs()
    {
        while (at_ < s_.size() && (s_[at_] == U' ' || s_[at_] == U'\t')) ++at_;
    }

    static std::string utf8(const std::u32string& text)
    {
        const QByteArray bytes = QString::fromStdU32String(text).toUtf8();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }

    // Takes the longest run of ASCII letters, digits, `_`, `$`, `-` and non-ASCII characters, so
    // `first-name` is one name. The result may be empty, which the callers turn into an error. A
    // name with a space or a dot has to be written in brackets and quotes.
    std::string identifier()
    {
        const std::size_t from = at_;
        while (at_ < s_.size()) {
            const char32_t c = s_[at_];
            const bool ok = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
                            c == U'_' || c == U'$' || c == U'-' || c > 127;
            if (!ok) break;
            ++at_;
        }
        return utf8(s_.substr(from, at_ - from));
    }

    // The cursor must be on the opening quote, and only the same character closes the name. A
    // backslash makes the next character literal, so `'it\'s'` reads as it's.
    std::optional<std::string> quoted(QString& error)
    {
        const char32_t quote = s_[at_++];
        std::u32string text;
        while (at_ < s_.size() && s_[at_] != quote) {
            if (s_[at_] == U'\\' && at_ + 1 < s_.size()) ++at_;
            text += s_[at_++];
        }
        if (at_ >= s_.size()) return fail(error, QStringLiteral("a quoted name is not closed"));
        ++at_;
        return utf8(text);
    }

    std::optional<long long> integer()
    {
        const std::size_t from = at_;
        if (peek() == U'-') ++at_;
        const std::size_t digits = at_;
        while (at_ < s_.size() && s_[at_] >= U'0' && s_[at_] <= U'9') ++at_;
        // Without a digit the cursor goes back to where it was. An omitted slice bound then reads
        // as empty, and a lone `-` is still there for the caller's message.
        if (at_ == digits) {
            at_ = from;
            return std::nullopt;
        }
        return std::stoll(utf8(s_.substr(from, at_ - from)));
    }

    // After "[".
    bool bracket(Selector& selector, QString& error)
    {
        skipWs();
        if (eat(U'*')) {
            selector.kind = Selector::Kind::wildcard;
        } else if (peek() == U'?') {
            ++at_;
            skipWs();
            if (!eat(U'(')) return bool(fail(error, QStringLiteral("a filter is written [?(...)]")));
            selector.kind = Selector::Kind::filter;
            selector.filter = std::make_shared<Filter>();
            if (!filter(*selector.filter, error)) return false;
            skipWs();
            if (!eat(U')'))
                return bool(fail(error, QStringLiteral("expected ) to close the filter, found %1").arg(shown())));
        } else if (peek() == U'\'' || peek() == U'"') {
            selector.kind = Selector::Kind::names;
            while (true) {
                skipWs();
                // Checked again after each comma, so a list cannot mix kinds: `['a',1]` is refused
                // at the 1.
                if (peek() != U'\'' && peek() != U'"')
                    return bool(fail(error, QStringLiteral("expected a quoted name, found %1").arg(shown())));
                auto name = quoted(error);
                if (!name) return false;
                selector.names.push_back(std::move(*name));
                skipWs();
                if (!eat(U',')) break;
            }
        } else {
            // Whether this is an index or a slice shows only at the colon, so the number is read
            // first. It may be missing in a slice, as in `[:2]`, but `[]` is an error.
            const std::optional<long long> first = integer();
            skipWs();
            if (peek() == U':') {
                selector.kind = Selector::Kind::slice;
                selector.start = first;
                ++at_;
                skipWs();
                selector.end = integer();
                skipWs();
                if (eat(U':')) {
                    skipWs();
                    const auto step = integer();
                    if (step) selector.step = *step;
                    // The evaluator advances by `step`, so a 0 could keep its loop running
                    // forever.
                    if (selector.step == 0) return bool(fail(error, QStringLiteral("a slice step cannot be 0")));
                }
            } else {
                if (!first) return bool(fail(error, QStringLiteral("unexpected %1 in brackets").arg(shown())));
                selector.kind = Selector::Kind::indices;
                selector.indices.push_back(*first);
                while (eat(U',')) {
                    skipWs();
                    const auto next = integer();
                    if (!next) return bool(fail(error, QStringLiteral("expected an index, found %1").arg(shown())));
                    selector.indices.push_back(*next);
                    skipWs();
                }
            }
        }
        skipWs();
        if (!eat(U']')) return bool(fail(error, QStringLiteral("expected ], found %1").arg(shown())));
        return true;
    }

    // Builds the || of && groups: `&&` adds to the last group and `||` opens a new one, which
    // makes && bind tighter. `@.a || @.b && @.c` becomes the groups {a} and {b, c}. It stops at
    // the first other token and leaves the closing parenthesis to bracket().
    bool filter(Filter& out, QString& error)
    {
        out.emplace_back();
        while (true) {
            Comparison comparison;
            if (!compare(comparison, error)) return false;
            out.back().push_back(std::move(comparison));
            skipWs();
            // The cursor may equal the length here; compare() accepts that position and simply
            // finds no match.
            if (s_.compare(at_, 2, U"&&") == 0) {
                at_ += 2;
            } else if (s_.compare(at_, 2, U"||") == 0) {
                at_ += 2;
                out.emplace_back();
            } else {
                return true;
            }
        }
    }

    // Reads `@`, the path below it, and then an operator with its value if there is one. Without
    // an operator the comparison is an existence test.
    bool compare(Comparison& comparison, QString& error)
    {
        skipWs();
        if (!eat(U'@'))
            return bool(
                fail(error, QStringLiteral("a filter compares @ (the item) with a value, found %1").arg(shown())));
        while (true) {
            if (eat(U'.')) {
                std::string name = identifier();
                if (name.empty()) return bool(fail(error, QStringLiteral("a name is missing after the dot")));
                comparison.path.push_back({false, std::move(name), 0});
            } else if (eat(U'[')) {
                skipWs();
                if (peek() == U'\'' || peek() == U'"') {
                    auto name = quoted(error);
                    if (!name) return false;
                    comparison.path.push_back({false, std::move(*name), 0});
                } else {
                    const auto index = integer();
                    if (!index) return bool(fail(error, QStringLiteral("unexpected %1 in brackets").arg(shown())));
                    comparison.path.push_back({true, {}, *index});
                }
                skipWs();
                if (!eat(U']')) return bool(fail(error, QStringLiteral("expected ], found %1").arg(shown())));
            } else {
                break;
            }
        }
        skipWs();
        using Op = Comparison::Op;
        // The two-character signs come first; otherwise `<=` would match as `<` and leave the `=`
        // to be read as part of the value.
        static const std::pair<const char32_t*, Op> ops[] = {{U"==", Op::eq}, {U"!=", Op::ne}, {U"<=", Op::le},
                                                             {U">=", Op::ge}, {U"<", Op::lt},  {U">", Op::gt}};
        for (const auto& [text, op] : ops) {
            const std::u32string_view sign(text);
            if (s_.compare(at_, sign.size(), sign) == 0) {
                at_ += sign.size();
                comparison.op = op;
                skipWs();
                return literal(comparison.value, error);
            }
        }
        // Without this, `@.a =~ 'x'` would pass as an existence test and the error would complain
        // about a missing parenthesis instead of the operator.
        if (peek() == U'=' || peek() == U'~')
            return bool(fail(error, QStringLiteral("unknown operator %1; use == != < <= > >=").arg(shown())));
        comparison.op = Op::exists;
        return true;
    }

    bool literal(Literal& value, QString& error)
    {
        if (peek() == U'\'' || peek() == U'"') {
            auto text = quoted(error);
            if (!text) return false;
            value.kind = Literal::Kind::string;
            value.text = std::move(*text);
            return true;
        }
        for (const auto& [word, kind, flag] :
             {std::tuple{U"true", Literal::Kind::boolean, true}, std::tuple{U"false", Literal::Kind::boolean, false},
              std::tuple{U"null", Literal::Kind::null, false}}) {
            const std::u32string_view w(word);
            // Only the beginning is compared. For `trueish` the rest stays unread and bracket()
            // then reports that it expected a closing parenthesis.
            if (s_.compare(at_, w.size(), w) == 0) {
                at_ += w.size();
                value.kind = kind;
                value.boolean = flag;
                return true;
            }
        }
        // Gathers the characters that can occur in a number and then requires from_chars to use
        // them all: `1.5e3` gives 1500, but `1-2` is refused because parsing stops after the 1. A
        // leading plus is refused too. On failure the cursor returns to the start, so the message
        // shows the first character.
        const std::size_t from = at_;
        while (at_ < s_.size() && (std::u32string_view(U"+-.eE0123456789").find(s_[at_]) != std::u32string_view::npos))
            ++at_;
        const std::string number = utf8(s_.substr(from, at_ - from));
        double parsed = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
            at_ = from;
            return bool(
                fail(error, QStringLiteral("expected a number, 'text', true, false or null, found %1").arg(shown())));
        }
        value.kind = Literal::Kind::number;
        value.number = parsed;
        return true;
    }

    std::u32string s_;
    // Offset of the next unread character; it reaches s_.size() at the end but never goes beyond
    // it.
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// The document: one entry per value, in document order, each knowing where its subtree ends.

enum class Kind : std::uint8_t { object, array, string, number, boolean, null };

// Nodes are stored parent first, so the first child of node n is n + 1 and its next sibling is
// found through `next`. For `{"a":[1,2],"b":3}` the object is 0, the array 1, its numbers 2 and 3,
// and the last number 4; their `next` values are 5, 4, 3, 4 and 5. `begin` and `end` are byte
// offsets, with `end` just past the value.
struct Node {
    qint64 begin = 0;
    qint64 end = 0;
    qint64 keyBegin = -1;  // the member name's bytes, inside its quotes
    std::uint32_t keyLength = 0;
    std::uint32_t next = 0;  // the first node after this one's subtree
    Kind kind = Kind::null;
};

// Keeps a view of the caller's text and no copy of it. index() has to succeed before the nodes are
// used. It measures strings and numbers without decoding them; that is left to the moment when a
// comparison needs one.
class Document {
public:
    Document(QByteArrayView text, const std::function<bool()>& cancelled) : text_(text), cancelled_(cancelled) {}

    // Empty when the text was indexed; otherwise why not.
    QString index();

    const std::vector<Node>& nodes() const { return nodes_; }
    QByteArrayView text() const { return text_; }
    QByteArrayView bytes(const Node& n) const { return text_.sliced(n.begin, n.end - n.begin); }
    bool keyIs(const Node& n, const std::string& name) const
    {
        // The root and array elements have no member name.
        if (n.keyBegin < 0) return false;
        const char* key = text_.data() + n.keyBegin;
        if (n.keyLength == name.size() && std::memcmp(key, name.data(), name.size()) == 0) return true;
        if (!std::memchr(key, '\\', n.keyLength)) return false;
        return decodeString(QByteArrayView(key - 1, n.keyLength + 2)) == name;
    }
    // `quoted` includes its quotes. The last argument turns the parser's exceptions off, so a
    // string it rejects comes back empty instead of throwing.
    static std::string decodeString(QByteArrayView quoted)
    {
        const auto parsed = nlohmann::json::parse(quoted.begin(), quoted.end(), nullptr, false);
        return parsed.is_string() ? parsed.get<std::string>() : std::string();
    }
    bool isCancelled() const { return cancelled_ && cancelled_(); }

private:
    qint64 skipWs(qint64 at) const
    {
        while (at < text_.size()) {
            const char c = text_[at];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
            ++at;
        }
        return at;
    }
    // From an opening quote to just past its closing one; -1 when it never closes.
    qint64 stringEnd(qint64 at) const
    {
        const char* data = text_.data();
        const qint64 size = text_.size();
        ++at;
        while (at < size) {
            const void* found = std::memchr(data + at, '"', std::size_t(size - at));
            if (!found) return -1;
            const qint64 quote = static_cast<const char*>(found) - data;
            // A quote closes the string only after an even number of backslashes: in `\"` it is
            // escaped, in `\\"` it is the end. Stopping at `at` keeps the count from running back
            // into the opening quote or past a quote already judged.
            qint64 slashes = 0;
            while (quote - 1 - slashes >= at && data[quote - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 0) return quote + 1;
            at = quote + 1;
        }
        return -1;
    }

    QByteArrayView text_;
    std::function<bool()> cancelled_;
    std::vector<Node> nodes_;
};

// One loop with its own stack of open containers instead of recursion, so deep nesting uses heap
// and not call stack. `state` says what may come next: a value, a member name, or whatever follows
// a finished value. A container's node is pushed before its children, and its `end` and `next` are
// filled in at the closing bracket.
QString Document::index()
{
    const auto broken = [](qint64 at) { return QStringLiteral("the response is not JSON (at byte %1)").arg(at); };
    // Guesses one node per eight bytes to save regrowth: 800 bytes reserve 116 entries. The cap
    // limits only this first reservation; the vector can still grow beyond it.
    nodes_.reserve(std::size_t(std::min<qint64>(text_.size() / 8 + 16, 1 << 26)));
    std::vector<std::uint32_t> open;
    enum class State { value, key, after } state = State::value;
    // The name just read, held until the node of its value is made and then reset, so that the
    // elements of an array do not inherit it.
    qint64 pendingKey = -1;
    std::uint32_t pendingKeyLength = 0;
    qint64 at = 0;
    const qint64 size = text_.size();
    const char* data = text_.data();
    std::size_t sinceCheck = 0;
    while (true) {
        at = skipWs(at);
        // The root value is finished, and only whitespace may follow it: `1 2` is refused at byte
        // 2.
        if (state == State::after && open.empty()) {
            if (at != size) return broken(at);
            return {};
        }
        // In every other state the end of the text means that something is missing, which covers
        // an empty text as well.
        if (at >= size) return broken(at);
        // Counts rounds of this loop, not bytes, so one very long string is a single round.
        if (++sinceCheck >= 65536) {
            sinceCheck = 0;
            if (isCancelled()) return QStringLiteral("cancelled");
        }
        const char c = data[at];
        if (state == State::key) {
            if (c != '"') return broken(at);
            const qint64 end = stringEnd(at);
            if (end < 0) return broken(at);
            pendingKey = at + 1;
            // `end` lies past the closing quote, so both quotes are taken off: `"ab"` starting at
            // byte 10 ends at 14 and has length 2.
            pendingKeyLength = std::uint32_t(end - at - 2);
            at = skipWs(end);
            if (at >= size || data[at] != ':') return broken(at);
            ++at;
            state = State::value;
            continue;
        }
        if (state == State::after) {
            // This reference into `nodes_` holds because nothing is pushed while it is in use.
            Node& parent = nodes_[open.back()];
            if (c == ',') {
                ++at;
                // A comma demands another name or value, so neither `{"a":1,}` nor `[1,]` gets
                // through.
                state = parent.kind == Kind::object ? State::key : State::value;
                continue;
            }
            if ((c == '}' && parent.kind == Kind::object) || (c == ']' && parent.kind == Kind::array)) {
                parent.end = at + 1;
                // All descendants have been pushed by now, so the current size is the number of
                // the first node after the subtree. The state stays `after`, because the closed
                // container is itself a finished value of its parent.
                parent.next = std::uint32_t(nodes_.size());
                open.pop_back();
                ++at;
                continue;
            }
            return broken(at);
        }
        // A value.
        const auto index = std::uint32_t(nodes_.size());
        Node node;
        node.begin = at;
        node.keyBegin = pendingKey;
        node.keyLength = pendingKeyLength;
        pendingKey = -1;
        pendingKeyLength = 0;
        if (c == '{' || c == '[') {
            node.kind = c == '{' ? Kind::object : Kind::array;
            nodes_.push_back(node);
            open.push_back(index);
            at = skipWs(at + 1);
            // An empty container is closed right here, since the key and value states do not
            // accept a closing bracket.
            if (at < size && data[at] == (c == '{' ? '}' : ']')) {
                nodes_.back().end = at + 1;
                nodes_.back().next = index + 1;
                open.pop_back();
                ++at;
                state = State::after;
            } else {
                state = c == '{' ? State::key : State::value;
            }
            continue;
        }
        if (c == '"') {
            node.kind = Kind::string;
            node.end = stringEnd(at);
            if (node.end < 0) return broken(at);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            node.kind = Kind::number;
            // strchr also finds the zero that ends its own list, so a zero byte in the text needs
            // the separate test to stop the run.
            qint64 end = at + 1;
            while (end < size && std::strchr("+-.eE0123456789", data[end]) && data[end]) ++end;
            node.end = end;
        } else {
            const QByteArrayView rest = text_.sliced(at);
            // Only the beginning is compared; for `truex` the next round finds the x where a
            // comma, a bracket or the end belongs and refuses it.
            if (rest.startsWith("true") || rest.startsWith("false")) {
                node.kind = Kind::boolean;
                node.end = at + (c == 't' ? 4 : 5);
            } else if (rest.startsWith("null")) {
                node.kind = Kind::null;
                node.end = at + 4;
            } else {
                return broken(at);
            }
        }
        node.next = index + 1;
        nodes_.push_back(node);
        at = node.end;
        state = State::after;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Evaluation.

class Evaluator {
public:
    // The document must be indexed already and outlive the evaluator, which keeps references to it
    // and to its nodes.
    explicit Evaluator(const Document& doc) : doc_(doc), nodes_(doc.nodes()) {}

    // Appends to `out` what `selector` picks from node `n`.
    void select(std::uint32_t n, const Selector& selector, std::vector<std::uint32_t>& out) const
    {
        const Node& node = nodes_[n];
        // Scalars have no children, so a selector picks nothing from them; that is an empty result
        // and not an error.
        if (node.kind != Kind::object && node.kind != Kind::array) return;
        switch (selector.kind) {
            case Selector::Kind::wildcard:
                // Going by `next` steps over each child's own subtree, so grandchildren are not
                // visited.
                for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next) out.push_back(c);
                return;
            case Selector::Kind::names:
                if (node.kind != Kind::object) return;
                // The names form the outer loop, so `['b','a']` gives b before a whatever their
                // order in the object. With duplicate members the first one wins, and a name that
                // is absent adds nothing.
                for (const std::string& name : selector.names)
                    for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next)
                        if (doc_.keyIs(nodes_[c], name)) {
                            out.push_back(c);
                            break;
                        }
                return;
            case Selector::Kind::indices:
            case Selector::Kind::slice: {
                if (node.kind != Kind::array) return;
                // Elements have subtrees of different sizes, so the position of the i-th one
                // cannot be computed and the elements are listed first.
                std::vector<std::uint32_t> items;
                for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next) items.push_back(c);
                const auto count = static_cast<long long>(items.size());
                if (selector.kind == Selector::Kind::indices) {
                    for (long long i : selector.indices) {
                        // With three elements `[-1]` becomes 2, while `[-5]` becomes -2 and is
                        // dropped.
                        if (i < 0) i += count;
                        if (i >= 0 && i < count) out.push_back(items[std::size_t(i)]);
                    }
                    return;
                }
                const long long step = selector.step;
                // Slice bounds beyond the array are pulled to its edge instead of being dropped.
                // With five elements `[-2:]` runs from 3 up to 5 and gives elements 3 and 4.
                const auto clampIndex = [count](long long i, long long low, long long high) {
                    if (i < 0) i += count;
                    return std::clamp(i, low, high);
                };
                if (step > 0) {
                    const long long from = selector.start ? clampIndex(*selector.start, 0, count) : 0;
                    const long long to = selector.end ? clampIndex(*selector.end, 0, count) : count;
                    for (long long i = from; i < to; i += step) out.push_back(items[std::size_t(i)]);
                } else {
                    // Going backwards, -1 is the position before the first element and serves as
                    // the exclusive end. With five elements `[::-1]` runs from 4 down to 0.
                    const long long from = selector.start ? clampIndex(*selector.start, -1, count - 1) : count - 1;
                    const long long to = selector.end ? clampIndex(*selector.end, -1, count - 1) : -1;
                    for (long long i = from; i > to; i += step) out.push_back(items[std::size_t(i)]);
                }
                return;
            }
            case Selector::Kind::filter:
                // The filter is tried on the children, not on the container, and works on an
                // object's members as on an array's elements.
                for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next)
                    if (matches(c, *selector.filter)) out.push_back(c);
                return;
        }
    }

    // Holds when at least one group has all its comparisons true; both levels stop as soon as the
    // answer is known.
    bool matches(std::uint32_t item, const Filter& filter) const
    {
        return std::any_of(filter.begin(), filter.end(), [&](const std::vector<Comparison>& all) {
            return std::all_of(all.begin(), all.end(), [&](const Comparison& c) { return holds(item, c); });
        });
    }

private:
    // Walks from node `n` down the path and gives the node reached, or `n` itself for an empty
    // path. A missing member, an index out of range or a container of the wrong kind gives
    // nullopt, which holds() treats as absent.
    std::optional<std::uint32_t> follow(std::uint32_t n, const std::vector<RelStep>& path) const
    {
        for (const RelStep& step : path) {
            const Node& node = nodes_[n];
            std::optional<std::uint32_t> found;
            if (step.isIndex) {
                if (node.kind != Kind::array) return std::nullopt;
                std::vector<std::uint32_t> items;
                for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next) items.push_back(c);
                long long i = step.index < 0 ? step.index + static_cast<long long>(items.size()) : step.index;
                if (i < 0 || i >= static_cast<long long>(items.size())) return std::nullopt;
                found = items[std::size_t(i)];
            } else {
                if (node.kind != Kind::object) return std::nullopt;
                for (std::uint32_t c = n + 1; c < node.next; c = nodes_[c].next)
                    if (doc_.keyIs(nodes_[c], step.name)) {
                        found = c;
                        break;
                    }
            }
            if (!found) return std::nullopt;
            n = *found;
        }
        return n;
    }

    // A target that is absent or of another type than the value satisfies only `!=`. So `@.id !=
    // 5` holds for an item without an id and for one whose id is the string "5", while `@.id < 5`
    // holds for neither.
    bool holds(std::uint32_t item, const Comparison& c) const
    {
        using Op = Comparison::Op;
        const std::optional<std::uint32_t> target = follow(item, c.path);
        if (c.op == Op::exists) return target.has_value();
        if (!target) return c.op == Op::ne;
        const Node& node = nodes_[*target];
        int order = 0;  // node compared with the value
        bool comparable = false;
        switch (c.value.kind) {
            case Literal::Kind::number:
                if (node.kind == Kind::number) {
                    const QByteArrayView bytes = doc_.bytes(node);
                    double v = 0;
                    std::from_chars(bytes.data(), bytes.data() + bytes.size(), v);
                    comparable = !std::isnan(v);
                    order = v < c.value.number ? -1 : v > c.value.number ? 1 : 0;
                }
                break;
            case Literal::Kind::string:
                if (node.kind == Kind::string) {
                    // Decoded first, so an escaped spelling equals the plain one. The order is by
                    // UTF-8 bytes, which puts "10" before "9".
                    const std::string text = Document::decodeString(doc_.bytes(node));
                    comparable = true;
                    order = text.compare(c.value.text);
                    order = order < 0 ? -1 : order > 0 ? 1 : 0;
                }
                break;
            case Literal::Kind::boolean:
                if (node.kind == Kind::boolean) {
                    comparable = true;
                    // The first byte tells true from false. A 1 here means only "different", which
                    // is why the ordering operators below leave booleans out.
                    order = (doc_.bytes(node).front() == 't') == c.value.boolean ? 0 : 1;
                }
                break;
            case Literal::Kind::null:
                // `order` stays 0, so two nulls count as equal.
                comparable = node.kind == Kind::null;
                break;
        }
        switch (c.op) {
            case Op::eq:
                return comparable && order == 0;
            case Op::ne:
                return !comparable || order != 0;
            case Op::lt:
                return comparable && order < 0 && c.value.kind != Literal::Kind::boolean;
            case Op::le:
                return comparable && order <= 0 && c.value.kind != Literal::Kind::boolean;
            case Op::gt:
                return comparable && order > 0 && c.value.kind != Literal::Kind::boolean;
            case Op::ge:
                return comparable && order >= 0 && c.value.kind != Literal::Kind::boolean;
            // Answered at the top of the method; listed so that the switch covers all operators.
            case Op::exists:
                return true;
        }
        return false;
    }

    const Document& doc_;
    const std::vector<Node>& nodes_;
};

}  // namespace

// Runs the parser that evaluate() uses and drops the steps. An empty result can mean success
// because fail() always leaves some text.
QString checkExpression(const QString& expression)
{
    QString error;
    ExpressionParser parser(expression);
    if (!parser.parse(error)) return error;
    return {};
}

// On each early return `ok` is still false and `matches` empty, so a cancelled run hands out no
// partial result.
Result evaluate(QByteArrayView json, const QString& expression, const std::function<bool()>& cancelled)
{
    Result result;
    QString error;
    ExpressionParser parser(expression);
    const std::optional<std::vector<Step>> steps = parser.parse(error);
    if (!steps) {
        result.error = error;
        return result;
    }
    Document doc(json, cancelled);
    if (const QString problem = doc.index(); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    const std::vector<Node>& nodes = doc.nodes();
    Evaluator evaluator(doc);
    // The root is node 0 and exists, since indexing fails on a text without a value. With no steps
    // it is the one match.
    std::vector<std::uint32_t> current{0};
    for (const Step& step : *steps) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t n : current) {
            if (!step.descendant) {
                evaluator.select(n, step.selector, next);
                continue;
            }
            // The subtree of `n` is the unbroken range from `n` up to its `next`, so counting
            // visits it in document order. For `$..a` on `{"a":{"a":1}}` node 0 yields node 1,
            // node 1 yields node 2, and node 2 is a scalar and yields nothing.
            for (std::uint32_t d = n; d < nodes[n].next; ++d) {
                // True for one node number in 65536, which keeps the callback from being asked at
                // every node.
                if ((d & 0xffff) == 0 && doc.isCancelled()) {
                    result.error = QStringLiteral("cancelled");
                    return result;
                }
                evaluator.select(d, step.selector, next);
            }
        }
        // Duplicates are kept: `$[0,0]` gives the same element twice. Once a step finds nothing,
        // the later ones have nothing to work on and the result is a successful `[]`.
        current = std::move(next);
        if (doc.isCancelled()) {
            result.error = QStringLiteral("cancelled");
            return result;
        }
    }
    // Two bytes for the brackets and one per match for a comma, an upper bound that avoids
    // regrowth: matches `1` and `22` reserve 7 bytes, and `[1,22]` uses 6.
    qsizetype bytes = 2;
    for (const std::uint32_t n : current) bytes += nodes[n].end - nodes[n].begin + 1;
    QByteArray out;
    out.reserve(bytes);
    out += '[';
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (i) out += ',';
        out += doc.bytes(nodes[current[i]]);
    }
    out += ']';
    result.ok = true;
    result.matches = std::move(out);
    result.matchCount = qsizetype(current.size());
    return result;
}

}  // namespace json_path
