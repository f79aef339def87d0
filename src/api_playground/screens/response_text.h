#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// What the response panel shows for a stored response text (compact JSON, UTF-8): any JSON value written
// out again with an indent of two spaces, members in their original order and numbers in their original
// form; a JSON string as its plain text. Anything that is not JSON gives an empty text.
namespace response_text {

QByteArray reindent(QByteArrayView compactJson);

using Sink = std::function<void(QByteArrayView piece)>;
// The same text as reindent(), handed to `sink` in pieces of about kPieceBytes as it is written, so that it
// never has to exist whole. False (after any number of pieces) when reindent() would give something else than
// the pieces (not JSON, or indentation too deep to be worth showing) or when `cancelled` said so.
// `sized` says quickSize() gave a size for this very text, which has then been checked once already.
bool reindentInto(QByteArrayView compactJson, const Sink& sink, const std::function<bool()>& cancelled,
                  bool sized = false);
inline constexpr qsizetype kPieceBytes = 1024 * 1024;

// The length of reindent()'s text and of its longest line (without its line break), told without writing it,
// when that is quick to know (a text as the response decoder writes it); nothing otherwise.
struct Size {
    qsizetype bytes = 0;
    qsizetype longestLine = 0;
};
std::optional<Size> quickSize(QByteArrayView compactJson);

// Texts at least this long are re-indented off the user-interface thread.
inline constexpr qsizetype backgroundThreshold = 256 * 1024;

}  // namespace response_text
