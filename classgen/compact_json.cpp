/*
 * Reads a JSON text in one pass into a flat array of nodes, checking the syntax on the way. A
 * scalar node records where its text lies, while a container node records where the block of its
 * children starts and how many there are. Finished values wait on a scratch stack until their
 * container closes; then they move into the array together, which keeps siblings adjacent and puts
 * children before their parent. The root is appended last. Errors carry no message or position:
 * the reader returns false up through the recursion and read gives back nothing.
 */
#include "classgen/compact_json.h"

#include "classgen/json_input.h"

#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>

namespace classgen {
namespace {

// Bytes that may stand in a string as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> kPlainStringBytes = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain too, since JSON bars only the control characters below 0x20. Those, and
    // the bytes from 0x80 up, stay false and so reach the checks in string.
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Members beyond this many are found through a hash table instead of a scan.
constexpr std::uint32_t kLinearMemberLimit = 24;

}  // namespace

// Meaningful only for a node that is a member of an object. A key written with escapes lies
// decoded in decodedKeys_, so its offset counts from there and not from the text; the view into
// that string must not outlive this object.
std::string_view CompactJson::key(Index member) const
{
    const Node& n = nodes_[member];
    const std::string_view from = n.keyDecoded ? std::string_view(decodedKeys_) : text_;
    return from.substr(n.keyOffset, n.keyLength);
}

// Recursive descent over the bytes from p_ to end_. The parsing functions return false at the
// first error and leave p_, scratch_ and the nodes as they stand, so a reader that has failed
// cannot be resumed and its result has to be dropped.
class CompactJsonReader final {
public:
    CompactJsonReader(CompactJson& json, std::string_view text)
        : json_(json),
          begin_(reinterpret_cast<const unsigned char*>(text.data())),
          p_(begin_),
          end_(begin_ + text.size())
    {
    }

    bool run()
    {
        // A byte order mark is skipped; a first byte 0xEF that does not start one is an error.
        if (p_ != end_ && *p_ == 0xEF) {
            if (end_ - p_ < 3 || p_[1] != 0xBB || p_[2] != 0xBF) return false;
            p_ += 3;
        }
        skipWhitespace();
        if (!value(0)) return false;
        skipWhitespace();
        // Text after the value is an error, except that the decoder takes a NUL byte outside a string for the
        // end of the input; such rare texts are left to the decoder.
        if (p_ != end_) return false;
        // One node is left on scratch_ here, the outermost value. It goes in after its
        // descendants, so the root has the highest index.
        json_.root_ = static_cast<CompactJson::Index>(json_.nodes_.size());
        json_.nodes_.push_back(scratch_.back());
        return true;
    }

private:
    using Node = CompactJson::Node;

    void skipWhitespace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // The cast loses nothing because read turns away texts whose offsets would not fit in 32 bits.
    std::uint32_t offset(const unsigned char* at) const { return static_cast<std::uint32_t>(at - begin_); }

    // Takes the text from start up to p_, so p_ must already stand behind the scalar.
    void pushScalar(ClassType type, const unsigned char* start)
    {
        Node n;
        n.type = static_cast<std::uint8_t>(type);
        n.first = offset(start);
        n.count = static_cast<std::uint32_t>(p_ - start);
        scratch_.push_back(n);
    }

    bool literal(const char* word, std::size_t length, ClassType type)
    {
        // What follows the word is not checked here: in truex the x is refused by the caller,
        // which expects a comma, a closing bracket or the end.
        if (static_cast<std::size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
        const unsigned char* start = p_;
        p_ += length;
        pushScalar(type, start);
        return true;
    }

    // Parses one value at p_ and leaves its node on top of scratch_.
    bool value(int depth)
    {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"': {
                const unsigned char* start = p_;
                // The flag is ignored for values: their node spans the raw text including both
                // quotes, and only keys are decoded.
                bool escaped = false;
                if (!string(escaped)) return false;
                pushScalar(ClassType::String, start);
                return true;
            }
            case 't':
                return literal("true", 4, ClassType::Bool);
            case 'f':
                return literal("false", 5, ClassType::Bool);
            case 'n':
                return literal("null", 4, ClassType::Null);
            // Any other byte ends up here as well; number refuses it because it finds no digit.
            default:
                return number();
        }
    }

    // Moves the children gathered since `base` into place and leaves the container on top of scratch_.
    void closeContainer(ClassType type, std::size_t base)
    {
        Node n;
        n.type = static_cast<std::uint8_t>(type);
        // Must be read before the insert, as the children begin at the old end of the array. For
        // [1,[2]] the inner list closes first and stores 2 at index 0, then the outer one stores 1
        // and the inner list at 1 and 2, and the root lands at 3.
        n.first = static_cast<CompactJson::Index>(json_.nodes_.size());
        n.count = static_cast<std::uint32_t>(scratch_.size() - base);
        json_.nodes_.insert(json_.nodes_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(base), scratch_.end());
        // Dropping the children before the push puts the container in their place, as one more
        // child of the container around it.
        scratch_.resize(base);
        scratch_.push_back(n);
    }

    bool array(int depth)
    {
        // The outermost container has depth 1, so exactly kMaxNestingDepth levels are accepted.
        // The limit also bounds the recursion.
        if (depth > kMaxNestingDepth) return false;
        ++p_;
        const std::size_t base = scratch_.size();
        skipWhitespace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            closeContainer(ClassType::List, base);
            return true;
        }
        while (true) {
            skipWhitespace();
            if (!value(depth)) return false;
            skipWhitespace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                // A comma must be followed by another value: for [1,] the next round finds the
                // bracket, and value fails on it.
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            closeContainer(ClassType::List, base);
            return true;
        }
    }

    // The counterpart of CompactJson::key for nodes still on scratch_. The view may dangle once
    // another escaped key is appended to decodedKeys_, so it is used at once and not kept.
    std::string_view keyText(const Node& n) const
    {
        if (n.keyDecoded) return std::string_view(json_.decodedKeys_).substr(n.keyOffset, n.keyLength);
        return std::string_view(reinterpret_cast<const char*>(begin_) + n.keyOffset, n.keyLength);
    }

    // Open addressing with linear probing. It stays empty, and so allocates nothing, until an
    // object outgrows the linear scan.
    struct KeyTable {
        std::vector<std::uint32_t> slots;  // member position + 1; 0 is free
    };

    static std::size_t hashKey(std::string_view key) { return std::hash<std::string_view>()(key); }

    void tableInsert(KeyTable& table, std::string_view key, std::uint32_t position)
    {
        // The size must be a power of two for the mask to work, and a slot must be free or the
        // loop would not end. The key must not be in the table yet, since no comparison is made.
        const std::size_t mask = table.slots.size() - 1;
        for (std::size_t i = hashKey(key) & mask;; i = (i + 1) & mask) {
            if (table.slots[i] == 0) {
                table.slots[i] = position + 1;
                return;
            }
        }
    }

    void tableRebuild(KeyTable& table, std::size_t base, std::uint32_t members)
    {
        // Leaves at least four slots per member, so 25 members get 128 slots, and the table can
        // double its members before it is rebuilt.
        std::size_t capacity = 64;
        while (capacity < static_cast<std::size_t>(members) * 4) capacity *= 2;
        table.slots.assign(capacity, 0);
        for (std::uint32_t i = 0; i < members; ++i) tableInsert(table, keyText(scratch_[base + i]), i);
    }

    // Position among the members gathered since `base` (the newest one excluded) of a member named `key`.
    std::optional<std::uint32_t> findMember(KeyTable& table, std::size_t base, std::uint32_t members,
                                            std::string_view key)
    {
        if (members <= kLinearMemberLimit) {
            for (std::uint32_t i = 0; i < members; ++i) {
                const Node& n = scratch_[base + i];
                if (n.keyLength == key.size() && keyText(n) == key) return i;
            }
            return std::nullopt;
        }
        // True on the first call past the limit, when the table is still empty. From then on
        // object keeps the table at two slots or more per member, so at least half are free and
        // the probe below reaches an empty one.
        if (table.slots.size() < static_cast<std::size_t>(members) * 2) tableRebuild(table, base, members);
        const std::size_t mask = table.slots.size() - 1;
        for (std::size_t i = hashKey(key) & mask; table.slots[i] != 0; i = (i + 1) & mask) {
            const std::uint32_t position = table.slots[i] - 1;
            if (keyText(scratch_[base + position]) == key) return position;
        }
        return std::nullopt;
    }

    bool object(int depth)
    {
        if (depth > kMaxNestingDepth) return false;
        ++p_;
        const std::size_t base = scratch_.size();
        KeyTable table;
        std::uint32_t members = 0;
        skipWhitespace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            closeContainer(ClassType::Object, base);
            return true;
        }
        while (true) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"') return false;
            const unsigned char* keyStart = p_;
            bool escaped = false;
            if (!string(escaped)) return false;
            std::uint32_t keyOffset = offset(keyStart + 1);
            // The 2 stands for the quotes: after "ab" the distance is 4 and the length 2.
            std::uint32_t keyLength = static_cast<std::uint32_t>(p_ - keyStart - 2);
            if (escaped) {
                // Offsets are stored rather than views because decodedKeys_ may move as it grows,
                // for instance while the value of this key is being read.
                keyOffset = static_cast<std::uint32_t>(json_.decodedKeys_.size());
                decodeString(keyStart + 1, p_ - 1, json_.decodedKeys_);
                keyLength = static_cast<std::uint32_t>(json_.decodedKeys_.size() - keyOffset);
            }
            skipWhitespace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipWhitespace();
            if (!value(depth)) return false;
            // Taken only after value has returned, since the pushes inside it may move scratch_.
            // The key fields are filled in here because value knows nothing of keys.
            Node& added = scratch_.back();
            added.keyDecoded = escaped ? 1 : 0;
            added.keyOffset = keyOffset;
            added.keyLength = keyLength;
            const auto repeated = findMember(table, base, members, keyText(added));
            if (repeated) {
                // The first place keeps its key; the value is the last one given.
                Node& kept = scratch_[base + *repeated];
                // {"a":1,"b":2,"a":"x"} thus gives a with "x", then b. If the replaced value was a
                // container, its children stay in the array with nothing pointing to them. The
                // member count does not change.
                kept.type = added.type;
                kept.first = added.first;
                kept.count = added.count;
                scratch_.pop_back();
            } else {
                // Up to the limit there is no table to maintain; findMember builds it from
                // scratch_ when it is first needed.
                if (!table.slots.empty()) {
                    if (table.slots.size() < static_cast<std::size_t>(members + 1) * 2)
                        tableRebuild(table, base, members + 1);
                    else
                        tableInsert(table, keyText(scratch_.back()), members);
                }
                ++members;
            }
            skipWhitespace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            closeContainer(ClassType::Object, base);
            return true;
        }
    }

    // Four hex digits at p_, or -1.
    int codeUnit()
    {
        // The length test comes first so that the loop cannot read past the end.
        if (end_ - p_ < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(p_[i]);
            if (digit < 0) return -1;
            unit = unit * 16 + digit;
        }
        p_ += 4;
        return unit;
    }

    // The next `count` bytes lie in the given [low, high] ranges, one range per byte.
    bool continuation(std::initializer_list<std::pair<unsigned char, unsigned char>> ranges)
    {
        if (static_cast<std::size_t>(end_ - p_) < ranges.size()) return false;
        // On failure p_ may be left in the middle of the sequence, which does no harm because the
        // whole reading then fails.
        for (const auto& [low, high] : ranges) {
            if (*p_ < low || *p_ > high) return false;
            ++p_;
        }
        return true;
    }

    // Checks the string at p_ (on its opening quote) and moves past its closing quote.
    bool string(bool& escaped)
    {
        ++p_;
        while (true) {
            while (p_ != end_ && kPlainStringBytes[*p_]) ++p_;
            if (p_ == end_) return false;
            // Steps past the byte as it is read, so from here on p_ stands behind c, where
            // codeUnit and continuation expect it.
            const unsigned char c = *p_++;
            if (c == '"') return true;
            if (c == '\\') {
                escaped = true;
                if (p_ == end_) return false;
                switch (*p_++) {
                    case '"':
                    case '\\':
                    case '/':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        break;
                    case 'u': {
                        const int unit = codeUnit();
                        if (unit < 0) return false;
                        // A high surrogate is valid only with an escaped low one right behind it.
                        // A failed codeUnit gives -1, which the range test for the low half
                        // refuses too.
                        if (unit >= 0xD800 && unit <= 0xDBFF) {
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                            p_ += 2;
                            const int low = codeUnit();
                            if (low < 0xDC00 || low > 0xDFFF) return false;
                        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                            return false;
                        }
                        break;
                    }
                    default:
                        return false;
                }
                continue;
            }
            // Well-formed UTF-8 only (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
            if (c >= 0xC2 && c <= 0xDF) {
                if (!continuation({{0x80, 0xBF}})) return false;
            } else if (c == 0xE0) {
                // The narrowed second byte is what keeps out overlong forms here and after 0xF0,
                // surrogates after 0xED, and values past U+10FFFF after 0xF4.
                if (!continuation({{0xA0, 0xBF}, {0x80, 0xBF}})) return false;
            } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
                if (!continuation({{0x80, 0xBF}, {0x80, 0xBF}})) return false;
            } else if (c == 0xED) {
                if (!continuation({{0x80, 0x9F}, {0x80, 0xBF}})) return false;
            } else if (c == 0xF0) {
                if (!continuation({{0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}})) return false;
            } else if (c >= 0xF1 && c <= 0xF3) {
                if (!continuation({{0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}})) return false;
            } else if (c == 0xF4) {
                if (!continuation({{0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}})) return false;
            } else {
                return false;  // a control character or a byte that never starts UTF-8
            }
        }
    }

    // The lead byte carries the top bits and each byte after it six more: 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& out, std::uint32_t cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The content of a string already checked by `string`, escapes resolved.
    static void decodeString(const unsigned char* p, const unsigned char* end, std::string& out)
    {
        const auto unitAt = [](const unsigned char* at) {
            std::uint32_t unit = 0;
            for (int i = 0; i < 4; ++i) unit = unit * 16 + static_cast<std::uint32_t>(hexValue(at[i]));
            return unit;
        };
        while (p != end) {
            if (*p != '\\') {
                out += static_cast<char>(*p++);
                continue;
            }
            ++p;
            switch (*p++) {
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = unitAt(p);
                    p += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // p stands on the backslash of the second escape, so its digits start two
                        // further on and the whole escape is six bytes long. D83D with DE00 gives
                        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        const std::uint32_t low = unitAt(p + 2);
                        p += 6;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    // p has already passed the escaped character, which stands for itself.
                    out += static_cast<char>(p[-1]);
                    break;  // '"', '\\' and '/'
            }
        }
    }

    // Requires at least one digit, so that 1. and 1e are refused.
    bool digits()
    {
        if (p_ == end_ || !isDigit(*p_)) return false;
        while (p_ != end_ && isDigit(*p_)) ++p_;
        return true;
    }

    // A number: int when written without fraction and exponent and within the signed 64-bit range, double
    // otherwise. A double beyond the largest finite one is an error, as it is for decodeJson.
    bool number()
    {
        const unsigned char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        const unsigned char* intStart = p_;
        // A leading zero stands alone: of 01 only the 0 is taken, and the caller then fails on the
        // 1.
        if (*p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        const unsigned char* intEnd = p_;
        const unsigned char* fracStart = p_;
        const unsigned char* fracEnd = p_;
        bool isDouble = false;
        std::int64_t exponent = 0;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            fracStart = p_;
            if (!digits()) return false;
            fracEnd = p_;
            isDouble = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            bool negativeExponent = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
            const unsigned char* expStart = p_;
            if (!digits()) return false;
            // The cap prevents overflow on long exponents; 1e99999999999 ends at 1000000000, still
            // far beyond what a double can hold.
            for (const unsigned char* d = expStart; d != p_; ++d)
                exponent = std::min<std::int64_t>(exponent * 10 + (*d - '0'), 1'000'000'000);
            if (negativeExponent) exponent = -exponent;
            isDouble = true;
        }
        const std::size_t intDigits = static_cast<std::size_t>(intEnd - intStart);
        if (!isDouble) {
            constexpr std::string_view kMax = "9223372036854775807";
            constexpr std::string_view kMinMagnitude = "9223372036854775808";
            const std::string_view written(reinterpret_cast<const char*>(intStart), intDigits);
            // There are no leading zeros, so fewer digits mean a smaller number, and at equal
            // length text order is numeric order. 9223372036854775808 therefore falls through to
            // double, while the same digits with a minus sign are int.
            if (intDigits < kMax.size() || (intDigits == kMax.size() && written <= (negative ? kMinMagnitude : kMax))) {
                pushScalar(ClassType::Int, start);
                return true;
            }
        }
        // Decimal place of the leading significant digit: the value lies in [10^lead, 10^(lead+1)).
        std::int64_t lead = 0;
        bool zero = true;
        for (const unsigned char* d = intStart; d != intEnd; ++d) {
            if (*d != '0') {
                // 1234 gives 3, the power of ten of its first digit.
                lead = (intEnd - d) - 1;
                zero = false;
                break;
            }
        }
        if (zero) {
            for (const unsigned char* d = fracStart; d != fracEnd; ++d) {
                if (*d != '0') {
                    // 0.05 gives -2: one zero is skipped, and the first fraction digit already
                    // stands for 10^-1.
                    lead = -(d - fracStart) - 1;
                    zero = false;
                    break;
                }
            }
        }
        // Zero has no leading digit and cannot overflow, so 0e999 is accepted. Very small values
        // pass as well, as only the upper end is tested.
        if (!zero) {
            const std::int64_t magnitude = lead + exponent;
            if (magnitude > std::numeric_limits<double>::max_exponent10) return false;
            // The limit is 308, so 1e309 is refused above and 1e307 needs no conversion. In
            // between, 1.5e308 converts, while 1.8e308 is out of range and refused.
            if (magnitude == std::numeric_limits<double>::max_exponent10) {
                // Near the largest double only the rounded value tells.
                double parsed = 0;
                const auto [end, error] =
                    std::from_chars(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(p_), parsed);
                if (error != std::errc() || end != reinterpret_cast<const char*>(p_)) return false;
            }
        }
        pushScalar(ClassType::Double, start);
        return true;
    }

    CompactJson& json_;
    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
    // The finished values whose container is still open, outermost first. An open container
    // remembers its own start as base, so a single stack serves all levels.
    std::vector<Node> scratch_;
};

std::optional<CompactJson> CompactJson::read(std::string_view text)
{
    // Offsets, lengths and node indexes are 32 bits wide. An empty result therefore does not prove
    // that the text is bad JSON.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    CompactJson json;
    json.text_ = text;
    // Every value but the first follows a comma or opens its container, so this count bounds the number of
    // nodes (commas inside strings only make it larger). Reserving it once spares the copies and the fresh
    // pages of a growing array, which cost a first run in a new process about as much as the reading itself.
    std::size_t bound = 1;
    // {"a":[1,2]} gives 1 + 1 + 1 + 1 = 4, which is its exact number of nodes. An empty container
    // counts one too many.
    for (const char c : text) bound += static_cast<std::size_t>(c == ',') + (c == '[') + (c == '{');
    json.nodes_.reserve(bound);
    CompactJsonReader reader(json, text);
    if (!reader.run()) return std::nullopt;
    return json;
}

}  // namespace classgen
