#include "dart_formatter.h"

#include "chunk_builder.h"
#include "line_writer.h"
#include "parser.h"
#include "source_visitor.h"
#include "syntax_error.h"
#include "tokenizer.h"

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

std::size_t countComments(const std::vector<Token>& tokens)
{
    std::size_t n = 0;
    for (const Token& t : tokens) {
        n += t.comments.size();
        for (const StringPiece& p : t.pieces) {
            if (p.tokens) n += countComments(*p.tokens);
        }
    }
    return n;
}

// Everything but layout must survive formatting: same tokens, same comments.
bool sameTokens(const std::vector<Token>& a, const std::vector<Token>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].comments.size() != b[i].comments.size()) return false;
        if (a[i].kind == TokenKind::String) {
            if (a[i].pieces.size() != b[i].pieces.size()) return false;
            for (std::size_t k = 0; k < a[i].pieces.size(); ++k) {
                const StringPiece& pa = a[i].pieces[k];
                const StringPiece& pb = b[i].pieces[k];
                if (pa.isInterpolation != pb.isInterpolation) return false;
                if (!pa.isInterpolation && pa.text != pb.text) return false;
                if (pa.isInterpolation && !sameTokens(*pa.tokens, *pb.tokens)) return false;
            }
            if (a[i].pieces.empty() && a[i].text != b[i].text) return false;
        } else if (a[i].text != b[i].text) {
            return false;
        }
        for (std::size_t k = 0; k < a[i].comments.size(); ++k) {
            if (a[i].comments[k].isLine && a[i].comments[k].text != b[i].comments[k].text) return false;
        }
    }
    return true;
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
    try {
        Tokenizer tokenizer(source);
        std::vector<Token> tokens = tokenizer.tokenize();
        NodeArena arena;
        Parser parser(tokens, arena);
        Node* unit = parser.parseCompilationUnit();

        ChunkBuilder builder;
        SourceVisitor visitor(builder);
        visitor.visitUnit(unit);
        std::deque<Chunk> chunks = builder.finish();
        LineWriter writer(options.pageWidth);
        const LineWriter::Result& r = writer.formatBlock(chunks, options.indent);
        std::string text;
        if (!r.text.empty()) text.append(static_cast<std::size_t>(options.indent), ' ');
        text += r.text;
        // Trailing blanks never survive.
        std::string cleaned;
        cleaned.reserve(text.size() + 1);
        std::size_t lineStart = 0;
        while (lineStart <= text.size()) {
            std::size_t nl = text.find('\n', lineStart);
            if (nl == std::string::npos) nl = text.size();
            std::size_t end = nl;
            while (end > lineStart && (text[end - 1] == ' ')) --end;
            cleaned.append(text, lineStart, end - lineStart);
            if (nl < text.size()) cleaned += '\n';
            lineStart = nl + 1;
        }
        while (!cleaned.empty() && cleaned.back() == '\n') cleaned.pop_back();
        if (!cleaned.empty()) cleaned += '\n';

        if (visitor.commentsWritten() != countComments(tokens)) {
            throw SyntaxError("A comment in this position is not supported by the formatter.", 0);
        }
        Tokenizer check(cleaned);
        std::vector<Token> after = check.tokenize();
        if (!sameTokens(tokens, after)) {
            throw SyntaxError("The formatter could not lay out this text without changing it.", 0);
        }
        if (lineEnding != "\n") {
            std::string converted;
            converted.reserve(cleaned.size() + cleaned.size() / 16);
            for (char c : cleaned) {
                if (c == '\n') converted += lineEnding;
                else converted += c;
            }
            cleaned.swap(converted);
        }
        result.ok = true;
        result.code = std::move(cleaned);
    } catch (const SyntaxError& e) {
        result.ok = false;
        result.error = makeError(source, e.what(), e.offset());
    }
    return result;
}

}  // namespace dart_format
