#include "dart_formatter.h"

#include "chunk_builder.h"
#include "line_writer.h"
#include "parser.h"
#include "source_visitor.h"
#include "syntax_error.h"
#include "token_window.h"
#include "tokenizer.h"

#include <algorithm>

namespace dart_format {

namespace {

FormatError makeError(std::string_view source, const std::string& message, std::size_t offset)
{
    FormatError e;
    e.message = message;
    e.offset = offset > source.size() ? source.size() : offset;
    e.line = 1;
    e.column = 1;
    for (std::size_t i = 0; i < e.offset; ++i) {
        if (source[i] == '\n') {
            ++e.line;
            e.column = 1;
        } else if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) {
            ++e.column;
        }
    }
    return e;
}

bool sameTokens(const TokenList& a, const TokenList& b);

// Everything but layout must survive formatting: same tokens, same comments.
bool sameToken(const Token& a, const Token& b)
{
    if (a.kind != b.kind || a.comments.size() != b.comments.size()) return false;
    if (a.kind == TokenKind::String) {
        if (a.pieces.size() != b.pieces.size()) return false;
        for (std::size_t k = 0; k < a.pieces.size(); ++k) {
            const StringPiece& pa = a.pieces[k];
            const StringPiece& pb = b.pieces[k];
            if (pa.isInterpolation != pb.isInterpolation) return false;
            if (!pa.isInterpolation && pa.text != pb.text) return false;
            if (pa.isInterpolation && !sameTokens(*pa.tokens, *pb.tokens)) return false;
        }
        if (a.pieces.empty() && a.text != b.text) return false;
    } else if (a.text != b.text) {
        return false;
    }
    for (std::size_t k = 0; k < a.comments.size(); ++k) {
        if (a.comments[k].isLine && a.comments[k].text != b.comments[k].text) return false;
    }
    return true;
}

bool sameTokens(const TokenList& a, const TokenList& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameToken(a[i], b[i])) return false;
    }
    return true;
}

// Tokenizes both texts side by side, so that neither needs a list of its tokens.
bool sameTokens(std::string_view source, std::string_view text)
{
    Tokenizer a(source);
    Tokenizer b(text);
    a.skipScriptTag();
    b.skipScriptTag();
    for (;;) {
        const Token ta = a.nextToken();
        const Token tb = b.nextToken();
        if (!sameToken(ta, tb)) return false;
        if (ta.kind == TokenKind::Eof) return true;
    }
}

// The ranges of `text` inside a string or block comment that runs over more than one line, in order. Blanks
// at the ends of their lines belong to the string's value or the comment and stay.
std::vector<std::pair<std::size_t, std::size_t>> multiLineSpans(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    Tokenizer scan(text);
    scan.skipScriptTag();
    while (true) {
        const Token t = scan.nextToken();
        for (const Comment& c : t.comments) {
            if (!c.isLine && c.text.find('\n') != std::string::npos)
                spans.emplace_back(c.offset, c.offset + c.text.size());
        }
        if (t.kind == TokenKind::String && t.end > t.offset &&
            text.substr(t.offset, t.end - t.offset).find('\n') != std::string_view::npos)
            spans.emplace_back(t.offset, t.end);
        if (t.kind == TokenKind::Eof) break;
    }
    return spans;
}

}  // namespace

FormatResult format(std::string_view source, const FormatOptions& options)
{
    FormatResult result;
    std::string lineEnding = options.lineEnding;
    if (lineEnding.empty()) {
        const std::size_t nl = source.find('\n');
        lineEnding = (nl != std::string_view::npos && nl > 0 && source[nl - 1] == '\r') ? "\r\n" : "\n";
    }
    // Token positions are 32-bit.
    if (source.size() >= 0xFFFFFFFFu) {
        result.error = makeError(source, "The text is too long to format.", 0);
        return result;
    }
    // A NUL byte is no Dart text, wherever it stands (the reference formatter rejects it too).
    if (const std::size_t nul = source.find('\0'); nul != std::string_view::npos) {
        result.error = makeError(source, "Illegal character (byte 0).", nul);
        return result;
    }
    Tokenizer tokenizer(source);
    TokenWindow tokens(tokenizer);
    try {
        NodeArena arena;
        Parser parser(tokens, arena);
        ChunkBuilder builder;
        SourceVisitor visitor(builder);
        visitor.setTokens(&tokens);
        LineWriter writer(options.pageWidth);
        LineWriter::Result r;
        // Laid-out text is about as long as its source: one buffer of that size spares the copies (and the
        // fresh pages) of a string that doubles as it grows.
        r.text.reserve(source.size() + source.size() / 4 + 64);
        LineWriter::Cursor cursor;
        cursor.column = options.indent;
        // Declarations are laid out independently, so each is read, parsed, visited and written before the
        // next: a long text never holds more than a declaration or two of tokens, tree and chunks, and the
        // memory of one is reused for the next.
        while (Node* member = parser.parseUnitMember()) {
            visitor.visitUnitMember(member);
            const std::size_t complete = builder.completeTopLevelChunks();
            if (complete > 0) {
                writer.writeLines(builder.topLevelChunks(), complete, false, options.indent, cursor, r);
                builder.dropTopLevel(complete);
                writer.forgetBlocks();
            }
            builder.releaseDropped();
            arena.nodes.clear();
            visitor.forgetWrittenComments();
            parser.dropReadTokens();
        }
        visitor.visitUnitEnd(parser.endOfText());
        std::deque<Chunk> chunks = builder.finish();
        writer.writeLines(chunks, chunks.size(), true, options.indent, cursor, r);
        std::string cleaned = std::move(r.text);
        if (!cleaned.empty() && options.indent > 0) cleaned.insert(0, static_cast<std::size_t>(options.indent), ' ');
        // Trailing blanks never survive, except inside a string or block comment that runs over lines. Lines
        // move down in place: what is written never passes what is still to be read.
        std::vector<std::pair<std::size_t, std::size_t>> kept;
        if (tokenizer.sawMultiLineToken()) kept = multiLineSpans(cleaned);
        std::size_t nextKept = 0;
        std::size_t written = 0;
        std::size_t lineStart = 0;
        const std::size_t length = cleaned.size();
        while (lineStart <= length) {
            std::size_t nl = cleaned.find('\n', lineStart);
            if (nl == std::string::npos) nl = length;
            while (nextKept < kept.size() && kept[nextKept].second <= nl) ++nextKept;
            const bool inside = nextKept < kept.size() && kept[nextKept].first <= nl;
            std::size_t end = nl;
            while (!inside && end > lineStart && cleaned[end - 1] == ' ') --end;
            if (written != lineStart)
                std::copy(cleaned.begin() + lineStart, cleaned.begin() + end, cleaned.begin() + written);
            written += end - lineStart;
            if (nl < length) cleaned[written++] = '\n';
            lineStart = nl + 1;
        }
        cleaned.resize(written);
        while (!cleaned.empty() && cleaned.back() == '\n') cleaned.pop_back();
        // Like the reference formatter, even an empty unit ends with one line break.
        cleaned += '\n';

        if (visitor.commentsWritten() != tokenizer.commentCount()) {
            throw SyntaxError("A comment in this position is not supported by the formatter.", 0);
        }
        if (!sameTokens(source, cleaned)) {
            throw SyntaxError("The formatter could not lay out this text without changing it.", 0);
        }
        if (lineEnding != "\n") {
            std::string converted;
            converted.reserve(cleaned.size() + cleaned.size() / 16);
            for (char c : cleaned) {
                if (c == '\n')
                    converted += lineEnding;
                else
                    converted += c;
            }
            cleaned.swap(converted);
        }
        result.ok = true;
        result.code = std::move(cleaned);
    } catch (const SyntaxError& e) {
        result.ok = false;
        result.error = makeError(source, e.what(), e.offset());
        // The text is read as it is parsed, but a malformed token further on is the error to report.
        try {
            tokens.readRest();
        } catch (const SyntaxError& later) {
            result.error = makeError(source, later.what(), later.offset());
        }
    }
    return result;
}

}  // namespace dart_format
