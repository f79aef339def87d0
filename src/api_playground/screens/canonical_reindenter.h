#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The quick way to the indented text of a stored response. A stored response is compact JSON as the response
// decoder writes it: no white space, strings escaped one way only, integers in their shortest form. For such a
// text the indented form is the text itself with line breaks and indentation put between its tokens, so it is
// made by copying, at memory speed, byte for byte what the parser-driven writer makes. Any other text (white
// space, another escape, "-0", a top-level string, anything invalid) is refused before a byte is handed over,
// and the caller takes the parser-driven way.
class CanonicalReindenter final {
public:
    enum class Result { Done, NotCanonical, OverBudget, Cancelled };
    using Sink = std::function<void(QByteArrayView piece)>;

    // Indented output longer than `budget` bytes stops the walk with OverBudget.
    CanonicalReindenter(QByteArrayView compactJson, qsizetype budget);

    // Checks the whole text and counts the bytes it would write, and the longest line's; writes nothing.
    Result measure(qsizetype* bytes = nullptr, qsizetype* longestLine = nullptr) const;
    // Hands the indented text to `sink` in pieces of about `pieceBytes`, asking `cancelled` before each. Call
    // after measure() said Done: a text that is not canonical may be refused after some pieces.
    Result write(const Sink& sink, qsizetype pieceBytes, const std::function<bool()>& cancelled) const;

private:
    struct Output;
    Result walk(Output& out) const;

    QByteArrayView json_;
    qsizetype budget_;
};
